#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace besedka::storage {

/// A data file open for reading piece by piece; closed when destroyed.
/// Errors carry a detail with the name and the reason (see FileError).
class InputFile {
 public:
  /// Opens a data file (see ResolveDataPath). Throws FileError "Cannot open
  /// file <name>" when it is missing, not a regular file or not readable.
  explicit InputFile(std::string_view name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  /// The size the file had when it was opened.
  std::uint64_t size() const { return size_; }

  /// Reads up to `size` bytes into `data`; 0 at the end of the file. Throws
  /// "Failed to Load Stream" when reading fails.
  std::size_t Read(char* data, std::size_t size);

 private:
  std::string shown_;
  std::intptr_t fd_ = -1;  // a descriptor or a handle, by platform
  std::uint64_t size_ = 0;
};

/// A data file being replaced. Where it can, what is written goes to a
/// temporary file in the same folder, which Commit flushes to disk and
/// renames over the target: a crash leaves the old file or the new one. The
/// new file keeps the target's mode, extended attributes (ACLs among them)
/// and, as far as the saver may set them, its owner and group; a symbolic
/// link stays a link and its target is replaced.
///
/// A file is written in place instead (Commit claims the room first, then
/// overwrites, cuts to length and flushes) when it has other hard links,
/// which must see the change, or when the saver may write it but not
/// replace it: no temporary can be created in its folder, or another user
/// owns it in a folder with the sticky bit. Destroyed without Commit, it
/// leaves the target as it was and no temporary behind.
/// Errors carry a detail with the name and the reason (see FileError).
///
/// On Windows the temporary replaces the target through ReplaceFileW, which
/// keeps its attributes, ACL and streams; a target another program holds for
/// a moment (a virus scanner) is tried again for about a second; a file with
/// the read-only attribute is refused as one without write permission is;
/// a file the saver may write but not delete is written in place.
class OutputFile {
 public:
  /// Removes temporaries that killed saves left in the folder (see
  /// RemoveStaleTemporaries), then opens the temporary or the file. Throws
  /// FileError "Cannot create file <name>" when the target is not a regular
  /// file, has no write permission (refused even for root), or neither a
  /// temporary nor the file itself can be opened for writing.
  explicit OutputFile(std::string_view name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Throws "Failed to Save Stream" when writing fails.
  void Write(std::string_view data);

  /// Throws "Failed to Save Stream" when the data cannot be written or
  /// flushed, "Cannot create file <name>" when the target cannot be
  /// replaced.
  void Commit();

 private:
  [[noreturn]] void CannotCreate(std::string_view reason) const;
  [[noreturn]] void SaveFailed(int error) const;  // errno, or a Win32 error code
  int OpenTemporary();
  void OpenInPlace();
  void CommitTemporary();
  void CommitInPlace();

  std::string shown_;
  std::filesystem::path target_;
  std::filesystem::path temp_;  // empty when writing in place
  std::intptr_t fd_ = -1;       // a descriptor or a handle, by platform
  bool committed_ = false;
  std::string pending_;  // in place: the content, written at Commit
  std::uint64_t written_ = 0;
  std::uint64_t started_ = 0;  // bytes whose writing out has been started
};

/// Reads a whole data file. `name` is a data-file name (see ResolveDataPath).
/// Throws FileError "Cannot open file <name>" when it is missing, not a
/// regular file or not readable, "Failed to Load Stream" when reading fails or
/// memory runs out.
std::string ReadWholeFile(std::string_view name);

/// Replaces a data file's content atomically through an OutputFile. On
/// failure the old file is left as it was and no temporary remains.
void WriteWholeFile(std::string_view name, std::string_view content);

}  // namespace besedka::storage
