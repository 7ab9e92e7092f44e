#include "stirpa/PlaceCoordinates.h"

#include "model/StringTools.h"

#include <charconv>
#include <string>

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsHemisphereLetter(char c) {
  switch (AsciiUpper(c)) {
    case 'E':
    case 'N':
    case 'O':
    case 'S':
    case 'W': return true;
    default: return false;
  }
}

// One coordinate "DDMMh": degrees and minutes, negative in the south and west.
// False when the text is not of that form (no number before the letter, or
// no hemisphere letter at its end): such a text names no point, and read as
// 0 it would put the place on the equator or the prime meridian.
bool CoordinateValue(std::string_view coordinate, char& hemisphere, double& value) {
  hemisphere = AsciiUpper(coordinate.back());
  if (!IsHemisphereLetter(hemisphere)) return false;
  // Blanks between the number and its letter are ignored.
  const std::string_view digits = TrimText(coordinate.substr(0, coordinate.size() - 1));
  long long m = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), m);
  if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) return false;
  value = static_cast<double>(m / 100) + static_cast<double>(m % 100) / 60.0;
  if (hemisphere == 'S' || hemisphere == 'W') value = -value;
  return true;
}

}  // namespace

bool DecodeLocator(std::string_view locator, float& longitude, float& latitude) {
  std::string t(locator);
  const bool shortForm = t.size() == 4;
  if (shortForm) t += "MM";  // the middle of the square
  if (t.size() != 6) return false;
  for (char& c : t) c = AsciiUpper(c);
  const int a = t[0] - 'A', b = t[2] - '0', c = t[4] - 'A';  // longitude
  const int d = t[1] - 'A', e = t[3] - '0', f = t[5] - 'A';  // latitude
  if (a < 0 || a > 17 || d < 0 || d > 17) return false;
  if (b < 0 || b > 9 || e < 0 || e > 9) return false;
  if (c < 0 || c > 23 || f < 0 || f > 23) return false;
  double lon = a * 10 + b + c / 24.0;
  double lat = d * 10 + e + f / 24.0;
  if (!shortForm) {  // the middle of the sub-square
    lon += 1.0 / 48;
    lat += 1.0 / 48;
  }
  longitude = static_cast<float>(lon * 2 - 180);
  latitude = static_cast<float>(lat - 90);
  return true;
}

bool DecodeGeoCoordinates(std::string_view text, float& latitude, float& longitude) {
  text = TrimText(text);
  std::size_t split = 0;
  while (split < text.size() && text[split] >= '0' && text[split] <= '9') ++split;
  while (split < text.size() && IsHemisphereLetter(text[split])) ++split;
  const std::string_view first = TrimText(text.substr(0, split));
  const std::string_view second = TrimText(text.substr(split));
  if (first.empty() || second.empty()) return false;
  char h1 = 0, h2 = 0;
  double v1 = 0, v2 = 0;
  if (!CoordinateValue(first, h1, v1) || !CoordinateValue(second, h2, v2)) return false;
  if (h1 == 'N' || h1 == 'S') {
    latitude = static_cast<float>(v1);
    longitude = static_cast<float>(v2);
  } else {
    longitude = static_cast<float>(v1);
    latitude = static_cast<float>(v2);
  }
  return true;
}
