// Hostile GEDCOM and GDF files through the whole conversion (reader, then
// writer): empty and binary files, endless lines, odd UTF-16, deep nesting,
// records that point at each other in circles. Each is read to its end and
// written as a sound file; and the coordinate texts that once escaped the
// writer's buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReaderTestSupport.h"
#include "gedcom/Coordinates.h"
#include "gedcom/write/GedcomWriter.h"
#include "model/Individual.h"
#include "support/WrittenGedcomCheck.h"

using namespace ReaderTest;

namespace {

std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    if (bigEndian) bytes += '\0';
    bytes += c;
    if (!bigEndian) bytes += '\0';
  }
  return bytes;
}

struct TConversion {
  bool Opened = false;
  int Persons = 0, Families = 0;
  std::string Written;
};

// Reads text as a GEDCOM file (as a GDF file with forceIbmPc) into a fresh
// tree and writes that tree, living persons restricted when hideLiving.
TConversion Convert(const std::string& text, bool forceIbmPc, bool hideLiving = false) {
  TConversion result;
  TReadResult read;
  ReadText(read, text, /*problemNotes=*/true, forceIbmPc);
  result.Opened = read.Opened;
  result.Persons = CurrentTree->Individuals.Count();
  result.Families = CurrentTree->Families.Count();
  TTempDir dir;
  const std::string dest = dir.File("out.ged");
  WriteGEDCOMFile(dest, true, hideLiving, false, true, true, false);
  result.Written = TTempDir::Read(dest);
  return result;
}

std::string Person(int n) { return "0 @I" + std::to_string(n) + "@ INDI\r\n1 NAME P" + std::to_string(n) + " /X/\r\n"; }

TEST(HostileGedcom, EveryFileIsReadToItsEndAndWrittenSound) {
  std::string nested = "0 HEAD\r\n" + Person(1);
  for (int level = 1; level <= 100000; ++level) nested += std::to_string(level) + " _DEEP x\r\n";
  nested += Person(2) + "0 TRLR\r\n";
  std::string climbing = "0 HEAD\r\n" + Person(1);
  for (int i = 0; i < 50000; ++i) climbing += "1 BIRT\r\n2 DATE 1850\r\n3 _X\r\n4 _Y\r\n99 _Z\r\n";
  climbing += "0 TRLR\r\n";
  const std::string utf16 = "0 HEAD\r\n1 CHAR UNICODE\r\n" + Person(1) + "0 TRLR\r\n";

  const struct {
    const char* Name;
    std::string Text;
    int Persons;
  } cases[] = {
      {"a file of zero bytes", "", 0},
      {"a file of only CR bytes", std::string(3 << 20, '\r'), 0},
      {"a file of only LF bytes", std::string(1 << 20, '\n'), 0},
      {"a file of only NUL bytes", std::string(1 << 20, '\0'), 0},
      {"a line of four megabytes", "0 HEAD\r\n" + Person(1) + "1 NOTE " + std::string(4 << 20, 'n') + "\r\n" +
                                       Person(2) + "0 TRLR\r\n", 2},
      {"a last line of megabytes that never ends", "0 HEAD\r\n" + Person(1) + "1 NOTE " + std::string(3 << 20, 'e'), 1},
      {"a line of megabytes of blanks", "0 HEAD\r\n" + Person(1) + std::string(2 << 20, ' ') + "\r\n0 TRLR\r\n", 1},
      {"a UTF-16 file of odd length", Utf16(utf16, false) + "1", 1},
      {"a big-endian UTF-16 file of odd length", Utf16(utf16, true) + "\x31", 1},
      {"a UTF-16 file of one byte after its mark", "\xFF\xFE\x30", 0},
      {"blocks nested 100000 levels deep", nested, 2},
      {"levels that climb and fall without end", climbing, 1},
  };
  for (const auto& c : cases) {
    for (const bool gdf : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (gdf ? " (GDF)" : " (GEDCOM)"));
      const TConversion r = Convert(c.Text, gdf);
      EXPECT_TRUE(r.Opened);
      EXPECT_EQ(r.Persons, c.Persons);
      EXPECT_EQ(WrittenGedcomFault(r.Written), "");
      EXPECT_EQ(r.Written.rfind("0 HEAD\r\n", 0), 0u);
      // What is written stays in proportion to what was read (a line the
      // reader skips comes back as a problem note with its context).
      EXPECT_LT(r.Written.size(), 64u * 1024 + 4 * c.Text.size());
    }
  }
}

// Records that point at each other in circles: every person is child and
// spouse of every family, one is its own parent, no dates anywhere, so that
// the birth-year estimate of restricted writing asks around in circles; and
// a chain of many undated generations with one date at its far end.
TEST(HostileGedcom, RecordsThatAllPointAtEachOther) {
  constexpr int people = 40, families = 20;
  std::string circle = "0 HEAD\r\n";
  for (int p = 1; p <= people; ++p) {
    circle += Person(p);
    for (int f = 1; f <= families; ++f)
      circle += "1 FAMC @F" + std::to_string(f) + "@\r\n1 FAMS @F" + std::to_string(f) + "@\r\n";
  }
  for (int f = 1; f <= families; ++f) {
    circle += "0 @F" + std::to_string(f) + "@ FAM\r\n1 HUSB @I" + std::to_string(f) + "@\r\n1 WIFE @I" +
              std::to_string(people + 1 - f) + "@\r\n";
    for (int p = 1; p <= people; ++p) circle += "1 CHIL @I" + std::to_string(p) + "@\r\n";
  }
  circle += "0 TRLR\r\n";

  constexpr int generations = 5000;
  std::string chain = "0 HEAD\r\n";
  for (int g = 1; g <= generations; ++g) {
    chain += Person(g) + "1 SEX M\r\n";
    if (g > 1) chain += "1 FAMC @F" + std::to_string(g - 1) + "@\r\n";
    if (g < generations) chain += "1 FAMS @F" + std::to_string(g) + "@\r\n";
    if (g == generations) chain += "1 BIRT\r\n2 DATE 1700\r\n";
    if (g < generations)
      chain += "0 @F" + std::to_string(g) + "@ FAM\r\n1 HUSB @I" + std::to_string(g) + "@\r\n1 CHIL @I" +
               std::to_string(g + 1) + "@\r\n";
  }
  chain += "0 TRLR\r\n";

  const struct {
    const char* Name;
    std::string Text;
    int Persons, Families;
  } cases[] = {{"everyone related to everyone", circle, people, families},
               {"five thousand undated generations", chain, generations, generations - 1}};
  for (const auto& c : cases) {
    for (const bool gdf : {false, true}) {
      for (const bool hideLiving : {false, true}) {
        SCOPED_TRACE(std::string(c.Name) + (gdf ? " (GDF)" : " (GEDCOM)") + (hideLiving ? ", living hidden" : ""));
        const TConversion r = Convert(c.Text, gdf, hideLiving);
        EXPECT_EQ(r.Persons, c.Persons);
        EXPECT_EQ(r.Families, c.Families);
        EXPECT_EQ(WrittenGedcomFault(r.Written), "");
      }
    }
  }
}

// A coordinate whose number does not fit a double is no coordinate, and a
// very large one is written with all its digits: the writer's buffer once
// gave the general form with its exponent, followed by bytes of the stack.
TEST(HostileGedcom, CoordinatesOfAbsurdSize) {
  EXPECT_EQ(ParseCoordinate("N" + std::string(400, '9')), NoCoordinate);
  EXPECT_EQ(ParseCoordinate("S" + std::string(400, '4') + ",5"), NoCoordinate);
  for (const double degrees : {4.44444444e69, -1.5e300, 1.7976931348623157e308}) {
    SCOPED_TRACE(degrees);
    const std::string text = FormatCoordinate('S', 'N', degrees);
    ASSERT_GT(text.size(), 60u);
    EXPECT_EQ(text.find_first_not_of("0123456789", 1), std::string::npos) << text;
    EXPECT_NEAR(ParseCoordinate(text), degrees, 1e-9 * std::abs(degrees));
  }
  // the input the fuzzer found: 'S' and 72 digits with a comma
  const std::string found = "S444444444" + std::string(34, '0') + std::string(27, '4') + ",";
  const double value = ParseCoordinate(found);
  EXPECT_EQ(FormatCoordinate('S', 'N', value).find('e'), std::string::npos);
}

}  // namespace
