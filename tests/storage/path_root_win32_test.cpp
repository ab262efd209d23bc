/*
 * Checks SplitPathRoot on Windows names: a drive with or without separator, a share or a lone
 * leading separator, in either slash style, gives a root written with backslashes.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/path_root.h"
#include "storage/utf8_path.h"

namespace besedka::storage {
namespace {

// The length counts characters of the given name, not of the root: "//server/share" gives 14
// because no separator follows the share, though the root still ends in one.
TEST(PathRoot, DrivesSharesAndTheCurrentDrivesRootWithEitherSeparator) {
  const struct {
    const char* name;
    const wchar_t* root;
    std::size_t length;
  } cases[] = {
      {"C:\\Base\\Words.Dat", L"C:\\", 3},
      {"c:/Base", L"c:\\", 3},
      {"D:Base", L"D:", 2},  // relative to drive D's folder
      {"\\\\server\\share\\Base", L"\\\\server\\share\\", 15},
      {"//server/share", L"\\\\server\\share\\", 14},
      {"\\Base", L"\\", 1},
      {"/Base", L"\\", 1},
      {"Base\\Words.Dat", L"", 0},
      {"", L"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PathRoot root = SplitPathRoot(c.name);
    EXPECT_EQ(root.path.wstring(), c.root);
    EXPECT_EQ(root.length, c.length);
  }
}

}  // namespace
}  // namespace besedka::storage
