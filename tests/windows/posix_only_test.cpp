// The tests that are about what only Linux has, each reported here as
// skipped on Windows with the reason and, where there is one, the test that
// checks the Windows counterpart instead.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace besedka {
namespace {

// One Linux-only test: its full gtest name and the reason it cannot run on Windows, which may name
// the Windows test that covers the same ground.
struct PosixOnly {
  const char* test;
  const char* reason;
};

// Each entry becomes one instance of IsSkippedOnWindows. Adding a Linux-only test means adding a
// line here.
const PosixOnly kPosixOnly[] = {
    {"FileIoPosix.WriteReplacesContentAndKeepsPermissions",
     "mode bits; FileIoWin32.ReplacedFileKeepsItsAttributes instead"},
    {"FileIoPosix.WriteThroughASymbolicLinkKeepsTheLink",
     "symbolic links need an administrator on Windows and cannot be made under wine"},
    {"FileIoPosix.FailedWriteLeavesTheOldFileAndNoTemporary",
     "a file-size limit (setrlimit) has no Windows counterpart"},
    {"FileIoPosix.FifoInPlaceOfADataFileIsNotARegularFile",
     "FIFOs; FileIoWin32.DeviceNameIsNotARegularFile instead"},
    {"FileIoPosix.NewFileIsCreatedWithTheUsualPermissions", "umask and mode bits"},
    {"Saving.ReplacedFileKeepsModeOwnerGroupAndExtendedAttributes",
     "owner, group, mode bits and extended attributes; "
     "FileIoWin32.ReplacedFileKeepsItsAttributes instead"},
    {"Saving.FileWithOtherHardLinksIsWrittenInPlace",
     "inode numbers; FileIoWin32.FileWithOtherHardLinksIsWrittenInPlace instead"},
    {"Saving.FolderThatTakesNoNewFileIsSavedInPlace",
     "becoming another user and folder modes; wine does not enforce access lists"},
    {"Saving.FileOfAnotherOwnerInAStickyFolderIsSavedInPlace", "the sticky bit"},
    {"Saving.FullDiskFailsNamingTheFileAndKeepsTheOldContent",
     "a small file system mounted in a mount namespace"},
    {"RtfReaders.LibreOfficeReadsTheLinesWeWrote",
     "LibreOffice, the reference reader, runs as a Linux program"},
    {"RtfReaders.UnrtfReadsTheLinesWeWrote", "unrtf, a reference reader, is a Linux program"},
    {"UserDataFolderTest.followsXdgDataHomeWhenAbsoluteElseTheHomeFolder",
     "HOME and XDG_DATA_HOME; UserDataFolderTest.isBesedkaInTheUsersApplicationData instead"},
    {"LocaleClockTest.CLocaleGivesMonthDayYearAnd24Hours",
     "the C library's LC_TIME locale; LocaleClockTest.LogDateAndTimeAreWhatWindowsWrites "
     "instead"},
    {"PathRoot.OnlyALeadingSeparatorOfEitherKindIsARoot",
     "Linux paths; PathRoot.DrivesSharesAndTheCurrentDrivesRootWithEitherSeparator instead"},
};

// The test's name where CTest lists the parameter, not its bytes.
void PrintTo(const PosixOnly& posix_only, std::ostream* out) { *out << posix_only.test; }

// Takes each PosixOnly entry as its parameter.
class PosixOnlyTest : public ::testing::TestWithParam<PosixOnly> {};

// Reports the instance as skipped, never as passed or failed. The message carries the test's name
// and the reason.
TEST_P(PosixOnlyTest, IsSkippedOnWindows) {
  GTEST_SKIP() << GetParam().test << ": " << GetParam().reason;
}

// gtest parameter names may hold only letters, digits and underscores, so each dot becomes an
// underscore. For example, "Saving.FullDiskFailsNamingTheFileAndKeepsTheOldContent" becomes
// "Saving_FullDiskFailsNamingTheFileAndKeepsTheOldContent".
std::string NameOf(const ::testing::TestParamInfo<PosixOnly>& info) {
  std::string name = info.param.test;
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
}

// Gives names such as
// Tests/PosixOnlyTest.IsSkippedOnWindows/PathRoot_OnlyALeadingSeparatorOfEitherKindIsARoot.
INSTANTIATE_TEST_SUITE_P(Tests, PosixOnlyTest, ::testing::ValuesIn(kPosixOnly), NameOf);

}  // namespace
}  // namespace besedka
