#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

#include "storage/data_path.h"
#include "storage/file_error.h"
#include "storage/file_io.h"
#include "storage/stale_temporaries.h"
#include "storage/temp_writer.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

// Root may write anything, but a file the user marked read-only stays
// read-only for us as well. Sets errno when it may not.
bool MayWrite(const fs::path& path, const struct stat& info) {
  if (::geteuid() != 0) return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  if ((info.st_mode & 0222) != 0) return true;
  errno = EACCES;
  return false;
}

// Whether the saver may rename a new file over the target: in a folder with
// the sticky bit (one shared by several users) only the file's owner, the
// folder's or root may.
bool MayReplace(const fs::path& target, const struct stat& info) {
  const uid_t saver = ::geteuid();
  if (saver == 0 || saver == info.st_uid) return true;
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  struct stat folder {};
  if (::stat(dir.c_str(), &folder) != 0) return true;  // the rename will tell
  return (folder.st_mode & S_ISVTX) == 0 || folder.st_uid == saver;
}

// The extended attributes of `from`, ACLs among them, onto the file open as
// `to`; one that cannot be read or set is left out.
void CopyExtendedAttributes(const fs::path& from, int to) {
  std::vector<char> names;
  for (;;) {
    const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size <= 0) return;
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return;  // ERANGE: the list grew meanwhile
  }
  names.push_back('\0');
  std::vector<char> value;
  for (std::size_t at = 0; at + 1 < names.size(); at += std::strlen(names.data() + at) + 1) {
    const char* const name = names.data() + at;
    const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
    if (size < 0) continue;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::getxattr(from.c_str(), name, value.data(), value.size());
    if (got >= 0) ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
  }
}

// What makes the file what it is besides its content, given to the new file
// that replaces it: owner and group as far as the saver may set them (root
// may; others keep the group when they belong to it), the extended
// attributes, and the mode last, as a change of owner clears set-id bits.
// What cannot be copied stays as the new file has it: the content is what
// must not be lost.
void CopyIdentity(const fs::path& from, int to, const struct stat& info) {
  if (::fchown(to, info.st_uid, info.st_gid) != 0 &&
      ::fchown(to, static_cast<uid_t>(-1), info.st_gid) != 0) {
    // The saver's group stays.
  }
  CopyExtendedAttributes(from, to);
  if (::fchmod(to, info.st_mode & 07777) != 0) {
    // The mode stays as created.
  }
}

// Closing the last hold on a replaced file frees its pages and its disk
// blocks, which for a large phrase base takes as long as writing it: a
// thread does that while the program goes on. A small file is freed at once;
// a thread would cost more than it saves.
void CloseInBackground(int fd) {
  constexpr off_t kWorthAThread = off_t{4} << 20;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size < kWorthAThread) {
    ::close(fd);
    return;
  }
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
    if (S_ISDIR(info.st_mode)) CannotCreate(SystemReason(EISDIR));
    if (!S_ISREG(info.st_mode)) CannotCreate("not a regular file");
    if (!MayWrite(target_, info)) CannotCreate(SystemReason(errno));
    // Replace what a symbolic link points to, not the link.
    std::error_code error;
    fs::path real = fs::canonical(target_, error);
    if (!error) target_ = std::move(real);
  } else if (errno != ENOENT) {
    CannotCreate(SystemReason(errno));
  }
  RemoveStaleTemporariesIn(target_.parent_path());

  // The file's other names must see the change; a file another user owns
  // in a shared folder may be written but not replaced.
  if (exists && (info.st_nlink > 1 || !MayReplace(target_, info))) {
    OpenInPlace();
    return;
  }
  const int error = OpenTemporary();
  if (error == 0) {
    if (exists) CopyIdentity(target_, fd_, info);
    return;
  }
  // A folder that takes no new file (shared by a group, or on a mount that
  // allows writes to existing files only) still lets its files be saved.
  if (!exists) CannotCreate(SystemReason(error));
  OpenInPlace();
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void OutputFile::SaveFailed(int error) const {
  throw FileError::SaveStream(FileDetail(shown_, SystemReason(error)));
}

// Returns 0, or the error that kept the temporary from being created.
int OutputFile::OpenTemporary() {
  static std::atomic<unsigned> serial{0};
  const TempWriter writer = ThisWriter();
  // Cut so that a long file name still leaves room for the rest.
  const std::string file = target_.filename().string().substr(0, 128);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = target_.parent_path() / TempFileName(file, writer, serial++);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ >= 0) return 0;
    if (errno != EEXIST) break;
  }
  const int error = errno;
  temp_.clear();
  return error;
}

void OutputFile::OpenInPlace() {
  // Non-blocking, and checked again once open: the file may have been
  // swapped for a FIFO meanwhile.
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) CannotCreate(SystemReason(errno));
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    CannotCreate("not a regular file");
  }
}

void OutputFile::Write(std::string_view data) {
  if (temp_.empty()) {
    pending_.append(data);
    return;
  }
  while (!data.empty()) {
    const ssize_t put = ::write(fd_, data.data(), data.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) SaveFailed(errno);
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

void OutputFile::CommitTemporary() {
  const int fd = fd_;
  fd_ = -1;
  // The data must be on disk before the rename: a crash then leaves the old
  // file or the new one, never a broken one. The data is all that matters
  // of the temporary, so fdatasync does.
  const bool synced = ::fdatasync(fd) == 0;
  const int sync_error = errno;
  if (::close(fd) != 0) SaveFailed(errno);
  if (!synced) SaveFailed(sync_error);
  // Held open so that the rename does not free the old file itself.
  const int old_fd = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    if (old_fd >= 0) ::close(old_fd);
    CannotCreate(SystemReason(error));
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

// In place there is no older copy to fall back on, so the old content is
// overwritten only once the disk has room for the new one: a full disk fails
// the save with the file still whole. The room is claimed beyond the end
// without changing the size, so a crash before the writing leaves the file
// as it was. (An error in the middle of the writing itself, such as a
// failing disk, leaves it partly written.)
void OutputFile::CommitInPlace() {
  const int fd = fd_;
  fd_ = -1;
  const auto fail = [this, fd](int error) {
    ::close(fd);
    SaveFailed(error);
  };
  const auto size = static_cast<off_t>(pending_.size());
  if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    fail(errno);
  }
  std::string_view rest = pending_;
  off_t at = 0;
  while (!rest.empty()) {
    const ssize_t put = ::pwrite(fd, rest.data(), rest.size(), at);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) fail(errno);
    rest.remove_prefix(static_cast<std::size_t>(put));
    at += put;
  }
  if (::ftruncate(fd, size) != 0 || ::fdatasync(fd) != 0) fail(errno);
  if (::close(fd) != 0) SaveFailed(errno);
  committed_ = true;
}

}  // namespace besedka::storage
