/*
 * Provides the POSIX side of the console functions. Arguments keep the bytes they arrived with and
 * the streams need no setup. Terminals are found with isatty, writes repeat until every byte is
 * out, and a failed chdir's errno becomes its message text.
 */
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "tools/console.h"

namespace besedka::tools {

Utf8Arguments::Utf8Arguments(int argc, char** argv) : args_(argv, argv + argc) {
  // args_ is not resized after this, so the pointers into its strings stay valid, ending in a null
  // pointer as argv does.
  for (std::string& arg : args_) pointers_.push_back(arg.data());
  pointers_.push_back(nullptr);
}

void PrepareStandardStreams() {}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    // A short write leaves the rest of the bytes for the next pass.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

bool ChangeDirectory(const std::string& utf8_path, std::string& reason) {
  if (chdir(utf8_path.c_str()) == 0) return true;
  reason = std::generic_category().message(errno);
  return false;
}

}  // namespace besedka::tools
