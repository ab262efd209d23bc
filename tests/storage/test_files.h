#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "storage/file_error.h"

namespace besedka::storage::testing {

/// A fresh empty folder in the system's temporary folder, removed with
/// everything in it at the end of the test.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "besedka") {
    namespace fs = std::filesystem;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path path =
          fs::temp_directory_path() / (std::string(prefix) + "-" + std::to_string(random()));
      std::error_code error;
      if (fs::create_directory(path, error)) {
        path_ = path;
        return;
      }
    }
    ADD_FAILURE() << "no temporary folder could be made";
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    if (path_.empty()) return;
    // A test may have taken the write permission away.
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

/// A fresh folder that becomes the current directory for the test's life, so
/// data-file names such as "Base\Words.Dat" resolve inside it.
class TempDir {
 public:
  TempDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.path());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() { std::filesystem::current_path(previous_); }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
  std::filesystem::path previous_;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Entries of a folder, for checking that no temporary file was left behind.
inline int CountEntries(const std::filesystem::path& dir) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++count;
  return count;
}

/// The message of the FileError `action` throws; "" when it throws none.
template <typename Action>
std::string ErrorOf(Action&& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.what();
  }
  return "";
}

/// The message and the detail of the FileError `action` throws, as the tools
/// print them; "" when it throws none.
template <typename Action>
std::string FullErrorOf(Action&& action) {
  try {
    action();
  } catch (const FileError& error) {
    return WithFullStopAndDetail(error);
  }
  return "";
}

}  // namespace besedka::storage::testing
