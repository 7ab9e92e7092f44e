#include "model/Age.h"

#include <cstdint>

#include "model/StringTools.h"

namespace {
std::string AsciiUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// The rest of an age text is never read beyond this many characters.
constexpr std::size_t MaxRest = 255;

// Reads an optionally signed decimal number from the front of s and removes
// it. A sign without digits or a number beyond the 32-bit range reads as 0.
std::int32_t TakeNumber(std::string_view& s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t value = 0;
  bool overflow = false;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    if (!overflow) value = value * 10 + (s[i] - '0');
    if (value > INT32_MAX) overflow = true;
  }
  s.remove_prefix(i);
  if (overflow) return 0;
  return static_cast<std::int32_t>(negative ? -value : value);
}
}  // namespace

void TAge::Parse(std::string_view text) {
  text = TrimText(text);
  Years = Months = Days = 0;
  Qualifier = aqNone;
  const std::string upper = AsciiUpper(text);
  if (upper == "CHILD") {
    Qualifier = aqChild;
    return;
  }
  if (upper == "INFANT") {
    Qualifier = aqInfant;
    return;
  }
  if (upper == "STILLBORN") {
    Qualifier = aqStillborn;
    return;
  }
  std::string_view rest = text;
  if (!rest.empty() && (rest.front() == '<' || rest.front() == '>')) {
    Qualifier = rest.front() == '<' ? aqLessThan : aqMoreThan;
    rest = rest.substr(1, MaxRest);
  }
  for (int part = 0; part < 3; ++part) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) break;
    const std::int32_t number = TakeNumber(rest);
    if (rest.empty()) {  // a bare number at the end gives the years
      Years = number;
      break;
    }
    switch (rest.front()) {
      case 'D': case 'd': Days = number; break;
      case 'M': case 'm': Months = number; break;
      case 'Y': case 'y': Years = number; break;
      default: break;  // any other unit: the number is dropped
    }
    rest = rest.substr(1, MaxRest);
  }
}

std::string TAge::ToText() const {
  // The keyword ages are written as their keywords, which GEDCOM allows as
  // ages of their own, so that they survive a round trip.
  switch (Qualifier) {
    case aqChild: return "CHILD";
    case aqInfant: return "INFANT";
    case aqStillborn: return "STILLBORN";
    default: break;
  }
  // An age with nothing above 0 has no text, whatever its qualifier: a lone
  // '>' is no age, and the writer omits an empty one.
  if (Years <= 0 && Months <= 0 && Days <= 0) return {};
  std::string text;
  if (Qualifier == aqMoreThan) text = ">";
  else if (Qualifier == aqLessThan) text = "<";
  const auto part = [&text](std::int32_t n, char unit) {
    if (n > 0) text += ' ' + std::to_string(n) + unit;
  };
  part(Years, 'y');
  part(Months, 'm');
  part(Days, 'd');
  return text;
}
