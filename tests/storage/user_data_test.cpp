#include "storage/user_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Every file in `folder` with its content.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return files;
}

class UserDataTest : public ::testing::Test {
 protected:
  UserDataTest() {
    fs::create_directory(sample_);
    WriteFile(sample_ / "Words.Dat", "Phrases\r\nKEY^answer;\r\n");
    WriteFile(sample_ / "W1.Dat", "sample question answer\r\n");
    WriteFile(sample_ / "Log.Brimox", "");
    fs::create_directory(sample_ / "notes");  // folders are not data files
  }

  TempDir dir_;
  fs::path sample_ = dir_.path() / "sample";
};

TEST_F(UserDataTest, firstStart_copiesEverySampleFileIntoNewPrivateFolders) {
  const fs::path folder = dir_.path() / "home" / "data" / "besedka";
  CopyMissingSampleFiles(sample_, folder);

  EXPECT_EQ(FilesIn(folder / "Base"), (std::map<std::string, std::string>{
                                          {"Log.Brimox", ""},
                                          {"W1.Dat", "sample question answer\r\n"},
                                          {"Words.Dat", "Phrases\r\nKEY^answer;\r\n"},
                                      }));
  // Private where the system has mode bits (Windows keeps a user's folder
  // private through its parent's access list).
  if (testing::HasModeBits(dir_.path())) {
    for (const fs::path& created : {dir_.path() / "home", folder, folder / "Base"}) {
      SCOPED_TRACE(created.string());
      EXPECT_EQ(fs::status(created).permissions(), fs::perms::owner_all);
    }
  }
}

TEST_F(UserDataTest, laterStart_keepsTheUsersFilesInAnyLetterCaseAndAddsOnlyMissingOnes) {
  const fs::path folder = dir_.path() / "besedka";
  fs::create_directories(folder / "base");  // found as "Base", like the programs find it
  WriteFile(folder / "base" / "words.dat", "learned by the user\r\n");
  WriteFile(folder / "base" / "W1.Dat", "");
  const auto mode_before = fs::status(folder / "base").permissions();

  CopyMissingSampleFiles(sample_, folder);
  CopyMissingSampleFiles(sample_, folder);  // and again: nothing changes

  std::vector<std::string> entries;  // no "Base" beside "base"
  for (const auto& entry : fs::directory_iterator(folder)) {
    entries.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(entries, std::vector<std::string>{"base"});
  EXPECT_EQ(FilesIn(folder / "base"), (std::map<std::string, std::string>{
                                          {"Log.Brimox", ""},
                                          {"W1.Dat", ""},
                                          {"words.dat", "learned by the user\r\n"},
                                      }));
  EXPECT_EQ(fs::status(folder / "base").permissions(), mode_before);
}

TEST_F(UserDataTest, unusableSampleOrFolder_failsWithTheFileErrorsWording) {
  const fs::path missing = dir_.path() / "no-sample";
  const fs::path broken = dir_.path() / "broken";
  fs::create_directory(broken);
  // A link that leads nowhere, where the system lets us make one (wine does
  // not): a sample file that cannot be read.
  std::error_code no_links;
  fs::create_symlink(dir_.path() / "nowhere", broken / "Words.Dat", no_links);
  const fs::path file_in_the_way = dir_.path() / "plain-file";
  WriteFile(file_in_the_way, "");

  struct Case {
    const char* what;
    fs::path sample;
    fs::path folder;
    std::string message;
  };
  const Case cases[] = {
      {"no sample installed", missing, dir_.path() / "first",
       "Cannot open folder " + missing.string()},
      {"a sample file unreadable", broken, dir_.path() / "second",
       "Cannot open file " + (broken / "Words.Dat").string()},
      {"a file where the folder goes", sample_, file_in_the_way / "besedka",
       "Cannot create folder " + file_in_the_way.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sample == broken && no_links) continue;
    EXPECT_EQ(ErrorOf([&] { CopyMissingSampleFiles(c.sample, c.folder); }), c.message);
  }
  // Nothing is made for a sample that is not there, and no half copy stays.
  EXPECT_FALSE(fs::exists(dir_.path() / "first"));
  if (!no_links) {
    EXPECT_TRUE(fs::is_empty(dir_.path() / "second" / "Base"));
  }
}

}  // namespace
}  // namespace besedka::storage
