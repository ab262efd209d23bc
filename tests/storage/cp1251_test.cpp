#include "storage/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace besedka::storage {
namespace {

// The system's own converter is the reference for every assigned byte.
std::string IconvToUtf8(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* in_ptr = in;
  char* out_ptr = out;
  std::size_t in_left = 1;
  std::size_t out_left = sizeof out;
  const std::size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) return "";
  return std::string(out, out_ptr);
}

TEST(Cp1251, EveryAssignedByteMatchesTheSystemConverter) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Cp1251ToUtf8(byte), IconvToUtf8(static_cast<unsigned char>(b)));
  }
}

TEST(Cp1251, EveryByteSurvivesUtf8AndUtf16RoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all)), all);
  for (int b = 0; b < 256; ++b) {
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
    EXPECT_EQ(Utf8ToCp1251(c.utf8, &error), std::nullopt);
    EXPECT_EQ(error.position, c.position);
    EXPECT_EQ(error.code_point, c.code_point);
  }
  EXPECT_EQ(Utf8ToCp1251("Ёж — «ёлка»"), "\xA8\xE6 \x97 \xAB\xB8\xEB\xEA\xE0\xBB");
}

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
