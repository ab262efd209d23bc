#pragma once

#include <cstdint>
#include <string_view>

namespace besedka::storage {

/// Makes one turn, the exit command or one tool command that changes data
/// files a critical section across processes: while one program holds the
/// lock on a data folder, a second program on the same folder waits here
/// until the first has saved, so neither loses what the other learned.
///
/// The lock is advisory (only our programs honour it) and is taken on the
/// folder itself, so it needs no write permission there and leaves no file
/// behind. Locks of the same process do not nest: hold one at a time.
class BaseLock {
 public:
  /// Waits for and takes the lock on `folder`, a data-file name such as
  /// "Base" (resolved as data-file names are). When the folder cannot be
  /// opened, no lock is held and nothing is thrown: the file operations that
  /// follow fail with their own messages.
  explicit BaseLock(std::string_view folder);
  ~BaseLock();
  BaseLock(const BaseLock&) = delete;
  BaseLock& operator=(const BaseLock&) = delete;

  bool held() const { return handle_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;  // a descriptor or a handle, by platform
};

}  // namespace besedka::storage
