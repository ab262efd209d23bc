#include "tools/tty_input.h"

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

    const StandardInput::Result result = input_.Read(buffer_, timeout_ms);
    if (result == StandardInput::Result::kTimeout) return Status::kPending;
    if (result == StandardInput::Result::kEnd) {
      ended_ = true;
      continue;
    }
    // A partial line: give the caller the chance to count a second.
    if (buffer_.find('\n') == std::string::npos) return Status::kPending;
  }
}

}  // namespace besedka::tools
