#pragma once

// Runs a built program as a separate process, without a shell in between,
// so that the same tests run on Linux and on Windows.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace besedka::testing {

/// A program running in the background, its standard streams connected to
/// files. Waited for when destroyed.
class ChildProcess {
 public:
  /// Starts `program` with `args` in the folder `cwd`; standard input reads
  /// `input` (nothing when empty), standard output and error go to `output`
  /// and `errors`. Fails
  /// the test (and runs nothing) when it cannot start.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& cwd, const std::filesystem::path& input,
               const std::filesystem::path& output, const std::filesystem::path& errors);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Waits for the end; the exit status, or -1 when it did not exit normally.
  int Wait();

  /// Ends it at once, as a killed program ends (SIGKILL, TerminateProcess),
  /// and waits for that.
  void Kill();

  struct Platform;  // the process as the system knows it

 private:
  std::unique_ptr<Platform> platform_;
  int status_ = -1;
};

/// Waits up to `seconds` for `path` to exist (a child saying it got so far).
bool WaitForFile(const std::filesystem::path& path, int seconds = 30);

struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs `program` with `args` in `cwd`, feeding `input` on standard input;
/// collects standard output, standard error and the exit status.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd, std::string_view input = "");

/// Whether a program can be run on a terminal of its own here (script(1) on
/// Linux; Windows has no such tool).
bool CanRunOnATerminal();

}  // namespace besedka::testing
