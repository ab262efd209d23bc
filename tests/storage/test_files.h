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
    namespace fs = std::filesystem;
    if (path_.empty()) return;
    // A test may have taken the write permission away, and Windows removes
    // no read-only file.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code error;
    for (fs::recursive_directory_iterator it(path_, error), end; !error && it != end;
         it.increment(error)) {
      if (!it->is_symlink(ignored)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
    }
    fs::remove_all(path_, ignored);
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

/// Takes the write permission away: mode 0444 on Linux, the read-only
/// attribute on Windows.
inline void MakeReadOnly(const std::filesystem::path& path) {
  using std::filesystem::perms;
  std::filesystem::permissions(path, perms::owner_read | perms::group_read | perms::others_read);
}

/// Whether files in `folder` have mode bits beyond the write permission
/// (not on Windows, where only the read-only attribute stands for them).
inline bool HasModeBits(const std::filesystem::path& folder) {
  using std::filesystem::perms;
  WriteFile(folder / "mode-probe", "");
  std::filesystem::permissions(folder / "mode-probe", perms::owner_read | perms::owner_write);
  const bool has = std::filesystem::status(folder / "mode-probe").permissions() ==
                   (perms::owner_read | perms::owner_write);
  std::filesystem::remove(folder / "mode-probe");
  return has;
}

/// Whether `folder` can hold two names that differ only in letter case: not
/// on Windows, nor on a Linux file system that folds case.
inline bool HoldsNamesDifferingInCase(const std::filesystem::path& folder) {
  WriteFile(folder / "case-probe", "");
  std::error_code error;
  const bool distinct = !std::filesystem::exists(folder / "CASE-PROBE", error);
  std::filesystem::remove(folder / "case-probe", error);
  return distinct;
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
