#pragma once

#include <string>
#include <string_view>

#include "storage/line_list.h"

// Texts are Windows-1251 bytes.
namespace besedka::engine {

/// What the learning reads of the turn.
struct LearningInput {
  std::string_view phrase;            ///< `Phrase`, as displayed
  std::string_view input_upper;       ///< `InputUpper`
  std::string_view prev_reply;        ///< `PrevReply`
  std::string_view prev_reply_upper;  ///< `PrevReplyUpper`, already upper-cased
};

/// The learning after a fallback reply. `answer_list` still holds the list
/// the reply was drawn from; `work` is the work list for the phrase base.
///  A. skip the answer-list write if `phrase` is a line 1..count-1 of it;
///  B. otherwise, unless there is no previous reply, append `phrase` to
///     "Base\W1.Dat" (previous reply holds "?") or "Base\W2.Dat";
///  C. unless a key equals `input_upper`, append the upper-cased phrase and
///     "^" to the phrase base, save it and load it again;
///  D. then move the first line whose key equals `prev_reply_upper` to the
///     end of the phrase base with `phrase` and ";" attached.
/// Each write loads the whole file and saves it at once. Lets FileError pass:
/// whatever was saved before stays saved.
void Learn(const LearningInput& turn, storage::LineList& answer_list, storage::LineList& work);

}  // namespace besedka::engine
