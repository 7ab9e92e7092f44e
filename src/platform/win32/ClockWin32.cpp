// The current time and the regional settings on Windows: the system's local
// time, and the decimal separator and short-date format of the user's locale.
#include "platform/Clock.h"

#include <windows.h>

namespace {

// A locale setting of the user as text; empty when the system has none.
std::string UserLocaleInfo(LCTYPE type) {
  char buffer[128] = {};
  const int n = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, static_cast<int>(sizeof buffer));
  return n > 1 ? std::string(buffer, static_cast<std::size_t>(n - 1)) : std::string();
}

// The locale's short-date picture with the month written m, as the readers of
// ShortDateFormat expect; "dd.mm.yyyy" when the system gives none.
std::string ReadShortDateFormat() {
  std::string format = UserLocaleInfo(LOCALE_SSHORTDATE);
  if (format.empty()) return "dd.mm.yyyy";
  for (char& c : format)
    if (c == 'M') c = 'm';
  return format;
}

}  // namespace

TDateTime NowDateTime() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  TDateTime date = 0, time = 0;
  TryEncodeDate(now.wYear, now.wMonth, now.wDay, date);
  TryEncodeTime(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, time);
  return date + time;
}

char DecimalSeparator() {
  static const char separator = [] {
    const std::string text = UserLocaleInfo(LOCALE_SDECIMAL);
    return text.empty() ? '.' : text.front();
  }();
  return separator;
}

const std::string& ShortDateFormat() {
  static const std::string format = ReadShortDateFormat();
  return format;
}

char DateSeparator() {
  static const char separator = [] {
    for (const char c : ShortDateFormat()) {
      const char lower = static_cast<char>(c | 0x20);
      if (lower != 'd' && lower != 'm' && lower != 'y') return c;
    }
    return '.';
  }();
  return separator;
}
