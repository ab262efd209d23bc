#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <thread>

#include "storage/data_path.h"
#include "storage/file_error.h"
#include "storage/file_io.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

// Root may write anything, but a file the user marked read-only stays
// read-only for us as well.
bool MayWrite(const fs::path& path, const struct stat& info) {
  if (::geteuid() == 0) return (info.st_mode & 0222) != 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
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

// Closing the last hold on a replaced file frees its pages and its disk
// blocks, which for a large phrase base takes as long as writing it: a
// thread does that while the program goes on.
void CloseInBackground(int fd) {
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::exception&) {  // no thread to be had: close it here
    ::close(fd);
  }
}

}  // namespace

OutputFile::OutputFile(std::string_view name) : shown_(name), target_(ResolveDataPath(name)) {
  struct stat info {};
  const bool exists = ::stat(target_.c_str(), &info) == 0;
  if (exists) {
    if (!S_ISREG(info.st_mode) || !MayWrite(target_, info)) throw FileError::CannotCreate(shown_);
    // Replace what a symbolic link points to, not the link.
    std::error_code error;
    fs::path real = fs::canonical(target_, error);
    if (!error) target_ = std::move(real);
  } else if (errno != ENOENT) {
    throw FileError::CannotCreate(shown_);
  }

  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = TempNameFor(target_, attempt);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) throw FileError::CannotCreate(shown_);
  if (exists) {
    ::fchmod(fd_, info.st_mode & 07777);
    if (::geteuid() == 0 && ::fchown(fd_, info.st_uid, info.st_gid) != 0) {
      // The owner stays root; the content is what matters.
    }
  }
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temp_.c_str());
}

void OutputFile::Write(std::string_view data) {
  while (!data.empty()) {
    const ssize_t put = ::write(fd_, data.data(), data.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw FileError::SaveStream();
    data.remove_prefix(static_cast<std::size_t>(put));
    written_ += static_cast<std::uint64_t>(put);
  }
  // Start writing each megabyte out while the next one is made, so the
  // flush at the end has little left to wait for.
  constexpr std::uint64_t kStep = 1 << 20;
  if (written_ - started_ >= kStep) {
    ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                      SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }
}

void OutputFile::Commit() {
  const int fd = fd_;
  fd_ = -1;
  // The data must be on disk before the rename: a crash then leaves the old
  // file or the new one, never a broken one. The data is all that matters
  // of the temporary, so fdatasync does.
  const bool synced = ::fdatasync(fd) == 0;
  if (::close(fd) != 0 || !synced) throw FileError::SaveStream();
  // Held open so that the rename does not free the old file itself.
  const int old_fd = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    if (old_fd >= 0) ::close(old_fd);
    throw FileError::CannotCreate(shown_);
  }
  committed_ = true;

  // Make the rename itself durable; a failure here loses nothing. Done
  // before the old file is freed, which would hold it up.
  const fs::path dir = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  if (old_fd >= 0) CloseInBackground(old_fd);
}

void WriteWholeFile(std::string_view name, std::string_view content) {
  OutputFile file(name);
  file.Write(content);
  file.Commit();
}

}  // namespace besedka::storage
