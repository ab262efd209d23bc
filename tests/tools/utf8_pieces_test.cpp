#include "tools/utf8_pieces.h"

#include <gtest/gtest.h>

#include <string>

namespace besedka::tools {
namespace {

TEST(CompleteUtf8PrefixTest, KeepsBackOnlyACharacterCutAtTheEnd) {
  struct Case {
    std::string text;
    std::size_t whole;
  };
  const Case cases[] = {
      {"", 0},
      {"ab", 2},
      {"да", 4},
      {"д\xD0", 2},                  // two-byte letter, lead only
      {"a\xE2\x98", 1},              // three-byte sign, two of three
      {"a\xE2\x98\xBA", 4},          // and whole
      {"\xF0\x9F\x98", 0},           // four-byte, three of four
      {"\xF0\x9F\x98\x80", 4},       // and whole
      {"x\x80\x80\x80\x80\x80", 6},  // stray continuation bytes pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(CompleteUtf8Prefix(c.text), c.whole);
  }
}

}  // namespace
}  // namespace besedka::tools
