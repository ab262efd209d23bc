#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <new>

#include "storage/data_path.h"
#include "storage/file_error.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now so that a failing close can be reported.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Removes the temporary file unless the save went through.
class TempGuard {
 public:
  explicit TempGuard(fs::path path) : path_(std::move(path)) {}
  TempGuard(const TempGuard&) = delete;
  TempGuard& operator=(const TempGuard&) = delete;
  ~TempGuard() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  void Release() { path_.clear(); }

 private:
  fs::path path_;
};

// Root may write anything, but a file the user marked read-only stays
// read-only for us as well.
bool MayWrite(const fs::path& path, const struct stat& info) {
  if (::geteuid() == 0) return (info.st_mode & 0222) != 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool ReadAll(int fd, std::string& out, std::size_t expected) {
  // One byte more than expected, so that seeing the end costs no reallocation.
  out.resize(expected + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      // The file may have grown since it was measured.
      if (out.size() >= kMaxFileSize + 1) return false;
      out.resize(std::min<std::size_t>(out.size() + 65536, kMaxFileSize + 1));
    }
    const ssize_t got = ::read(fd, out.data() + done, out.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  out.resize(done);
  return done <= kMaxFileSize;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t put = ::write(fd, data.data(), data.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

fs::path TempNameFor(const fs::path& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  // Appended piece by piece: GCC 12 warns falsely about operator+ chains here.
  std::string name = ".";
  name.append(target.filename().string());
  name.append(".tmp-");
  name.append(std::to_string(::getpid()));
  name.push_back('-');
  name.append(std::to_string(counter++));
  name.push_back('-');
  name.append(std::to_string(attempt));
  return target.parent_path() / name;
}

}  // namespace

std::string ReadWholeFile(std::string_view name) {
  const std::string shown(name);
  const fs::path path = ResolveDataPath(name);
  // Non-blocking so that a FIFO in place of a data file cannot hang us.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    throw FileError::CannotOpen(shown);
  }
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileSize) throw FileError::LoadStream();
  std::string content;
  try {
    if (!ReadAll(fd.get(), content, static_cast<std::size_t>(info.st_size))) {
      throw FileError::LoadStream();
    }
  } catch (const std::bad_alloc&) {
    throw FileError::LoadStream();
  }
  return content;
}

void WriteWholeFile(std::string_view name, std::string_view content) {
  const std::string shown(name);
  fs::path target = ResolveDataPath(name);
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists) {
    if (!S_ISREG(info.st_mode) || !MayWrite(target, info)) throw FileError::CannotCreate(shown);
    // Replace what a symbolic link points to, not the link.
    std::error_code error;
    fs::path real = fs::canonical(target, error);
    if (!error) target = std::move(real);
  } else if (errno != ENOENT) {
    throw FileError::CannotCreate(shown);
  }

  fs::path temp;
  int raw_fd = -1;
  for (int attempt = 0; attempt < 100 && raw_fd < 0; ++attempt) {
    temp = TempNameFor(target, attempt);
    raw_fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (raw_fd < 0 && errno != EEXIST) break;
  }
  if (raw_fd < 0) throw FileError::CannotCreate(shown);
  Fd fd(raw_fd);
  TempGuard guard(temp);

  if (exists) {
    ::fchmod(fd.get(), info.st_mode & 07777);
    if (::geteuid() == 0) (void)::fchown(fd.get(), info.st_uid, info.st_gid);
  }
  if (!WriteAll(fd.get(), content) || ::fsync(fd.get()) != 0 || !fd.Close()) {
    throw FileError::SaveStream();
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) throw FileError::CannotCreate(shown);
  guard.Release();

  // Make the rename itself durable; a failure here loses nothing.
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  Fd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.get() >= 0) ::fsync(dir_fd.get());
}

}  // namespace besedka::storage
