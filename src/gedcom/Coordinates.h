// Latitudes and longitudes as GEDCOM writes them: a hemisphere letter followed
// by decimal degrees ('N53.5', 'W9.98').
#pragma once

#include <string>
#include <string_view>

// The value a coordinate has when it is not known.
inline constexpr double NoCoordinate = -1000;

// Degrees of a coordinate text: "N" or "E" (either case) positive, "S" or "W"
// negative. After the letter, digits form the whole degrees until "." or ","
// and the fraction after it; other characters are ignored. NoCoordinate when
// the text is empty or starts with any other letter.
double ParseCoordinate(std::string_view text);

// positive for a value of 0 or more, else negative, followed by the absolute
// value with up to 10 significant digits and "." whatever the locale.
std::string FormatCoordinate(char negative, char positive, double degrees);
