/*
 * Supplies the engine's clock: Now reads the local date and time from Qt, and Regional reads the
 * system locale's short date and time formats and day-half texts and passes them through
 * RegionalFromQtFormats. That mapping splits each Qt format into runs of field letters and literal
 * text. MapDate then rebuilds a numeric date pattern with '/' standing for the separator, and
 * MapTime works out the hour style, time separator and am/pm markers. Every text put into the
 * settings is converted to Windows-1251, dropping characters it cannot hold.
 */
#include "ui/qt_clock.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <vector>

#include "storage/cp1251.h"

namespace besedka::ui {

namespace {

// One piece of a Qt date/time format: a run of one field letter, or literal
// text (quoted or not).
struct Piece {
  // A null letter marks a literal piece; length then stays 0 and only literal is used.
  QChar letter;  // null for literal text
  int length = 0;
  QString literal;
};

bool IsFieldLetter(QChar c, const QString& letters) { return letters.contains(c); }

std::vector<Piece> Split(const QString& format, const QString& letters) {
  std::vector<Piece> pieces;
  auto literal = [&pieces](const QString& text) {
    // Neighbouring literal text, quoted or not, merges into one piece, so "d', 'M" yields a single
    // ", " literal between the two fields.
    if (!pieces.empty() && pieces.back().letter.isNull()) {
      pieces.back().literal += text;
    } else {
      pieces.push_back({QChar(), 0, text});
    }
  };
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == u'\'') {
      const qsizetype end = format.indexOf(u'\'', i + 1);
      // Two adjacent quotes stand for one literal apostrophe; an unclosed quote takes the rest of
      // the format as literal.
      if (end == i + 1) {
        literal(QStringLiteral("'"));
        i += 2;
        continue;
      }
      literal(format.mid(i + 1, end < 0 ? -1 : end - i - 1));
      i = end < 0 ? format.size() : end + 1;
    } else if (IsFieldLetter(c, letters)) {
      qsizetype j = i;
      while (j < format.size() && format[j] == c) ++j;
      pieces.push_back({c, static_cast<int>(j - i), {}});
      i = j;
    } else {
      literal(QString(c));
      ++i;
    }
  }
  return pieces;
}

std::string ToCp1251Lossy(const QString& text) {
  std::string bytes;
  for (const QChar c : text) {
    if (const auto byte = storage::UnicodeToCp1251(c.unicode()); byte && !c.isSurrogate()) {
      bytes.push_back(static_cast<char>(*byte));
    }
  }
  return bytes;
}

std::string QuoteLiteral(const std::string& text) {
  std::string quoted;
  for (const char c : text) {
    if (c != '\'') quoted.push_back(c);
  }
  // Apostrophes are removed before quoting, and an empty result adds nothing to the format.
  return quoted.empty() ? std::string() : "'" + quoted + "'";
}

void MapDate(const QString& qt_format, storage::RegionalSettings& settings) {
  const auto pieces = Split(qt_format, QStringLiteral("dMy"));
  // Weekday names have no numeric form: leave them out with the text that
  // follows them.
  std::vector<Piece> kept;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Example "dddd, d MMMM yyyy": dddd and its ", " are dropped, leaving d, " ", MMMM, " ", yyyy.
    if (pieces[i].letter == u'd' && pieces[i].length >= 3) {
      if (i + 1 < pieces.size() && pieces[i + 1].letter.isNull()) ++i;
      continue;
    }
    kept.push_back(pieces[i]);
  }
  QString separator;
  // Only a literal with a field on both sides can be the separator; in the example above it is "
  // ".
  for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
    if (kept[i].letter.isNull() && !kept[i - 1].letter.isNull() && !kept[i + 1].letter.isNull()) {
      separator = kept[i].literal;
      break;
    }
  }
  std::string format;
  for (const Piece& piece : kept) {
    if (piece.letter.isNull()) {
      if (!separator.isEmpty() && piece.literal == separator) {
        // Every literal equal to the separator becomes '/'; "dd.MM.yyyy" gives "dd/MM/yyyy" with
        // '.' as the separator.
        format += '/';
      } else {
        format += QuoteLiteral(ToCp1251Lossy(piece.literal));
      }
    } else if (piece.letter == u'y') {
      format += piece.length <= 2 ? "yy" : "yyyy";
    } else {
      const char letter = piece.letter == u'd' ? 'd' : 'M';
      // Textual months such as MMMM become "MM", so they are printed as numbers.
      format += std::string(piece.length >= 2 ? 2 : 1, letter);
    }
  }
  const bool has_field = std::any_of(kept.begin(), kept.end(),
                                     [](const Piece& piece) { return !piece.letter.isNull(); });
  // A format left with no field at all clears the pattern rather than keeping only literal text.
  settings.short_date_format = has_field ? format : std::string();
  const std::string separator_bytes = ToCp1251Lossy(separator);
  if (!separator_bytes.empty()) settings.date_separator = separator_bytes;
}

void MapTime(const QString& qt_format, const QString& am_text, const QString& pm_text,
             storage::RegionalSettings& settings) {
  const auto pieces = Split(qt_format, QStringLiteral("hHmsapAPtz"));
  int hour_at = -1, marker_at = -1;
  QChar hour_letter;
  QString marker_token;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const QChar letter = pieces[i].letter;
    if ((letter == u'h' || letter == u'H') && hour_at < 0) {
      hour_at = static_cast<int>(i);
      hour_letter = letter;
      settings.hour_leading_zero = pieces[i].length >= 2;
      // The separator is the text between the hour and the next field.
      if (i + 2 < pieces.size() && pieces[i + 1].letter.isNull()) {
        const std::string separator = ToCp1251Lossy(pieces[i + 1].literal);
        if (!separator.empty()) settings.time_separator = separator;
      }
    } else if ((letter == u'a' || letter == u'A') && marker_at < 0) {
      marker_at = static_cast<int>(i);
      // Only the first marker letter decides the case; 'A' gives upper-case markers, 'a'
      // lower-case ones.
      marker_token = QString(letter);
      // "AP" comes out of the splitter as 'A' then 'P'; "ap" as 'a' then 'p'.
    }
  }
  // Qt's 'h' is 12-hour only with a day-half marker; 'H' is always 24-hour.
  settings.twelve_hour = marker_at >= 0 && hour_letter == u'h';
  if (!settings.twelve_hour) return;
  // A marker placed before the hour, as in "AP h:mm", is printed first.
  settings.marker_first = marker_at < hour_at;
  const bool upper = marker_token == u"A";
  auto marker = [upper](const QString& text, const char* fallback) {
    std::string bytes = ToCp1251Lossy(upper ? text.toUpper() : text.toLower());
    // A day-half text that is empty or has no Windows-1251 character falls back to "am" or "pm".
    return bytes.empty() ? std::string(fallback) : bytes;
  };
  settings.am = marker(am_text, "am");
  settings.pm = marker(pm_text, "pm");
}

}  // namespace

storage::RegionalSettings RegionalFromQtFormats(const QString& date_format,
                                                const QString& time_format, const QString& am_text,
                                                const QString& pm_text) {
  storage::RegionalSettings settings;
  MapDate(date_format, settings);
  MapTime(time_format, am_text, pm_text, settings);
  return settings;
}

storage::LocalDateTime QtClock::Now() {
  // The time is local, and seconds are kept while milliseconds are dropped.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

storage::RegionalSettings QtClock::Regional() {
  const QLocale locale = QLocale::system();
  return RegionalFromQtFormats(locale.dateFormat(QLocale::ShortFormat),
                               locale.timeFormat(QLocale::ShortFormat), locale.amText(),
                               locale.pmText());
}

}  // namespace besedka::ui
