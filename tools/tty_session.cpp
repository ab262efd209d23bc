#include "tools/tty_session.h"

#include <algorithm>
#include <optional>

#include "storage/cp1251.h"
#include "tools/terminal_text.h"
#include "tools/text_lines.h"
#include "tools/tty_input.h"
#include "tools/why_report.h"

namespace besedka::tools {
namespace {

constexpr std::string_view kCommands =
    "Commands: /new (new dialogue), /undo (take back the last line), "
    "/why (why the last reply was given), "
    "/exit (write the conversation log and end), /quit (end without a log).";

// The window's input line takes no control character; tab is let through, as
// a terminal user may paste one.
bool IsRefusedControl(char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }

}  // namespace

std::string FailureText(const storage::FileError& error) {
  return ShowControls(storage::Cp1251ToUtf8(storage::WithFullStopAndDetail(error)));
}

ChatSession::ChatSession(engine::Conversation& conversation, engine::Clock& clock,
                         DisplayPrinter& printer, std::ostream& errors)
    : conversation_(conversation), clock_(clock), printer_(printer), errors_(errors) {
  conversation_.display().SetObserver(&printer_);
}

ChatSession::~ChatSession() { conversation_.display().SetObserver(nullptr); }

ChatSession::Next ChatSession::HandleLine(std::string_view utf8) {
  ++line_number_;
  // Checked before anything else, so that no command or phrase carries one.
  if (const auto control = std::find_if(utf8.begin(), utf8.end(), IsRefusedControl);
      control != utf8.end()) {
    const std::size_t at = static_cast<std::size_t>(control - utf8.begin());
    Refuse(CountCharacters(utf8.substr(0, at)) + 1,
           "the control character " + DescribeCodePoint(static_cast<unsigned char>(*control)) +
               " (" + ShowControls(utf8.substr(at, 1)) + ") cannot be typed");
    return Next::kGoOn;
  }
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
    Refuse(0, "unknown command " + std::string(utf8) + " (/help lists the commands)");
    return Next::kGoOn;
  }
  return Say(utf8);
}

void ChatSession::RefuseLongLine(std::size_t characters) {
  ++line_number_;
  RefuseLength(characters);
}

void ChatSession::RefuseLength(std::size_t characters) {
  Refuse(0, std::to_string(characters) + " characters; at most " + std::to_string(kInputLimit) +
                " fit into the input line");
}

ChatSession::Next ChatSession::Say(std::string_view utf8) {
  storage::EncodeError where;
  const std::optional<std::string> text = storage::Utf8ToCp1251(utf8, &where);
  if (!text) {
    Refuse(where.position + 1, where.code_point == 0xFFFD
                                   ? "not valid UTF-8"
                                   : "the character " + DescribeCodePoint(where.code_point) +
                                         " cannot be written in Windows-1251");
    return Next::kGoOn;
  }
  if (text->size() > kInputLimit) {
    RefuseLength(text->size());
    return Next::kGoOn;
  }

  engine::Conversation::TurnOutcome outcome;
  printer_.ExpectUserLine(true);
  try {
    outcome = conversation_.Turn(*text);
  } catch (const storage::FileError& error) {
    printer_.ExpectUserLine(false);
    Report(error);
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
    Report(error);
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
    if (conversation_.IdleTick()) last_idle_failure_.clear();
  } catch (const storage::FileError& error) {
    // Once the count has passed its threshold every tick tries again; a tick
    // below the threshold tries nothing, and proves nothing either.
    if (error.what() == last_idle_failure_) return;
    last_idle_failure_ = error.what();
    Report(error);
  }
}

void ChatSession::Report(const storage::FileError& error) {
  errors_ << FailureText(error) << '\n' << std::flush;
}

void ChatSession::Refuse(std::size_t column, const std::string& why) {
  std::string where = "line " + std::to_string(line_number_);
  if (column > 0) where += ", column " + std::to_string(column);
  errors_ << "besedka-tty: not sent: " << ShowControls(where + ": " + why) << ".\n" << std::flush;
}

}  // namespace besedka::tools
