#pragma once

#include <chrono>
#include <functional>

#include "tools/tty_input.h"
#include "tools/tty_session.h"

namespace besedka::tools {

/// Where the chat reads the time for its idle timer: the steady clock in the
/// program, a clock the test moves in the tests.
using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

/// Reads and answers until /quit, /exit, a farewell or the end of input; with
/// `idle`, one idle tick for every second without input, as the window's
/// timer ticks (see IdleTimer).
void RunChat(LineReader& reader, ChatSession& session, bool idle, const SteadyNow& now);

}  // namespace besedka::tools
