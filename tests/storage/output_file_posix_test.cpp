// How a save treats the file it replaces: where it writes (a temporary
// renamed over the file, or the file itself), what of the file it keeps, and
// what a full disk leaves behind.
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "storage/file_io.h"
#include "storage/line_list.h"
#include "tests/storage/run_in_child_posix.h"
#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using testing::CountEntries;
using testing::FullErrorOf;
using testing::ReadFile;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteFile;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr const char* kSkipped = "skipped";
constexpr uid_t kNobody = 65534;

bool Root() { return ::geteuid() == 0; }

ino_t Inode(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 ? info.st_ino : 0;
}

std::optional<std::string> Attribute(const char* path, const char* name) {
  std::string value(256, '\0');
  const ssize_t got = ::getxattr(path, name, value.data(), value.size());
  if (got < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(got));
  return value;
}

// An access ACL as the kernel stores it in system.posix_acl_access: version
// 2, then (tag, permissions, id) entries, little-endian, sorted by tag.
std::string AccessAcl(uid_t user) {
  std::string acl;
  const auto put = [&acl](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) acl.push_back(static_cast<char>(value >> (8 * i)));
  };
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  put(2, 4);
  const std::uint32_t entries[][3] = {
      {0x01, 6, kNoId},  // owner rw
      {0x02, 4, user},   // the named user r
      {0x04, 4, kNoId},  // group r
      {0x10, 4, kNoId},  // mask r
      {0x20, 0, kNoId},  // others nothing
  };
  for (const auto& e : entries) {
    put(e[0], 2);
    put(e[1], 2);
    put(e[2], 4);
  }
  return acl;
}

class Saving : public ::testing::Test {
 protected:
  Saving() { fs::create_directory("Base"); }
  TempDir dir_;
};

// The replace keeps what the file was: mode, extended attributes and the ACL
// among them, owner and group (root may set both; another user keeps a
// group he is in).
TEST_F(Saving, ReplacedFileKeepsModeOwnerGroupAndExtendedAttributes) {
  WriteFile("Base/W1.Dat", "old");
  ::chmod("Base/W1.Dat", 0640);
  std::optional<gid_t> group;
  if (Root()) {
    ASSERT_EQ(::chown("Base/W1.Dat", 1234, 5678), 0);
  } else {
    std::vector<gid_t> groups(256);
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < count; ++i) {
      if (groups[i] != ::getegid()) group = groups[i];
    }
    if (group) {
      ASSERT_EQ(::chown("Base/W1.Dat", static_cast<uid_t>(-1), *group), 0);
    }
  }
  const std::string note = "a note";
  const std::string given_acl = AccessAcl(4321);
  const bool attributes =
      ::setxattr("Base/W1.Dat", "user.besedka", note.data(), note.size(), 0) == 0 &&
      ::setxattr("Base/W1.Dat", "system.posix_acl_access", given_acl.data(), given_acl.size(), 0) ==
          0;
  const auto acl = Attribute("Base/W1.Dat", "system.posix_acl_access");
  struct stat before {};
  ASSERT_EQ(::stat("Base/W1.Dat", &before), 0);

  WriteWholeFile("Base\\W1.Dat", "new");

  EXPECT_EQ(ReadFile("Base/W1.Dat"), "new");
  struct stat after {};
  ASSERT_EQ(::stat("Base/W1.Dat", &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written over
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  if (Root()) {
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 5678u);
  } else if (group) {
    EXPECT_EQ(after.st_gid, *group);
  }
  if (attributes) {
    EXPECT_EQ(Attribute("Base/W1.Dat", "user.besedka"), note);
    EXPECT_EQ(Attribute("Base/W1.Dat", "system.posix_acl_access"), acl);
  }
  EXPECT_EQ(CountEntries("Base"), 1);
}

// Another name of the file must see the change, so it is written in place;
// a list of several megabytes comes in many pieces.
TEST_F(Saving, FileWithOtherHardLinksIsWrittenInPlace) {
  WriteFile("Base/Words.Dat", std::string(100'000, 'x'));
  fs::create_hard_link("Base/Words.Dat", "elsewhere.dat");
  const ino_t inode = Inode("Base/Words.Dat");
  const Lines lines(40'000, "\xCA\xCB\xDE\xD7?^\xCE\xF2\xE2\xE5\xF2 \xEE\xE4\xE8\xED.;");
  LineList(lines).SaveToFile("Base\\Words.Dat");
  LineList other;
  other.LoadFromFile((dir_.path() / "elsewhere.dat").string());
  EXPECT_EQ(other.lines(), lines);
  EXPECT_EQ(Inode("Base/Words.Dat"), inode);
  WriteWholeFile("Base\\Words.Dat", "short");  // cut to its new length
  EXPECT_EQ(ReadFile("elsewhere.dat"), "short");
  EXPECT_EQ(CountEntries("Base"), 1);
}

// Makes a process of root's the user nobody, who owns nothing here.
bool BecomeNobody() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Runs `body` in a child that may write the files given to it but not add
// files to Base: as root, the child becomes the user nobody and Base stays
// root's; otherwise Base is made read-only.
template <typename Body>
std::string WithoutRightToAddFiles(Body&& body) {
  if (Root()) {
    ::chmod(".", 0755);
  } else {
    ::chmod("Base", 0555);
  }
  std::string outcome = RunInChild([&]() -> std::string {
    if (Root() && !BecomeNobody()) return kSkipped;
    return body();
  });
  ::chmod("Base", 0755);
  return outcome;
}

void GiveToChild(const char* path) {
  if (Root() && ::chown(path, kNobody, kNobody) != 0) ADD_FAILURE() << path;
}

void DenyToChild(const char* path) {
  if (!Root()) ::chmod(path, 0444);
}

// A Base shared by a group, set up by an administrator: the user may write
// its files but not create files in it. The save goes into the file itself;
// only a file the user may not write either is refused.
TEST_F(Saving, FolderThatTakesNoNewFileIsSavedInPlace) {
  const Lines lines = {"header", "\xCA\xCB\xDE\xD7^"};
  WriteFile("Base/W2.Dat", "old content, longer than the new one");
  WriteFile("Base/W1.Dat", "old");
  GiveToChild("Base/W2.Dat");
  DenyToChild("Base/W1.Dat");
  const ino_t inode = Inode("Base/W2.Dat");
  const std::string outcome = WithoutRightToAddFiles([&lines] {
    return FullErrorOf([&] { LineList(lines).SaveToFile("Base\\W2.Dat"); }) + "|" +
           FullErrorOf([&] { LineList(lines).SaveToFile("Base\\W1.Dat"); });
  });
  if (outcome == kSkipped) GTEST_SKIP() << "cannot become another user";
  EXPECT_EQ(outcome, "|Cannot create file Base\\W1.Dat. (Base\\W1.Dat: Permission denied)");
  LineList saved;
  saved.LoadFromFile("Base\\W2.Dat");
  EXPECT_EQ(saved.lines(), lines);
  EXPECT_EQ(Inode("Base/W2.Dat"), inode);
  EXPECT_EQ(ReadFile("Base/W1.Dat"), "old");
  EXPECT_EQ(CountEntries("Base"), 2);
}

// In a folder shared with the sticky bit, a file of another owner may be
// written (its mode allows it) but not replaced by a rename.
TEST_F(Saving, FileOfAnotherOwnerInAStickyFolderIsSavedInPlace) {
  if (!Root()) GTEST_SKIP() << "needs a file of another user";
  WriteFile("Base/W2.Dat", "old content");
  ::chmod("Base/W2.Dat", 0666);
  ::chmod(".", 0755);
  ::chmod("Base", 01777);
  const ino_t inode = Inode("Base/W2.Dat");
  const std::string outcome = RunInChild([]() -> std::string {
    if (!BecomeNobody()) return kSkipped;
    return FullErrorOf([] { WriteWholeFile("Base\\W2.Dat", "new"); });
  });
  ::chmod("Base", 0755);
  if (outcome == kSkipped) GTEST_SKIP() << "cannot become another user";
  EXPECT_EQ(outcome, "");
  EXPECT_EQ(ReadFile("Base/W2.Dat"), "new");
  EXPECT_EQ(Inode("Base/W2.Dat"), inode);
  EXPECT_EQ(CountEntries("Base"), 1);
}

// Runs `body` in a child with a 64 KiB file system mounted over Base, in a
// mount namespace of its own (inside a user namespace when we are not
// root), so that the disk really fills up.
template <typename Body>
std::string WithSmallDiskOnBase(Body&& body) {
  const std::string base = fs::absolute("Base").string();
  return RunInChild([&]() -> std::string {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    const auto write = [](const char* path, const std::string& text) {
      std::ofstream(path) << text;
    };
    if (Root()) {
      if (::unshare(CLONE_NEWNS) != 0) return kSkipped;
    } else {
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kSkipped;
      write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      write("/proc/self/setgroups", "deny");
      write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", base.c_str(), "tmpfs", 0, "size=64k") != 0) {
      return kSkipped;
    }
    return body();
  });
}

// A full disk: the save fails with the file named and the system's reason,
// and the old content stays whole, in the replace and in place alike.
TEST_F(Saving, FullDiskFailsNamingTheFileAndKeepsTheOldContent) {
  const std::string outcome = WithSmallDiskOnBase([] {
    WriteFile("Base/Words.Dat", "old words");
    WriteFile("Base/W2.Dat", "old answers");
    fs::create_hard_link("Base/W2.Dat", "Base/W2.link");  // written in place
    const std::string large(200'000, 'x');
    return FullErrorOf([&] { WriteWholeFile("Base\\Words.Dat", large); }) + "|" +
           FullErrorOf([&] { WriteWholeFile("Base\\W2.Dat", large); }) + "|" +
           ReadFile("Base/Words.Dat") + "|" + ReadFile("Base/W2.Dat") + "|" +
           std::to_string(CountEntries("Base"));
  });
  if (outcome == kSkipped) GTEST_SKIP() << "cannot mount a small file system";
  EXPECT_EQ(outcome,
            "Failed to Save Stream. (Base\\Words.Dat: No space left on device)|"
            "Failed to Save Stream. (Base\\W2.Dat: No space left on device)|"
            "old words|old answers|3");
}

}  // namespace
}  // namespace besedka::storage
