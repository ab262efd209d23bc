#include "tools/tty_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace besedka::tools {

bool LineReader::TakeLine(std::string& line) {
  const std::size_t end = buffer_.find('\n');
  if (end == std::string::npos) return false;
  line.assign(buffer_, 0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  buffer_.erase(0, end + 1);
  return true;
}

LineReader::Status LineReader::Next(std::string& line, int timeout_ms) {
  while (true) {
    if (TakeLine(line)) return Status::kLine;
    if (ended_) {
      if (buffer_.empty()) return Status::kEnd;
      line.swap(buffer_);
      buffer_.clear();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return Status::kLine;
    }

    pollfd request{.fd = fd_, .events = POLLIN, .revents = 0};
    const int ready = poll(&request, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) return Status::kPending;
    if (ready == 0) return Status::kPending;
    if (ready < 0) {
      ended_ = true;
      continue;
    }

    char chunk[4096];
    const ssize_t got = read(fd_, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return Status::kPending;
    if (got <= 0) {
      ended_ = true;
      continue;
    }
    buffer_.append(chunk, static_cast<std::size_t>(got));
    // A partial line: give the caller the chance to count a second.
    if (buffer_.find('\n') == std::string::npos) return Status::kPending;
  }
}

}  // namespace besedka::tools
