#include "storage/data_path.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(DataPath, CyrillicNamesOnDiskMatchWithoutRegardToCase) {
  TempDir dir;
  fs::create_directory("База");
  EXPECT_EQ(ResolveDataPath("БАЗА\\x"), fs::path("База/x"));
  EXPECT_EQ(ResolveDataPath("база\\x"), fs::path("База/x"));
}

TEST(DataPath, AbsolutePathsStayAbsolute) {
  TempDir dir;
  WriteFile("File.Txt", "");
  const std::string absolute = (dir.path() / "file.txt").string();
  EXPECT_EQ(ResolveDataPath(absolute), dir.path() / "File.Txt");
}

}  // namespace
}  // namespace besedka::storage
