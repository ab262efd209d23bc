#pragma once

#include <QString>

#include "engine/clock.h"
#include "storage/log_format.h"

namespace besedka::ui {

/// The system clock and the user's regional settings as Qt sees them
/// (QLocale::system(): the regional settings on Windows, LC_TIME/LANG on
/// Linux), read afresh on every call.
class QtClock : public engine::Clock {
 public:
  storage::LocalDateTime Now() override;
  storage::RegionalSettings Regional() override;
};

/// Maps Qt's short date and time formats and the day-half texts to the
/// settings the log formatter understands. The first separator between
/// two date fields becomes the date separator; textual months become
/// numeric, weekday names are left out; characters Windows-1251 cannot
/// hold are dropped.
storage::RegionalSettings RegionalFromQtFormats(const QString& date_format,
                                                const QString& time_format, const QString& am_text,
                                                const QString& pm_text);

}  // namespace besedka::ui
