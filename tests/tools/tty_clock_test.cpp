// The tools' regional settings, read from C library time formats and from
// Windows picture strings.
#include "tools/tty_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/log_format.h"

namespace besedka::tools {
namespace {

// 14 December 2026, 21:05:07 and 09:05:07.
constexpr storage::LocalDateTime kEvening{2026, 12, 14, 21, 5, 7};
// Both constants share minutes and seconds, so the expected times differ only in the hour, its
// padding and its marker.
constexpr storage::LocalDateTime kMorning{2026, 12, 14, 9, 5, 7};

TEST(RegionalFromFormatsTest, DateAndTimeAsTheLogWritesThem) {
  struct Case {
    const char* name;
    TimeFormats formats;
    const char* date;
    const char* evening;
    const char* morning;
  };
  // Each case gives date, time and 12-hour formats, then the AM and PM strings. %r takes the
  // 12-hour format, so "US 12-hour" turns 21:05:07 into 09:05:07 PM. %k and %-d drop leading
  // zeros, %F, %R and %D expand to their parts, and with empty markers %p writes am and pm. A
  // format with a month name, or no format at all, falls back to 12/14/26 and 24-hour time.
  const std::vector<Case> cases = {
      {"C locale",
       {"%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM"},
       "12/14/26",
       "21:05:07",
       "09:05:07"},
      {"Russian", {"%d.%m.%Y", "%T", "", "", ""}, "14.12.2026", "21:05:07", "09:05:07"},
      {"ISO shorthand", {"%F", "%R:%S", "", "", ""}, "2026-12-14", "21:05:07", "09:05:07"},
      {"US 12-hour",
       {"%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM"},
       "12/14/2026",
       "09:05:07 PM",
       "09:05:07 AM"},
      {"marker first",
       {"%Y/%m/%d", "%r", "%p %I:%M:%S", "am", "pm"},
       "2026/12/14",
       "pm 09:05:07",
       "am 09:05:07"},
      {"12-hour without leading zero",
       {"%D", "%l.%M.%S %p", "", "", ""},
       "12/14/26",
       "9.05.07 pm",
       "9.05.07 am"},
      {"no padding", {"%-d.%-m.%y", "%k:%M:%S", "", "", ""}, "14.12.26", "21:05:07", "9:05:07"},
      {"day padded with a space",
       {"%e-%m-%Y", "%H:%M:%S", "", "", ""},
       "14-12-2026",
       "21:05:07",
       "09:05:07"},
      {"month names have no token",
       {"%d %b %Y", "%H:%M:%S", "", "", ""},
       "12/14/26",
       "21:05:07",
       "09:05:07"},
      {"empty formats", {"", "", "", "", ""}, "12/14/26", "21:05:07", "09:05:07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const storage::RegionalSettings settings = RegionalFromFormats(c.formats);
    EXPECT_EQ(storage::FormatLogDate(kEvening, settings), c.date);
    EXPECT_EQ(storage::FormatLogTime(kEvening, settings), c.evening);
    EXPECT_EQ(storage::FormatLogTime(kMorning, settings), c.morning);
  }
}

// The settings hold pictures such as MM/dd/yy, where y is a year letter, so a literal y in the
// format must stay as text. Here 2026 is written in full and the y after it comes out unchanged.
TEST(RegionalFromFormatsTest, LiteralLettersInADateStayLiteral) {
  const storage::RegionalSettings settings = RegionalFromFormats({"%d.%m.%Y y", "", "", "", ""});
  EXPECT_EQ(storage::FormatLogDate(kEvening, settings), "14.12.2026 y");
}

TEST(RegionalFromPicturesTest, DateAndTimeAsWindowsWritesThem) {
  struct Case {
    const char* name;
    LocalePictures pictures;
    const char* date;
    const char* evening;
    const char* morning;
  };
  // The fields are date picture, date separator, time picture, time separator, AM and PM. A '/' in
  // the date picture is replaced by the date separator, so yyyy'y' MM/dd with "-" gives 2026y
  // 12-14, while a '.' in the time picture stays. A picture with day names or an era falls back to
  // month, day and two-digit year joined by the locale's separator, so ddd dd.MM.yyyy gives
  // 12.14.26.
  const std::vector<Case> cases = {
      {"en-US",
       {"M/d/yyyy", "/", "h:mm:ss tt", ":", "AM", "PM"},
       "12/14/2026",
       "9:05:07 PM",
       "9:05:07 AM"},
      {"ru-RU", {"dd.MM.yyyy", ".", "H:mm:ss", ":", "", ""}, "14.12.2026", "21:05:07", "9:05:07"},
      {"en-GB",
       {"dd/MM/yyyy", "/", "HH:mm:ss", ":", "AM", "PM"},
       "14/12/2026",
       "21:05:07",
       "09:05:07"},
      {"marker first",
       {"yyyy-MM-dd", "-", "tt hh:mm:ss", ":", "AM", "PM"},
       "2026-12-14",
       "PM 09:05:07",
       "AM 09:05:07"},
      {"separator of the format",
       {"d.M.yy", ".", "H.mm.ss", ":", "", ""},
       "14.12.26",
       "21.05.07",
       "9.05.07"},
      {"quoted text",
       {"yyyy'y' MM/dd", "-", "HH:mm:ss", ":", "", ""},
       "2026y 12-14",
       "21:05:07",
       "09:05:07"},
      {"day names have no token",
       {"ddd dd.MM.yyyy", ".", "HH:mm:ss", ":", "", ""},
       "12.14.26",
       "21:05:07",
       "09:05:07"},
      {"era has no token",
       {"gg yyyy/MM/dd", "/", "HH:mm:ss", ":", "", ""},
       "12/14/26",
       "21:05:07",
       "09:05:07"},
      {"empty pictures", {}, "12/14/26", "21:05:07", "09:05:07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const storage::RegionalSettings settings = RegionalFromPictures(c.pictures);
    EXPECT_EQ(storage::FormatLogDate(kEvening, settings), c.date);
    EXPECT_EQ(storage::FormatLogTime(kEvening, settings), c.evening);
    EXPECT_EQ(storage::FormatLogTime(kMorning, settings), c.morning);
  }
}

}  // namespace
}  // namespace besedka::tools
