#include <langinfo.h>

#include <ctime>

#include "storage/cp1251.h"
#include "tools/tty_clock.h"

namespace besedka::tools {
namespace {

// nl_langinfo gives text in the locale's encoding; UTF-8 and ASCII are the
// ones met in practice. Text the code page cannot hold is dropped.
std::string ToCp1251(const char* text) {
  if (text == nullptr) return {};
  return storage::Utf8ToCp1251(text).value_or(std::string());
}

}  // namespace

LocaleClock::LocaleClock() {
  TimeFormats formats;
  formats.d_fmt = ToCp1251(nl_langinfo(D_FMT));
  formats.t_fmt = ToCp1251(nl_langinfo(T_FMT));
  formats.t_fmt_ampm = ToCp1251(nl_langinfo(T_FMT_AMPM));
  formats.am = ToCp1251(nl_langinfo(AM_STR));
  formats.pm = ToCp1251(nl_langinfo(PM_STR));
  regional_ = RegionalFromFormats(formats);
}

storage::LocalDateTime LocaleClock::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec};
}

}  // namespace besedka::tools
