#include "tools/tty_idle_timer.h"

#include <algorithm>

namespace besedka::tools {

int IdleTimer::WaitMs(TimePoint now) const {
  if (now >= due_) return 0;
  // Rounded up, so that a wait that ends finds the tick due.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(due_ - now);
  return static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), kPeriod.count()));
}

bool IdleTimer::Take(TimePoint now) {
  if (now < due_) return false;
  due_ += kPeriod;
  if (due_ <= now) due_ = now + kPeriod;
  return true;
}

}  // namespace besedka::tools
