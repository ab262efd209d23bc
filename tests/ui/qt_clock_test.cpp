// The user's regional settings as Qt gives them, mapped to what the log's
// date line is written with.
#include "ui/qt_clock.h"

#include <gtest/gtest.h>

#include <QString>

#include "storage/log_format.h"

namespace besedka::ui {
namespace {

// Each case feeds Qt-style date and time formats and day-half texts through RegionalFromQtFormats,
// then formats 21:05:07 and 09:05:07 on the same day. Seconds are always added to the time, even
// when the format has none. Month names come out as numbers: "d MMM yyyy" gives "14 12 2026".
// Empty formats fall back to "12/14/26" with 24 hours and no leading zero. "H.mm" with "ap."/"ip."
// is 24-hour, so no marker is written.
TEST(QtClockTest, qtFormats_giveTheLogsDateAndTime) {
  struct Case {
    const char* date_format;
    const char* time_format;
    const char* am;
    const char* pm;
    const char* date;  // of 2026-12-14 21:05:07 and 09:05:07
    const char* evening;
    const char* morning;
  };
  for (const Case& c : {
           Case{"dd.MM.yyyy", "H:mm", "AM", "PM", "14.12.2026", "21:05:07", "9:05:07"},
           Case{"M/d/yy", "h:mm AP", "AM", "PM", "12/14/26", "9:05:07 PM", "9:05:07 AM"},
           Case{"yyyy-MM-dd", "HH:mm", "", "", "2026-12-14", "21:05:07", "09:05:07"},
           Case{"M/d/yy", "h:mm ap", "AM", "PM", "12/14/26", "9:05:07 pm", "9:05:07 am"},
           Case{"yy. M. d.", "AP h:mm", "AM", "PM", "26. 12. 14.", "PM 9:05:07", "AM 9:05:07"},
           Case{"d.M.yyyy", "H.mm", "ap.", "ip.", "14.12.2026", "21.05.07", "9.05.07"},
           Case{"d MMM yyyy", "HH:mm:ss", "AM", "PM", "14 12 2026", "21:05:07", "09:05:07"},
           Case{"dddd, d MMMM yyyy", "hh:mm AP", "AM", "PM", "14 12 2026", "09:05:07 PM",
                "09:05:07 AM"},
           Case{"", "", "AM", "PM", "12/14/26", "21:05:07", "9:05:07"},
       }) {
    // Names the failing case by its two formats.
    SCOPED_TRACE(std::string(c.date_format) + " / " + c.time_format);
    const storage::RegionalSettings settings =
        RegionalFromQtFormats(QString::fromUtf8(c.date_format), QString::fromUtf8(c.time_format),
                              QString::fromUtf8(c.am), QString::fromUtf8(c.pm));
    EXPECT_EQ(storage::FormatLogDate({2026, 12, 14, 21, 5, 7}, settings), c.date);
    EXPECT_EQ(storage::FormatLogTime({2026, 12, 14, 21, 5, 7}, settings), c.evening);
    EXPECT_EQ(storage::FormatLogTime({2026, 12, 14, 9, 5, 7}, settings), c.morning);
  }
}

// The format keeps its 12-hour clock and its marker in front, but the given day-half texts give
// way to "am" and "pm".
TEST(QtClockTest, dayHalfTextsTheLogCannotHold_fallBackToAmAndPm) {
  const auto settings =
      RegionalFromQtFormats(QStringLiteral("yy. M. d."), QStringLiteral("AP h:mm"),
                            QString::fromUtf8("오전"), QString::fromUtf8("오후"));
  EXPECT_TRUE(settings.twelve_hour);
  EXPECT_TRUE(settings.marker_first);
  EXPECT_EQ(settings.am, "am");
  EXPECT_EQ(settings.pm, "pm");
}

// Only checks that the values are plausible, because the real time varies from run to run.
TEST(QtClockTest, systemClock_answersWithTheCurrentDate) {
  QtClock clock;
  const storage::LocalDateTime now = clock.Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_FALSE(storage::FormatLogTime(now, clock.Regional()).empty());
}

}  // namespace
}  // namespace besedka::ui
