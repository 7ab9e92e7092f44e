#include <gtest/gtest.h>

#include <string>

#include "stirpa/PlaceCoordinates.h"

namespace {

constexpr float Unset = -1000;

TEST(PlaceCoordinates, LocatorGivesTheMiddleOfSquareOrSubSquare) {
  const struct {
    const char* Locator;
    double Longitude, Latitude;
  } cases[] = {
      {"JO53", 11.0, 53.5},
      {"jo53", 11.0, 53.5},
      {"JO53AB", 10.0 + 1.0 / 24, 53.0 + 1.0 / 24 + 1.0 / 48},
      {"JO53ab", 10.0 + 1.0 / 24, 53.0 + 1.0 / 24 + 1.0 / 48},
      {"AA00AA", -180.0 + 1.0 / 24, -90.0 + 1.0 / 48},
      {"RR99XX", 180.0 - 1.0 / 24, 90.0 - 1.0 / 48},
  };
  for (const auto& c : cases) {
    float lon = Unset, lat = Unset;
    ASSERT_TRUE(DecodeLocator(c.Locator, lon, lat)) << c.Locator;
    EXPECT_NEAR(lon, c.Longitude, 1e-4) << c.Locator;
    EXPECT_NEAR(lat, c.Latitude, 1e-4) << c.Locator;
  }
}

TEST(PlaceCoordinates, InvalidLocatorsLeaveTheCoordinates) {
  for (const char* locator : {"", "JO5", "JO53A", "JO53ABC", "JZ53AB", "SO53AB", "JOA3AB", "JO5XAB",
                              "JO53YA", "JO53AY", "J 53AB", "@O53AB"}) {
    float lon = 7, lat = 8;
    EXPECT_FALSE(DecodeLocator(locator, lon, lat)) << locator;
    EXPECT_EQ(lon, 7);
    EXPECT_EQ(lat, 8);
  }
}

TEST(PlaceCoordinates, GokFormsGiveDegreesAndMinutes) {
  const struct {
    const char* Text;
    double Latitude, Longitude;
  } cases[] = {
      {"5333N 01000E", 53.55, 10.0},
      {"01000O 5333N", 53.55, 10.0},
      {"5333S 01000W", -53.55, -10.0},
      {"5333N01000E", 53.55, 10.0},
      {"  5333n 01030o ", 53.55, 10.5},
      {"01000W 5333S", -53.55, -10.0},
      {"5333N 01000 E", 53.55, 10.0},
  };
  for (const auto& c : cases) {
    float lat = Unset, lon = Unset;
    ASSERT_TRUE(DecodeGeoCoordinates(c.Text, lat, lon)) << c.Text;
    EXPECT_NEAR(lat, c.Latitude, 1e-4) << c.Text;
    EXPECT_NEAR(lon, c.Longitude, 1e-4) << c.Text;
  }
}

TEST(PlaceCoordinates, GokThatDoesNotSplitLeavesTheCoordinates) {
  for (const char* text : {"", "   ", "5333N", "5333", "-5333N 01000E"}) {
    float lat = 1, lon = 2;
    EXPECT_FALSE(DecodeGeoCoordinates(text, lat, lon)) << text;
    EXPECT_EQ(lat, 1);
    EXPECT_EQ(lon, 2);
  }
}

}  // namespace
