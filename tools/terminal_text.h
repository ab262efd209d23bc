#pragma once

#include <string>
#include <string_view>

namespace besedka::tools {

/// Text from a data file or from input, made safe to print on a terminal:
/// every control character (C0 but tab, DEL, and the C1 range U+0080..U+009F)
/// is shown in caret notation ("^[" for ESC, "^@" for NUL, "^?" for DEL) or,
/// for C1, as U+FFFD, so that no escape sequence stored in a base can change
/// the user's terminal. Takes and returns UTF-8. Output to a pipe in
/// --plain form keeps its bytes and does not go through this.
std::string ShowControls(std::string_view utf8);

}  // namespace besedka::tools
