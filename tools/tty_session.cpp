#include "tools/tty_session.h"

#include <optional>

#include "storage/cp1251.h"
#include "storage/file_error.h"
#include "tools/text_lines.h"
#include "tools/why_report.h"

namespace besedka::tools {
namespace {

constexpr std::string_view kCommands =
    "Commands: /new (new dialogue), /undo (take back the last line), "
    "/why (why the last reply was given), "
    "/exit (write the conversation log and end), /quit (end without a log).";

}  // namespace

ChatSession::ChatSession(engine::Conversation& conversation, engine::Clock& clock,
                         DisplayPrinter& printer, std::ostream& errors)
    : conversation_(conversation), clock_(clock), printer_(printer), errors_(errors) {
  conversation_.display().SetObserver(&printer_);
}

ChatSession::~ChatSession() { conversation_.display().SetObserver(nullptr); }

ChatSession::Next ChatSession::HandleLine(std::string_view utf8) {
  if (utf8 == "/quit") return Next::kEnd;
  if (utf8 == "/exit") return Exit();
  if (utf8 == "/new") {
    conversation_.NewDialogue();
    return Next::kGoOn;
  }
  if (utf8 == "/undo") {
    conversation_.Undo();
    return Next::kGoOn;
  }
  if (utf8 == "/why") {
    Why();
    return Next::kGoOn;
  }
  if (utf8 == "/help") {
    errors_ << kCommands << '\n' << std::flush;
    return Next::kGoOn;
  }
  // A mistyped command must not become a phrase the program learns.
  if (utf8.size() > 1 && utf8[0] == '/' && utf8.find(' ') == std::string_view::npos) {
    Refuse("unknown command " + std::string(utf8) + " (/help lists the commands)");
    return Next::kGoOn;
  }
  return Say(utf8);
}

ChatSession::Next ChatSession::Say(std::string_view utf8) {
  storage::EncodeError where;
  const std::optional<std::string> text = storage::Utf8ToCp1251(utf8, &where);
  if (!text) {
    Refuse(where.code_point == 0xFFFD
               ? "the line is not valid UTF-8 (column " + std::to_string(where.position + 1) + ")"
               : "the character " + DescribeCodePoint(where.code_point) + " at column " +
                     std::to_string(where.position + 1) + " cannot be written in Windows-1251");
    return Next::kGoOn;
  }
  if (text->size() > kInputLimit) {
    Refuse("the line has " + std::to_string(text->size()) + " characters; at most " +
           std::to_string(kInputLimit) + " fit into the input line");
    return Next::kGoOn;
  }

  engine::Conversation::TurnOutcome outcome;
  printer_.ExpectUserLine(true);
  try {
    outcome = conversation_.Turn(*text);
  } catch (const storage::FileError& error) {
    printer_.ExpectUserLine(false);
    Report(error.what());
    return Next::kGoOn;
  }
  printer_.ExpectUserLine(false);
  // The window's close-down ends by choosing "Выход"; here it happens at once.
  if (outcome.farewell) return Exit();
  return Next::kGoOn;
}

ChatSession::Next ChatSession::Exit() {
  try {
    conversation_.WriteExitLog(clock_);
  } catch (const storage::FileError& error) {
    Report(error.what());
    return Next::kGoOn;
  }
  return Next::kEnd;
}

// The report is for the person at the keyboard: control characters from
// the data are shown visibly wherever it goes.
void ChatSession::Why() {
  const engine::TurnTrace& turn = conversation_.last_turn();
  if (turn.input.empty()) {
    errors_ << "No turn has been taken yet.\n" << std::flush;
    return;
  }
  errors_ << ExplainText({.turn = turn, .taken = true, .long_input = std::nullopt}, true)
          << std::flush;
}

void ChatSession::IdleSecond() {
  try {
    conversation_.IdleTick();
    last_idle_failure_.clear();
  } catch (const storage::FileError& error) {
    // Once the count has passed its threshold every tick tries again; the
    // same failure is reported once until a remark succeeds.
    if (error.what() == last_idle_failure_) return;
    last_idle_failure_ = error.what();
    Report(error.what());
  }
}

// As the window's error box shows it: the message with its full stop.
void ChatSession::Report(const std::string& message) {
  errors_ << storage::Cp1251ToUtf8(storage::WithFullStop(message)) << '\n' << std::flush;
}

void ChatSession::Refuse(const std::string& why) {
  errors_ << "besedka-tty: not sent: " << why << ".\n" << std::flush;
}

}  // namespace besedka::tools
