/*
 * Converts text between UTF-8 and UTF-16 through the Win32 conversion calls, and words Win32 error
 * codes as the Linux C library does. Each conversion calls the API twice: first without a buffer
 * to learn the length, then to fill a string of exactly that size.
 */
#include "storage/system_win32.h"

namespace besedka::storage {

std::wstring WideFromUtf8(std::string_view utf8) {
  // Returned early because MultiByteToWideChar treats an input size of 0 as an error.
  if (utf8.empty()) return {};
  // The size is given explicitly, so the input needs no terminating null and none is written or
  // counted.
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  // length counts UTF-16 units, not characters: a character beyond U+FFFF takes two.
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// Looks the code up in a fixed table; several codes share one text, so a missing drive or network
// name reads as a missing file.
std::string Win32Reason(DWORD code) {
  struct Reason {
    DWORD code;
    const char* text;
  };
  // The causes a data file or folder meets; the texts are glibc's.
  static constexpr Reason kReasons[] = {
      {ERROR_FILE_NOT_FOUND, "No such file or directory"},
      {ERROR_PATH_NOT_FOUND, "No such file or directory"},
      {ERROR_INVALID_DRIVE, "No such file or directory"},
      {ERROR_BAD_NETPATH, "No such file or directory"},
      {ERROR_BAD_NET_NAME, "No such file or directory"},
      {ERROR_INVALID_NAME, "No such file or directory"},
      {ERROR_ACCESS_DENIED, "Permission denied"},
      {ERROR_WRITE_PROTECT, "Read-only file system"},
      {ERROR_DISK_FULL, "No space left on device"},
      {ERROR_HANDLE_DISK_FULL, "No space left on device"},
      {ERROR_NOT_ENOUGH_MEMORY, "Cannot allocate memory"},
      {ERROR_OUTOFMEMORY, "Cannot allocate memory"},
      {ERROR_FILE_EXISTS, "File exists"},
      {ERROR_ALREADY_EXISTS, "File exists"},
      {ERROR_DIRECTORY, "Not a directory"},
      {ERROR_FILENAME_EXCED_RANGE, "File name too long"},
      {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
      {ERROR_DIR_NOT_EMPTY, "Directory not empty"},
      {ERROR_NOT_SAME_DEVICE, "Invalid cross-device link"},
      {ERROR_CRC, "Input/output error"},
      {ERROR_READ_FAULT, "Input/output error"},
      {ERROR_WRITE_FAULT, "Input/output error"},
      {ERROR_GEN_FAILURE, "Input/output error"},
      // Windows only: another program holds the file without sharing it.
      {ERROR_SHARING_VIOLATION, "the file is in use by another program"},
      {ERROR_LOCK_VIOLATION, "the file is in use by another program"},
  };
  for (const Reason& reason : kReasons) {
    if (reason.code == code) return reason.text;
  }
  // Any other code is written as its decimal number after "Windows error ".
  return "Windows error " + std::to_string(code);
}

}  // namespace besedka::storage
