#pragma once

#include <string>

namespace besedka::storage {

/// A local date and time as the clock gives it.
struct LocalDateTime {
  int year = 0, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

/// The user's regional date and time settings, as far as the log needs them.
struct RegionalSettings {
  /// Short date format with the tokens d, dd, M, MM, yy, yyyy ('/' stands for
  /// the date separator, text in single quotes is literal); empty when the
  /// settings give none.
  std::string short_date_format;
  std::string date_separator = "/";
  std::string time_separator = ":";
  bool hour_leading_zero = false;
  bool twelve_hour = false;
  std::string am = "am";
  std::string pm = "pm";
  bool marker_first = false;  // 12-hour only: "pm 3:05:07" rather than "3:05:07 pm"
};

/// The date of the log's date line. Without a short date format: month, day
/// (no leading zeros) and two-digit year joined by the date separator.
std::string FormatLogDate(const LocalDateTime& when, const RegionalSettings& settings);

/// The time of the log's date line: hour (leading zero only when asked, 1..12
/// on the 12-hour clock with its marker), minutes and seconds of two digits.
std::string FormatLogTime(const LocalDateTime& when, const RegionalSettings& settings);

}  // namespace besedka::storage
