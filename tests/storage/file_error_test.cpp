/*
 * Checks FileError. Its factories build the message text, and WithFullStop and
 * WithFullStopAndDetail format it for showing. A final "." is added only after a character whose
 * code is above that of ".". The detail, when there is one, follows in parentheses.
 */
#include "storage/file_error.h"

#include <gtest/gtest.h>

namespace besedka::storage {
namespace {

TEST(FileError, FactoriesGiveTheUserFacingMessages) {
  EXPECT_STREQ(FileError::CannotOpen("Base\\Words.Dat").what(), "Cannot open file Base\\Words.Dat");
  EXPECT_STREQ(FileError::CannotCreate("Base\\Log.Brimox").what(),
               "Cannot create file Base\\Log.Brimox");
  EXPECT_STREQ(FileError::LoadStream().what(), "Failed to Load Stream");
  EXPECT_STREQ(FileError::SaveStream().what(), "Failed to Save Stream");
}

// ',' (0x2C) lies below '.' (0x2E), and '.' itself is not above it, so both are left alone. '/'
// (0x2F) is above it, so it gets a stop. An empty message stays empty.
TEST(FileError, FullStopFollowsOnlyCharactersAboveTheFullStop) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Cannot open file Base\\Words.Dat", "Cannot open file Base\\Words.Dat."},
      {"Failed to Load Stream", "Failed to Load Stream."},
      {"Ends with a stop.", "Ends with a stop."},
      {"Ends with a comma,", "Ends with a comma,"},  // ',' is below '.'
      {"Ends with a slash/", "Ends with a slash/."},
      {"Cyrillic \xDF", "Cyrillic \xDF."},  // bytes above 127 count as high codes
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
}

// Without a detail the result is just the message with its stop. With a detail, " (detail)"
// follows the stop.
TEST(FileError, toolsShowTheDetailAfterTheMessageOnlyWhenThereIsOne) {
  EXPECT_EQ(
      WithFullStopAndDetail(FileError::SaveStream("Base\\Words.Dat: No space left on device")),
      "Failed to Save Stream. (Base\\Words.Dat: No space left on device)");
  EXPECT_EQ(WithFullStopAndDetail(FileError::CannotOpen("Base\\W1.Dat")),
            "Cannot open file Base\\W1.Dat.");
}

}  // namespace
}  // namespace besedka::storage
