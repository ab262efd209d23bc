#include "engine/learning.h"

#include "engine/data_files.h"
#include "engine/phrase_base.h"
#include "engine/text.h"

namespace besedka::engine {
namespace {

bool HoldsLine(const storage::LineList& list, std::string_view text) {
  for (int i = 1; i < list.GetCount(); ++i) {
    if (list.Get(i) == text) return true;
  }
  return false;
}

// First line 1..count-1 whose key is exactly `key`; -1 when none.
int FindKeyLine(const storage::LineList& base, std::string_view key) {
  for (int n = 1; n < base.GetCount(); ++n) {
    if (KeyOf(base.Get(n)) == key) return n;
  }
  return -1;
}

}  // namespace

void Learn(const LearningInput& turn, storage::LineList& answer_list, storage::LineList& work) {
  // Step A and B: the phrase joins the answers to the kind of reply it
  // followed, unless the list it was answered from already holds it.
  if (!HoldsLine(answer_list, turn.phrase)) {
    if (turn.prev_reply.empty()) return;
    const std::string_view target = turn.prev_reply.find('?') != std::string_view::npos
                                        ? kQuestionAnswersFile
                                        : kStatementAnswersFile;
    answer_list.LoadFromFile(target);
    answer_list.Add(turn.phrase);
    answer_list.SaveToFile(target);
  }

  // Step C: a new key, unless the raw input already is one. The test uses
  // the input without its added end punctuation; the key written has it.
  work.LoadFromFile(kPhraseBaseFile);
  const std::string phrase_upper = UpcaseCyrillic(turn.phrase);
  if (FindKeyLine(work, turn.input_upper) >= 0) return;
  work.Add(phrase_upper + "^");
  work.SaveToFile(kPhraseBaseFile);
  work.LoadFromFile(kPhraseBaseFile);

  // Step D: the phrase answers the previous reply wherever that is a key;
  // the extended line moves to the end of the file.
  if (turn.prev_reply_upper.empty()) return;
  const int target_line = FindKeyLine(work, turn.prev_reply_upper);
  if (target_line < 0) return;
  work.LoadFromFile(kPhraseBaseFile);
  const std::string extended = work.Get(target_line) + std::string(turn.phrase) + ";";
  work.Delete(target_line);
  work.Add(extended);
  work.SaveToFile(kPhraseBaseFile);
}

}  // namespace besedka::engine
