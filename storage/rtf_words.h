#pragma once

#include <cstdint>
#include <string_view>

// The control words the RTF reader acts on; every other word is formatting
// and gives nothing.
namespace besedka::storage::rtf {

enum class Action : std::uint8_t { kEndLine, kByte, kSkipGroup, kUc, kUnicode, kBin };

struct Word {
  std::string_view name;
  Action action;
  unsigned char byte = 0;  // for kByte
};

/// The word of that name, or nullptr for one without meaning to the reader.
const Word* FindWord(std::string_view name);

}  // namespace besedka::storage::rtf
