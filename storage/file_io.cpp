#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>

#include "storage/data_path.h"
#include "storage/file_error.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

}  // namespace

InputFile::InputFile(std::string_view name) : shown_(name) {
  const auto fail = [this](std::string_view reason) {
    if (fd_ >= 0) ::close(fd_);
    throw FileError::CannotOpen(shown_, FileDetail(shown_, reason));
  };
  const fs::path path = ResolveDataPath(name);
  // Non-blocking so that a FIFO in place of a data file cannot hang us.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) fail(SystemReason(errno));
  if (S_ISDIR(info.st_mode)) fail(SystemReason(EISDIR));
  if (!S_ISREG(info.st_mode)) fail("not a regular file");
  size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, data, size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError::LoadStream(FileDetail(shown_, SystemReason(errno)));
    return static_cast<std::size_t>(got);
  }
}

std::string ReadWholeFile(std::string_view name) {
  InputFile file(name);
  std::string content;
  try {
    // One byte more than the size, so that seeing the end needs no growth.
    content.resize(static_cast<std::size_t>(file.size()) + 1);
    std::size_t done = 0;
    for (;;) {
      if (done == content.size()) content.resize(content.size() * 2);
      const std::size_t got = file.Read(content.data() + done, content.size() - done);
      if (got == 0) break;
      done += got;
    }
    content.resize(done);
  } catch (const std::bad_alloc&) {
    throw FileError::LoadStream(FileDetail(name, SystemReason(ENOMEM)));
  }
  return content;
}

}  // namespace besedka::storage
