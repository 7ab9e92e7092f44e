// The current time and the regional settings on POSIX systems: the local
// time of the C library, and the fixed settings that Clock.h describes.
#include "platform/Clock.h"

#include <sys/time.h>

#include <ctime>

TDateTime NowDateTime() {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  const std::time_t secs = tv.tv_sec;
  std::tm local{};
  ::localtime_r(&secs, &local);
  TDateTime date = 0, time = 0;
  TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
  // A leap second (tm_sec 60) counts as the last moment of its minute.
  TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                static_cast<int>(tv.tv_usec / 1000), time);
  return date + time;
}

char DecimalSeparator() { return '.'; }

const std::string& ShortDateFormat() {
  static const std::string format = "dd.mm.yyyy";
  return format;
}

char DateSeparator() { return '.'; }

