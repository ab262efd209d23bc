#include <windows.h>
// After windows.h, which it builds on.
#include <io.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "storage/system_win32.h"
#include "tools/timed_input.h"

namespace besedka::tools {
namespace {

// A pipe holds 64 KiB: one read can take all that is waiting.
constexpr DWORD kChunk = 64 * 1024;
// How often a pipe is looked at while a time limit runs.
constexpr int kPipePollMs = 10;

// A console has no wait with a time limit that fits (its handle is signalled
// by any key, then ReadConsoleW blocks until Enter), so a thread reads lines
// and the chat waits on what it has read.
struct ConsoleLines {
  std::mutex mutex;
  std::condition_variable arrived;
  std::string bytes;
  bool ended = false;

  void Put(const std::string& piece, bool end) {
    const std::lock_guard lock(mutex);
    bytes += piece;
    ended = ended || end;
    arrived.notify_all();
  }
};

// A console line arrives as wide text; Ctrl+Z at the start of a line ends
// the input, as it does for Windows programs.
void ReadConsoleText(HANDLE console, ConsoleLines& shared) {
  wchar_t chunk[1024];
  for (;;) {
    DWORD got = 0;
    if (!ReadConsoleW(console, chunk, 1024, &got, nullptr) || got == 0) break;
    const std::wstring_view text(chunk, got);
    if (text.starts_with(L'\x1A')) break;
    shared.Put(storage::Utf8FromWide(text), false);
  }
  shared.Put({}, true);
}

TimedInput::Result ReadFileOnce(HANDLE input, std::string& buffer, DWORD most) {
  std::string chunk(std::min(most, kChunk), '\0');
  DWORD got = 0;
  if (!ReadFile(input, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) || got == 0) {
    return TimedInput::Result::kEnd;
  }
  buffer.append(chunk.data(), got);
  return TimedInput::Result::kData;
}

}  // namespace

struct TimedInput::Platform {
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool pipe = false;
  // Shared with the detached reader thread of a console, which may still wait
  // for a line nobody will type when the program ends.
  std::shared_ptr<ConsoleLines> console;
};

TimedInput::TimedInput(int fd) : platform_(std::make_unique<Platform>()) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  platform_->handle = handle;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    platform_->console = std::make_shared<ConsoleLines>();
    std::thread([handle, shared = platform_->console] {
      ReadConsoleText(handle, *shared);
    }).detach();
  } else {
    platform_->pipe = GetFileType(handle) == FILE_TYPE_PIPE;
  }
}

TimedInput::~TimedInput() = default;

TimedInput::Result TimedInput::Read(std::string& buffer, int timeout_ms) {
  if (platform_->handle == INVALID_HANDLE_VALUE) return Result::kEnd;
  if (const std::shared_ptr<ConsoleLines>& shared = platform_->console) {
    std::unique_lock lock(shared->mutex);
    const auto ready = [&shared] { return !shared->bytes.empty() || shared->ended; };
    if (timeout_ms < 0) {
      shared->arrived.wait(lock, ready);
    } else if (!shared->arrived.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready)) {
      return Result::kTimeout;
    }
    if (shared->bytes.empty()) return Result::kEnd;
    buffer += shared->bytes;
    shared->bytes.clear();
    return Result::kData;
  }
  // A file is always ready; so is a pipe when there is no time limit.
  if (!platform_->pipe || timeout_ms < 0) return ReadFileOnce(platform_->handle, buffer, kChunk);

  // Anonymous pipes cannot be waited on: look at what is waiting until the
  // time is up. A closed writer shows as a failed look.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(platform_->handle, nullptr, 0, nullptr, &waiting, nullptr)) {
      return Result::kEnd;
    }
    if (waiting > 0) return ReadFileOnce(platform_->handle, buffer, waiting);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Result::kTimeout;
    Sleep(static_cast<DWORD>(std::min<long long>(left.count(), kPipePollMs)));
  }
}

}  // namespace besedka::tools
