// The tools' clock on Linux: the C library's LC_TIME locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tools/tty_clock.h"

namespace besedka::tools {
namespace {

// Regional settings are read while LC_TIME is "C". The expectations below are the C locale's
// formats: month/day/two-digit year, and 24-hour time with a leading zero.
TEST(LocaleClockTest, CLocaleGivesMonthDayYearAnd24Hours) {
  // The name is copied into a string because the next setlocale call may overwrite the returned
  // text. The saved name restores the process-wide locale once the clock has read it.
  const std::string previous = std::setlocale(LC_TIME, nullptr);
  std::setlocale(LC_TIME, "C");
  LocaleClock clock;
  const storage::RegionalSettings settings = clock.Regional();
  std::setlocale(LC_TIME, previous.c_str());

  EXPECT_EQ(settings.short_date_format, "MM/dd/yy");
  EXPECT_EQ(settings.date_separator, "/");
  EXPECT_FALSE(settings.twelve_hour);
  EXPECT_TRUE(settings.hour_leading_zero);
  // The actual moment is unknown, so Now is only checked for a plausible year and month.
  const storage::LocalDateTime now = clock.Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
}

}  // namespace
}  // namespace besedka::tools
