#include "stirpa/SubjectCodes.h"

#include "model/EventTags.h"

namespace {

struct TFactCode {
  std::string_view Code;
  std::uint8_t Kind;  // ekNone: no event
};

// The fact codes with their result; ekNone rows make no event.
constexpr TFactCode FactCodes[] = {
    {"##B1", ekOCCU}, {"##B2", ekOCCU}, {"##B3", ekOCCU}, {"##B4", ekOCCU},
    {"##B5", ekOCCU}, {"##B6", ekOCCU}, {"##B7", ekOCCU},
    {"#001", ekBIRT}, {"#0A1", ekBIRT},
    {"#002", ekCHR},  {"#0A2", ekCHR},
    {"#003", ekDEAT}, {"#0A3", ekDEAT},
    {"#004", ekBURI}, {"#0A4", ekBURI},
    {"#005", ekRESI}, {"#006", ekRESI},
    {"#007", ekOCCU}, {"#008", ekOCCU},
    {"#009", ekTITL}, {"#010", ekTITL}, {"##T1", ekTITL}, {"##T2", ekTITL},
    {"##T3", ekTITL}, {"##T4", ekTITL},
    {"KONF", ekCONF},
    {"#AUS", ekEDUC}, {"SCHU", ekEDUC},
    {"TEST", ekWILL},
    {"#AWA", ekEMIG}, {"AWAN", ekEMIG},
    {"#NCH", ekNCHI},
    {"#NMR", ekNMR},
    {"#102", ekMARR}, {"#103", ekMARR},
    {"#000", ekNone}, {"#900", ekNone}, {"#901", ekNone}, {"#906", ekNone},
    {"#910", ekNone}, {"#911", ekNone}, {"#QQQ", ekNone}, {"#POR", ekNone},
};

}  // namespace

void EventKindOfSubjectCode(std::string_view code, std::uint8_t& kind) {
  for (const TFactCode& row : FactCodes) {
    if (row.Code == code) {
      if (row.Kind != ekNone) kind = row.Kind;
      return;
    }
  }
  kind = ekEVEN;
}

void ApplyStartDateStatus(char status, TDate& date) {
  switch (status) {
    case 'v': date.Qualifier = 1; break;
    case 'n': date.Qualifier = 2; break;
    case 'u': date.Qualifier = 4; break;
    case '?':
    case 'g':
    case 'w': date.Qualifier = 5; break;
    case 'r': date.Qualifier = 6; break;
    case 'a':
    case 's': date.Qualifier = 7; break;
    case 'b': date.Qualifier = 8; break;
    default: break;
  }
}

void ApplyEndDateStatus(char status, TDate& date) {
  if (status == '\0') return;
  date.Qualifier = (status == 'o' || status == 'z') ? 3 : 9;
}

void ApplyPlaceStatus(char status, std::string& place) {
  switch (status) {
    case '?': place += '?'; break;
    case 'r': place.insert(0, "Raum "); break;
    case 'u': place.insert(0, "Umgebung von "); break;
    case 'w': place += " (wahrscheinlich)"; break;
    default: break;
  }
}
