// RTF documents written by real programs (LibreOffice from plain text and
// from a formatted document, pandoc with its \u escapes) and by hand (the
// corners of the format), each beside a UTF-8 text of the lines it holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "storage/cp1251.h"
#include "storage/line_list.h"
#include "storage/rtf.h"
#include "tests/storage/test_files.h"

namespace besedka::storage {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(BESEDKA_SOURCE_DIR) / "tests/storage/fixtures";

class RtfFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(RtfFixture, LoadsAsTheLinesItHolds) {
  const std::string name = GetParam();
  const std::string expected_utf8 = testing::ReadFile(kFixtures / (name + ".txt"));
  ASSERT_FALSE(expected_utf8.empty()) << name;
  const auto expected = Utf8ToCp1251(expected_utf8);
  ASSERT_TRUE(expected.has_value());

  LineList list({"old"});
  list.LoadFromFile((kFixtures / (name + ".rtf")).string());
  EXPECT_EQ(list.lines(), SplitPlainText(*expected));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RtfFixture,
                         ::testing::Values("lo_from_txt", "lo_from_odt", "pandoc_standalone",
                                           "handmade_destinations", "handmade_unicode",
                                           "handmade_symbols"));

}  // namespace
}  // namespace besedka::storage
