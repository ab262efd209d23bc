// The tools' clock on Windows: the log writes the date and time as Windows
// itself writes them for the same regional settings.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "storage/cp1251.h"
#include "storage/log_format.h"
#include "storage/system_win32.h"
#include "tools/locale_win32.h"
#include "tools/tty_clock.h"

namespace besedka::tools {
namespace {

// 14 December 2026 (a Monday), 21:05:07 and 09:05:07.
constexpr storage::LocalDateTime kEvening{2026, 12, 14, 21, 5, 7};
constexpr storage::LocalDateTime kMorning{2026, 12, 14, 9, 5, 7};

SYSTEMTIME AsSystemTime(const storage::LocalDateTime& when) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(when.year);
  time.wMonth = static_cast<WORD>(when.month);
  // Windows numbers weekdays from 0 for Sunday, so 1 is Monday. The value is fixed rather than
  // computed, so it is right only while both constants stay on a Monday.
  time.wDayOfWeek = 1;
  time.wDay = static_cast<WORD>(when.day);
  time.wHour = static_cast<WORD>(when.hour);
  time.wMinute = static_cast<WORD>(when.minute);
  time.wSecond = static_cast<WORD>(when.second);
  return time;
}

// Windows' own short date for the locale is the reference the log's date must match. Because the
// buffer starts zeroed, a call that writes nothing compares as an empty string.
std::string WindowsDate(const wchar_t* locale, const storage::LocalDateTime& when) {
  const SYSTEMTIME time = AsSystemTime(when);
  wchar_t text[128] = {};
  GetDateFormatEx(locale, DATE_SHORTDATE, &time, nullptr, text, 128, nullptr);
  return storage::Utf8FromWide(text);
}

// Flags 0 asks for the locale's default time format, with its 12- or 24-hour choice and its
// markers, as the reference for the log's time.
std::string WindowsTime(const wchar_t* locale, const storage::LocalDateTime& when) {
  const SYSTEMTIME time = AsSystemTime(when);
  wchar_t text[128] = {};
  GetTimeFormatEx(locale, 0, &time, nullptr, text, 128);
  return storage::Utf8FromWide(text);
}

TEST(LocaleClockTest, LogDateAndTimeAreWhatWindowsWrites) {
  // Locales whose markers Windows-1251 can hold; the user's own comes last.
  const wchar_t* const locales[] = {L"en-US", L"ru-RU", L"uk-UA",
                                    L"de-DE", L"en-GB", L"fr-FR",
                                    L"ja-JP", L"fi-FI", LOCALE_NAME_USER_DEFAULT};
  for (const wchar_t* locale : locales) {
    // LOCALE_NAME_USER_DEFAULT is a null pointer, so that entry is labelled by hand.
    SCOPED_TRACE(storage::Utf8FromWide(locale == nullptr ? L"user default" : locale));
    // The log formatters produce Windows-1251 text, so it is converted to UTF-8 before comparing
    // it with what Windows wrote.
    const storage::RegionalSettings settings = RegionalFromPictures(PicturesOfLocale(locale));
    EXPECT_EQ(storage::Cp1251ToUtf8(storage::FormatLogDate(kEvening, settings)),
              WindowsDate(locale, kEvening));
    // Both times run so that 12-hour locales show each marker, and the one-digit hour 9 shows
    // whether it is padded.
    for (const storage::LocalDateTime& when : {kEvening, kMorning}) {
      EXPECT_EQ(storage::Cp1251ToUtf8(storage::FormatLogTime(when, settings)),
                WindowsTime(locale, when));
    }
  }
}

TEST(LocaleClockTest, NowIsTheLocalTime) {
  LocaleClock clock;
  SYSTEMTIME local{};
  GetLocalTime(&local);
  const storage::LocalDateTime now = clock.Now();
  EXPECT_EQ(now.year, local.wYear);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
}

}  // namespace
}  // namespace besedka::tools
