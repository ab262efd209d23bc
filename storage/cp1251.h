#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Windows-1251 is the byte encoding of all conversation text and data files.
// Conversion to Unicode happens only at the edges (terminal, window), here.
namespace besedka::storage {

/// The Unicode code point of a Windows-1251 byte. Every byte has one; the
/// unassigned byte 0x98 maps to U+0098 so that it survives a round trip.
char32_t Cp1251ToUnicode(unsigned char byte);

/// The Windows-1251 byte of a code point, or std::nullopt when the code page
/// cannot hold it. U+0098 gives 0x98.
std::optional<unsigned char> UnicodeToCp1251(char32_t code_point);

/// Windows-1251 bytes to UTF-8 and UTF-16. Never fails.
std::string Cp1251ToUtf8(std::string_view text);
std::u16string Cp1251ToUtf16(std::string_view text);

/// Where a conversion to Windows-1251 stopped: the offending character's
/// position in the input, counted in characters from 0 (code points for UTF-8,
/// UTF-16 code units for UTF-16).
struct EncodeError {
  std::size_t position = 0;
  char32_t code_point = 0;  // 0xFFFD for malformed UTF-8
};

/// UTF-8 or UTF-16 to Windows-1251. Returns std::nullopt and fills *error
/// (when given) if a character cannot be held or the input is malformed.
std::optional<std::string> Utf8ToCp1251(std::string_view text, EncodeError* error = nullptr);
std::optional<std::string> Utf16ToCp1251(std::u16string_view text, EncodeError* error = nullptr);

}  // namespace besedka::storage
