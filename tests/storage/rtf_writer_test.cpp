#include <gtest/gtest.h>

#include "storage/rtf.h"

namespace besedka::storage {
namespace {

using Lines = std::vector<std::string>;

// Every byte a line can hold: all but CR and LF, which end lines.
std::string AllBytes() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

TEST(RtfWriter, EveryLineReadsBackByteIdentical) {
  Lines each_byte;
  for (const char c : AllBytes()) each_byte.emplace_back(1, c);
  Lines doubled;
  for (const char c : AllBytes()) doubled.push_back(std::string(2, c) + " x ");
  const Lines cases[] = {
      {},
      {""},
      {"", "", ""},
      {AllBytes()},
      each_byte,
      doubled,
      {"{", "}", "\\", "\\\\{{}}\\", "\\par", "\\'e0", "{\\rtf1 x}"},
      {"  two leading spaces", "trailing  ", " "},
      {"\xE0 \xE1  \xE2", "\t"},
      {std::string(100'000, '\xEF'), std::string(100'000, 'a'), ""},
      {std::string("nul\0inside", 10)},
  };
  for (const auto& lines : cases) {
    SCOPED_TRACE(::testing::PrintToString(lines).substr(0, 200));
    const std::string rtf = WriteRtf(lines);
    EXPECT_TRUE(IsRtf(rtf));
    EXPECT_EQ(ParseRtf(rtf), lines);
  }
}

// A line never holds a line break: one that was given CR or LF (Add leaves
// a lone one in its line) reads back split as plain text would split it.
TEST(RtfWriter, LineBreaksInsideALineReadBackAsLineEnds) {
  EXPECT_EQ(ParseRtf(WriteRtf({"a\r\nb", "\r\n", "c\rd\ne", "\n\r"})),
            SplitPlainText("a\r\nb\r\n\r\n\r\nc\rd\ne\r\n\n\r\r\n"));
}

TEST(RtfWriter, DeclaresTheCyrillicCodePageAndFont) {
  const std::string rtf = WriteRtf({"\xCF\xF0\xE8\xE2\xE5\xF2"});
  EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1251")) << rtf;
  EXPECT_NE(rtf.find("\\fcharset204"), std::string::npos);
  EXPECT_NE(rtf.find("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par"), std::string::npos) << rtf;
}

TEST(RtfWriter, SpacesUnrtfWouldDropAreEscaped) {
  // A space at the start of a line or after a hex escape is written as \'20,
  // after another space as {}\'20; every other space stays plain.
  const struct {
    const char* line;
    const char* written;
  } cases[] = {
      {"a b", "a b\\par"},
      {" a  b   c", "\\'20a {}\\'20b {}\\'20{}\\'20c\\par"},
      {"\xE4\xE0 \xED a", "\\'e4\\'e0\\'20\\'ed\\'20a\\par"},
      {"{ } \\ x", "\\{ \\} \\\\ x\\par"},
  };
  for (const auto& c : cases) {
    const std::string rtf = WriteRtf({c.line});
    EXPECT_NE(rtf.find(std::string("\\fs20 ") + c.written), std::string::npos) << rtf;
  }
}

}  // namespace
}  // namespace besedka::storage
