/*
 * Reads the user's regional pictures through GetLocaleInfoEx, converts each to Windows-1251 and
 * hands them to RegionalFromPictures to build the clock's settings. Now reads the local wall-clock
 * time.
 */
#include <windows.h>

#include "storage/cp1251.h"
#include "tools/locale_win32.h"
#include "tools/tty_clock.h"

namespace besedka::tools {
namespace {

std::string LocaleText(const wchar_t* name, LCTYPE type) {
  wchar_t text[128] = {};
  const int length = GetLocaleInfoEx(name, type, text, 128);
  // The returned length counts the terminating null, so 1 means an empty value and 0 a failure;
  // both give an empty string, which RegionalFromPictures leaves at its default.
  if (length <= 1) return {};
  const std::u16string utf16(text, text + length - 1);
  return storage::Utf16ToCp1251(utf16).value_or(std::string());
}

}  // namespace

LocalePictures PicturesOfLocale(const wchar_t* name) {
  if (name == nullptr) name = LOCALE_NAME_USER_DEFAULT;
  return {.short_date = LocaleText(name, LOCALE_SSHORTDATE),
          .date_separator = LocaleText(name, LOCALE_SDATE),
          .time_format = LocaleText(name, LOCALE_STIMEFORMAT),
          .time_separator = LocaleText(name, LOCALE_STIME),
          .am = LocaleText(name, LOCALE_S1159),
          .pm = LocaleText(name, LOCALE_S2359)};
}

LocaleClock::LocaleClock() : regional_(RegionalFromPictures(PicturesOfLocale(nullptr))) {}

storage::LocalDateTime LocaleClock::Now() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {.year = local.wYear,
          .month = local.wMonth,
          .day = local.wDay,
          .hour = local.wHour,
          .minute = local.wMinute,
          .second = local.wSecond};
}

}  // namespace besedka::tools
