#include "storage/base_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/storage/test_files.h"
#include "tests/support/process.h"

namespace besedka::storage {
namespace {

using testing::ReadFile;
using testing::TempDir;

// A second process that holds the lock, writes a mark and only then lets go:
// whoever takes the lock after it must see the mark.
TEST(BaseLockTest, secondHolderWaitsUntilFirstHasWritten) {
  TempDir dir;
  std::filesystem::create_directory("Base");
  besedka::testing::ChildProcess holder(BESEDKA_STORAGE_HELPER, {"hold-lock"}, dir.path(), {},
                                        dir.path() / "out", dir.path() / "err");
  ASSERT_TRUE(besedka::testing::WaitForFile("held")) << ReadFile("err");
  {
    const BaseLock lock("Base");
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(ReadFile("Base/mark"), "written");
  }
  EXPECT_EQ(holder.Wait(), 0);
}

TEST(BaseLockTest, missingFolderHoldsNothingAndThrowsNothing) {
  TempDir dir;
  const BaseLock lock("Base");
  EXPECT_FALSE(lock.held());
}

// A shell left in the Base folder (here this process) must not keep the
// programs from taking the lock: Windows holds the current folder open.
TEST(BaseLockTest, currentFolderCanBeLocked) {
  TempDir dir;
  std::filesystem::create_directory("Base");
  std::filesystem::current_path("Base");
  {
    const BaseLock lock(".");
    EXPECT_TRUE(lock.held());
  }
}

TEST(BaseLockTest, readOnlyFolderCanBeLocked) {
  TempDir dir;
  std::filesystem::create_directory("Base");
  std::filesystem::permissions(
      "Base", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  {
    const BaseLock lock("Base");
    EXPECT_TRUE(lock.held());
  }
  std::filesystem::permissions("Base", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace besedka::storage
