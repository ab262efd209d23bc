/*
 * Turns UTF-8 text into Windows-1251 lines and checks lines for control characters, putting the
 * first problem into a LineError as a 1-based line and column with a UTF-8 message.
 * DescribeCodePoint writes the character part of those messages, using EncodeUtf8 to show a
 * printable character beside its number.
 */
#include "tools/text_lines.h"

#include <cstdio>

#include "storage/cp1251.h"
#include "storage/rtf.h"

namespace besedka::tools {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;

// Encodes by range: one byte below 0x80, two below 0x800, three below 0x10000, else four. Example:
// U+263A gives 0xE2, 0x98, 0xBA.
std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

std::string DescribeCodePoint(char32_t code_point) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code_point));
  const bool control = code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
  // Controls, values past U+10FFFF and surrogates are shown by number only, so a message never
  // carries a raw control or an invalid encoding.
  if (control || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point < 0xE000)) {
    return hex;
  }
  return std::string(hex) + " '" + EncodeUtf8(code_point) + "'";
}

std::optional<std::size_t> FindControl(std::string_view cp1251) {
  for (std::size_t i = 0; i < cp1251.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1251[i]);
    if (byte < 0x20 && byte != '\t') return i;
  }
  return std::nullopt;
}

bool HasNoControls(const std::vector<std::string>& lines, LineError& error) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const std::optional<std::size_t> at = FindControl(lines[i])) {
      // Windows-1251 has one byte per character, so the byte index serves as the column.
      error.line = static_cast<int>(i) + 1;
      error.column = static_cast<int>(*at) + 1;
      error.what = "control character " +
                   DescribeCodePoint(static_cast<unsigned char>(lines[i][*at])) +
                   " (only tab is allowed)";
      return false;
    }
  }
  return true;
}

std::optional<std::vector<std::string>> Utf8ToCp1251Lines(std::string_view utf8, LineError& error) {
  // Dropping the mark first keeps it out of the first line and its columns.
  if (utf8.starts_with(kUtf8Bom)) utf8.remove_prefix(kUtf8Bom.size());
  // CR and LF never occur inside a multi-byte UTF-8 sequence, so splitting
  // the bytes first gives the same lines as splitting the characters.
  std::vector<std::string> lines = storage::SplitPlainText(utf8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    storage::EncodeError where;
    std::optional<std::string> bytes = storage::Utf8ToCp1251(lines[i], &where);
    if (!bytes) {
      error.line = static_cast<int>(i) + 1;
      error.column = static_cast<int>(where.position) + 1;
      // A U+FFFD code point gets the message that names both causes, bad UTF-8 bytes or that
      // character itself.
      error.what =
          where.code_point == kReplacement
              ? "bytes that are not UTF-8 (or the character U+FFFD)"
              : "character " + DescribeCodePoint(where.code_point) + " has no Windows-1251 byte";
      return std::nullopt;
    }
    lines[i] = std::move(*bytes);
  }
  return lines;
}

}  // namespace besedka::tools
