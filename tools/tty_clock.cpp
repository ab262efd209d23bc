/*
 * Turns the C library's strftime date and time formats into the log's regional settings. The date
 * format is expanded, scanned once for its separator, then rewritten conversion by conversion into
 * picture tokens. The time format, with %r replaced by T_FMT_AMPM, is searched for its hour
 * conversion and AM/PM marker. That search decides the clock, leading zero, time separator and
 * marker order. Every scan parses conversions with ReadConversion, so each skips whole
 * conversions, flags and modifiers included.
 */
#include "tools/tty_clock.h"

#include <optional>
#include <string_view>

namespace besedka::tools {
namespace {

// One strftime conversion: its letter and whether the '-' flag asked for no
// padding. Modifiers (E, O), other flags and field widths are skipped.
struct Conversion {
  char letter = 0;
  bool unpadded = false;
  // Counted from the '%': "%-d" spans 3.
  std::size_t length = 0;  // characters of the format it spans
};

// A '%' at the very end of the format yields letter 0 and length 1.
Conversion ReadConversion(std::string_view format, std::size_t at) {
  Conversion conversion;
  std::size_t i = at + 1;
  while (i < format.size() && std::string_view("-_0^#").find(format[i]) != std::string_view::npos) {
    if (format[i] == '-') conversion.unpadded = true;
    ++i;
  }
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
  while (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
  if (i < format.size()) conversion.letter = format[i++];
  conversion.length = i - at;
  return conversion;
}

// Replaces composite conversions so that later scans only meet single fields. Any other pair, "%%"
// included, is copied whole, so a '%' escaped by '%' is never read as the start of a conversion.
std::string ExpandShorthands(std::string_view format) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      const char next = format[i + 1];
      if (next == 'D')
        out += "%m/%d/%y";
      else if (next == 'F')
        out += "%Y-%m-%d";
      else if (next == 'T')
        out += "%H:%M:%S";
      else if (next == 'R')
        out += "%H:%M";
      else if (next == 'r')
        out += "%I:%M:%S %p";
      else
        out.append(format.substr(i, 2));
      // Skips the second character of the pair just handled.
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes 0x80 and above count as letters, so Windows-1251 text ends up quoted as literal text.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || byte >= 0x80;
}

// Literal text of a date format: the date separator becomes '/', letters and
// quotes go into quotes so that they are not read as tokens.
void AppendLiteral(std::string& out, char c, char separator) {
  // With separator '.': '.' becomes "/", 'h' becomes "'h'", and a quote becomes "''".
  if (c == separator) {
    out += '/';
  } else if (c == '\'') {
    out += "''";
  } else if (IsLetter(c)) {
    out += '\'';
    out += c;
    out += '\'';
  } else {
    out += c;
  }
}

struct DateFormat {
  std::string format;
  std::string separator;
};

// Returns nullopt for a conversion with no picture token, or when no date field appears. Example:
// "%d.%m.%Y" finds '.' after %d, then builds "dd/MM/yyyy" with separator ".".
std::optional<DateFormat> ConvertDateFormat(std::string_view d_fmt) {
  const std::string format = ExpandShorthands(d_fmt);
  // The separator is the first literal character that follows a conversion.
  char separator = 0;
  for (std::size_t i = 0; i < format.size() && separator == 0; ++i) {
    if (format[i] != '%') continue;
    const Conversion conversion = ReadConversion(format, i);
    const std::size_t after = i + conversion.length;
    // A letter right after a conversion is not taken as the separator.
    if (after < format.size() && format[after] != '%' && !IsLetter(format[after])) {
      separator = format[after];
    }
    // The loop's ++i then lands just past the conversion.
    i = after - 1;
  }

  DateFormat result;
  int tokens = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      AppendLiteral(result.format, format[i], separator);
      continue;
    }
    const Conversion conversion = ReadConversion(format, i);
    switch (conversion.letter) {
      case 'd':
        result.format += conversion.unpadded ? "d" : "dd";
        break;
      // %e is space-padded, which has no picture form, so it maps to an unpadded day.
      case 'e':
        result.format += "d";
        break;
      case 'm':
        result.format += conversion.unpadded ? "M" : "MM";
        break;
      case 'Y':
        result.format += "yyyy";
        break;
      case 'y':
        result.format += "yy";
        break;
      case '%':
        AppendLiteral(result.format, '%', separator);
        break;
      default:
        return std::nullopt;  // names of months or days, eras, ...: no token for them
    }
    // Only date fields count, so a format holding just "%%" and literals gives nullopt.
    if (conversion.letter != '%') ++tokens;
    // Skips the rest of the conversion, flags and modifiers included.
    i += conversion.length - 1;
  }
  if (tokens == 0) return std::nullopt;
  if (separator != 0) result.separator = std::string(1, separator);
  return result;
}

struct HourField {
  bool found = false;
  bool twelve_hour = false;
  bool leading_zero = false;
  std::size_t position = 0;
  char separator = 0;  // the character after the hour
};

HourField FindHour(std::string_view format) {
  HourField hour;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    const Conversion conversion = ReadConversion(format, i);
    const char letter = conversion.letter;
    if (letter == 'H' || letter == 'k' || letter == 'I' || letter == 'l') {
      hour.found = true;
      hour.twelve_hour = letter == 'I' || letter == 'l';
      hour.leading_zero = (letter == 'H' || letter == 'I') && !conversion.unpadded;
      hour.position = i;
      const std::size_t after = i + conversion.length;
      // Any character other than '%' is recorded here; the caller decides whether it can act as a
      // separator.
      if (after < format.size() && format[after] != '%') hour.separator = format[after];
      return hour;
    }
    i += conversion.length - 1;
  }
  return hour;
}

// Returns the index of the first %p or %P, or npos when neither appears.
std::size_t FindMarker(std::string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    const Conversion conversion = ReadConversion(format, i);
    if (conversion.letter == 'p' || conversion.letter == 'P') return i;
    i += conversion.length - 1;
  }
  return std::string_view::npos;
}

}  // namespace

storage::RegionalSettings RegionalFromFormats(const TimeFormats& formats) {
  storage::RegionalSettings settings;
  // A date format that fails to convert leaves the short date format and date separator at their
  // defaults.
  if (const std::optional<DateFormat> date = ConvertDateFormat(formats.d_fmt)) {
    settings.short_date_format = date->format;
    if (!date->separator.empty()) settings.date_separator = date->separator;
  }

  // %r is the locale's 12-hour layout, which T_FMT_AMPM spells out.
  std::string t_fmt = formats.t_fmt;
  if (!formats.t_fmt_ampm.empty()) {
    for (std::size_t at = t_fmt.find("%r"); at != std::string::npos; at = t_fmt.find("%r", at)) {
      t_fmt.replace(at, 2, formats.t_fmt_ampm);
      // Searching resumes after the inserted text, so a T_FMT_AMPM that itself holds "%r" is not
      // expanded again.
      at += formats.t_fmt_ampm.size();
    }
  }
  // Expansion runs after the %r replacement, so shorthands inside T_FMT_AMPM are expanded as well.
  t_fmt = ExpandShorthands(t_fmt);
  HourField hour = FindHour(t_fmt);
  std::string time_format = t_fmt;
  if (hour.twelve_hour) {
    // The 12-hour layout (marker place) is T_FMT_AMPM's when T_FMT has none.
    const std::string ampm = ExpandShorthands(formats.t_fmt_ampm);
    if (FindMarker(time_format) == std::string::npos && FindHour(ampm).found) {
      time_format = ampm;
      hour = FindHour(ampm);
      // Forced to true, since T_FMT_AMPM's own hour may be %H.
      hour.twelve_hour = true;
    }
  }
  if (hour.found) {
    settings.twelve_hour = hour.twelve_hour;
    settings.hour_leading_zero = hour.leading_zero;
    // "%H:%M" gives ':', while "%Hh%M" or "%H %M" leave the default separator.
    if (hour.separator != 0 && !IsLetter(hour.separator) && hour.separator != ' ') {
      settings.time_separator = std::string(1, hour.separator);
    }
    const std::size_t marker = FindMarker(time_format);
    // "%p %I:%M" has its marker at 0, before the hour at 3, so marker_first becomes true.
    settings.marker_first =
        settings.twelve_hour && marker != std::string::npos && marker < hour.position;
  } else {
    settings.hour_leading_zero = true;  // no time format: the C locale's "%H:%M:%S"
  }
  // An empty string (one that did not fit the code page) keeps the default marker.
  if (!formats.am.empty()) settings.am = formats.am;
  if (!formats.pm.empty()) settings.pm = formats.pm;
  return settings;
}

}  // namespace besedka::tools
