#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "storage/data_path.h"
#include "storage/file_error.h"
#include "storage/file_io.h"
#include "storage/system_win32.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

HANDLE AsHandle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

fs::path TempNameFor(const fs::path& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  std::wstring name = L".";
  name.append(target.filename().wstring());
  name.append(L".tmp-");
  name.append(std::to_wstring(GetCurrentProcessId()));
  name.push_back(L'-');
  name.append(std::to_wstring(counter++));
  name.push_back(L'-');
  name.append(std::to_wstring(attempt));
  return target.parent_path() / name;
}

// A virus scanner or an indexer may hold the file for a moment after it was
// written; a replace is tried again for about a second before it fails.
bool Replace(const fs::path& temp, const fs::path& target, bool exists) {
  auto pause = std::chrono::milliseconds(10);
  for (int attempt = 0;; ++attempt) {
    // ReplaceFileW keeps the target's attributes, ACL and streams.
    const bool done = exists ? ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                             : MoveFileExW(temp.c_str(), target.c_str(),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (done) return true;
    const DWORD error = GetLastError();
    // The target was moved away but the new file could not take its name:
    // give it the name that is now free.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) exists = false;
    const bool passing = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                         error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED ||
                         error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
    if (!passing || attempt >= 12) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(100));
  }
}

}  // namespace

OutputFile::OutputFile(std::string_view name) : shown_(name), target_(ResolveDataPath(name)) {
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    // A read-only attribute is refused, as a file without write permission
    // is elsewhere.
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
      throw FileError::CannotCreate(shown_);
    }
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    throw FileError::CannotCreate(shown_);
  }

  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temp_ = TempNameFor(target_, attempt);
    handle = CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE) throw FileError::CannotCreate(shown_);
  fd_ = reinterpret_cast<std::intptr_t>(handle);
}

OutputFile::~OutputFile() {
  if (fd_ != -1) CloseHandle(AsHandle(fd_));
  if (!committed_) DeleteFileW(temp_.c_str());
}

void OutputFile::Write(std::string_view data) {
  while (!data.empty()) {
    DWORD put = 0;
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    if (!WriteFile(AsHandle(fd_), data.data(), asked, &put, nullptr)) {
      throw FileError::SaveStream();
    }
    data.remove_prefix(put);
    written_ += put;
  }
}

void OutputFile::Commit() {
  const HANDLE handle = AsHandle(fd_);
  fd_ = -1;
  // The data must be on disk before the replace: a crash then leaves the old
  // file or the new one, never a broken one.
  const bool flushed = FlushFileBuffers(handle) != 0;
  if (!CloseHandle(handle) || !flushed) throw FileError::SaveStream();
  const bool exists = GetFileAttributesW(target_.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (!Replace(temp_, target_, exists)) throw FileError::CannotCreate(shown_);
  committed_ = true;
}

void WriteWholeFile(std::string_view name, std::string_view content) {
  OutputFile file(name);
  file.Write(content);
  file.Commit();
}

}  // namespace besedka::storage
