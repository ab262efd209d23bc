/*
 * Starts, waits for and kills a child process with CreateProcessW, passing its standard streams as
 * inheritable file handles and its arguments as one command line quoted so the child splits it
 * back into the same arguments. Platform holds the process handle; Wait closes it after reading
 * the exit code, so a later Wait, Kill or the destructor returns the stored status.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "storage/system_win32.h"
#include "tests/support/process.h"

namespace besedka::testing {
namespace {

// One argument as CommandLineToArgvW and the C runtime split it again:
// quoted when it holds blanks or quotes, backslashes doubled before a quote.
std::wstring Quoted(const std::wstring& arg) {
  // An empty argument is quoted too, as "", since unquoted it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes matter only before a quote: a run of n before a quote becomes 2n+1, the n
    // doubled plus one escaping the quote, so a\"b gives a\\\"b inside the quotes; elsewhere the
    // run is copied as it is.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

HANDLE Inheritable(const std::filesystem::path& path, bool write) {
  // bInheritHandle set to TRUE lets the child receive these handles, since CreateProcessW is
  // called with handle inheritance on.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // Output files are created or truncated, the input must exist; the sharing flags let the test
  // read, write or delete them while the child has them open.
  return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

struct ChildProcess::Platform {
  storage::Handle process;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& cwd, const std::filesystem::path& input,
                           const std::filesystem::path& output, const std::filesystem::path& errors)
    : platform_(std::make_unique<Platform>()) {
  // make_preferred turns forward slashes into backslashes in the application path.
  const std::wstring application =
      std::filesystem::path(storage::WideFromUtf8(program)).make_preferred().wstring();
  std::wstring command_line = Quoted(application);
  for (const std::string& arg : args) command_line += L" " + Quoted(storage::WideFromUtf8(arg));

  // An empty input path reads from the NUL device, which gives end of file at once.
  const storage::Handle in(
      Inheritable(input.empty() ? std::filesystem::path("NUL") : input, false));
  const storage::Handle out(Inheritable(output, true));
  const storage::Handle err(Inheritable(errors, true));
  if (!in.valid() || !out.valid() || !err.valid()) {
    ADD_FAILURE() << "cannot open the standard streams of " << program;
    return;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.get();
  startup.hStdOutput = out.get();
  startup.hStdError = err.get();
  PROCESS_INFORMATION info{};
  // wine, when busy, now and then fails a start with ERROR_INTERNAL_ERROR
  // that a second try does not meet; other errors are the program's own.
  bool started = false;
  // Up to five attempts 200 ms apart, repeated only while the failure is ERROR_INTERNAL_ERROR.
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) Sleep(200);
    started = CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                             CREATE_NO_WINDOW, nullptr, cwd.c_str(), &startup, &info) != 0;
    // GetLastError is read right after the failed call, before Sleep runs.
    if (!started && GetLastError() != ERROR_INTERNAL_ERROR) break;
  }
  if (!started) {
    ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
    return;
  }
  // The thread handle is not needed; only the process handle is kept for Wait and Kill.
  CloseHandle(info.hThread);
  platform_->process = storage::Handle(info.hProcess);
}

ChildProcess::~ChildProcess() { Wait(); }

void ChildProcess::Kill() {
  // Exit code 137 is what Wait then reports for a killed child here, where the POSIX side reports
  // -1.
  if (platform_->process.valid()) TerminateProcess(platform_->process.get(), 137);
  Wait();
}

int ChildProcess::Wait() {
  if (!platform_->process.valid()) return status_;
  WaitForSingleObject(platform_->process.get(), INFINITE);
  DWORD code = 0;
  // -1 when the exit code cannot be read.
  status_ = GetExitCodeProcess(platform_->process.get(), &code) ? static_cast<int>(code) : -1;
  platform_->process.Close();
  return status_;
}

bool CanRunOnATerminal() { return false; }

}  // namespace besedka::testing
