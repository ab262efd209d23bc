// What a data file is on Windows beyond its content: attributes, hard links,
// devices, and other programs holding it open.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "storage/file_io.h"
#include "storage/line_list.h"
#include "storage/system_win32.h"
#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

using testing::CountEntries;
using testing::FullErrorOf;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// The file's identity on its volume (what an inode number is on Linux).
std::uint64_t FileIndex(const fs::path& path) {
  const Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.valid() || !GetFileInformationByHandle(file.get(), &info)) return 0;
  return (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// Opens a file as another program would, sharing only what `share` allows.
Handle Hold(const fs::path& path, DWORD access, DWORD share) {
  return Handle(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr));
}

class FileIoWin32 : public ::testing::Test {
 protected:
  FileIoWin32() { fs::create_directory("Base"); }
  TempDir dir_;
};

// The replace keeps what the file was: its attributes.
TEST_F(FileIoWin32, ReplacedFileKeepsItsAttributes) {
  WriteFile("Base/W1.Dat", "old");
  ASSERT_TRUE(SetFileAttributesW(L"Base\\W1.Dat", FILE_ATTRIBUTE_HIDDEN));
  const std::uint64_t before = FileIndex("Base/W1.Dat");
  WriteWholeFile("Base\\W1.Dat", "new");
  EXPECT_EQ(ReadFile("Base/W1.Dat"), "new");
  EXPECT_NE(FileIndex("Base/W1.Dat"), before);  // replaced, not written over
  EXPECT_NE(GetFileAttributesW(L"Base\\W1.Dat") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(CountEntries("Base"), 1);
}

// Another name of the file must see the change, so it is written in place.
TEST_F(FileIoWin32, FileWithOtherHardLinksIsWrittenInPlace) {
  WriteFile("Base/Words.Dat", std::string(100'000, 'x'));
  fs::create_hard_link("Base/Words.Dat", "elsewhere.dat");
  const std::uint64_t index = FileIndex("Base/Words.Dat");
  WriteWholeFile("Base\\Words.Dat", "short");
  EXPECT_EQ(ReadFile("elsewhere.dat"), "short");
  EXPECT_EQ(FileIndex("Base/Words.Dat"), index);
  EXPECT_EQ(CountEntries("Base"), 1);
}

// A program that holds a data file without sharing it (an editor, a copy
// going on): the load and the save fail naming the file and why, the file
// keeps its content, and both work again once it lets go.
TEST_F(FileIoWin32, FileHeldByAnotherProgramIsRefusedUntilItLetsGo) {
  WriteFile("Base/W2.Dat", "old\r\n");
  {
    const Handle held = Hold("Base/W2.Dat", GENERIC_READ | GENERIC_WRITE, 0);
    ASSERT_TRUE(held.valid());
    EXPECT_EQ(FullErrorOf([] { ReadWholeFile("Base\\W2.Dat"); }),
              "Cannot open file Base\\W2.Dat. (Base\\W2.Dat: the file is in use by another "
              "program)");
    EXPECT_EQ(FullErrorOf([] { WriteWholeFile("Base\\W2.Dat", "new"); }),
              "Cannot create file Base\\W2.Dat. (Base\\W2.Dat: the file is in use by another "
              "program)");
  }
  EXPECT_EQ(ReadFile("Base/W2.Dat"), "old\r\n");
  EXPECT_EQ(CountEntries("Base"), 1);
  WriteWholeFile("Base\\W2.Dat", "new");
  EXPECT_EQ(ReadWholeFile("Base\\W2.Dat"), "new");
}

// Loads share delete access: a save replaces a file that is being read (by
// this program or another one), and the reader goes on with the old text.
TEST_F(FileIoWin32, FileBeingReadIsReplacedAndTheReaderKeepsTheOldContent) {
  WriteFile("Base/Words.Dat", "old");
  InputFile reading("Base\\Words.Dat");
  WriteWholeFile("Base\\Words.Dat", "new");
  char buffer[8] = {};
  EXPECT_EQ(std::string(buffer, reading.Read(buffer, sizeof buffer)), "old");
  EXPECT_EQ(ReadFile("Base/Words.Dat"), "new");
}

// A virus scanner looks at a file just written and lets go soon: the save
// waits for it rather than failing.
TEST_F(FileIoWin32, SaveWaitsForAScannerThatHoldsTheFileAMoment) {
  WriteFile("Base/W1.Dat", "old");
  Handle scanner = Hold("Base/W1.Dat", GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(scanner.valid());
  std::thread let_go([&scanner] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    scanner.Close();
  });
  const std::string error = FullErrorOf([] { WriteWholeFile("Base\\W1.Dat", "new"); });
  let_go.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(ReadFile("Base/W1.Dat"), "new");
  EXPECT_EQ(CountEntries("Base"), 1);
}

// A device name in place of a data file opens the device, which is refused.
TEST_F(FileIoWin32, DeviceNameIsNotARegularFile) {
  EXPECT_EQ(FullErrorOf([] { ReadWholeFile("Base\\NUL"); }),
            "Cannot open file Base\\NUL. (Base\\NUL: not a regular file)");
}

}  // namespace
}  // namespace besedka::storage
