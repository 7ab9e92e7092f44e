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
    std::uint8_t kind = 0;
    EventKindOfSubjectCode(c.Code, kind);
    EXPECT_EQ(kind, c.Kind) << c.Code;
  }
}

TEST(SubjectCodes, CodesWithoutEventLeaveTheKindAndUnknownCodesGiveEven) {
  for (const char* code : {"#000", "#900", "#901", "#906", "#910", "#911", "#QQQ", "#POR"}) {
    std::uint8_t kind = 77;
    EventKindOfSubjectCode(code, kind);
    EXPECT_EQ(kind, 77) << code;
  }
  // Compared with all four characters exactly: case, blanks and length count.
  for (const char* code : {"#XYZ", "##B8", "konf", "#001 ", "#00", "", "#POR#"}) {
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
    date.Qualifier = 3;  // what was there before
    date.Year = 1850;
    ApplyStartDateStatus(c.Status, date);
    EXPECT_EQ(date.Qualifier, c.Qualifier) << "status " << int(c.Status);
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
    std::string place = "Hamburg";
    ApplyPlaceStatus(c.Status, place);
    EXPECT_EQ(place, c.Result) << "status " << int(c.Status);
  }
}

}  // namespace
