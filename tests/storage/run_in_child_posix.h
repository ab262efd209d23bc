#pragma once

// POSIX only: a piece of a test run in a forked child process.

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace besedka::storage::testing {

/// Runs `body` in a child process and returns the text it returned (what
/// the child saw, for the test to check), or "child failed" when it did not
/// end normally. The child ends without running the test's destructors.
template <typename Body>
std::string RunInChild(Body&& body) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(out[0]);
    const std::string result = body();
    const bool sent =
        ::write(out[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(out[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "child failed";
}

}  // namespace besedka::storage::testing
