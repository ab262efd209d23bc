// What the terminal chat prints: display lines and failure messages.
#include <gtest/gtest.h>

#include <string>

#include "storage/file_error.h"
#include "tools/tty_printer.h"
#include "tools/tty_session.h"

namespace besedka::tools {
namespace {

TEST(FormatDisplayLineTest, ControlBytesAreShownOnATerminalAndKeptForAPipe) {
  // ESC [ 2 J clears a terminal; 0x98 is U+0098, a C1 control.
  const engine::DisplayLine line{"\x1b[2J\x98 \xe4\xe0", 3};
  const struct {
    PrintStyle style;
    std::string text;  // as printed, or for a coloured line the text within it
  } cases[] = {
      {{.plain = true, .visible_controls = false}, "\x1b[2J\xc2\x98 да"},
      {{.plain = true, .visible_controls = true}, "^[[2J\xef\xbf\xbd да"},
      {{.plain = false, .visible_controls = true}, "^[[2J\xef\xbf\xbd да"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string printed = FormatDisplayLine(line, Speaker::kProgram, c.style);
    if (c.style.plain) {
      EXPECT_EQ(printed, c.text);
    } else {
      EXPECT_NE(printed.find(c.text), std::string::npos) << printed;
      EXPECT_EQ(printed.find("\x1b[2J"), std::string::npos) << printed;
    }
  }
}

TEST(FailureTextTest, MessageFullStopAndDetailOnOneVisibleLine) {
  const struct {
    storage::FileError error;
    std::string text;
  } cases[] = {
      {storage::FileError::SaveStream("Base\\Words.Dat: No space left on device"),
       "Failed to Save Stream. (Base\\Words.Dat: No space left on device)"},
      {storage::FileError::CannotOpen("Base\\Pause.Dat"), "Cannot open file Base\\Pause.Dat."},
      {storage::FileError::CannotCreate("Base\\\xc2.Dat", "Base\\\xc2.Dat: \x1b[2J\n"),
       "Cannot create file Base\\В.Dat. (Base\\В.Dat: ^[[2J^J)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureText(c.error), c.text);
}

}  // namespace
}  // namespace besedka::tools
