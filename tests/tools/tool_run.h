#pragma once

// Helpers for the tool tests: a fresh folder per test, files in it, and a run
// of a built tool with given standard input, capturing its output.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/cp1251.h"
#include "tests/storage/test_files.h"
#include "tests/support/process.h"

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

using storage::testing::TempFolder;

using RunResult = besedka::testing::ProcessResult;

/// Runs `program` with `args` in the folder `cwd`, feeding `input` on
/// standard input; collects standard output, standard error and the status.
inline RunResult RunTool(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd, std::string_view input = "") {
  return besedka::testing::RunProcess(program, args, cwd, input);
}

}  // namespace besedka::tools::testing
