/*
 * Builds on ChildProcess: polling for a file that a child creates to say how far it got, and
 * running a program to its end with its standard streams passed through files in a temporary
 * folder.
 */
#include "tests/support/process.h"

#include <chrono>
#include <thread>

#include "tests/storage/test_files.h"

namespace besedka::testing {

bool WaitForFile(const std::filesystem::path& path, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::error_code error;
  // A failed existence check counts as not there yet, so polling goes on until the deadline.
  while (!std::filesystem::exists(path, error)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd, std::string_view input) {
  storage::testing::TempFolder io("besedka-io");
  storage::testing::WriteFile(io / "in", input);
  ProcessResult result;
  {
    ChildProcess child(program, args, cwd, io / "in", io / "out", io / "err");
    result.status = child.Wait();
  }
  result.out = storage::testing::ReadFile(io / "out");
  result.err = storage::testing::ReadFile(io / "err");
  return result;
}

}  // namespace besedka::testing
