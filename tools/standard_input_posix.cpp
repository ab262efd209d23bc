/*
 * Waits on standard input with poll, then takes one read of up to 4096 bytes; this platform keeps
 * no shared state.
 */
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "tools/standard_input.h"

namespace besedka::tools {

struct StandardInput::Shared {};

StandardInput::StandardInput() = default;
StandardInput::~StandardInput() = default;

StandardInput::Result StandardInput::Read(std::string& buffer, int timeout_ms) {
  pollfd request{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
  const int ready = poll(&request, 1, timeout_ms);
  // An interrupted poll counts as a timeout, so the caller simply calls again.
  if (ready == 0 || (ready < 0 && errno == EINTR)) return Result::kTimeout;
  if (ready < 0) return Result::kEnd;

  char chunk[4096];
  const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return Result::kTimeout;
  // A read of 0 bytes is end of input.
  if (got <= 0) return Result::kEnd;
  buffer.append(chunk, static_cast<std::size_t>(got));
  return Result::kData;
}

}  // namespace besedka::tools
