// Helper of the installer test: what a shortcut (.lnk) starts, as Windows
// reads it. Prints its target, its arguments and its working folder, one a
// line, in UTF-8.
//   shortcut_info <file.lnk>
// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>

#include "storage/system_win32.h"

namespace {

void Print(const wchar_t* text) {
  const std::string utf8 = besedka::storage::Utf8FromWide(text) + "\n";
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

}  // namespace

int main() {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr || count != 2) {
    std::fputs("usage: shortcut_info <file.lnk>\n", stderr);
    return 2;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  wchar_t target[MAX_PATH] = {}, arguments[1024] = {}, folder[MAX_PATH] = {};
  const bool read =
      SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(args[1], STGM_READ)) &&
      SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
      SUCCEEDED(link->GetArguments(arguments, 1024)) &&
      SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
  if (file != nullptr) file->Release();
  if (link != nullptr) link->Release();
  CoUninitialize();
  LocalFree(args);
  if (!read) {
    std::fputs("cannot read the shortcut\n", stderr);
    return 1;
  }
  Print(target);
  Print(arguments);
  Print(folder);
  return 0;
}
