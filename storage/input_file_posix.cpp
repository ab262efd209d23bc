/*
 * Opens a data file on POSIX systems, read-only and non-blocking, accepting only regular files,
 * and reads it piece by piece until read returns 0.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "storage/data_path.h"
#include "storage/file_error.h"
#include "storage/file_io.h"

namespace besedka::storage {

InputFile::InputFile(std::string_view name) : shown_(name) {
  // A constructor that throws runs no destructor, so the lambda closes the descriptor itself
  // before throwing.
  const auto fail = [this](std::string_view reason) {
    if (fd_ >= 0) ::close(fd_);
    throw FileError::CannotOpen(shown_, FileDetail(shown_, reason));
  };
  const std::filesystem::path path = ResolveDataPath(name);
  // Non-blocking so that a FIFO in place of a data file cannot hang us.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  struct stat info {};
  // A failed open leaves fd_ negative and errno from open is reported; a failed fstat reports its
  // own errno.
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) fail(SystemReason(errno));
  if (S_ISDIR(info.st_mode)) fail(SystemReason(EISDIR));
  if (!S_ISREG(info.st_mode)) fail("not a regular file");
  size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, data, size);
    // A read interrupted by a signal is tried again instead of being reported.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError::LoadStream(FileDetail(shown_, SystemReason(errno)));
    return static_cast<std::size_t>(got);
  }
}

}  // namespace besedka::storage
