/*
 * Waits on the given descriptor with poll, then takes at most one read of up to 64 KiB and appends
 * it to the caller's buffer; a timeout of -1 lets poll wait without limit.
 */
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "tools/timed_input.h"

namespace besedka::tools {
namespace {

// A pipe holds 64 KiB: one read can take all that is waiting.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

struct TimedInput::Platform {
  int fd;
};

TimedInput::TimedInput(int fd) : platform_(std::make_unique<Platform>(Platform{fd})) {}
TimedInput::~TimedInput() = default;

TimedInput::Result TimedInput::Read(std::string& buffer, int timeout_ms) {
  pollfd request{.fd = platform_->fd, .events = POLLIN, .revents = 0};
  const int ready = poll(&request, 1, timeout_ms);
  // A signal that interrupts poll is reported as a timeout, so the caller's loop just calls again.
  if (ready == 0 || (ready < 0 && errno == EINTR)) return Result::kTimeout;
  if (ready < 0) return Result::kEnd;

  char chunk[kChunk];
  const ssize_t got = read(platform_->fd, chunk, sizeof chunk);
  // EAGAIN, as from a non-blocking descriptor with nothing left, means no data yet rather than an
  // end.
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return Result::kTimeout;
  if (got <= 0) return Result::kEnd;
  buffer.append(chunk, static_cast<std::size_t>(got));
  return Result::kData;
}

}  // namespace besedka::tools
