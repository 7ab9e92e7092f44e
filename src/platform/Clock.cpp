// Date-time values and the reading of numbers and dates by the regional
// settings; the same on every system (the current time and the settings
// themselves come from the system's unit).
#include "platform/Clock.h"

#include "platform/Calendar.h"

#include <charconv>
#include <cmath>

namespace {

using Calendar::DateTimeEpoch;
using Calendar::DaysFromCivil;
using Calendar::DaysInMonth;

void CivilFromDays(long long z, int& year, int& month, int& day) {
  const Calendar::TCivilDate civil = Calendar::CivilFromDays(z);
  year = static_cast<int>(civil.Year);
  month = static_cast<int>(civil.Month);
  day = static_cast<int>(civil.Day);
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The positions (0 to 2) of day, month and year in a short-date format.
struct TDateOrder {
  int Day = 0, Month = 1, Year = 2;
};

// The order in which the letters d, m and y (in either case) first appear in
// the format; day, month, year when one of them is missing.
TDateOrder DateOrderOf(std::string_view format) {
  std::size_t at[3] = {std::string_view::npos, std::string_view::npos, std::string_view::npos};
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = static_cast<char>(format[i] | 0x20);
    const int k = c == 'd' ? 0 : c == 'm' ? 1 : c == 'y' ? 2 : -1;
    if (k >= 0 && at[k] == std::string_view::npos) at[k] = i;
  }
  if (at[0] == std::string_view::npos || at[1] == std::string_view::npos || at[2] == std::string_view::npos)
    return {};
  auto rank = [&](int k) { return int(at[k] > at[(k + 1) % 3]) + int(at[k] > at[(k + 2) % 3]); };
  return {rank(0), rank(1), rank(2)};
}

int CurrentYear() {
  int y, m, d;
  DecodeDate(NowDateTime(), y, m, d);
  return y;
}

}  // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  value = static_cast<TDateTime>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                 DateTimeEpoch);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return false;
  value = ((hour * 3600.0 + minute * 60.0 + second) * 1000.0 + millisecond) / 86400000.0;
  return true;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  if (!std::isfinite(value) || std::fabs(value) > 1e8) {
    year = month = day = 0;
    return;
  }
  CivilFromDays(static_cast<long long>(std::floor(value)) + DateTimeEpoch, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  hour = minute = second = millisecond = 0;
  if (!std::isfinite(value)) return;
  long long ms = std::llround((value - std::floor(value)) * 86400000.0);
  if (ms >= 86400000) ms = 86399999;
  millisecond = static_cast<int>(ms % 1000);
  second = static_cast<int>(ms / 1000 % 60);
  minute = static_cast<int>(ms / 60000 % 60);
  hour = static_cast<int>(ms / 3600000);
}

bool TryStrToFloat(std::string_view text, double& value) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Check the shape ourselves: from_chars would also take "inf", "nan" and hex forms.
  std::size_t i = 0, digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == DecimalSeparator()) {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;
  std::string normal(s);
  for (char& c : normal)
    if (c == DecimalSeparator()) c = '.';
  double v = 0;
  const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), v);
  if (ec != std::errc() || end != normal.data() + normal.size()) return false;
  value = negative ? -v : v;
  return true;
}

bool TryStrToDate(std::string_view text, TDateTime& value) {
  const TDateOrder order = DateOrderOf(ShortDateFormat());
  std::string_view s = TrimBlanks(text);
  int parts[3] = {0, 0, 0};
  int digitsOf[3] = {0, 0, 0};
  int count = 0;
  std::size_t i = 0;
  while (true) {
    if (count == 3) return false;
    int n = 0, digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      if (digits == 4) return false;
      n = n * 10 + (s[i] - '0');
      ++i, ++digits;
    }
    if (digits == 0) return false;
    digitsOf[count] = digits;
    parts[count++] = n;
    if (i == s.size()) break;
    if (s[i] != DateSeparator()) return false;
    ++i;
    if (i == s.size() && count == 2) break;  // "1.2." : day and month with a closing separator
  }
  if (count < 2) return false;
  int year, month, day;
  if (count == 2) {
    // Day and month in the order of the format, the year left out.
    year = CurrentYear();
    const bool monthFirst = order.Month < order.Day;
    month = parts[monthFirst ? 0 : 1];
    day = parts[monthFirst ? 1 : 0];
  } else {
    year = parts[order.Year];
    month = parts[order.Month];
    day = parts[order.Day];
    if (digitsOf[order.Year] <= 2) {
      // The century that puts the year within [current year - 50, current year + 50).
      const int pivot = CurrentYear() - 50;
      year += pivot / 100 * 100;
      if (year < pivot) year += 100;
    }
  }
  return TryEncodeDate(year, month, day, value);
}
