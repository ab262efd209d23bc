/*
 * Checks that ShowControls writes C0 controls and DEL in caret notation (ESC as ^[, NUL as ^@, DEL
 * as ^?). Tab and ordinary UTF-8, including U+00A0, are kept, and the C1 control U+009B becomes
 * U+FFFD.
 */
#include "tools/terminal_text.h"

#include <gtest/gtest.h>

namespace besedka::tools {
namespace {

TEST(ShowControls, controlCharactersBecomeVisibleAndTextStaysAsItWas) {
  const struct {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"привет", "привет"},
      {"a\tb", "a\tb"},  // a tab moves the cursor only
      {"\x1b[31mred", "^[[31mred"},
      {std::string_view("nul\0end", 7), "nul^@end"},
      {"bell\a", "bell^G"},
      {"cr\rlf\n", "cr^Mlf^J"},
      {"del\x7f", "del^?"},
      {"c1\xc2\x9b"
       "31m",
       "c1\xef\xbf\xbd"
       "31m"},  // U+009B, the one-byte CSI
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShowControls(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace besedka::tools
