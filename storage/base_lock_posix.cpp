#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "storage/base_lock.h"
#include "storage/data_path.h"

namespace besedka::storage {

BaseLock::BaseLock(std::string_view folder) {
  const int fd =
      ::open(ResolveDataPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {  // a file system without locks: go on unguarded, as before
    ::close(fd);
    return;
  }
  handle_ = fd;
}

BaseLock::~BaseLock() {
  // Closing the descriptor releases the lock.
  if (held()) ::close(static_cast<int>(handle_));
}

}  // namespace besedka::storage
