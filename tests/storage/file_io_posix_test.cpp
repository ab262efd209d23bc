// What a data file is on Linux beyond its content: mode bits, links, FIFOs,
// file-size limits.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "storage/file_io.h"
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

// dir_ is built before the constructor body runs, so Base is created only after TempDir has been
// set up, and every test starts with an empty Base folder.
class FileIoPosix : public ::testing::Test {
 protected:
  FileIoPosix() { fs::create_directory("Base"); }
  TempDir dir_;
};

TEST_F(FileIoPosix, WriteReplacesContentAndKeepsPermissions) {
  WriteFile("Base/W1.Dat", "old content that is longer");
  ::chmod("Base/W1.Dat", 0640);
  // The storage functions take backslash paths while the checks use forward slashes, and both
  // spellings reach the same file.
  WriteWholeFile("Base\\W1.Dat", "new");
  EXPECT_EQ(ReadFile("Base/W1.Dat"), "new");
  struct stat info {};
  ASSERT_EQ(::stat("Base/W1.Dat", &info), 0);
  // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and
  // sticky bits, so the 0640 set before the write must come through it unchanged.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // A single entry means the write left no temporary or second file beside the data file.
  EXPECT_EQ(CountEntries("Base"), 1);
  // Reading back with the name in lower case still finds W1.Dat.
  EXPECT_EQ(ReadWholeFile("Base\\w1.dat"), "new");
}
TEST_F(FileIoPosix, WriteThroughASymbolicLinkKeepsTheLink) {
  WriteFile("Base/real.dat", "old");
  // The link target is relative, so it resolves to Base/real.dat.
  fs::create_symlink("real.dat", "Base/W2.Dat");
  WriteWholeFile("Base\\W2.Dat", "new");
  EXPECT_TRUE(fs::is_symlink("Base/W2.Dat"));
  EXPECT_EQ(ReadFile("Base/real.dat"), "new");
}
// A file-size limit makes the write itself fail half-way, as a full disk would.
TEST_F(FileIoPosix, FailedWriteLeavesTheOldFileAndNoTemporary) {
  WriteFile("Base/Words.Dat", "old");
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, going past RLIMIT_FSIZE fails the write with EFBIG instead of ending the
  // process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // Only the soft limit is lowered, to 4096 bytes, and the 100'000-byte write crosses it part-way.
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::string message =
      FullErrorOf([] { WriteWholeFile("Base\\Words.Dat", std::string(100'000, 'x')); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  // The limit and the signal handler are put back before any check, so a failing expectation
  // leaves neither behind for later tests; "File too large" is the system text for EFBIG.
  EXPECT_EQ(message, "Failed to Save Stream. (Base\\Words.Dat: File too large)");
  EXPECT_EQ(ReadFile("Base/Words.Dat"), "old");
  EXPECT_EQ(CountEntries("Base"), 1);
}
// A FIFO in place of a data file: refused, without hanging on it.
TEST_F(FileIoPosix, FifoInPlaceOfADataFileIsNotARegularFile) {
  // Opening a FIFO for reading blocks until a writer appears, so the messages below show that both
  // calls refuse it rather than wait on it.
  ASSERT_EQ(::mkfifo("Base/Pause.Dat", 0644), 0);
  EXPECT_EQ(FullErrorOf([] { ReadWholeFile("Base\\Pause.Dat"); }),
            "Cannot open file Base\\Pause.Dat. (Base\\Pause.Dat: not a regular file)");
  EXPECT_EQ(FullErrorOf([] { WriteWholeFile("Base\\Pause.Dat", "x"); }),
            "Cannot create file Base\\Pause.Dat. (Base\\Pause.Dat: not a regular file)");
}

TEST_F(FileIoPosix, NewFileIsCreatedWithTheUsualPermissions) {
  // umask returns the previous mask, which is restored right after the write; with 022 in force,
  // the new file is expected at 0644.
  const mode_t mask = ::umask(022);
  WriteWholeFile("Base\\New.Dat", "text");
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat("Base/New.Dat", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}
}  // namespace
}  // namespace besedka::storage
