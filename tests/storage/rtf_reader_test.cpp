#include <gtest/gtest.h>

#include "storage/rtf.h"

namespace besedka::storage {
namespace {

using Lines = std::vector<std::string>;

struct Case {
  const char* name;
  std::string rtf;
  Lines lines;
};

void ExpectLines(const Case& c) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(ParseRtf(c.rtf), c.lines) << c.rtf;
}

TEST(RtfReader, ParagraphsAndTheFinalMark) {
  const Case cases[] = {
      {"empty document", "{\\rtf1}", {}},
      {"one mark", "{\\rtf1 \\par}", {""}},
      {"final mark", "{\\rtf1 a\\par b\\par}", {"a", "b"}},
      {"no final mark", "{\\rtf1 a\\par b}", {"a", "b"}},
      {"empty lines", "{\\rtf1 a\\par\\par\\par}", {"a", "", ""}},
      {"line", "{\\rtf1 a\\line b\\par}", {"a", "b"}},
      {"backslash newline", "{\\rtf1 a\\\nb\\\r\nc}", {"a", "b", "c"}},
      {"source line breaks", "{\\rtf1 a\r\nb\r\n\\par\nc}", {"ab", "c"}},
      {"delimiting space", "{\\rtf1\\b  two\\b0 x\\par}", {" twox"}},
  };
  for (const auto& c : cases) ExpectLines(c);
}

TEST(RtfReader, EscapesAndSymbols) {
  const Case cases[] = {
      {"hex", "{\\rtf1 \\'cf\\'F0\\'e8}", {"\xCF\xF0\xE8"}},
      {"specials", "{\\rtf1 \\{\\}\\\\}", {"{}\\"}},
      {"symbol words",
       "{\\rtf1 \\tab|\\emdash|\\endash|\\lquote|\\rquote|\\ldblquote|\\rdblquote|\\bullet}",
       {"\t|\x97|\x96|\x91|\x92|\x93|\x94|\x95"}},
      {"symbol characters", "{\\rtf1 a\\~b\\-c\\_d}", {"a\xA0" "bc-d"}},
      {"unknown words", "{\\rtf1\\fs24\\cf2\\highlight3 x\\unknownword12 y}", {"xy"}},
  };
  for (const auto& c : cases) ExpectLines(c);
}

TEST(RtfReader, UnicodeEscapesWithFallback) {
  const Case cases[] = {
      {"held, default uc1", "{\\rtf1 \\u1055?\\u1088?}", {"\xCF\xF0"}},
      {"negative is above 32767", "{\\rtf1 \\u-4064?}", {"?"}},  // U+F020, not held
      {"not held takes fallback", "{\\rtf1 \\u8364?\\u9731?x}", {"\x88?x"}},
      {"uc2", "{\\rtf1\\uc2 \\u1055\\'cf\\'cfx}", {"\xCFx"}},
      {"uc0", "{\\rtf1\\uc0 \\u1055 x}", {"\xCFx"}},
      {"uc is scoped to its group", "{\\rtf1{\\uc3 a}\\u1055??b}", {"a\xCF?b"}},
      {"fallback ends at a brace", "{\\rtf1\\uc4 \\u1055 a{b}c}", {"\xCF" "bc"}},
      {"hex fallback", "{\\rtf1 \\u1088\\'f0y}", {"\xF0y"}},
  };
  for (const auto& c : cases) ExpectLines(c);
}

}  // namespace
}  // namespace besedka::storage
