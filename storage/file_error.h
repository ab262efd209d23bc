#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace besedka::storage {

/// The one error a file or line-list operation raises. what() is the message
/// the user sees, exactly: "Cannot open file Base\Words.Dat",
/// "Cannot create file ...", "Failed to Load Stream", "Failed to Save Stream".
/// File names in it are the names as the caller wrote them (Windows-1251).
///
/// detail() says which file and why, where the message does not ("Base\W2.Dat:
/// No space left on device"); the tools print it after the message, the
/// window shows the message alone. Empty when there is nothing to add.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& message, std::string detail = {})
      : std::runtime_error(message), detail_(std::move(detail)) {}

  const std::string& detail() const { return detail_; }

  static FileError CannotOpen(const std::string& name, std::string detail = {}) {
    return FileError("Cannot open file " + name, std::move(detail));
  }
  static FileError CannotCreate(const std::string& name, std::string detail = {}) {
    return FileError("Cannot create file " + name, std::move(detail));
  }
  static FileError LoadStream(std::string detail = {}) {
    return FileError("Failed to Load Stream", std::move(detail));
  }
  static FileError SaveStream(std::string detail = {}) {
    return FileError("Failed to Save Stream", std::move(detail));
  }
  /// An RTF file that ends before its document does: what a load refuses.
  static FileError Damaged(std::string_view name);

 private:
  std::string detail_;
};

/// A detail naming the file as the caller wrote it and saying why:
/// "Base\W2.Dat: No space left on device".
std::string FileDetail(std::string_view name, std::string_view reason);

/// The system's words for an error number, e.g. "No space left on device".
std::string SystemReason(int error);

/// The message as an error box shows it: a full stop is appended when the last
/// character's code is above that of the full stop.
std::string WithFullStop(std::string message);

/// The message with its full stop, then the detail in parentheses when there
/// is one: "Failed to Save Stream. (Base\Words.Dat: No space left on device)".
/// What the tools print; Windows-1251 like the message.
std::string WithFullStopAndDetail(const FileError& error);

}  // namespace besedka::storage
