#include "storage/data_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "storage/utf8_path.h"
#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

TEST(DataPath, EachPartMatchesTheExistingEntryWithoutRegardToCase) {
  TempDir dir;
  fs::create_directory("Base");
  WriteFile("Base/Words.Dat", "");
  WriteFile("Base/Log.Brimox", "");
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"Base\\Words.Dat", "Base/Words.Dat"},       {"Base\\Words.dat", "Base/Words.Dat"},
      {"BASE\\WORDS.DAT", "Base/Words.Dat"},       {"base/log.brimox", "Base/Log.Brimox"},
      {"Base\\Missing.Dat", "Base/Missing.Dat"},  // kept as written
      {"Nowhere\\Words.Dat", "Nowhere/Words.Dat"}, {".\\Base\\words.dat", "./Base/Words.Dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveDataPath(c.name), fs::path(c.path)) << c.name;
}

// Several entries equal without regard to case (possible on Linux): every
// spelling, the exact name of one of them included, gets the first of them
// in byte order.
TEST(DataPath, EverySpellingGetsTheFirstMatchInByteOrder) {
  TempDir dir;
  if (!testing::HoldsNamesDifferingInCase(".")) {
    GTEST_SKIP() << "this file system holds no two names differing only in case";
  }
  fs::create_directory("Base");
  fs::create_directory("base");
  WriteFile("Base/words.dat", "");
  WriteFile("Base/Words.dat", "");
  WriteFile("Base/Words.Dat", "");
  for (const char* name :
       {"Base\\Words.Dat", "Base\\Words.dat", "base\\words.dat", "BASE\\WORDS.DAT"}) {
    EXPECT_EQ(ResolveDataPath(name), fs::path("Base/Words.Dat")) << name;
  }
}

// Names are UTF-8 in the program, whatever the system's own encoding.
TEST(DataPath, CyrillicNamesOnDiskMatchWithoutRegardToCase) {
  TempDir dir;
  fs::create_directory(PathFromUtf8("База"));
  WriteFile(PathFromUtf8("База/Слова.Dat"), "");
  EXPECT_EQ(ResolveDataPath("БАЗА\\x"), PathFromUtf8("База/x"));
  EXPECT_EQ(ResolveDataPath("база\\слова.dat"), PathFromUtf8("База/Слова.Dat"));
}

// Written with either separator, as the system writes it and as a user may.
TEST(DataPath, AbsolutePathsStayAbsolute) {
  TempDir dir;
  WriteFile("File.Txt", "");
  const std::string absolute = Utf8FromPath(dir.path() / "file.txt");
  std::string slashes = absolute, backslashes = absolute;
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  std::replace(backslashes.begin(), backslashes.end(), '/', '\\');
  for (const std::string& name : {absolute, slashes, backslashes}) {
    EXPECT_EQ(ResolveDataPath(name), dir.path() / "File.Txt") << name;
  }
}

}  // namespace
}  // namespace besedka::storage
