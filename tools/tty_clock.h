#pragma once

#include <string>

#include "engine/clock.h"
#include "storage/log_format.h"

namespace besedka::tools {

/// The C library's time settings as nl_langinfo gives them, already in
/// Windows-1251 (a format that does not fit the code page is passed empty).
struct TimeFormats {
  std::string d_fmt;       // D_FMT, e.g. "%m/%d/%y"
  std::string t_fmt;       // T_FMT, e.g. "%H:%M:%S"
  std::string t_fmt_ampm;  // T_FMT_AMPM, e.g. "%I:%M:%S %p"
  std::string am;          // AM_STR
  std::string pm;          // PM_STR
};

/// The regional settings the log needs, read from strftime formats: %d %m %Y
/// %y (and %e, %D, %F, the '-' no-padding flag) become the tokens of the short
/// date format, the character between them the date separator; a date format
/// with anything else gives no short date format. The clock is 12-hour when
/// the time format uses %I, %l or %r, the hour has a leading zero for %H and
/// %I, and the marker stands first when %p comes before the hour.
storage::RegionalSettings RegionalFromFormats(const TimeFormats& formats);

/// A Windows locale's settings as GetLocaleInfoEx gives them, already in
/// Windows-1251 (a text that does not fit the code page is passed empty).
struct LocalePictures {
  std::string short_date;      // LOCALE_SSHORTDATE, e.g. "dd.MM.yyyy"
  std::string date_separator;  // LOCALE_SDATE
  std::string time_format;     // LOCALE_STIMEFORMAT, e.g. "h:mm:ss tt"
  std::string time_separator;  // LOCALE_STIME
  std::string am;              // LOCALE_S1159
  std::string pm;              // LOCALE_S2359
};

/// The regional settings the log needs, read from Windows picture strings:
/// the short date passes as it is (its tokens d, dd, M, MM, y, yy, yyyy are
/// the log's own) unless it names days, months or eras, which gives no short
/// date format. h/hh in the time format is the 12-hour clock, a doubled hour
/// has a leading zero, the character after the hour is the time separator,
/// and the marker (t, tt) stands first when it comes before the hour.
storage::RegionalSettings RegionalFromPictures(const LocalePictures& pictures);

/// The tools' clock: local time and the user's regional settings. On Linux
/// from the C library's LC_TIME locale (the caller runs setlocale(LC_TIME, "")
/// first), on Windows from the user's regional settings.
class LocaleClock : public engine::Clock {
 public:
  LocaleClock();
  storage::LocalDateTime Now() override;
  storage::RegionalSettings Regional() override { return regional_; }

 private:
  storage::RegionalSettings regional_;
};

}  // namespace besedka::tools
