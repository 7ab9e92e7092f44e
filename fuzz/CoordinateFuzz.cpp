// The coordinate texts: ParseCoordinate and its writer FormatCoordinate, the
// grid locator and the degrees-and-minutes decoder of the places table.
// Beyond "no crash":
//   ParseCoordinate   NoCoordinate or a finite value; a finite value is
//                     written as a hemisphere letter and a plain decimal
//                     number that reads back to the value;
//   DecodeLocator     false leaves both values; true gives degrees on the globe;
//   DecodeGeoCoordinates  false leaves both values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "gedcom/Coordinates.h"
#include "stirpa/PlaceCoordinates.h"

namespace {

void CheckCoordinate(std::string_view text) {
  const double value = ParseCoordinate(text);
  if (value == NoCoordinate) return;
  if (!std::isfinite(value)) Fuzz::Fail("a coordinate that is not finite", text);
  const std::string written = FormatCoordinate('S', 'N', value);
  if (written.size() < 2 || (written[0] != 'N' && written[0] != 'S'))
    Fuzz::Fail("a coordinate written without its hemisphere", written);
  int points = 0;
  for (std::size_t i = 1; i < written.size(); ++i) {
    if (written[i] == '.') ++points;
    else if (written[i] < '0' || written[i] > '9') Fuzz::Fail("a coordinate written with another character", written);
  }
  if (points > 1) Fuzz::Fail("a coordinate written with two decimal points", written);
  const double back = ParseCoordinate(written);
  if (std::fabs(back - value) > 1e-9 * std::fabs(value) + 1e-19)
    Fuzz::Fail("a written coordinate reads back to another value", written);
}

void CheckLocator(std::string_view text) {
  float longitude = 1234, latitude = 5678;
  if (!DecodeLocator(text, longitude, latitude)) {
    if (longitude != 1234 || latitude != 5678) Fuzz::Fail("a refused locator changed the values", text);
    return;
  }
  if (!(longitude >= -180 && longitude <= 180 && latitude >= -90 && latitude <= 90))
    Fuzz::Fail("a locator off the globe", text);
}

void CheckGeoCoordinates(std::string_view text) {
  float latitude = 1234, longitude = 5678;
  if (!DecodeGeoCoordinates(text, latitude, longitude) && (latitude != 1234 || longitude != 5678))
    Fuzz::Fail("refused coordinates changed the values", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckCoordinate(text);
  CheckLocator(text);
  CheckGeoCoordinates(text);
  return 0;
}
