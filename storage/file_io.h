#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace besedka::storage {

/// The most characters a loaded line list holds; a larger file is refused.
inline constexpr std::uint64_t kMaxFileSize = 2'147'483'632;

/// A data file open for reading piece by piece; closed when destroyed.
class InputFile {
 public:
  /// Opens a data file (see ResolveDataPath). Throws FileError "Cannot open
  /// file <name>" when it is missing, not a regular file or not readable,
  /// "Failed to Load Stream" when it is too large for a line list.
  explicit InputFile(std::string_view name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  /// The size the file had when it was opened.
  std::uint64_t size() const { return size_; }

  /// Reads up to `size` bytes into `data`; 0 at the end of the file. Throws
  /// "Failed to Load Stream" when reading fails or the file has grown too
  /// large for a line list.
  std::size_t Read(char* data, std::size_t size);

 private:
  std::intptr_t fd_ = -1;  // a descriptor or a handle, by platform
  std::uint64_t size_ = 0;
  std::uint64_t read_ = 0;
};

/// A data file being replaced: what is written goes to a temporary file in
/// the same folder, which Commit flushes to disk and renames over the target,
/// keeping the target's permissions. Destroyed without Commit, it removes the
/// temporary and the target stays as it was.
class OutputFile {
 public:
  /// Throws FileError "Cannot create file <name>" when the target is not a
  /// regular file, has no write permission (refused even for root) or the
  /// temporary cannot be created.
  explicit OutputFile(std::string_view name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Throws "Failed to Save Stream" when writing fails.
  void Write(std::string_view data);

  /// Throws "Failed to Save Stream" when the data cannot be flushed, "Cannot
  /// create file <name>" when the target cannot be replaced.
  void Commit();

 private:
  std::string shown_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::intptr_t fd_ = -1;  // a descriptor or a handle, by platform
  bool committed_ = false;
  std::uint64_t written_ = 0;
  std::uint64_t started_ = 0;  // bytes whose writing out has been started
};

/// Reads a whole data file. `name` is a data-file name (see ResolveDataPath).
/// Throws FileError "Cannot open file <name>" when it is missing, not a
/// regular file or not readable, "Failed to Load Stream" when reading fails or
/// the file is too large for a line list.
std::string ReadWholeFile(std::string_view name);

/// Replaces a data file's content atomically through an OutputFile. On
/// failure the old file is left as it was and no temporary remains.
void WriteWholeFile(std::string_view name, std::string_view content);

}  // namespace besedka::storage
