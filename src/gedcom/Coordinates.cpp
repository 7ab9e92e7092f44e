#include "gedcom/Coordinates.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/Records.h"

double ParseCoordinate(std::string_view text) {
  text = TrimText(text);
  if (text.empty()) return NoCoordinate;
  double sign;
  switch (text.front()) {
    case 'N': case 'n': case 'E': case 'e': sign = 1; break;
    case 'S': case 's': case 'W': case 'w': sign = -1; break;
    default: return NoCoordinate;
  }
  double value = 0;
  bool fraction = false;
  double f = 0.1;  // the weight of the next digit of the fraction
  for (char c : text.substr(1)) {
    if (c == '.' || c == ',') {
      fraction = true;
      f = 0.1;  // a further separator starts the fraction over
    } else if (c >= '0' && c <= '9') {
      if (!fraction) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * f;
        f /= 10;
      }
    }
  }
  // A number too long for a double is no coordinate: writing it back would
  // give "inf".
  if (!std::isfinite(value)) return NoCoordinate;
  return sign * value;
}

std::string FormatCoordinate(char negative, char positive, double degrees) {
  std::string s(1, degrees >= 0 ? positive : negative);
  const double value = std::fabs(degrees);
  // Room for the plain decimal form of the largest double (309 digits).
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 10);
  if (std::find(buf, r.ptr, 'e') != r.ptr) {
    // The general form of a value very near 0 (or absurdly large) has an
    // exponent, which ParseCoordinate would read as further digits ("N1e-05"
    // as 1.05): such a value is written with a plain decimal fraction of ten
    // significant digits, at most 20 decimals, trailing zeros dropped.
    const int exponent = value > 0 ? static_cast<int>(std::floor(std::log10(value))) : 0;
    const int decimals = std::clamp(9 - exponent, 0, 20);
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    char* end = r.ptr;
    if (decimals > 0) {
      while (end[-1] == '0') --end;
      if (end[-1] == '.') --end;
    }
    r.ptr = end;
  }
  s.append(buf, r.ptr);
  return s;
}
