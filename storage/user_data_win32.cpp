// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include <cstdlib>
#include <string>

#include "besedka/build_info.h"
#include "storage/file_error.h"
#include "storage/system_win32.h"
#include "storage/user_data.h"
#include "storage/utf8_path.h"

namespace besedka::storage {

namespace fs = std::filesystem;

// The user's roaming application data, %APPDATA%, where Windows programs
// keep what belongs to the user and follows them to other machines.
fs::path UserDataFolder() {
  PWSTR folder = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder);
  fs::path path;
  if (SUCCEEDED(found)) path = folder;
  CoTaskMemFree(folder);
  if (path.empty()) {
    const wchar_t* appdata = _wgetenv(L"APPDATA");
    if (appdata == nullptr || *appdata == L'\0') {
      throw FileError("Cannot find the home folder", "APPDATA is not set");
    }
    path = appdata;
  }
  return path / L"Besedka";
}

fs::path InstalledSampleBase() {
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) {
      throw FileError("Cannot find the program's own folder", Win32Reason(GetLastError()));
    }
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);
  }
  return (fs::path(program).parent_path() / PathFromUtf8(build_info::kSampleBaseFromProgram))
      .lexically_normal();
}

}  // namespace besedka::storage
