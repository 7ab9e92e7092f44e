// The two date parsers on arbitrary text. Beyond "no crash":
//   ParseGedcomDate  a range error leaves the date as it was; otherwise the
//                    GEDCOM text of the date reads again without a range error
//                    (the text read need not be the same: '1850 (then)' is
//                    day 1850, written "1850 ", which reads as the year);
//   ParseFreeDate    the display text is empty exactly when the date is.
// STIRPA_FUZZ_FREE_DATE picks the parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "model/Dates.h"

#ifndef STIRPA_FUZZ_FREE_DATE
#error "STIRPA_FUZZ_FREE_DATE must be 0 or 1"
#endif

namespace {

void CheckTexts(const TDate& date) {
  const std::string display = DateDisplayText(date);
  if (display.empty() != DateIsEmpty(date)) Fuzz::Fail("display text and emptiness disagree", display);
  const std::string gedcom = DateToGedcom(date);
  if (gedcom.find_first_of("\r\n") != std::string::npos) Fuzz::Fail("a line break in a date text", gedcom);
}

void ReadBack(const std::string& written) {
  TDate date;
  try {
    ParseGedcomDate(date, written);
  } catch (const EDateRangeError&) {
    Fuzz::Fail("the written date text raises a range error", written);
  }
  CheckTexts(date);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TDate date;
  date.Day = 7;  // something to be kept when a range error stops the parse
  if (STIRPA_FUZZ_FREE_DATE) {
    (void)ParseFreeDate(date, text);
    CheckTexts(date);
    return 0;
  }
  const TDate before = date;
  try {
    ParseGedcomDate(date, text);
  } catch (const EDateRangeError&) {
    if (!(date == before)) Fuzz::Fail("a range error changed the date", text);
    return 0;
  }
  CheckTexts(date);
  ReadBack(DateToGedcom(date));
  return 0;
}
