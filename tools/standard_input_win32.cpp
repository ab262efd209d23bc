#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "storage/system_win32.h"
#include "tools/standard_input.h"

namespace besedka::tools {

// Windows has no wait with a time limit that works for consoles and pipes
// alike (a console is signalled by any key, then blocks until Enter), so a
// thread reads and the chat waits on what it has read.
struct StandardInput::Shared {
  std::mutex mutex;
  std::condition_variable arrived;
  std::string bytes;
  bool ended = false;

  void Put(std::string piece, bool end) {
    const std::lock_guard lock(mutex);
    bytes += piece;
    ended = ended || end;
    arrived.notify_all();
  }
};

namespace {

// A console line arrives as wide text; Ctrl+Z at the start of a line ends
// the input, as it does for Windows programs.
void ReadConsoleText(HANDLE console, StandardInput::Shared& shared) {
  wchar_t chunk[1024];
  for (;;) {
    DWORD got = 0;
    if (!ReadConsoleW(console, chunk, 1024, &got, nullptr) || got == 0) break;
    std::wstring_view text(chunk, got);
    if (text.starts_with(L'\x1A')) break;
    shared.Put(storage::Utf8FromWide(text), false);
  }
  shared.Put({}, true);
}

void ReadBytes(HANDLE input, StandardInput::Shared& shared) {
  char chunk[4096];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(input, chunk, sizeof chunk, &got, nullptr) || got == 0) break;
    shared.Put(std::string(chunk, got), false);
  }
  shared.Put({}, true);
}

}  // namespace

StandardInput::StandardInput() : shared_(std::make_shared<Shared>()) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  const bool console = GetConsoleMode(input, &mode) != 0;
  // Detached: at exit the thread may still wait for a line nobody will type;
  // it holds its own share of the state.
  std::thread([input, console, shared = shared_] {
    if (console)
      ReadConsoleText(input, *shared);
    else
      ReadBytes(input, *shared);
  }).detach();
}

StandardInput::~StandardInput() = default;

StandardInput::Result StandardInput::Read(std::string& buffer, int timeout_ms) {
  std::unique_lock lock(shared_->mutex);
  const auto ready = [this] { return !shared_->bytes.empty() || shared_->ended; };
  if (timeout_ms < 0) {
    shared_->arrived.wait(lock, ready);
  } else if (!shared_->arrived.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready)) {
    return Result::kTimeout;
  }
  if (shared_->bytes.empty()) return Result::kEnd;
  buffer += shared_->bytes;
  shared_->bytes.clear();
  return Result::kData;
}

}  // namespace besedka::tools
