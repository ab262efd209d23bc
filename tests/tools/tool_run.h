#pragma once

// Helpers for the tool tests: a fresh folder per test, files in it, and a run
// of a built tool with given standard input, capturing its output.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "storage/cp1251.h"
#include "tests/storage/test_files.h"

namespace besedka::tools::testing {

/// A UTF-8 literal as Windows-1251 bytes.
inline std::string W(std::string_view utf8) {
  std::optional<std::string> bytes = storage::Utf8ToCp1251(utf8);
  EXPECT_TRUE(bytes.has_value()) << utf8;
  return bytes.value_or(std::string());
}

using storage::testing::ReadFile;
using storage::testing::WriteFile;

/// Splits output at LF; a final LF starts no further line.
inline std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

/// A fresh folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "besedka-tools-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string Quote(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

/// Runs `program` with `args` in the folder `cwd`, feeding `input` on
/// standard input; collects standard output, standard error and the status.
inline RunResult RunTool(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd, std::string_view input = "") {
  TempFolder io;
  WriteFile(io / "in", input);
  std::string command = "cd " + Quote(cwd.string()) + " && " + Quote(program);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " <" + Quote((io / "in").string()) + " >" + Quote((io / "out").string()) + " 2>" +
             Quote((io / "err").string());
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadFile(io / "out");
  result.err = ReadFile(io / "err");
  return result;
}

}  // namespace besedka::tools::testing
