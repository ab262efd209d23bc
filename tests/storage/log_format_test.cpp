/*
 * Checks FormatLogDate and FormatLogTime against RegionalSettings: a short date pattern built from
 * d, dd, M, MM, yy, yyyy and quoted text, the date and time separators, a 12- or 24-hour clock
 * with its marker before or after the time, and an optional leading zero on the hour. The cases
 * also show the defaults for unset fields: no pattern gives M/d/yy, empty separators give / and :,
 * the clock is 24-hour and the markers are am and pm. The last test joins both results into the
 * log line.
 */
#include "storage/log_format.h"

#include <gtest/gtest.h>

namespace besedka::storage {
namespace {

// The dd and MM parts pad the day and month to two digits, but the hour stays unpadded: 9:05:07.
RegionalSettings DayMonthYear24() {
  RegionalSettings s;
  s.short_date_format = "dd.MM.yyyy";
  s.date_separator = ".";
  return s;
}

// M and d are unpadded, giving 1/2/2026 for the second of January.
RegionalSettings MonthDayYear12(bool marker_first) {
  RegionalSettings s;
  s.short_date_format = "M/d/yyyy";
  s.date_separator = "/";
  s.twelve_hour = true;
  s.marker_first = marker_first;
  return s;
}

TEST(LogFormat, DateAndTimeFollowTheRegionalSettings) {
  const LocalDateTime morning{2026, 12, 14, 9, 5, 7};
  const LocalDateTime afternoon{2026, 12, 14, 15, 5, 7};
  const LocalDateTime midnight{2026, 1, 2, 0, 0, 9};
  const LocalDateTime noon{2005, 3, 4, 12, 30, 0};
  RegionalSettings no_date_format;
  RegionalSettings leading_zero = DayMonthYear24();
  leading_zero.hour_leading_zero = true;
  RegionalSettings dash_and_dot;
  // The pattern is written with '/', yet the result is 2026-01-02, so '/' in the pattern stands
  // for date_separator; with time_separator "." midnight prints as 0.00.09.
  dash_and_dot.short_date_format = "yyyy/MM/dd";
  dash_and_dot.date_separator = "-";
  dash_and_dot.time_separator = ".";
  RegionalSettings quoted;
  // The quoted 'of' is copied as it stands, and yy turns 2005 into 05: "4 of 3, 05".
  quoted.short_date_format = "d 'of' M, yy";
  RegionalSettings empty_separators;
  empty_separators.date_separator = "";
  empty_separators.time_separator = "";

  // In 12-hour mode, hour 0 shows as 12 am and hour 12 as 12 pm.
  const struct {
    const char* name;
    LocalDateTime when;
    RegionalSettings settings;
    const char* date;
    const char* time;
  } cases[] = {
      {"day.month.year 24h", morning, DayMonthYear24(), "14.12.2026", "9:05:07"},
      {"24h afternoon", afternoon, DayMonthYear24(), "14.12.2026", "15:05:07"},
      {"12h marker after", morning, MonthDayYear12(false), "12/14/2026", "9:05:07 am"},
      {"12h afternoon", afternoon, MonthDayYear12(false), "12/14/2026", "3:05:07 pm"},
      {"12h marker first", afternoon, MonthDayYear12(true), "12/14/2026", "pm 3:05:07"},
      {"12h midnight is 12", midnight, MonthDayYear12(false), "1/2/2026", "12:00:09 am"},
      {"12h noon is 12 pm", noon, MonthDayYear12(false), "3/4/2005", "12:30:00 pm"},
      {"no short date format", afternoon, no_date_format, "12/14/26", "15:05:07"},
      {"no format, small year", noon, no_date_format, "3/4/05", "12:30:00"},
      {"hour leading zero", morning, leading_zero, "14.12.2026", "09:05:07"},
      {"other separators", midnight, dash_and_dot, "2026-01-02", "0.00.09"},
      {"quoted text", noon, quoted, "4 of 3, 05", "12:30:00"},
      {"empty separators default", noon, empty_separators, "3/4/05", "12:30:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatLogDate(c.when, c.settings), c.date);
    EXPECT_EQ(FormatLogTime(c.when, c.settings), c.time);
  }
}

TEST(LogFormat, OwnMarkersAndTheLogLine) {
  RegionalSettings s = MonthDayYear12(false);
  s.am = "AM";
  s.pm = "PM";
  s.hour_leading_zero = true;
  // Hour 21 becomes 9, the leading zero makes it 09, and the own marker PM replaces pm.
  EXPECT_EQ(FormatLogTime({2026, 12, 14, 21, 5, 7}, s), "09:05:07 PM");
  const LocalDateTime when{2026, 12, 14, 9, 5, 7};
  // Both labels are kept as written, with no space between the second dash and the time.
  const std::string line = "Дата - " + FormatLogDate(when, DayMonthYear24()) + "   |   Время -" +
                           FormatLogTime(when, DayMonthYear24());
  EXPECT_EQ(line, "Дата - 14.12.2026   |   Время -9:05:07");
}

}  // namespace
}  // namespace besedka::storage
