#pragma once

#include <string>
#include <string_view>

#include "engine/data_store.h"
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

/// What the learning did, step by step; lines are indices in their files.
struct LearningOutcome {
  int known_line = -1;           ///< A: the reply list's line equal to the phrase, or -1
  std::string_view answer_list;  ///< B: the file the phrase was appended to; empty when none
  int existing_key = -1;         ///< C: the line whose key is the input (no key added), or -1
  bool key_added = false;        ///< C: the phrase's key line was appended
  int attached_line = -1;        ///< D: the line the phrase was attached to (then moved last)

  /// Whether step C ran: it does unless the learning ended at step B.
  bool reached_keys = false;
};

/// The learning after a fallback reply. `reply_list` holds the list the
/// reply was drawn from; the files are loaded from and saved to `files`.
///  A. skip the answer-list write if `phrase` is a line 1..count-1 of it;
///  B. otherwise, unless there is no previous reply, append `phrase` to
///     "Base\W1.Dat" (previous reply holds "?") or "Base\W2.Dat";
///  C. unless a key equals `input_upper`, append the upper-cased phrase and
///     "^" to the phrase base, save it and load it again;
///  D. then move the first line whose key equals `prev_reply_upper` to the
///     end of the phrase base with `phrase` and ";" attached.
/// Each write loads the whole file and saves it at once. Lets FileError pass:
/// whatever was saved before stays saved.
LearningOutcome Learn(const LearningInput& turn, const storage::LineList& reply_list,
                      DataStore& files);

}  // namespace besedka::engine
