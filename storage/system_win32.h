#pragma once

// Windows only: the program's UTF-8 text and paths at the wide-character
// Win32 calls (never through the ANSI code page, which cannot hold every
// name), handles, and the words for a Win32 error.

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace besedka::storage {

/// UTF-8 as UTF-16; a byte that is not UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);

/// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

/// The words for a Win32 error code, the same as the C library's on Linux
/// for the same cause ("No such file or directory", "No space left on
/// device"), so that a failure reads alike on both systems.
std::string Win32Reason(DWORD code);

/// A handle closed when it goes out of scope.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(Handle&& other) noexcept : handle_(other.release()) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.release();
    }
    return *this;
  }

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  void Close() {
    if (valid()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace besedka::storage
