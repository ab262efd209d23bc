#include "storage/stale_temporaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "storage/file_io.h"
#include "storage/line_list.h"
#include "storage/temp_writer.h"
#include "tests/storage/test_files.h"
#include "tests/support/process.h"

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

// Another program in the middle of a save of Base\Words.Dat: its temporary
// is written, not yet renamed. Killed, as a program can be.
class SavingChild {
 public:
  SavingChild()
      : child_(BESEDKA_STORAGE_HELPER, {"start-save"}, fs::current_path(), {}, "saving.out",
               "saving.err") {
    started_ = besedka::testing::WaitForFile("saving");
    fs::remove("saving");
  }
  bool started() const { return started_; }
  void Kill() { child_.Kill(); }

 private:
  besedka::testing::ChildProcess child_;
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

// Another process is a writer of its own: were it named as this one, its
// temporaries would outlive this one's checks or fall to them.
TEST(TempWriter, NameRecordsTheWriterAndAChildIsAnotherWriter) {
  const TempWriter self = ThisWriter();
  const std::string name = TempFileName("Words-1.tmp-Dat", self, 12);
  EXPECT_TRUE(name.starts_with(".Words-1.tmp-Dat.tmp-")) << name;
  EXPECT_EQ(WriterOfTempFile(name), self);
  EXPECT_FALSE(WriterIsGone(self));

  const besedka::testing::ProcessResult run =
      besedka::testing::RunProcess(BESEDKA_STORAGE_HELPER, {"temp-name"}, fs::current_path());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto child = WriterOfTempFile(run.out);
  ASSERT_TRUE(child.has_value());
  EXPECT_EQ(child->host, self.host);
  EXPECT_EQ(child->boot, self.boot);
  EXPECT_NE(child->pid, self.pid);
  EXPECT_TRUE(WriterIsGone(*child));  // it has ended
}

}  // namespace
}  // namespace besedka::storage
