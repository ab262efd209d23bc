#include "storage/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using testing::CountEntries;
using testing::ErrorOf;
using testing::FullErrorOf;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  FileIo() { fs::create_directory("Base"); }
  TempDir dir_;
};

TEST_F(FileIo, WriteReplacesContentAndKeepsPermissions) {
  WriteFile("Base/W1.Dat", "old content that is longer");
  ::chmod("Base/W1.Dat", 0640);
  WriteWholeFile("Base\\W1.Dat", "new");
  EXPECT_EQ(ReadFile("Base/W1.Dat"), "new");
  struct stat info {};
  ASSERT_EQ(::stat("Base/W1.Dat", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(CountEntries("Base"), 1);
  EXPECT_EQ(ReadWholeFile("Base\\w1.dat"), "new");
}

TEST_F(FileIo, WriteThroughASymbolicLinkKeepsTheLink) {
  WriteFile("Base/real.dat", "old");
  fs::create_symlink("real.dat", "Base/W2.Dat");
  WriteWholeFile("Base\\W2.Dat", "new");
  EXPECT_TRUE(fs::is_symlink("Base/W2.Dat"));
  EXPECT_EQ(ReadFile("Base/real.dat"), "new");
}

TEST_F(FileIo, ReadOnlyTargetIsRefusedEvenForRoot) {
  WriteFile("Base/X.Dat", "old");
  ::chmod("Base/X.Dat", 0444);
  EXPECT_EQ(ErrorOf([] { WriteWholeFile("Base\\X.Dat", "new"); }),
            "Cannot create file Base\\X.Dat");
  EXPECT_EQ(ReadFile("Base/X.Dat"), "old");
  EXPECT_EQ(CountEntries("Base"), 1);
  EXPECT_EQ(ReadWholeFile("Base\\X.Dat"), "old");
}

TEST_F(FileIo, MissingFolderCannotBeCreated) {
  EXPECT_EQ(ErrorOf([] { WriteWholeFile("Nowhere\\X.Dat", "new"); }),
            "Cannot create file Nowhere\\X.Dat");
  EXPECT_FALSE(fs::exists("Nowhere"));
}

// A file-size limit makes the write itself fail half-way, as a full disk would.
TEST_F(FileIo, FailedWriteLeavesTheOldFileAndNoTemporary) {
  WriteFile("Base/Words.Dat", "old");
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::string message =
      FullErrorOf([] { WriteWholeFile("Base\\Words.Dat", std::string(100'000, 'x')); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(message, "Failed to Save Stream. (Base\\Words.Dat: File too large)");
  EXPECT_EQ(ReadFile("Base/Words.Dat"), "old");
  EXPECT_EQ(CountEntries("Base"), 1);
}

// What the tools print after the message: the file and why.
TEST_F(FileIo, FailuresToOpenNameTheFileAndTheReason) {
  ASSERT_EQ(::mkfifo("Base/Pause.Dat", 0644), 0);  // must not hang either
  fs::create_directory("Base/W1.Dat");
  WriteFile("Base/X.Dat", "old");
  ::chmod("Base/X.Dat", 0444);
  const struct {
    std::function<void()> action;
    const char* error;
  } cases[] = {
      {[] { ReadWholeFile("Base\\Pause.Dat"); },
       "Cannot open file Base\\Pause.Dat. (Base\\Pause.Dat: not a regular file)"},
      {[] { ReadWholeFile("Base\\Words.Dat"); },
       "Cannot open file Base\\Words.Dat. (Base\\Words.Dat: No such file or directory)"},
      {[] { ReadWholeFile("Base\\W1.Dat"); },
       "Cannot open file Base\\W1.Dat. (Base\\W1.Dat: Is a directory)"},
      {[] { WriteWholeFile("Base\\Pause.Dat", "x"); },
       "Cannot create file Base\\Pause.Dat. (Base\\Pause.Dat: not a regular file)"},
      {[] { WriteWholeFile("Base\\W1.Dat", "x"); },
       "Cannot create file Base\\W1.Dat. (Base\\W1.Dat: Is a directory)"},
      {[] { WriteWholeFile("Base\\X.Dat", "x"); },
       "Cannot create file Base\\X.Dat. (Base\\X.Dat: Permission denied)"},
      {[] { WriteWholeFile("Nowhere\\X.Dat", "x"); },
       "Cannot create file Nowhere\\X.Dat. (Nowhere\\X.Dat: No such file or directory)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FullErrorOf(c.action), c.error);
}

TEST_F(FileIo, NewFileIsCreatedWithTheUsualPermissions) {
  const mode_t mask = ::umask(022);
  WriteWholeFile("Base\\New.Dat", "text");
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat("Base/New.Dat", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

}  // namespace
}  // namespace besedka::storage
