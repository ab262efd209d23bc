#include "engine/text.h"

namespace besedka::engine {
namespace {

// The 33 Cyrillic letter pairs of Windows-1251 that the program knows; the
// other Cyrillic letters of the code page (і, ї, є, ґ, ў) keep their case.
constexpr unsigned char kSmallYo = 0xB8;
constexpr unsigned char kCapitalYo = 0xA8;
constexpr unsigned char kSmallA = 0xE0;
constexpr unsigned char kCaseOffset = 0x20;

char UpcaseByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= kSmallA) return static_cast<char>(byte - kCaseOffset);
  if (byte == kSmallYo) return static_cast<char>(kCapitalYo);
  return c;
}

}  // namespace

std::string UpcaseCyrillic(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpcaseByte(c);
  return result;
}

std::string UpcaseFirst(std::string_view text) {
  std::string result(text);
  if (!result.empty()) result.front() = UpcaseByte(result.front());
  return result;
}

std::string PunctuateEnd(std::string_view text) {
  std::string result(text);
  if (result.empty()) return result;
  switch (result.back()) {
    case ',':
      result.back() = '.';
      break;
    case '!':
    case '?':
    case '.':
      break;
    default:
      result.push_back('.');
  }
  return result;
}

bool FindFragment(std::string_view fragment, std::string_view text) {
  if (fragment.empty()) return false;
  std::size_t matched = 0;
  for (char c : text) {
    // A mismatch restarts at the next text character; the character that
    // broke the partial match is not tried as a start (no backtracking).
    matched = (fragment[matched] == c) ? matched + 1 : 0;
    if (matched == fragment.size()) return true;
  }
  return false;
}

}  // namespace besedka::engine
