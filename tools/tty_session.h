#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/conversation.h"
#include "tools/tty_printer.h"

namespace besedka::tools {

/// The input line holds at most this many characters, as in the window.
inline constexpr std::size_t kInputLimit = 255;

/// The terminal chat: one conversation, driven by lines of text and idle
/// seconds. Display lines reach the printer, which the session attaches to
/// the conversation's display; errors go to `errors` in UTF-8.
class ChatSession {
 public:
  ChatSession(engine::Conversation& conversation, engine::Clock& clock, DisplayPrinter& printer,
              std::ostream& errors);
  ~ChatSession();
  ChatSession(const ChatSession&) = delete;
  ChatSession& operator=(const ChatSession&) = delete;

  enum class Next { kGoOn, kEnd };

  /// One line of input (UTF-8): a command (/new, /undo, /why, /exit, /quit, /help)
  /// or the text of the input line, on which a turn runs. Text the input line
  /// could not hold is refused with a message and no turn. A farewell ends
  /// the session after its reply, through the exit command.
  Next HandleLine(std::string_view utf8);

  /// One second without a turn: the idle tick.
  void IdleSecond();

 private:
  Next Say(std::string_view utf8);
  Next Exit();
  /// Explains the last turn taken: its path through the cascade and its draws.
  void Why();
  void Report(const std::string& message);
  void Refuse(const std::string& why);

  engine::Conversation& conversation_;
  engine::Clock& clock_;
  DisplayPrinter& printer_;
  std::ostream& errors_;
  std::string last_idle_failure_;  // an idle failure is reported once, not every second
};

}  // namespace besedka::tools
