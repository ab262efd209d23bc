/*
 * Starts, waits for and kills a child process with fork and execv, its standard streams redirected
 * to files. The constructor stores the pid in Platform, Wait reaps it once and sets the pid to -1,
 * so a later Wait, Kill or the destructor returns the stored status without waiting again.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/process.h"

namespace besedka::testing {

struct ChildProcess::Platform {
  pid_t pid = -1;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& cwd, const std::filesystem::path& input,
                           const std::filesystem::path& output, const std::filesystem::path& errors)
    : platform_(std::make_unique<Platform>()) {
  // Everything the child needs is made before fork: after it, only calls
  // that are safe in a forked child.
  std::vector<std::string> argv_strings = {program};
  // The program path is also argv[0], and execv takes it as the file to run, so no search of PATH
  // happens.
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argv_strings, which must stay alive until execv; both live until the
  // constructor returns.
  for (std::string& arg : argv_strings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // An empty input path gives /dev/null, so the child reads end of file at once.
  const std::string dir = cwd.string(), in = input.empty() ? "/dev/null" : input.string(),
                    out = output.string(), err = errors.string();

  const pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return;
  }
  if (pid == 0) {
    const int in_fd = open(in.c_str(), O_RDONLY);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Any failure to open, redirect or change folder in the child ends it with 127, which Wait
    // then reports as the exit status.
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 ||
        dup2(err_fd, 2) < 0 || chdir(dir.c_str()) != 0) {
      _exit(127);
    }
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the atexit handlers and stream buffers the child
    // got from the parent.
    _exit(127);
  }
  platform_->pid = pid;
}

ChildProcess::~ChildProcess() { Wait(); }

void ChildProcess::Kill() {
  if (platform_->pid >= 0) ::kill(platform_->pid, SIGKILL);
  Wait();
}

int ChildProcess::Wait() {
  if (platform_->pid < 0) return status_;
  int raw = 0;
  // Retries only when a signal interrupts the wait.
  while (waitpid(platform_->pid, &raw, 0) < 0 && errno == EINTR) {
  }
  platform_->pid = -1;
  // A child ended by a signal, as Kill ends it, gets -1.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return status_;
}

bool CanRunOnATerminal() { return true; }

}  // namespace besedka::testing
