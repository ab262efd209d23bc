#include "storage/stale_temporaries.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "storage/file_io.h"
#include "storage/line_list.h"
#include "storage/temp_writer.h"
#include "tests/storage/run_in_child_posix.h"
#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// The entries of Base other than the data files: the temporaries.
std::vector<std::string> Temporaries() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("Base")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.')) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A child process in the middle of a save of Base\Words.Dat: its temporary
// is written, not yet renamed. Ends with SIGKILL, as a killed program would.
class SavingChild {
 public:
  SavingChild() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      OutputFile file("Base\\Words.Dat");
      file.Write("half of a new phrase base");
      char byte = 1;
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    char byte = 0;
    started_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~SavingChild() { Kill(); }
  bool started() const { return started_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

class StaleTemporaries : public ::testing::Test {
 protected:
  StaleTemporaries() {
    fs::create_directory("Base");
    WriteFile("Base/Words.Dat", "old");
    WriteFile("Base/W2.Dat", "old");
  }
  TempDir dir_;
};

// A save going on in another process keeps its temporary; once that process
// is killed, the temporary goes at start-up and before the next save in the
// folder, and the data file is the old one.
TEST_F(StaleTemporaries, KilledSaveLeavesATemporaryThatIsRemovedOnceItsWriterIsGone) {
  SavingChild running;
  ASSERT_TRUE(running.started());
  ASSERT_EQ(Temporaries().size(), 1u);
  const std::string live = Temporaries()[0];
  RemoveStaleTemporaries("Base");
  LineList({"a"}).SaveToFile("Base\\W2.Dat");
  EXPECT_EQ(Temporaries(), std::vector<std::string>{live});
  running.Kill();
  EXPECT_EQ(Temporaries(), std::vector<std::string>{live});
  RemoveStaleTemporaries("base");
  EXPECT_TRUE(Temporaries().empty());
  EXPECT_EQ(ReadFile("Base/Words.Dat"), "old");

  SavingChild killed;
  ASSERT_TRUE(killed.started());
  killed.Kill();
  ASSERT_EQ(Temporaries().size(), 1u);
  LineList({"b"}).SaveToFile("Base\\W2.Dat");
  EXPECT_TRUE(Temporaries().empty());
}

// Only temporaries whose writer is certainly gone are removed: one of a
// process still running here, one written on another machine sharing the
// folder, and every name not of our making stay.
TEST_F(StaleTemporaries, OnlyTemporariesOfWritersCertainlyGoneAreRemoved) {
  const TempWriter self = ThisWriter();
  ASSERT_NE(self.start, 0u);
  TempWriter reused = self;  // our process number, but another process
  reused.start = self.start + 1;
  TempWriter earlier_boot = self;
  earlier_boot.boot = "0123456789abcdef";
  TempWriter other_machine = self;
  other_machine.host = "fedcba9876543210";
  other_machine.pid = 999'999'999;
  const std::string kept[] = {
      TempFileName("Words.Dat", self, 7),
      TempFileName("W2.Dat", other_machine, 0),
      ".Words.Dat.tmp-12345-0-0",  // no writer recorded
      ".Words.Dat.tmp-" + self.host + "-" + self.boot + "-x-1-0",
      "Words.Dat.tmp-" + self.host + "-" + self.boot + "-1-1-0",
      ".hidden",
  };
  const std::string removed[] = {
      TempFileName("Words.Dat", reused, 0),
      TempFileName("W2.Dat", earlier_boot, 3),
  };
  for (const auto& name : kept) WriteFile(fs::path("Base") / name, "x");
  for (const auto& name : removed) WriteFile(fs::path("Base") / name, "x");
  fs::create_directory(fs::path("Base") / TempFileName("X.Dat", earlier_boot, 1));  // not a file

  RemoveStaleTemporaries("Base");

  for (const auto& name : kept) EXPECT_TRUE(fs::exists(fs::path("Base") / name)) << name;
  for (const auto& name : removed) EXPECT_FALSE(fs::exists(fs::path("Base") / name)) << name;
  EXPECT_TRUE(fs::exists(fs::path("Base") / TempFileName("X.Dat", earlier_boot, 1)));
}

// A forked child is a writer of its own: were it named as its parent, its
// temporaries would outlive the parent's checks or fall to them.
TEST(TempWriter, NameRecordsTheWriterAndAChildIsAnotherWriter) {
  const TempWriter self = ThisWriter();
  const std::string name = TempFileName("Words-1.tmp-Dat", self, 12);
  EXPECT_TRUE(name.starts_with(".Words-1.tmp-Dat.tmp-")) << name;
  EXPECT_EQ(WriterOfTempFile(name), self);
  EXPECT_FALSE(WriterIsGone(self));

  const auto child =
      WriterOfTempFile(testing::RunInChild([] { return TempFileName("W1.Dat", ThisWriter(), 0); }));
  ASSERT_TRUE(child.has_value());
  EXPECT_EQ(child->host, self.host);
  EXPECT_EQ(child->boot, self.boot);
  EXPECT_NE(child->pid, self.pid);
  EXPECT_TRUE(WriterIsGone(*child));  // it has ended
}

}  // namespace
}  // namespace besedka::storage
