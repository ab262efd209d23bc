#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/conversation.h"
#include "storage/file_error.h"
#include "tools/tty_printer.h"

namespace besedka::tools {

/// The input line holds at most this many characters, as in the window.
inline constexpr std::size_t kInputLimit = 255;

/// The most bytes of a typed line that could be accepted: every Windows-1251
/// character takes at most 3 bytes in UTF-8, and a CR may end the line.
inline constexpr std::size_t kLongestInputBytes = kInputLimit * 3 + 1;

/// A failed file operation as the tools print it, on one line: the program's
/// message with its full stop, then which file and why, in UTF-8 with every
/// control character shown visibly.
std::string FailureText(const storage::FileError& error);

/// The terminal chat: one conversation, driven by lines of text and idle
/// seconds. Display lines reach the printer, which the session attaches to
/// the conversation's display; messages go to `errors` in UTF-8, with control
/// characters shown visibly.
class ChatSession {
 public:
  ChatSession(engine::Conversation& conversation, engine::Clock& clock, DisplayPrinter& printer,
              std::ostream& errors);
  ~ChatSession();
  ChatSession(const ChatSession&) = delete;
  ChatSession& operator=(const ChatSession&) = delete;

  enum class Next { kGoOn, kEnd };

  /// The next line of input (UTF-8): a command (/new, /undo, /why, /exit,
  /// /quit, /help) or the text of the input line, on which a turn runs. Text the
  /// input line could not hold (a control character other than tab, a
  /// character Windows-1251 lacks, more than kInputLimit characters) is
  /// refused with a message naming the line and column, and no turn runs. A
  /// farewell ends the session after its reply, through the exit command.
  Next HandleLine(std::string_view utf8);

  /// The next line of input was too long to keep: it had `characters`
  /// characters. Refused like any line the input line cannot hold.
  void RefuseLongLine(std::size_t characters);

  /// One second without a turn: the idle tick. A failing remark is reported
  /// once, and again only after a remark has succeeded.
  void IdleSecond();

 private:
  Next Say(std::string_view utf8);
  Next Exit();
  /// Explains the last turn taken: its path through the cascade and its draws.
  void Why();
  void Report(const storage::FileError& error);
  void RefuseLength(std::size_t characters);
  void Refuse(std::size_t column, const std::string& why);  // column 0: the whole line

  engine::Conversation& conversation_;
  engine::Clock& clock_;
  DisplayPrinter& printer_;
  std::ostream& errors_;
  int line_number_ = 0;            // of the line being handled, from 1
  std::string last_idle_failure_;  // reported already; cleared by a remark
};

}  // namespace besedka::tools
