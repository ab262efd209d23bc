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

/// The first line n in 1..count-1 of `base` whose key has answers (its "^" is
/// not the last character) and is found in `input_upper` by FindFragment;
/// -1 when there is none.
int FindAnsweringLine(const storage::LineList& base, std::string_view input_upper);

/// One answer of a line that has a key, drawn with `random`: answer a of c,
/// where c counts every ";" of the line (key included) and a = Below(c) + 1.
/// Answer 1 starts right after the separator, answer a >= 2 right after the
/// (a-1)-th ";" of the line; the first character is always taken, then
/// everything up to the next ";" or, when none follows, to the end of the line.
std::string ChooseAnswer(std::string_view line, Random& random);

}  // namespace besedka::engine
