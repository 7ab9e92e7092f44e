// The two coordinate notations of the places table: the grid locator of the
// Maidenhead system and the degrees-and-minutes text of the GOK field.
#pragma once

#include <string_view>

// Decodes a locator of 4 characters (the middle of the square) or 6
// characters (the middle of the sub-square), letters in either case, into
// degrees east and north. False, with both left unchanged, for any other
// length or a character outside its range (field letters A-R, digits,
// sub-square letters A-X).
bool DecodeLocator(std::string_view locator, float& longitude, float& latitude);

// Decodes two coordinates written as DDMM or DDDMM followed by a hemisphere
// letter ("5333N 01000E", "01000O 5333N", "5333N01000E"): N and S mark the
// latitude, S and W count negative, O is east. When the first coordinate is
// not north or south it is the longitude. False, with both left unchanged,
// when the text does not split into two coordinates.
bool DecodeGeoCoordinates(std::string_view text, float& latitude, float& longitude);
