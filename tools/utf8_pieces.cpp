#include "tools/utf8_pieces.h"

namespace besedka::tools {

std::size_t CompleteUtf8Prefix(std::string_view utf8) {
  // A sequence is at most four bytes: look back no further for its lead.
  const std::size_t size = utf8.size();
  for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(utf8[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

}  // namespace besedka::tools
