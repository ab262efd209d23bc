#include "storage/log_format.h"

#include <string_view>

namespace besedka::storage {
namespace {

void AppendNumber(std::string& out, int value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out.push_back('-');
  for (int k = static_cast<int>(digits.size()); k < width; ++k) out.push_back('0');
  out.append(digits);
}

std::string OrDefault(const std::string& value, const char* fallback) {
  return value.empty() ? std::string(fallback) : value;
}

// Expands a short date format: d/dd day, M/MM month, yy/yyyy year (a run of
// one or two y is the two-digit year, longer runs the full year), '/' the
// date separator, 'text' literal ('' a quote). Longer runs of d or M (names
// of days and months) are written as two-digit numbers; any other character
// stands for itself.
std::string ExpandDateFormat(std::string_view format, const LocalDateTime& when,
                             const std::string& separator) {
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    if (c == 'd' || c == 'M') {
      AppendNumber(out, c == 'd' ? when.day : when.month, run == 1 ? 1 : 2);
      i += run;
    } else if (c == 'y') {
      if (run <= 2)
        AppendNumber(out, ((when.year % 100) + 100) % 100, 2);
      else
        AppendNumber(out, when.year, 4);
      i += run;
    } else if (c == '/') {
      out.append(separator);
      ++i;
    } else if (c == '\'') {
      const std::size_t close = format.find('\'', i + 1);
      if (close == i + 1) {
        out.push_back('\'');
        i += 2;
      } else {
        const std::size_t stop = close == std::string_view::npos ? format.size() : close;
        out.append(format.substr(i + 1, stop - i - 1));
        i = stop + 1;
      }
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string FormatLogDate(const LocalDateTime& when, const RegionalSettings& settings) {
  const std::string separator = OrDefault(settings.date_separator, "/");
  if (!settings.short_date_format.empty()) {
    return ExpandDateFormat(settings.short_date_format, when, separator);
  }
  std::string out;
  AppendNumber(out, when.month, 1);
  out.append(separator);
  AppendNumber(out, when.day, 1);
  out.append(separator);
  AppendNumber(out, ((when.year % 100) + 100) % 100, 2);
  return out;
}

std::string FormatLogTime(const LocalDateTime& when, const RegionalSettings& settings) {
  const std::string separator = OrDefault(settings.time_separator, ":");
  int hour = when.hour;
  if (settings.twelve_hour) {
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  std::string time;
  AppendNumber(time, hour, settings.hour_leading_zero ? 2 : 1);
  time.append(separator);
  AppendNumber(time, when.minute, 2);
  time.append(separator);
  AppendNumber(time, when.second, 2);
  if (!settings.twelve_hour) return time;

  const std::string& marker = when.hour < 12 ? settings.am : settings.pm;
  if (marker.empty()) return time;
  return settings.marker_first ? marker + " " + time : time + " " + marker;
}

}  // namespace besedka::storage
