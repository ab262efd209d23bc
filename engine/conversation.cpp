#include "engine/conversation.h"

#include <string>

#include "engine/data_files.h"
#include "engine/fixed_lists.h"
#include "engine/learning.h"
#include "engine/phrase_base.h"
#include "engine/text.h"
#include "storage/base_lock.h"

namespace besedka::engine {
namespace {

constexpr int kGateBound = 6;
constexpr std::size_t kLongPhrase = 110;
constexpr std::string_view kUserPrefix = "USER:     ";
constexpr std::string_view kCpuPrefix = "CPU:     ";

// A random line of a file: loaded into `list` first, then the draw; line 0
// counts, and an empty file gives the empty text.
std::string RandomLine(storage::LineList& list, std::string_view name, Random& random) {
  list.LoadFromFile(name);
  return list.Get(random.Below(list.GetCount()));
}

// The gate sends draws 1 and 5 (one turn in three) straight to the lookup.
bool GateSkipsLengthCheck(Random& random) {
  const int draw = random.Below(kGateBound);
  return draw == 1 || draw == 5;
}

}  // namespace

Conversation::TurnOutcome Conversation::Turn(std::string_view input) {
  if (input.empty()) return {};
  // Another copy of the program on the same Base waits until this turn has
  // saved what it learned, and this one waits for it in the same way.
  const storage::BaseLock lock(kDataFolder);

  random_.Reseed();
  const std::string prev_user_line = display_.Get(display_.GetCount() - 2);
  state_.InputUpper = UpcaseCyrillic(input);
  if (!state_.PrevReplyUpper.empty()) state_.PrevReplyUpper = UpcaseCyrillic(state_.PrevReplyUpper);
  const std::string phrase = PunctuateEnd(UpcaseFirst(input));

  // The hidden work lists RichEdit2 and RichEdit3 live for this turn only.
  storage::LineList work;
  storage::LineList answer_list;

  if (phrase == prev_user_line) {
    state_.CurrentReply = RandomLine(work, kRepetitionRepliesFile, random_);
  } else if (IsAbusive(state_.InputUpper)) {
    state_.CurrentReply = RandomLine(work, kAbuseRepliesFile, random_);
  } else if (!GateSkipsLengthCheck(random_) && phrase.size() >= kLongPhrase) {
    state_.CurrentReply = RandomLine(work, kLongInputRepliesFile, random_);
  } else if (!LookUp(work)) {
    const bool question = phrase.back() == '?';
    state_.CurrentReply =
        RandomLine(answer_list, question ? kQuestionAnswersFile : kStatementAnswersFile, random_);
    Learn({phrase, state_.InputUpper, state_.PrevReply, state_.PrevReplyUpper}, answer_list, work);
  }

  // The output block: reached only when no stage failed.
  display_.ApplyColorCode(state_.UserColorCode);
  display_.Add(phrase);
  transcript_.Add(std::string(kUserPrefix) + phrase);
  display_.ApplyColorCode(state_.CpuColorCode);
  display_.Add(state_.CurrentReply);
  transcript_.Add(std::string(kCpuPrefix) + state_.CurrentReply);
  state_.PrevReply = state_.CurrentReply;
  state_.PrevReplyUpper = state_.CurrentReply;
  state_.IdleCount = 0;
  return {.done = true, .farewell = IsFarewell(state_.InputUpper)};
}

bool Conversation::LookUp(storage::LineList& work) {
  work.LoadFromFile(kPhraseBaseFile);
  const int line = FindAnsweringLine(work, state_.InputUpper);
  if (line < 0) return false;
  state_.CurrentReply = ChooseAnswer(work.Get(line), random_);
  return true;
}

void Conversation::Undo() { display_.Delete(display_.GetCount() - 1); }

void Conversation::NewDialogue() {
  display_.Clear();
  transcript_.Clear();
}

int Conversation::LearnedPhraseCount(std::string_view name) {
  // A save of another copy may write the file in place: never read it half done.
  const storage::BaseLock lock(kDataFolder);
  storage::LineList base;
  base.LoadFromFile(name);
  return base.GetCount() - 1;
}

}  // namespace besedka::engine
