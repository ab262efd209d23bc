/*
 * Windows versions of InputFile's opening, closing and reading, and a ReadWholeFile that reads an
 * opened InputFile into one string until a read returns 0.
 */
#include <windows.h>

#include <filesystem>
#include <new>

#include "storage/data_path.h"
#include "storage/file_error.h"
#include "storage/file_io.h"
#include "storage/system_win32.h"

namespace besedka::storage {
namespace {

HANDLE AsHandle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

}  // namespace

InputFile::InputFile(std::string_view name) {
  const std::wstring path = ResolveDataPath(name).wstring();
  // Others may read meanwhile but not write; sharing delete lets a save
  // (ours or another program's) replace the file while we hold it.
  Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  // A failed open, a handle that is not a disk file (a device or pipe), failed information or a
  // directory all give "Cannot open file" with no detail.
  if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw FileError::CannotOpen(std::string(name));
  }
  // The size comes in two 32-bit halves: a high half of 1 and a low half of 0 give 4294967296
  // bytes.
  size_ = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size_ > kMaxFileSize) throw FileError::LoadStream();
  fd_ = reinterpret_cast<std::intptr_t>(file.release());
}

InputFile::~InputFile() { CloseHandle(AsHandle(fd_)); }

std::size_t InputFile::Read(char* data, std::size_t size) {
  DWORD got = 0;
  // ReadFile takes a DWORD count, so a call asks for at most 1 GiB; the caller's loop reads the
  // rest in further calls.
  const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!ReadFile(AsHandle(fd_), data, asked, &got, nullptr)) throw FileError::LoadStream();
  read_ += got;
  if (read_ > kMaxFileSize) throw FileError::LoadStream();  // it grew meanwhile
  return got;
}

std::string ReadWholeFile(std::string_view name) {
  InputFile file(name);
  std::string content;
  try {
    // One byte over the size lets the read that returns 0 at the end find room; a file that grew
    // meanwhile doubles the string.
    content.resize(static_cast<std::size_t>(file.size()) + 1);
    std::size_t done = 0;
    for (;;) {
      if (done == content.size()) content.resize(content.size() * 2);
      const std::size_t got = file.Read(content.data() + done, content.size() - done);
      if (got == 0) break;
      done += got;
    }
    content.resize(done);
  } catch (const std::bad_alloc&) {
    throw FileError::LoadStream();
  }
  return content;
}

}  // namespace besedka::storage
