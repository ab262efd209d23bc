/*
 * Checks failures that WriteWholeFile and ReadWholeFile report on any platform: a read-only
 * target, a missing folder, a folder in place of a file and a missing file. ErrorOf gives only the
 * short message, and FullErrorOf adds the file and the system's reason in parentheses. After a
 * refused write, the old content stays and no other entry appears in Base.
 */
#include "storage/file_io.h"

#include <gtest/gtest.h>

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

// Each test gets a TempDir and, after it, an empty Base folder.
class FileIo : public ::testing::Test {
 protected:
  FileIo() { fs::create_directory("Base"); }
  TempDir dir_;
};

TEST_F(FileIo, ReadOnlyTargetIsRefusedEvenForRoot) {
  WriteFile("Base/X.Dat", "old");
  testing::MakeReadOnly("Base/X.Dat");
  EXPECT_EQ(ErrorOf([] { WriteWholeFile("Base\\X.Dat", "new"); }),
            "Cannot create file Base\\X.Dat");
  EXPECT_EQ(ReadFile("Base/X.Dat"), "old");
  EXPECT_EQ(CountEntries("Base"), 1);
  EXPECT_EQ(ReadWholeFile("Base\\X.Dat"), "old");
}
TEST_F(FileIo, MissingFolderCannotBeCreated) {
  EXPECT_EQ(ErrorOf([] { WriteWholeFile("Nowhere\\X.Dat", "new"); }),
            "Cannot create file Nowhere\\X.Dat");
  // A write does not create missing parent folders.
  EXPECT_FALSE(fs::exists("Nowhere"));
}
// What the tools print after the message: the file and why.
TEST_F(FileIo, FailuresToOpenNameTheFileAndTheReason) {
  // A folder named like a data file gives "Is a directory" both for reading and for writing.
  fs::create_directory("Base/W1.Dat");
  WriteFile("Base/X.Dat", "old");
  testing::MakeReadOnly("Base/X.Dat");
  // std::function gives all the lambdas one field type, so they can share a single table with
  // their expected full messages.
  const struct {
    std::function<void()> action;
    const char* error;
  } cases[] = {
      {[] { ReadWholeFile("Base\\Words.Dat"); },
       "Cannot open file Base\\Words.Dat. (Base\\Words.Dat: No such file or directory)"},
      {[] { ReadWholeFile("Base\\W1.Dat"); },
       "Cannot open file Base\\W1.Dat. (Base\\W1.Dat: Is a directory)"},
      {[] { WriteWholeFile("Base\\W1.Dat", "x"); },
       "Cannot create file Base\\W1.Dat. (Base\\W1.Dat: Is a directory)"},
      {[] { WriteWholeFile("Base\\X.Dat", "x"); },
       "Cannot create file Base\\X.Dat. (Base\\X.Dat: Permission denied)"},
      {[] { WriteWholeFile("Nowhere\\X.Dat", "x"); },
       "Cannot create file Nowhere\\X.Dat. (Nowhere\\X.Dat: No such file or directory)"},
  };
  // EXPECT_EQ goes on after a mismatch, so each case is reported on its own.
  for (const auto& c : cases) EXPECT_EQ(FullErrorOf(c.action), c.error);
}
}  // namespace
}  // namespace besedka::storage
