#include "storage/base_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A second process that holds the lock, writes a mark and only then lets go:
// whoever takes the lock after it must see the mark.
TEST(BaseLockTest, secondHolderWaitsUntilFirstHasWritten) {
  TempDir dir;
  std::filesystem::create_directory("Base");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const BaseLock lock("base");  // any spelling names the same folder
    char byte = 1;
    if (!lock.held() || ::write(ready[1], &byte, 1) != 1) ::_exit(1);
    ::usleep(300 * 1000);
    WriteFile("Base/mark", "written");
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  {
    const BaseLock lock("Base");
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(ReadFile("Base/mark"), "written");
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(ready[0]);
}

TEST(BaseLockTest, missingFolderHoldsNothingAndThrowsNothing) {
  TempDir dir;
  const BaseLock lock("Base");
  EXPECT_FALSE(lock.held());
}

TEST(BaseLockTest, readOnlyFolderCanBeLocked) {
  TempDir dir;
  std::filesystem::create_directory("Base");
  std::filesystem::permissions("Base", std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
  {
    const BaseLock lock("Base");
    EXPECT_TRUE(lock.held());
  }
  std::filesystem::permissions("Base", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace besedka::storage
