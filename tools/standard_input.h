#pragma once

#include <memory>
#include <string>

namespace besedka::tools {

/// Standard input read with a time limit, so that the chat can count idle
/// seconds while it waits. A terminal or console gives UTF-8 text; a pipe or
/// file gives its bytes as they are. One implementation per platform.
class StandardInput {
 public:
  StandardInput();
  ~StandardInput();
  StandardInput(const StandardInput&) = delete;
  StandardInput& operator=(const StandardInput&) = delete;

  enum class Result {
    kData,     ///< bytes were appended to the buffer
    kTimeout,  ///< nothing arrived in time
    kEnd,      ///< end of input or a read error; nothing more will come
  };

  /// Waits at most `timeout_ms` (-1: as long as it takes) for input and
  /// appends what arrived to `buffer`.
  Result Read(std::string& buffer, int timeout_ms);

  struct Shared;  // the platform's state, shared with a reader thread where there is one

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace besedka::tools
