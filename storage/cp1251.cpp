/*
 * Converts Windows-1251 bytes to and from Unicode code points, UTF-8 and UTF-16. Byte to code
 * point goes by range, with kHighHalf covering 0x80..0xBF. The reverse checks the ASCII and
 * U+0410..U+044F ranges first, then searches the table. The UTF-8 paths convert one character at a
 * time through DecodeUtf8 and AppendUtf8. Both reverse conversions stop at the first character the
 * code page cannot hold and report it through Fail.
 */
#include "storage/cp1251.h"

#include <array>

namespace besedka::storage {
namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F and the
// bytes below 0x80 are ASCII. 0x98 has no character and keeps U+0098.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Writes one to three bytes. The code points it gets here come from Cp1251ToUnicode and reach at
// most U+2122, so no four-byte form is needed. Example: U+0410 gives 0xC0|0x10 = 0xD0, then
// 0x80|0x10 = 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; 0xFFFD when malformed
// (overlong forms, surrogates and values above U+10FFFF included).
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  // Leads 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 exceed U+10FFFF, so
  // the final else rejects them. `min` catches overlong forms after the E0 and F0 leads.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // A byte that is not a continuation byte is not consumed, so it starts the next sequence.
    if (i >= text.size()) return 0xFFFD;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  // Example: E0 80 80 decodes to 0, below min 0x800, so it gives 0xFFFD.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

bool Fail(EncodeError* error, std::size_t position, char32_t code_point) {
  if (error != nullptr) *error = EncodeError{position, code_point};
  return false;
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  // 0xC0..0xFF map straight to U+0410..U+044F: 0xC0 is U+0410 and 0xFF is U+044F.
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHighHalf[byte - 0x80];
}

std::optional<unsigned char> UnicodeToCp1251(char32_t code_point) {
  if (code_point < 0x80) return static_cast<unsigned char>(code_point);
  if (code_point >= 0x0410 && code_point <= 0x044F) {
    return static_cast<unsigned char>(0xC0 + (code_point - 0x0410));
  }
  // Linear search over the 64 entries; the first matching index gives the byte.
  for (std::size_t k = 0; k < kHighHalf.size(); ++k) {
    if (kHighHalf[k] == code_point) return static_cast<unsigned char>(0x80 + k);
  }
  return std::nullopt;
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::u16string Cp1251ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) {
    out.push_back(static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(c))));
  }
  return out;
}

std::optional<std::string> Utf8ToCp1251(std::string_view text, EncodeError* error) {
  std::string out;
  out.reserve(text.size());
  std::size_t position = 0;
  for (std::size_t i = 0; i < text.size(); ++position) {
    const char32_t cp = DecodeUtf8(text, i);
    // 0xFFFD marks malformed input and is refused outright. `position` rises once per decoded
    // sequence, so it counts code points, not bytes.
    const auto byte = cp == 0xFFFD ? std::nullopt : UnicodeToCp1251(cp);
    if (!byte) {
      Fail(error, position, cp);
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

std::optional<std::string> Utf16ToCp1251(std::u16string_view text, EncodeError* error) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      // No character outside the Basic Multilingual Plane is in the code page.
      const bool pair =
          unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      // For a valid pair the error carries the full code point. Example: D83D DE00 gives 0x10000 +
      // (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate reports 0xFFFD.
      const char32_t cp =
          pair ? 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00) : 0xFFFD;
      Fail(error, i, cp);
      return std::nullopt;
    }
    const auto byte = UnicodeToCp1251(unit);
    if (!byte) {
      Fail(error, i, unit);
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace besedka::storage
