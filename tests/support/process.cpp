#include "tests/support/process.h"

#include "tests/storage/test_files.h"

namespace besedka::testing {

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
