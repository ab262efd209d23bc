// Windows picture strings ("dd.MM.yyyy", "h:mm:ss tt") as the log's settings.
#include <optional>
#include <string_view>

#include "tools/tty_clock.h"

namespace besedka::tools {
namespace {

struct Run {
  char letter = 0;
  std::size_t at = 0;
  std::size_t length = 0;
};

// Calls `visit` for every run of one letter outside quotes; stops when it
// returns false.
template <typename Visit>
void ForEachRun(std::string_view picture, Visit&& visit) {
  for (std::size_t i = 0; i < picture.size();) {
    if (picture[i] == '\'') {
      const std::size_t close = picture.find('\'', i + 1);
      i = close == std::string_view::npos ? picture.size() : close + 1;
      continue;
    }
    Run run{picture[i], i, 1};
    while (i + run.length < picture.size() && picture[i + run.length] == run.letter) ++run.length;
    if (!visit(run)) return;
    i += run.length;
  }
}

// The log writes dates in numbers: a picture with names of days or months, or
// an era, has no form it could write.
std::optional<std::string> ShortDateFormat(std::string_view picture) {
  bool numeric = true;
  bool has_token = false;
  ForEachRun(picture, [&](const Run& run) {
    if (run.letter == 'g' || ((run.letter == 'd' || run.letter == 'M') && run.length > 2)) {
      numeric = false;
    }
    has_token = has_token || run.letter == 'd' || run.letter == 'M' || run.letter == 'y';
    return numeric;
  });
  if (!numeric || !has_token) return std::nullopt;
  return std::string(picture);
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

storage::RegionalSettings RegionalFromPictures(const LocalePictures& pictures) {
  storage::RegionalSettings settings;
  if (const std::optional<std::string> date = ShortDateFormat(pictures.short_date)) {
    settings.short_date_format = *date;
  }
  if (!pictures.date_separator.empty()) settings.date_separator = pictures.date_separator;

  std::optional<Run> hour;
  std::optional<Run> marker;
  ForEachRun(pictures.time_format, [&](const Run& run) {
    if (!hour && (run.letter == 'h' || run.letter == 'H')) hour = run;
    if (!marker && run.letter == 't') marker = run;
    return true;
  });
  if (hour) {
    settings.twelve_hour = hour->letter == 'h';
    settings.hour_leading_zero = hour->length >= 2;
    settings.marker_first = settings.twelve_hour && marker && marker->at < hour->at;
    const std::size_t after = hour->at + hour->length;
    const std::string_view format = pictures.time_format;
    if (after < format.size() && format[after] != '\'' && format[after] != ' ' &&
        !IsLetter(format[after])) {
      settings.time_separator = std::string(1, format[after]);
    } else if (!pictures.time_separator.empty()) {
      settings.time_separator = pictures.time_separator;
    }
  } else {
    settings.hour_leading_zero = true;  // no time format: "HH:mm:ss"
  }
  if (!pictures.am.empty()) settings.am = pictures.am;
  if (!pictures.pm.empty()) settings.pm = pictures.pm;
  return settings;
}

}  // namespace besedka::tools
