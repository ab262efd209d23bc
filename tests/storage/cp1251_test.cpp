/*
 * Checks the Windows-1251 conversions against a table of code points for bytes 0x80 to 0xFF. It
 * covers single bytes to code points, and UTF-8 and UTF-16 strings to bytes and back. The one
 * unassigned byte, 0x98, maps to U+0098 both ways, so all 256 bytes survive a round trip. A
 * character with no byte makes a conversion return nullopt. The EncodeError then holds that
 * character's position and code point, with U+FFFD for malformed UTF-8.
 */
#include "storage/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace besedka::storage {
namespace {

// The code page as published, bytes 0x80 to 0xFF (0x98 is unassigned, 0 here);
// bytes below 0x80 are ASCII.
constexpr char32_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

TEST(Cp1251, EveryAssignedByteMatchesThePublishedTable) {
  for (int b = 0; b < 256; ++b) {
    // This byte has no table entry and is checked separately below.
    if (b == 0x98) continue;
    SCOPED_TRACE(b);
    // Bytes below 0x80 map to the same value. The rest index the table at b - 0x80.
    const char32_t expected = b < 0x80 ? static_cast<char32_t>(b) : kUpperHalf[b - 0x80];
    EXPECT_EQ(Cp1251ToUnicode(static_cast<unsigned char>(b)), expected);
    EXPECT_EQ(Cp1251ToUtf16(std::string(1, static_cast<char>(b))),
              std::u16string(1, static_cast<char16_t>(expected)));
  }
}

TEST(Cp1251, EveryByteSurvivesUtf8AndUtf16RoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all)), all);
  for (int b = 0; b < 256; ++b) {
    // Each byte, 0x98 included, maps back to itself through its code point.
    EXPECT_EQ(UnicodeToCp1251(Cp1251ToUnicode(static_cast<unsigned char>(b))), b);
  }
}

TEST(Cp1251, UnassignedByteKeepsItsOwnCodePoint) {
  EXPECT_EQ(Cp1251ToUnicode(0x98), U'\u0098');
  EXPECT_EQ(UnicodeToCp1251(U'\u0098'), 0x98);
  EXPECT_EQ(Cp1251ToUnicode(0xC0), U'А');
  EXPECT_EQ(Cp1251ToUnicode(0xA8), U'Ё');
  EXPECT_EQ(Cp1251ToUnicode(0xB9), U'№');
}

TEST(Cp1251, Utf8ConversionReportsTheFirstCharacterItCannotHold) {
  struct Case {
    std::string utf8;
    std::size_t position;
    char32_t code_point;
  };
  // The position counts characters, not bytes. In "Привет 😀" the emoji comes after 7 characters,
  // although those take 13 bytes in UTF-8. Truncated, overlong and surrogate sequences are
  // reported at the character where the bad sequence starts.
  const Case cases[] = {
      {"Привет 😀", 7, U'😀'},        {"ab\xC3\xA9", 2, U'é'},
      {"ok\xFF", 2, 0xFFFD},         // not UTF-8 at all
      {"\xC0\x80", 0, 0xFFFD},       // overlong
      {"x\xED\xA0\x80", 1, 0xFFFD},  // encoded surrogate
      {"Да\xD0", 2, 0xFFFD},         // cut in the middle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EncodeError error;
    // On failure the result is empty, not a partly converted text.
    EXPECT_EQ(Utf8ToCp1251(c.utf8, &error), std::nullopt);
    EXPECT_EQ(error.position, c.position);
    EXPECT_EQ(error.code_point, c.code_point);
  }
  EXPECT_EQ(Utf8ToCp1251("Ёж — «ёлка»"), "\xA8\xE6 \x97 \xAB\xB8\xEB\xEA\xE0\xBB");
}

// An unpaired low surrogate is reported at index 1, after "a". A character outside the code page,
// such as é, is reported with its own code point.
TEST(Cp1251, Utf16ConversionReportsUnpairedAndOutsideCharacters) {
  EncodeError error;
  EXPECT_EQ(Utf16ToCp1251(u"да\U0001F600", &error), std::nullopt);
  EXPECT_EQ(error.position, 2u);
  EXPECT_EQ(error.code_point, U'\U0001F600');
  EXPECT_EQ(Utf16ToCp1251(std::u16string(u"a") + char16_t{0xDC00}, &error), std::nullopt);
  EXPECT_EQ(error.position, 1u);
  EXPECT_EQ(Utf16ToCp1251(u"\u00E9", &error), std::nullopt);
  EXPECT_EQ(error.code_point, U'é');
}

}  // namespace
}  // namespace besedka::storage
