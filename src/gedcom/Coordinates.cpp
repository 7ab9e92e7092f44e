#include "gedcom/Coordinates.h"

#include <charconv>
#include <cmath>

double ParseCoordinate(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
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
  return sign * value;
}

std::string FormatCoordinate(char negative, char positive, double degrees) {
  std::string s(1, degrees >= 0 ? positive : negative);
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(degrees), std::chars_format::general, 10);
  s.append(buf, r.ptr);
  return s;
}
