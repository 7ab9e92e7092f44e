/*
 * Checks the free functions that turn a four-character subject code and its status letters into an
 * event kind, a date qualifier, place text, a handling kind, date parts and citation text. Each
 * test uses a table of cases and starts every case from a known value. That way a check shows both
 * a value that was written and a value that was left alone. The failure message names the code or
 * status that failed.
 */
#include "stirpa/SubjectCodes.h"

#include <gtest/gtest.h>

#include <string>

#include "model/EventTags.h"

namespace {

TEST(SubjectCodes, FactCodesGiveTheirEventKinds) {
  const struct {
    const char* Code;
    int Kind;
  } cases[] = {
      {"##B1", ekOCCU}, {"##B7", ekOCCU}, {"#007", ekOCCU}, {"#008", ekOCCU},
      {"#001", ekBIRT}, {"#0A1", ekBIRT}, {"#002", ekCHR},  {"#0A2", ekCHR},
      {"#003", ekDEAT}, {"#0A3", ekDEAT}, {"#004", ekBURI}, {"#0A4", ekBURI},
      {"#005", ekRESI}, {"#006", ekRESI}, {"#009", ekTITL}, {"#010", ekTITL},
      {"##T1", ekTITL}, {"##T4", ekTITL}, {"KONF", ekCONF}, {"#AUS", ekEDUC},
      {"SCHU", ekEDUC}, {"TEST", ekWILL}, {"#AWA", ekEMIG}, {"AWAN", ekEMIG},
      {"#NCH", ekNCHI}, {"#NMR", ekNMR},  {"#102", ekMARR}, {"#103", ekMARR},
  };
  for (const auto& c : cases) {
    // Starting at 0 means a code that wrote nothing fails, because none of the expected kinds in
    // the table is 0.
    std::uint8_t kind = 0;
    EventKindOfSubjectCode(c.Code, kind);
    EXPECT_EQ(kind, c.Kind) << c.Code;
  }
}

TEST(SubjectCodes, CodesWithoutEventLeaveTheKindAndUnknownCodesGiveEven) {
  for (const char* code : {"#000", "#900", "#901", "#906", "#910", "#911", "#QQQ", "#POR"}) {
    // 77 is not among the expected kinds, so any write by one of these codes would show.
    std::uint8_t kind = 77;
    EventKindOfSubjectCode(code, kind);
    EXPECT_EQ(kind, 77) << code;
  }
  // Compared with all four characters exactly: case, blanks and length count.
  for (const char* code : {"#XYZ", "##B8", "konf", "#001 ", "#00", "", "#POR#"}) {
    // Reset to 0 for each code, so passing proves that ekEVEN was written and not left over from
    // the previous case.
    std::uint8_t kind = 0;
    EventKindOfSubjectCode(code, kind);
    EXPECT_EQ(kind, ekEVEN) << '"' << code << '"';
  }
}

TEST(SubjectCodes, StartDateStatusSetsTheQualifier) {
  const struct {
    char Status;
    int Qualifier;
  } cases[] = {{'v', 1}, {'n', 2}, {'u', 4}, {'?', 5}, {'g', 5}, {'w', 5}, {'r', 6},
               {'a', 7}, {'s', 7}, {'b', 8}, {' ', 3}, {'\0', 3}, {'V', 3}, {'o', 3}};
  for (const auto& c : cases) {
    TDate date;
    // The status must change only the qualifier. Starting at 3 makes the unknown statuses, which
    // expect 3, prove they left it untouched.
    date.Qualifier = 3;  // what was there before
    date.Year = 1850;
    ApplyStartDateStatus(c.Status, date);
    EXPECT_EQ(date.Qualifier, c.Qualifier) << "status " << int(c.Status);
    // The year must survive every status, including the ones that set a qualifier.
    EXPECT_EQ(date.Year, 1850);
  }
}

TEST(SubjectCodes, EndDateStatusMakesRangeOrPeriod) {
  const struct {
    char Status;
    int Qualifier;
  } cases[] = {{'o', 3}, {'z', 3}, {' ', 9}, {'v', 9}, {'O', 9}, {'\0', 1}};
  for (const auto& c : cases) {
    TDate date;
    // Starting at 1 shows '\0' leaving the qualifier alone, while blank, 'v' and even 'O' give 9
    // and only 'o' and 'z' give 3.
    date.Qualifier = 1;
    ApplyEndDateStatus(c.Status, date);
    EXPECT_EQ(date.Qualifier, c.Qualifier) << "status " << int(c.Status);
  }
}

TEST(SubjectCodes, PlaceStatusChangesThePlaceText) {
  const struct {
    char Status;
    const char* Result;
  } cases[] = {{'?', "Hamburg?"},
               {'r', "Raum Hamburg"},
               {'u', "Umgebung von Hamburg"},
               {'w', "Hamburg (wahrscheinlich)"},
               {'U', "Hamburg"},
               {' ', "Hamburg"},
               {'\0', "Hamburg"}};
  for (const auto& c : cases) {
    // A fresh place for each case, because ApplyPlaceStatus edits the string in place.
    std::string place = "Hamburg";
    ApplyPlaceStatus(c.Status, place);
    EXPECT_EQ(place, c.Result) << "status " << int(c.Status);
  }
}

}  // namespace

namespace {

// The database import and the reader of GDF files treat a subject area by
// these four kinds; the codes are compared exactly, like the fact codes.
TEST(SubjectCodes, HandlingKindsOfTheCodes) {
  const struct {
    const char* Code;
    TSubjectHandling Handling;
  } cases[] = {
      {"#001", TSubjectHandling::Event},    {"#XYZ", TSubjectHandling::Event},  {"", TSubjectHandling::Event},
      {"#000", TSubjectHandling::Notes},    {"#900", TSubjectHandling::Notes},  {"#901", TSubjectHandling::Notes},
      {"#906", TSubjectHandling::Notes},    {"#910", TSubjectHandling::Notes},  {"#911", TSubjectHandling::Notes},
      {"#902", TSubjectHandling::Event},    {"#QQQ", TSubjectHandling::Citation}, {"#qqq", TSubjectHandling::Event},
      {"#POR", TSubjectHandling::Pictures}, {"#POR ", TSubjectHandling::Event},
  };
  // The quotes in the failure message make trailing blanks and the empty code visible.
  for (const auto& c : cases) EXPECT_EQ(SubjectCodeHandling(c.Code), c.Handling) << '"' << c.Code << '"';
}

TEST(SubjectCodes, DatePartsStatusLettersAndPages) {
  // Blanks, other characters and parts beyond the text are unknown (0).
  EXPECT_EQ(SubjectDatePart("15031850", 0, 2), 15);
  // Two blanks read as unknown, yet " 3" reads as 3, so a single leading blank before a digit is
  // accepted.
  EXPECT_EQ(SubjectDatePart("  031850", 0, 2), 0);
  EXPECT_EQ(SubjectDatePart(" 3031850", 0, 2), 3);
  EXPECT_EQ(SubjectDatePart("1850xx12", 4, 2), 0);
  // A part that starts past the end of the text gives 0 and does not throw.
  EXPECT_EQ(SubjectDatePart("1850", 4, 2), 0);
  EXPECT_EQ(SubjectDatePart("-1", 0, 2), 0);
  // Only the first letter counts, lowercased: "Vor" gives 'v'.
  EXPECT_EQ(SubjectStatusLetter("Vor"), 'v');
  EXPECT_EQ(SubjectStatusLetter("?"), '?');
  EXPECT_EQ(SubjectStatusLetter(""), '\0');
  std::string page;
  AppendCitationPage(page, " Seite ", "4");
  AppendCitationPage(page, " Pos. ", "7 ");
  // The label and value are joined without their outer blanks: " Seite " and "4" give "Seite 4",
  // and the next part adds " Pos. 7".
  EXPECT_EQ(page, "Seite 4 Pos. 7");
  EXPECT_EQ(SubjectEventValue("#XYZ", ""), "#XYZ");
  // An empty value leaves the code alone; otherwise the value follows after one blank with its
  // trailing blank dropped.
  EXPECT_EQ(SubjectEventValue("#XYZ", "Bauer "), "#XYZ Bauer");
}

}  // namespace
