#pragma once

#include <stdexcept>
#include <string>

namespace besedka::storage {

/// The one error a file or line-list operation raises. what() is the message
/// the user sees, exactly: "Cannot open file Base\Words.Dat",
/// "Cannot create file ...", "Failed to Load Stream", "Failed to Save Stream".
/// File names in it are the names as the caller wrote them (Windows-1251).
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  static FileError CannotOpen(const std::string& name) {
    return FileError("Cannot open file " + name);
  }
  static FileError CannotCreate(const std::string& name) {
    return FileError("Cannot create file " + name);
  }
  static FileError LoadStream() { return FileError("Failed to Load Stream"); }
  static FileError SaveStream() { return FileError("Failed to Save Stream"); }
};

/// The message as an error box shows it: a full stop is appended when the last
/// character's code is above that of the full stop.
std::string WithFullStop(std::string message);

}  // namespace besedka::storage
