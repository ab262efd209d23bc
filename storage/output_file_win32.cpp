#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <initializer_list>
#include <thread>

#include "storage/data_path.h"
#include "storage/file_error.h"
#include "storage/file_io.h"
#include "storage/stale_temporaries.h"
#include "storage/system_win32.h"
#include "storage/temp_writer.h"
#include "storage/utf8_path.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

HANDLE AsHandle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A virus scanner or an indexer may hold a file for a moment after it was
// written: an attempt that fails with one of `passing` is made again for
// about a second. GetLastError() tells the last failure.
template <typename Attempt>
bool Retrying(std::initializer_list<DWORD> passing, Attempt&& attempt) {
  auto pause = std::chrono::milliseconds(10);
  for (int tries = 1;; ++tries) {
    if (attempt()) return true;
    const DWORD error = GetLastError();
    if (std::find(passing.begin(), passing.end(), error) == passing.end() || tries == 8) {
      SetLastError(error);
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(200));
  }
}

Handle OpenExisting(const fs::path& path, DWORD access, DWORD share) {
  Handle file;
  Retrying({ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION}, [&] {
    file = Handle(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid();
  });
  return file;
}

// The file a symbolic link leads to, as a path without the "\\?\" prefix;
// the path itself when that cannot be told.
fs::path FinalPath(HANDLE file, const fs::path& path) {
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length == 0) return path;
    if (length < final.size()) {
      final.resize(length);
      break;
    }
    final.resize(length);
  }
  if (final.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + final.substr(8);
  if (final.starts_with(L"\\\\?\\")) return final.substr(4);
  return final;
}

// The target's attributes (hidden, archive, ...) for the new file that
// replaces it; ReplaceFileW keeps its ACL, streams and creation time. One
// that cannot be set stays as the new file has it: the content matters.
void KeepAttributes(HANDLE temp, DWORD attributes) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  FILE_BASIC_INFO basic{};  // times of 0 stay as they are
  basic.FileAttributes = (attributes & kKept) != 0 ? attributes & kKept : FILE_ATTRIBUTE_NORMAL;
  SetFileInformationByHandle(temp, FileBasicInfo, &basic, sizeof basic);
}

}  // namespace

OutputFile::OutputFile(std::string_view name) : shown_(name), target_(ResolveDataPath(name)) {
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  bool in_place = false;
  if (exists) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) CannotCreate(SystemReason(EISDIR));
    // Windows' read-only file, refused as one without write permission is.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) CannotCreate(SystemReason(EACCES));
    // The replace needs the right to delete the target, and no other program
    // holding it without sharing that (our own loads share it).
    Handle file = OpenExisting(target_, DELETE | FILE_READ_ATTRIBUTES, kShareAll);
    const bool may_replace = file.valid();
    if (!may_replace) {
      if (GetLastError() != ERROR_ACCESS_DENIED) CannotCreate(Win32Reason(GetLastError()));
      file = OpenExisting(target_, FILE_READ_ATTRIBUTES, kShareAll);
      if (!file.valid()) CannotCreate(Win32Reason(GetLastError()));
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK) CannotCreate("not a regular file");
    BY_HANDLE_FILE_INFORMATION info{};
    const bool linked = GetFileInformationByHandle(file.get(), &info) && info.nNumberOfLinks > 1;
    // Replace what a symbolic link points to, not the link.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) target_ = FinalPath(file.get(), target_);
    // The file's other names must see the change; a file the saver may
    // write but not delete is written in place (which fails if it may not
    // write it either).
    in_place = linked || !may_replace;
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    CannotCreate(Win32Reason(GetLastError()));
  }
  RemoveStaleTemporariesIn(target_.parent_path());

  if (in_place) {
    OpenInPlace();
    return;
  }
  const int error = OpenTemporary();
  if (error == 0) {
    if (exists) KeepAttributes(AsHandle(fd_), attributes);
    return;
  }
  // A folder that takes no new file still lets its files be saved.
  if (!exists) CannotCreate(Win32Reason(static_cast<DWORD>(error)));
  OpenInPlace();
}

OutputFile::~OutputFile() {
  if (fd_ != -1) CloseHandle(AsHandle(fd_));
  if (!committed_ && !temp_.empty()) DeleteFileW(temp_.c_str());
}

// `error` is a Win32 error code here.
void OutputFile::SaveFailed(int error) const {
  throw FileError::SaveStream(FileDetail(shown_, Win32Reason(static_cast<DWORD>(error))));
}

// Returns 0, or the Win32 error that kept the temporary from being created.
// Nobody else may open it, so no other program's clean-up removes it while
// it is written.
int OutputFile::OpenTemporary() {
  static std::atomic<unsigned> serial{0};
  const TempWriter writer = ThisWriter();
  // Cut so that a long file name still leaves room for the rest.
  const std::string file = Utf8FromPath(target_.filename()).substr(0, 128);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = target_.parent_path() / PathFromUtf8(TempFileName(file, writer, serial++));
    const HANDLE handle = CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      fd_ = reinterpret_cast<std::intptr_t>(handle);
      return 0;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  const DWORD error = GetLastError();
  temp_.clear();
  return static_cast<int>(error);
}

void OutputFile::OpenInPlace() {
  Handle file = OpenExisting(target_, GENERIC_WRITE, 0);
  if (!file.valid()) CannotCreate(Win32Reason(GetLastError()));
  if (GetFileType(file.get()) != FILE_TYPE_DISK) CannotCreate("not a regular file");
  fd_ = reinterpret_cast<std::intptr_t>(file.release());
}

void OutputFile::Write(std::string_view data) {
  if (temp_.empty()) {
    pending_.append(data);
    return;
  }
  while (!data.empty()) {
    DWORD put = 0;
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    if (!WriteFile(AsHandle(fd_), data.data(), asked, &put, nullptr)) {
      SaveFailed(static_cast<int>(GetLastError()));
    }
    data.remove_prefix(put);
    written_ += put;
  }
}

void OutputFile::CommitTemporary() {
  const HANDLE file = AsHandle(fd_);
  fd_ = -1;
  // The data must be on disk before the replace: a crash then leaves the old
  // file or the new one, never a broken one.
  const bool flushed = FlushFileBuffers(file) != 0;
  const DWORD flush_error = GetLastError();
  if (!CloseHandle(file)) SaveFailed(static_cast<int>(GetLastError()));
  if (!flushed) SaveFailed(static_cast<int>(flush_error));
  // ReplaceFileW keeps what makes the target what it is: attributes, ACL,
  // streams, creation time. A target that is gone (or new) takes the name
  // by a move.
  const bool replaced =
      Retrying({ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_ACCESS_DENIED,
                ERROR_UNABLE_TO_REMOVE_REPLACED, ERROR_UNABLE_TO_MOVE_REPLACEMENT},
               [this] {
                 if (ReplaceFileW(target_.c_str(), temp_.c_str(), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                  nullptr, nullptr)) {
                   return true;
                 }
                 const DWORD error = GetLastError();
                 if (error != ERROR_FILE_NOT_FOUND && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
                   return false;
                 }
                 return MoveFileExW(temp_.c_str(), target_.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
               });
  if (!replaced) CannotCreate(Win32Reason(GetLastError()));
  committed_ = true;
}

// In place there is no older copy to fall back on, so the old content is
// overwritten only once the disk has room for the new one: a full disk fails
// the save with the file still whole. (An error in the middle of the writing
// itself, such as a failing disk, leaves it partly written.)
void OutputFile::CommitInPlace() {
  const HANDLE file = AsHandle(fd_);
  fd_ = -1;
  const auto fail = [this, file](DWORD error) {
    CloseHandle(file);
    SaveFailed(static_cast<int>(error));
  };
  LARGE_INTEGER old_size{};
  GetFileSizeEx(file, &old_size);
  const auto size = static_cast<LONGLONG>(pending_.size());
  // Claimed beyond the end without moving it; never less than the file holds,
  // which would cut it.
  FILE_ALLOCATION_INFO room{};
  room.AllocationSize.QuadPart = std::max(size, old_size.QuadPart);
  if (!SetFileInformationByHandle(file, FileAllocationInfo, &room, sizeof room)) {
    const DWORD error = GetLastError();
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) fail(error);
  }
  std::string_view rest = pending_;
  while (!rest.empty()) {
    DWORD put = 0;
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30));
    if (!WriteFile(file, rest.data(), asked, &put, nullptr)) fail(GetLastError());
    rest.remove_prefix(put);
  }
  if (!SetEndOfFile(file) || !FlushFileBuffers(file)) fail(GetLastError());
  if (!CloseHandle(file)) SaveFailed(static_cast<int>(GetLastError()));
  committed_ = true;
}

}  // namespace besedka::storage
