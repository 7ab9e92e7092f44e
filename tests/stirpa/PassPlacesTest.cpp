/*
 * Checks DecodeLocator and DecodeGeoCoordinates, which read a grid locator or a degree-and-minute
 * text into two floats and leave both alone when the text does not parse. The remaining tests
 * check how the import pass turns place records into Form.PlaceNames, into locations with notes,
 * and into coordinates, where GOK takes precedence over the locator.
 */
#include <gtest/gtest.h>

#include <string>

#include "stirpa/PlaceCoordinates.h"

namespace {

// No decoder gives this value, so a call that writes nothing fails the EXPECT_NEAR checks.
constexpr float Unset = -1000;

// Worked case JO53: J and O put the field's corner at 0 east and 50 north, and the digits 5 and 3
// add 10 and 3 degrees. The middle of the 2-by-1-degree square is then 11.0, 53.5. Sub-square
// letters A and B step 0 and 1 times 1/12 by 1/24 degree, and the middle adds half a step on each
// axis.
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
  // These are rejected: lengths other than 4 or 6, field letters past R, a letter where a digit
  // belongs, sub-square letters past X, a blank and a sign.
  for (const char* locator : {"", "JO5", "JO53A", "JO53ABC", "JZ53AB", "SO53AB", "JOA3AB", "JO5XAB",
                              "JO53YA", "JO53AY", "J 53AB", "@O53AB"}) {
    float lon = 7, lat = 8;
    EXPECT_FALSE(DecodeLocator(locator, lon, lat)) << locator;
    // Both output floats keep their old values when decoding fails.
    EXPECT_EQ(lon, 7);
    EXPECT_EQ(lat, 8);
  }
}

// Each part is DDMM or DDDMM followed by a hemisphere letter. For example 5333N is 53 + 33/60 =
// 53.55, and 01030o is 10 + 30/60 = 10.5. Either part may come first and blanks are allowed around
// and between them. Letters may be lower case, O counts like E, and S or W make the value
// negative.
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
    // Unlike DecodeLocator, this function takes the latitude before the longitude.
    float lat = Unset, lon = Unset;
    ASSERT_TRUE(DecodeGeoCoordinates(c.Text, lat, lon)) << c.Text;
    EXPECT_NEAR(lat, c.Latitude, 1e-4) << c.Text;
    EXPECT_NEAR(lon, c.Longitude, 1e-4) << c.Text;
  }
}

TEST(PlaceCoordinates, GokThatDoesNotSplitOrHoldsNoNumberLeavesTheCoordinates) {
  // A text of another form is no point: read as 0 it would be one on the equator.
  for (const char* text : {"", "   ", "5333N", "5333", "-5333N 01000E", "N5333 E01000", "53,33N10E", "53.5N 10E",
                           "5333N 0100xE"}) {
    float lat = 1, lon = 2;
    EXPECT_FALSE(DecodeGeoCoordinates(text, lat, lon)) << text;
    EXPECT_EQ(lat, 1);
    EXPECT_EQ(lon, 2);
  }
}

}  // namespace

#include "PassTestSupport.h"
#include "model/Location.h"
#include "model/Note.h"

namespace {

using Strings = std::vector<std::string>;

// These fields give no location. The name still goes into PlaceNames, trimmed and converted, after
// an empty entry 0, so the index equals the record number.
TEST_F(PassTest, PlacesWithOnlyNameTerritoryAbbreviationOrGokGetNoLocation) {
  Db.AddPlace(" K\x94ln ");
  TStirpaDatabase::TPlace p;
  p.Name = "Altona";
  p.Territory = "HH";
  p.FurtherPostalCode = "22767";
  p.Abbreviation = "Alt";
  p.Coordinates = "5333N00956E";
  Db.AddPlace(p);
  Import();
  EXPECT_EQ(Form.PlaceNames, (Strings{"", "K\xF6ln", "Altona"}));
  EXPECT_EQ(Tree->Locations.Count(), 0);
}

TEST_F(PassTest, PlaceBecomesLocationWithNoteLinesAndRemark) {
  // The fields, in order: name, country, postal code, territory, further postal code, locator,
  // GOK, abbreviation and remark.
  TStirpaDatabase::TPlace full{"Hamburg", "D", "20095", "HH", "20097", "", "", "Hbg", "Hansestadt\x8D\nan der Elbe"};
  TStirpaDatabase::TPlace land{"Bremen", "D", "", "", "", "", "", "Hbg", ""};
  TStirpaDatabase::TPlace postal{"Kiel", "", "24103", "", "", "", "", "", ""};
  Db.AddPlace(full);
  Db.AddPlace(land);
  Db.AddPlace(postal);
  Db.AddPlace(postal);  // a second record of the same name has its own location
  Import();
  // Hamburg, Bremen and both Kiel records become locations: a country or a postal code is enough.
  ASSERT_EQ(Tree->Locations.Count(), 4);

  const TLocation* hamburg = Tree->Locations.Items(0);
  EXPECT_EQ(hamburg->Xref, "@New@");
  EXPECT_EQ(hamburg->Name, "Hamburg");
  EXPECT_EQ(hamburg->PostalCode, "20095");
  EXPECT_EQ(hamburg->Latitude, TLocation::NoCoordinate);
  ASSERT_EQ(hamburg->NoteCount(), 2);
  // The first note lists only the extra fields that are set, each with its label, in a fixed
  // order; Bremen shows that empty fields are left out.
  EXPECT_EQ(hamburg->NoteAt(0)->Xref, "@LOCLAND@");
  EXPECT_EQ(hamburg->NoteAt(0)->Text,
            (Strings{"Land: D", "Territorium: HH", "weitere PLZ: 20097", "Abk\xFCrzung: Hbg"}));
  // The remark becomes a second note, split into lines at its two-byte line break.
  EXPECT_EQ(hamburg->NoteAt(1)->Xref, "@0@");
  EXPECT_EQ(hamburg->NoteAt(1)->Text, (Strings{"Hansestadt", "an der Elbe"}));

  const TLocation* bremen = Tree->Locations.Items(1);
  ASSERT_EQ(bremen->NoteCount(), 1);
  EXPECT_EQ(bremen->NoteAt(0)->Text, (Strings{"Land: D", "Abk\xFCrzung: Hbg"}));

  const TLocation* kiel = Tree->Locations.Items(2);
  EXPECT_EQ(kiel->PostalCode, "24103");
  EXPECT_EQ(kiel->NoteCount(), 0);
  // Two records with one name give two locations, and FindByName returns the first of them.
  EXPECT_NE(Tree->Locations.Items(3), kiel);
  EXPECT_EQ(Tree->Locations.FindByName("Kiel"), kiel);
}

TEST_F(PassTest, PlaceCoordinatesFromLocatorAndGok) {
  const struct {
    const char* Locator;
    const char* Gok;
    float Latitude, Longitude;
  } cases[] = {
      {"JO53", "", 53.5f, 11.0f},
      {"jo53ab", "", 53.0625f, 10.041667f},
      {"JZ53AB", "", TLocation::NoCoordinate, TLocation::NoCoordinate},
      {"JO5", "", TLocation::NoCoordinate, TLocation::NoCoordinate},
      {"JO53", "01000W5333S", -53.55f, -10.0f},  // GOK wins
      {"JO53", "5333", 53.5f, 11.0f},             // a GOK that does not split leaves the locator's values
  };
  // Only the locator and GOK fields are set. Each record still gives a location, even with an
  // invalid locator, and such a location keeps NoCoordinate.
  for (const auto& c : cases) Db.AddPlace({"Ort", "", "", "", "", c.Locator, c.Gok, "", ""});
  Import();
  ASSERT_EQ(Tree->Locations.Count(), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TLocation* l = Tree->Locations.Items(static_cast<int>(i));
    EXPECT_NEAR(l->Latitude, cases[i].Latitude, 1e-4) << cases[i].Locator << " " << cases[i].Gok;
    EXPECT_NEAR(l->Longitude, cases[i].Longitude, 1e-4) << cases[i].Locator << " " << cases[i].Gok;
  }
}

TEST_F(PassTest, PlacesTableWithoutAFieldStopsTheRun) {
  Db.Places = TDbfFixture(0x03);
  // The table has ORT, LAND and PLZ but no TER, and the error names TER.
  Db.Places.Field("ORT", 'C', 20).Field("LAND", 'C', 6).Field("PLZ", 'C', 6);
  Db.Places.Record({"Hamburg", "D", ""});
  EXPECT_EQ(ImportError(), "dbORT: Field 'TER' not found");
}

TEST_F(PassTest, PlacesTableWithoutNameFieldStopsTheRun) {
  Db.Places = TDbfFixture(0x03);
  // Without an ORT field the run stops with a list index error rather than an error that names a
  // field.
  Db.Places.Field("NAME", 'C', 20);
  Db.Places.Record({"Hamburg"});
  EXPECT_EQ(ImportError(), "List index out of bounds (-1)");
}

}  // namespace
