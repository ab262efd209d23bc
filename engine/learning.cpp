#include "engine/learning.h"

#include "engine/data_files.h"
#include "engine/phrase_base.h"
#include "engine/text.h"

namespace besedka::engine {
namespace {

int FindLine(const storage::LineList& list, std::string_view text) {
  for (int i = 1; i < list.GetCount(); ++i) {
    if (list.Get(i) == text) return i;
  }
  return -1;
}

}  // namespace

LearningOutcome Learn(const LearningInput& turn, const storage::LineList& reply_list,
                      DataStore& files) {
  LearningOutcome outcome;
  // Step A and B: the phrase joins the answers to the kind of reply it
  // followed, unless the list it was answered from already holds it.
  outcome.known_line = FindLine(reply_list, turn.phrase);
  if (outcome.known_line < 0) {
    if (turn.prev_reply.empty()) return outcome;
    const std::string_view target = turn.prev_reply.find('?') != std::string_view::npos
                                        ? kQuestionAnswersFile
                                        : kStatementAnswersFile;
    files.Load(target).Add(turn.phrase);
    files.Save(target);
    outcome.answer_list = target;
  }

  // Step C: a new key, unless the raw input already is one. The test uses
  // the input without its added end punctuation; the key written has it.
  outcome.reached_keys = true;
  storage::LineList& base = files.Load(kPhraseBaseFile);
  const std::string phrase_upper = UpcaseCyrillic(turn.phrase);
  outcome.existing_key = FindKeyLine(base, turn.input_upper);
  if (outcome.existing_key >= 0) return outcome;
  base.Add(phrase_upper + "^");
  files.Save(kPhraseBaseFile);
  outcome.key_added = true;
  const storage::LineList& reloaded = files.Load(kPhraseBaseFile);

  // Step D: the phrase answers the previous reply wherever that is a key;
  // the extended line moves to the end of the file.
  if (turn.prev_reply_upper.empty()) return outcome;
  const int target_line = FindKeyLine(reloaded, turn.prev_reply_upper);
  if (target_line < 0) return outcome;
  storage::LineList& work = files.Load(kPhraseBaseFile);
  const std::string extended = work.Get(target_line) + std::string(turn.phrase) + ";";
  work.Delete(target_line);
  work.Add(extended);
  files.Save(kPhraseBaseFile);
  outcome.attached_line = target_line;
  return outcome;
}

}  // namespace besedka::engine
