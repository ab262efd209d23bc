#pragma once

#include <ostream>
#include <string>

#include "engine/dialog_display.h"

namespace besedka::tools {

enum class Speaker { kUser, kProgram };

/// How display lines reach the terminal.
struct PrintStyle {
  bool plain = true;       ///< exactly the line's text, nothing else
  bool truecolor = false;  ///< 24-bit colours; otherwise the nearest of the 16 ANSI colours
  /// Control characters in a line shown visibly (a terminal: no escape
  /// sequence from a base may reach it), or kept as they are (a pipe).
  bool visible_controls = true;
};

/// One display line as printed, without the line end: the UTF-8 text (its
/// control characters shown visibly if the style asks for it), and unless plain, the speaker's mark
/// and the line's colour on the display's silver background, as the window shows it.
std::string FormatDisplayLine(const engine::DisplayLine& line, Speaker speaker, PrintStyle style);

/// Prints every line added to the dialog display, one per output line, and
/// flushes at once so a reader on a pipe sees each line as it comes. The
/// display cannot tell who speaks, so the chat says when a user line comes
/// next; all other lines are the program's.
class DisplayPrinter : public engine::DisplayObserver {
 public:
  DisplayPrinter(std::ostream& out, PrintStyle style) : out_(out), style_(style) {}

  /// Whether the next added line is the user's phrase (a turn adds it first).
  void ExpectUserLine(bool expect) { user_next_ = expect; }

  void LineAdded(const engine::DisplayLine& line) override;
  void LineRemoved(int index) override;
  void Cleared() override;

 private:
  void Note(const std::string& text);

  std::ostream& out_;
  PrintStyle style_;
  bool user_next_ = false;
};

}  // namespace besedka::tools
