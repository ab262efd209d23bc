#pragma once

// Helpers shared by the engine tests: Windows-1251 literals written in UTF-8,
// and a fresh working folder with a "Base" directory for each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/cp1251.h"
#include "storage/file_error.h"
#include "storage/line_list.h"
#include "tests/storage/test_files.h"

namespace besedka::engine::testing {

/// A UTF-8 literal as the Windows-1251 bytes the engine works on.
inline std::string W(std::string_view utf8) {
  std::optional<std::string> bytes = storage::Utf8ToCp1251(utf8);
  EXPECT_TRUE(bytes.has_value()) << utf8;
  return bytes.value_or(std::string());
}

/// Windows-1251 bytes as UTF-8, for readable comparisons and messages.
inline std::string U(std::string_view bytes) { return storage::Cp1251ToUtf8(bytes); }

inline std::vector<std::string> U(const std::vector<std::string>& lines) {
  std::vector<std::string> result;
  for (const std::string& line : lines) result.push_back(U(line));
  return result;
}

/// Runs each test in a new empty folder holding an empty "Base" directory and
/// removes it afterwards. Files are written as plain Windows-1251 text.
class BaseFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directory(temp_.path() / "Base");
    std::filesystem::current_path(temp_.path());
  }

  void TearDown() override { std::filesystem::current_path(previous_); }

  static std::filesystem::path PathOf(std::string_view file) {
    return std::filesystem::path("Base") / std::string(file);
  }

  /// Writes Base/<file> with `utf8_lines`, each ended by CR LF.
  static void WriteLines(std::string_view file, const std::vector<std::string>& utf8_lines) {
    std::string content;
    for (const std::string& line : utf8_lines) content += W(line) + "\r\n";
    WriteBytes(file, content);
  }

  static void WriteBytes(std::string_view file, const std::string& bytes) {
    std::ofstream out(PathOf(file), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  static std::string ReadBytes(std::string_view file) {
    std::ifstream in(PathOf(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  /// The lines of Base/<file> as the program loads them, in UTF-8.
  static std::vector<std::string> Lines(std::string_view file) {
    storage::LineList list;
    list.LoadFromFile("Base\\" + std::string(file));
    return U(list.lines());
  }

  /// Removes Base/<file>, also a read-only one (Windows refuses to remove
  /// those).
  static void RemoveFile(std::string_view file) {
    std::filesystem::permissions(PathOf(file), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove(PathOf(file));
  }

  static void MakeReadOnly(std::string_view file) {
    std::filesystem::permissions(PathOf(file), std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
  }

  storage::testing::TempFolder temp_{"besedka-engine"};
  std::filesystem::path previous_;
};

/// Runs `action`, expecting a FileError with exactly `message`.
template <typename Action>
void ExpectFileError(Action&& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no FileError, expected: " << message;
  } catch (const storage::FileError& error) {
    EXPECT_EQ(error.what(), message);
  }
}

}  // namespace besedka::engine::testing
