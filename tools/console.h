#pragma once

#include <string>
#include <string_view>
#include <vector>

// The tools' side of the operating system: arguments, the current folder and
// the standard streams, all in UTF-8. One implementation per platform.
namespace besedka::tools {

/// The command line in UTF-8, as main's argc and argv. On Windows it is read
/// wide, so names the ANSI code page cannot hold arrive intact.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, char** argv);
  int argc() const { return static_cast<int>(args_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> args_;
  std::vector<char*> pointers_;  // into args_, ended by a null pointer
};

/// Sets up the standard streams for UTF-8 text. Pipes and files get the bytes
/// exactly as written (no CR before LF on Windows); a Windows console gets the
/// text as wide characters and learns colour escapes where it can.
void PrepareStandardStreams();

/// Whether standard output is a terminal or a console (not a pipe or file).
bool StandardOutputIsTerminal();
/// The same for standard error.
bool StandardErrorIsTerminal();

/// Writes all of `bytes` (UTF-8 text or binary) to the file descriptor `fd`,
/// a console getting them as text. Returns 0, or the errno value of the
/// failure.
int WriteAll(int fd, std::string_view bytes);

/// Changes the current folder to `utf8_path`. On failure returns false and
/// sets `reason` to the system's words ("No such file or directory").
bool ChangeDirectory(const std::string& utf8_path, std::string& reason);

}  // namespace besedka::tools
