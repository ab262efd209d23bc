#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "storage/data_path.h"
#include "storage/file_error.h"
#include "storage/file_io.h"
#include "storage/system_win32.h"

namespace besedka::storage {
namespace {

HANDLE AsHandle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

}  // namespace

InputFile::InputFile(std::string_view name) : shown_(name) {
  const auto fail = [this](std::string_view reason) {
    throw FileError::CannotOpen(shown_, FileDetail(shown_, reason));
  };
  const std::filesystem::path path = ResolveDataPath(name);
  // Others may read meanwhile but not write. Sharing delete lets a save, ours
  // or another program's, replace the file while it is read: the reader goes
  // on with the old content.
  Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    // A folder cannot be opened as a file: Windows says only "access denied".
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      fail(SystemReason(EISDIR));
    }
    fail(Win32Reason(error));
  }
  // A device name ("CON", "NUL") opens the device.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) fail("not a regular file");
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) fail(Win32Reason(GetLastError()));
  size_ = static_cast<std::uint64_t>(size.QuadPart);
  fd_ = reinterpret_cast<std::intptr_t>(file.release());
}

InputFile::~InputFile() { CloseHandle(AsHandle(fd_)); }

std::size_t InputFile::Read(char* data, std::size_t size) {
  DWORD got = 0;
  const auto asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!ReadFile(AsHandle(fd_), data, asked, &got, nullptr)) {
    throw FileError::LoadStream(FileDetail(shown_, Win32Reason(GetLastError())));
  }
  return got;
}

}  // namespace besedka::storage
