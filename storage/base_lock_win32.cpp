#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "storage/base_lock.h"
#include "storage/data_path.h"

namespace besedka::storage {

// Windows locks byte ranges of files, not folders. The folder is opened
// instead with DELETE access while others are refused that access (no
// FILE_SHARE_DELETE): a second locker is turned away with a sharing
// violation until the first handle closes, also when its process dies. Every
// other opener of a folder (listing it, Explorer) shares delete access, so
// only lockers and attempts to rename the folder meanwhile wait. This needs
// no write permission inside the folder and leaves no file behind, and
// sharing is enforced by the file server too, so it also holds on a network
// share used from two machines.
BaseLock::BaseLock(std::string_view folder) {
  const std::wstring path = ResolveDataPath(folder).wstring();
  auto pause = std::chrono::milliseconds(5);
  for (;;) {
    const HANDLE handle = CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(handle);
      return;
    }
    // Anything but another holder (no folder, no right to it): go on
    // unguarded; the file operations that follow report their own failures.
    if (GetLastError() != ERROR_SHARING_VIOLATION) return;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

BaseLock::~BaseLock() {
  if (held()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace besedka::storage
