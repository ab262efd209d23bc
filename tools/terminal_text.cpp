/*
 * Copies UTF-8 byte by byte, turning C0 controls but tab, and DEL, into caret pairs and two-byte
 * C1 sequences into U+FFFD.
 */
#include "tools/terminal_text.h"

namespace besedka::tools {

std::string ShowControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
      out += '^';
      // Flipping bit 6 gives the caret letter: ESC 0x1B becomes '[' (0x5B), DEL 0x7F becomes '?'
      // (0x3F).
      out += static_cast<char>(byte ^ 0x40);
    } else if (byte == 0xC2 && i + 1 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace besedka::tools
