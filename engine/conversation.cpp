/*
 * Runs one turn of the dialogue. It tries the stages in a fixed order: repetition, abuse, long
 * input, a lookup in the phrase base, and finally a reply drawn from the question or statement
 * list, which is followed by learning. Only after a stage has chosen the reply are the user phrase
 * and the reply added to the display and the transcript, each in its colour. Every draw and choice
 * is recorded in a TurnTrace kept as last_turn_. The Base lock is held for the whole turn.
 */
#include "engine/conversation.h"

#include <string>

#include "engine/data_files.h"
#include "engine/data_store.h"
#include "engine/fixed_lists.h"
#include "engine/learning.h"
#include "engine/phrase_base.h"
#include "engine/text.h"
#include "storage/base_lock.h"

namespace besedka::engine {
namespace {

constexpr std::string_view kUserPrefix = "USER:     ";
constexpr std::string_view kCpuPrefix = "CPU:     ";

bool GateDrawSkipsLengthCheck(Random& random, TurnTrace& trace) {
  trace.gate_draw = random.Below(kGateBound);
  return GateSkipsLengthCheck(trace.gate_draw);
}

}  // namespace

Conversation::TurnOutcome Conversation::Turn(std::string_view input) {
  // Empty input returns the default outcome without locking, drawing or changing any state.
  if (input.empty()) return {};
  // Another copy of the program on the same Base waits until this turn has
  // saved what it learned, and this one waits for it in the same way.
  const storage::BaseLock lock(kDataFolder);

  // Reseeding comes before the first draw of the turn.
  random_.Reseed();
  TurnTrace trace;
  trace.input = input;
  trace.prev_user_line = display_.Get(display_.GetCount() - 2);
  trace.prev_reply = state_.PrevReply;
  state_.InputUpper = UpcaseCyrillic(input);
  // The end of each turn stores the reply unchanged, so it is upper-cased here, one turn later.
  if (!state_.PrevReplyUpper.empty()) state_.PrevReplyUpper = UpcaseCyrillic(state_.PrevReplyUpper);
  const std::string phrase = PunctuateEnd(UpcaseFirst(input));
  trace.input_upper = state_.InputUpper;
  trace.phrase = phrase;

  // The hidden work list RichEdit2 lives for this turn only.
  storage::LineList work;

  // The repetition test compares punctuated forms. The previous user line sits second from the end
  // of the display, because each turn adds its phrase and then its reply.
  if (phrase == trace.prev_user_line) {
    trace.stage = TurnStage::kRepetition;
    state_.CurrentReply = RandomLine(work, kRepetitionRepliesFile, trace);
  } else if (const int entry = FindAbuseEntry(state_.InputUpper); entry >= 0) {
    trace.stage = TurnStage::kAbuse;
    trace.abuse_entry = entry;
    state_.CurrentReply = RandomLine(work, kAbuseRepliesFile, trace);
  } else if (!GateDrawSkipsLengthCheck(random_, trace) && phrase.size() >= kLongPhrase) {
    trace.stage = TurnStage::kLongInput;
    state_.CurrentReply = RandomLine(work, kLongInputRepliesFile, trace);
  } else if (LookUp(work, trace)) {
    trace.stage = TurnStage::kLookup;
  } else {
    // The answer list (RichEdit3) stays loaded for the learning.
    trace.stage = TurnStage::kFallback;
    DiskStore files;
    // For example, "Как дела?" ends in "?" and takes the question list. Any other ending takes the
    // statement list.
    const std::string_view name =
        phrase.back() == '?' ? kQuestionAnswersFile : kStatementAnswersFile;
    const storage::LineList& replies = files.Load(name);
    trace.reply_draw = {name, replies.GetCount(), random_.Below(replies.GetCount())};
    state_.CurrentReply = replies.Get(trace.reply_draw.index);
    // Learning must see the previous reply, so it runs before PrevReply is overwritten below.
    trace.learning =
        Learn({phrase, state_.InputUpper, state_.PrevReply, state_.PrevReplyUpper}, replies, files);
  }

  // The output block: reached only when no stage failed.
  display_.ApplyColorCode(state_.UserColorCode);
  display_.Add(phrase);
  transcript_.Add(std::string(kUserPrefix) + phrase);
  display_.ApplyColorCode(state_.CpuColorCode);
  display_.Add(state_.CurrentReply);
  transcript_.Add(std::string(kCpuPrefix) + state_.CurrentReply);
  // PrevReplyUpper is upper-cased at the start of the next turn.
  state_.PrevReply = state_.CurrentReply;
  state_.PrevReplyUpper = state_.CurrentReply;
  state_.IdleCount = 0;
  trace.reply = state_.CurrentReply;
  last_turn_ = std::move(trace);
  return {.done = true, .farewell = IsFarewell(state_.InputUpper)};
}

std::string Conversation::RandomLine(storage::LineList& list, std::string_view name,
                                     TurnTrace& trace) {
  list.LoadFromFile(name);
  trace.reply_draw = {name, list.GetCount(), random_.Below(list.GetCount())};
  return list.Get(trace.reply_draw.index);
}

bool Conversation::LookUp(storage::LineList& work, TurnTrace& trace) {
  work.LoadFromFile(kPhraseBaseFile);
  const int line = FindAnsweringLine(work, state_.InputUpper);
  if (line < 0) return false;
  const std::string& text = work.Get(line);
  trace.key_line = line;
  trace.key_line_text = text;
  trace.answer_count = AnswerCount(text);
  // Answers are numbered from 1. With three answers, Below(3)+1 gives 1, 2 or 3.
  trace.answer_drawn = random_.Below(trace.answer_count) + 1;
  state_.CurrentReply = AnswerAt(text, trace.answer_drawn);
  return true;
}

// Removes only the last display line. The transcript keeps it.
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
  // The first line is the header, so a header and three keys count as 3.
  return base.GetCount() - 1;
}

}  // namespace besedka::engine
