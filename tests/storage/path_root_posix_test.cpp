/*
 * Checks that on POSIX SplitPathRoot treats only a leading slash or backslash as a root, returned
 * as "/" of length 1, while a drive prefix, a relative name or an empty one has none.
 */
#include <gtest/gtest.h>

#include "storage/path_root.h"

namespace besedka::storage {
namespace {

TEST(PathRoot, OnlyALeadingSeparatorOfEitherKindIsARoot) {
  const struct {
    const char* name;
    const char* root;
    std::size_t length;
  } cases[] = {
      {"/home/Base", "/", 1}, {"\\Base", "/", 1}, {"C:\\Base", "", 0},
      {"Base/x", "", 0},      {"", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PathRoot root = SplitPathRoot(c.name);
    EXPECT_EQ(root.path, c.root);
    EXPECT_EQ(root.length, c.length);
  }
}

}  // namespace
}  // namespace besedka::storage
