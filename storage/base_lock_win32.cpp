#include <windows.h>

#include <cwchar>

#include "storage/base_lock.h"
#include "storage/data_path.h"

namespace besedka::storage {

// Windows locks byte ranges of files, not folders, and a folder opened with
// a share mode that refuses other lockers also refuses every program whose
// current folder it is (their handle on it shares no delete access), so a
// console left in the Base folder would hold the lock for ever. The lock is
// a named mutex instead, named after the folder's identity (volume and file
// index), so every spelling and path of one folder gives one lock. It needs
// no write permission, leaves no file behind, and a holder that dies
// releases it (the next waiter gets it abandoned, which is as good). Its name
// lives in the session: two users' sessions on one folder, or two machines
// on one share, do not exclude each other.
BaseLock::BaseLock(std::string_view folder) {
  const HANDLE opened = CreateFileW(ResolveDataPath(folder).wstring().c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // No folder, or no right to it: go on unguarded; the file operations that
  // follow report their own failures.
  if (opened == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(opened, &info) != 0;
  CloseHandle(opened);
  if (!known) return;

  wchar_t name[64];
  std::swprintf(name, 64, L"Local\\besedka-base-%08lx-%08lx%08lx", info.dwVolumeSerialNumber,
                info.nFileIndexHigh, info.nFileIndexLow);
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
  if (mutex == nullptr) return;
  const DWORD waited = WaitForSingleObject(mutex, INFINITE);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(mutex);
}

BaseLock::~BaseLock() {
  if (!held()) return;
  ReleaseMutex(reinterpret_cast<HANDLE>(handle_));
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace besedka::storage
