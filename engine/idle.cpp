#include "engine/conversation.h"
#include "engine/data_files.h"
#include "storage/base_lock.h"

namespace besedka::engine {
namespace {

constexpr int kThresholdBound = 90;
constexpr int kShortestSilence = 60;

}  // namespace

bool Conversation::IdleTick() {
  // A fresh threshold in 60..90 on every tick, drawn as 1..90 until it fits.
  int threshold = 0;
  do {
    random_.Reseed();
    threshold = 1 + random_.Below(kThresholdBound);
  } while (threshold < kShortestSilence);

  ++state_.IdleCount;
  if (state_.IdleCount < threshold) return false;

  // A failed load leaves the count as it is, so a later tick tries again.
  storage::LineList work;
  {
    const storage::BaseLock lock(kDataFolder);  // as for every load another copy may be saving
    work.LoadFromFile(kPauseRemarksFile);
  }
  state_.CurrentReply = work.Get(random_.Below(work.GetCount()));
  display_.ApplyColorCode(state_.CpuColorCode);
  display_.Add(state_.CurrentReply);
  state_.IdleCount = 0;
  return true;
}

}  // namespace besedka::engine
