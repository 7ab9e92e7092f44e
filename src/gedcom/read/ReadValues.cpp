/*
 * Turns line values into integers and decimals, appends CONC text to a list of lines and tests
 * identifiers for hexadecimal form. Each helper is a free function that keeps no state; only
 * PointDecimalOr0 reads a platform setting, the decimal separator.
 */
#include "gedcom/read/ReadValues.h"

#include <charconv>
#include <limits>

#include "model/StringTools.h"
#include "platform/Clock.h"

std::int32_t IntegerOr(std::string_view text, std::int32_t fallback) {
  std::string_view s = TrimText(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // The sign is taken off first and a digit must follow, since from_chars would accept a second
  // minus: "--5" and "+-5" give fallback.
  if (s.empty() || s.front() < '0' || s.front() > '9') return fallback;
  std::int64_t magnitude = 0;
  // Read into 64 bits so that "-2147483648" fits: its magnitude 2147483648 is too large for int32
  // but negates to the minimum.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || end != s.data() + s.size()) return fallback;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return fallback;
  return static_cast<std::int32_t>(value);
}

double PointDecimalOr0(std::string_view text) {
  double value = 0;
  const char separator = DecimalSeparator();
  if (separator == '.') return TryStrToFloat(text, value) ? value : 0;
  // A platform with another separator: the text is read in its notation, so
  // "." becomes that separator, and a text that holds the separator itself
  // is no number written with ".".
  std::string local(text);
  for (char& c : local) {
    if (c == separator) return 0;
    if (c == '.') c = separator;
  }
  return TryStrToFloat(local, value) ? value : 0;
}

void AppendToLastLine(std::vector<std::string>& lines, std::string_view text) {
  if (lines.empty()) lines.emplace_back(text);
  else lines.back() += text;
}

bool IsHexIdentifier(std::string_view text) {
  text = TrimText(text);
  if (text.empty()) return false;
  for (const char c : text) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (!hex && c != '{' && c != '}' && c != '-') return false;
  }
  return true;
}
