#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/random.h"
#include "storage/line_list.h"

// Lines and texts are Windows-1251 bytes.
//
// A phrase-base line is a key, the separator "^", then answers each ended by
// ";": «КАК ДЕЛА?^Нормально.;Хорошо!;». Line 0 is a header, never a key.
namespace besedka::engine {

/// The key of a phrase-base line: everything before the first "^" that is not
/// the line's first character. A line without such a "^" (a hand-edited or
/// empty line) has no key and every scan skips it.
std::optional<std::string_view> KeyOf(std::string_view line);

/// True when the line has a key followed by answer text: its separator is
/// not its last character. The lookup skips every other line.
bool HasAnswers(std::string_view line);

/// The first line n in 1..count-1 of `base` whose key has answers (its "^" is
/// not the last character) and is found in `input_upper` by FindFragment;
/// -1 when there is none.
int FindAnsweringLine(const storage::LineList& base, std::string_view input_upper);

/// The first line n in 1..count-1 whose key is exactly `key`, with answers
/// or without; -1 when there is none. How the learning finds a key.
int FindKeyLine(const storage::LineList& base, std::string_view key);

/// c, the bound of the answer draw: every ";" of the line, key included.
int AnswerCount(std::string_view line);

/// Answer a (1 .. max(c, 1)) of a line that has a key, as the lookup reads
/// it: answer 1 starts right after the separator, answer a >= 2 right after
/// the (a-1)-th ";" of the line; the first character is always taken, then
/// everything up to the next ";" or, when none follows, to the end of the line.
std::string AnswerAt(std::string_view line, int answer);

/// One answer of a line that has a key, drawn with `random`: answer
/// Below(c) + 1, so each of the c answers has the same chance.
std::string ChooseAnswer(std::string_view line, Random& random);

}  // namespace besedka::engine
