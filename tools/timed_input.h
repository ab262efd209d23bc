#pragma once

#include <memory>
#include <string>

namespace besedka::tools {

/// Input from a file descriptor read with a time limit, so that the chat can
/// count idle seconds while it waits. A terminal or console gives UTF-8 text;
/// a pipe or file gives its bytes as they are. One implementation per
/// platform.
class TimedInput {
 public:
  explicit TimedInput(int fd);
  ~TimedInput();
  TimedInput(const TimedInput&) = delete;
  TimedInput& operator=(const TimedInput&) = delete;

  enum class Result {
    kData,     ///< bytes were appended to the buffer
    kTimeout,  ///< nothing arrived in time
    kEnd,      ///< end of input or a read error; nothing more will come
  };

  /// Waits at most `timeout_ms` (-1: as long as it takes) for input and
  /// appends what arrived to `buffer`.
  Result Read(std::string& buffer, int timeout_ms);

  struct Platform;  // the platform's state

 private:
  std::unique_ptr<Platform> platform_;
};

}  // namespace besedka::tools
