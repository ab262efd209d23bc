/*
 * Replays one dialogue line through the reply cascade up to the fallback, and only lets
 * engine::Learn act when none of the earlier stages would answer; each outcome is counted in
 * counts_. The line and its predecessor are first normalised into their display forms. Repetition,
 * abuse and the phrase base are then checked in that order, and the first one that matches ends
 * the turn.
 */
#include "tools/trainer.h"

#include <string>

#include "engine/data_files.h"
#include "engine/fixed_lists.h"
#include "engine/learning.h"
#include "engine/phrase_base.h"
#include "engine/text.h"

namespace besedka::tools {
namespace {

std::string Displayed(std::string_view text) {
  return engine::PunctuateEnd(engine::UpcaseFirst(text));
}

}  // namespace

void Trainer::Hear(std::string_view before_previous, std::string_view previous,
                   std::string_view line) {
  ++counts_.lines;
  if (line.empty()) {
    ++counts_.empty;
    return;
  }
  // The forms a turn builds, with the dialogue's lines as the display's.
  const std::string input_upper = engine::UpcaseCyrillic(line);
  const std::string phrase = Displayed(line);
  const std::string prev_reply = Displayed(previous);
  const std::string prev_reply_upper = engine::UpcaseCyrillic(prev_reply);

  // The cascade up to the fallback; every stage before it teaches nothing.
  if (phrase == Displayed(before_previous)) {
    ++counts_.repeated;
    return;
  }
  if (engine::IsAbusive(input_upper)) {
    ++counts_.abusive;
    return;
  }
  // The phrase base is loaded on every call; a non-negative index means one of its keys answers
  // the input.
  if (engine::FindAnsweringLine(files_.Load(engine::kPhraseBaseFile), input_upper) >= 0) {
    ++counts_.answered;
    return;
  }

  ++counts_.learned;
  // The displayed phrase's last character picks the reply list: a '?' selects the question
  // answers.
  const std::string_view replies =
      phrase.back() == '?' ? engine::kQuestionAnswersFile : engine::kStatementAnswersFile;
  const engine::LearningOutcome outcome = engine::Learn(
      {phrase, input_upper, prev_reply, prev_reply_upper}, files_.Load(replies), files_);
  // These counts follow the list that Learn reports, not the list passed to it.
  if (outcome.answer_list == engine::kQuestionAnswersFile) ++counts_.question_list;
  if (outcome.answer_list == engine::kStatementAnswersFile) ++counts_.statement_list;
  counts_.keys_added += outcome.key_added ? 1 : 0;
  counts_.answers_attached += outcome.attached_line >= 0 ? 1 : 0;
}

}  // namespace besedka::tools
