#pragma once

#include <string>

#include "tools/standard_input.h"

namespace besedka::tools {

/// Reads lines from standard input without blocking longer than asked, so
/// the chat can count idle seconds while it waits.
class LineReader {
 public:
  enum class Status {
    kLine,     ///< `line` holds the next line, without its LF (and a CR before it)
    kPending,  ///< no whole line arrived within the timeout
    kEnd,      ///< end of input (or a read error) and no text left
  };

  /// Waits at most `timeout_ms` (-1: as long as it takes) for a whole line.
  /// Text after the last line end is a line of its own at the end of input.
  Status Next(std::string& line, int timeout_ms);

 private:
  bool TakeLine(std::string& line);

  StandardInput input_;
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace besedka::tools
