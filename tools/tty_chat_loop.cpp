/*
 * Drives the terminal chat. Each pass waits for input, bounded by the idle timer's next tick when
 * idle is set. It then gives the session its idle second if one came due, and dispatches on the
 * reader's status until input or the session ends.
 */
#include "tools/tty_chat_loop.h"

#include <string>

#include "tools/tty_idle_timer.h"

namespace besedka::tools {

void RunChat(LineReader& reader, ChatSession& session, bool idle, const SteadyNow& now) {
  IdleTimer timer(now());
  std::string line;
  while (true) {
    const LineReader::Status status = reader.Next(line, idle ? timer.WaitMs(now()) : -1);
    // This is checked before the status, so a tick that came due during the wait is counted even
    // when the line ends the chat.
    if (idle && timer.Take(now())) session.IdleSecond();
    switch (status) {
      case LineReader::Status::kEnd:
        return;
      case LineReader::Status::kTooLong:
        session.RefuseLongLine(reader.refused_characters());
        break;
      case LineReader::Status::kLine:
        if (session.HandleLine(line) == ChatSession::Next::kEnd) return;
        break;
      case LineReader::Status::kPending:
        break;
    }
  }
}

}  // namespace besedka::tools
