// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>

#include "storage/system_win32.h"
#include "tools/console.h"
#include "tools/utf8_pieces.h"

namespace besedka::tools {
namespace {

// UTF-8 written to a console as wide characters: the console shows them
// whatever its code page. A character cut between two writes waits for the
// rest of its bytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_.push_back(static_cast<char>(c));
    if (pending_.size() >= 4096) Flush();
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* data, std::streamsize size) override {
    pending_.append(data, static_cast<std::size_t>(size));
    if (pending_.size() >= 4096) Flush();
    return size;
  }

  int sync() override {
    Flush();
    return 0;
  }

 private:
  void Flush() {
    const std::size_t whole = CompleteUtf8Prefix(pending_);
    const std::wstring wide = storage::WideFromUtf8(std::string_view(pending_).substr(0, whole));
    const wchar_t* at = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
      DWORD written = 0;
      const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(left, 8192));
      if (!WriteConsoleW(console_, at, asked, &written, nullptr) || written == 0) break;
      at += written;
      left -= written;
    }
    pending_.erase(0, whole);
  }

  HANDLE console_;
  std::string pending_;
};

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// Lets the console interpret colour escapes (Windows 10 and later).
bool EnableEscapes(HANDLE console) {
  DWORD mode = 0;
  return GetConsoleMode(console, &mode) &&
         SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

void AttachConsole(std::ostream& stream, HANDLE handle) {
  if (!IsConsole(handle)) return;
  stream.flush();
  // Never freed: the streams are flushed at exit, after locals are gone.
  stream.rdbuf(new ConsoleBuffer(handle));
}

}  // namespace

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    for (int i = 0; i < count; ++i) args_.push_back(storage::Utf8FromWide(wide[i]));
    LocalFree(wide);
  } else {
    args_.assign(argv, argv + argc);
  }
  for (std::string& arg : args_) pointers_.push_back(arg.data());
  pointers_.push_back(nullptr);
}

void PrepareStandardStreams() {
  // Bytes as written: the C library would add a CR before every LF.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  AttachConsole(std::cout, GetStdHandle(STD_OUTPUT_HANDLE));
  AttachConsole(std::cerr, GetStdHandle(STD_ERROR_HANDLE));
}

// A console that shows escapes as text is served like a pipe: plain lines.
bool StandardOutputIsTerminal() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  return IsConsole(out) && EnableEscapes(out);
}

bool StandardErrorIsTerminal() {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  return IsConsole(err) && EnableEscapes(err);
}

int WriteAll(int fd, std::string_view bytes) {
  if (IsConsole(reinterpret_cast<HANDLE>(_get_osfhandle(fd)))) {
    // Through the stream that turns UTF-8 into the console's wide text.
    std::ostream& stream = fd == _fileno(stderr) ? std::cerr : std::cout;
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.flush();
    return stream ? 0 : EIO;
  }
  while (!bytes.empty()) {
    const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
    const int put = _write(fd, bytes.data(), piece);
    if (put < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

bool ChangeDirectory(const std::string& utf8_path, std::string& reason) {
  if (SetCurrentDirectoryW(storage::WideFromUtf8(utf8_path).c_str())) return true;
  reason = storage::Win32Reason(GetLastError());
  return false;
}

}  // namespace besedka::tools
