/*
 * Maps each four-byte fact code to an event kind and a handling through a constant table, found by
 * packing a code into one 32-bit key and scanning keys built at compile time. The other functions
 * read date parts and status letters from a subject area's text and apply them to a date, a place
 * or a citation page.
 */
#include "stirpa/SubjectCodes.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>

#include "model/EventTags.h"
#include "model/StringTools.h"

namespace {

// Handling defaults to Event, so only the notes, citation and picture rows name it.
struct TFactCode {
  std::string_view Code;
  std::uint8_t Kind;  // ekNone: no event
  TSubjectHandling Handling = TSubjectHandling::Event;
};
constexpr TSubjectHandling shNotes = TSubjectHandling::Notes;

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
    {"#000", ekNone, shNotes}, {"#900", ekNone, shNotes}, {"#901", ekNone, shNotes},
    {"#906", ekNone, shNotes}, {"#910", ekNone, shNotes}, {"#911", ekNone, shNotes},
    {"#QQQ", ekNone, TSubjectHandling::Citation}, {"#POR", ekNone, TSubjectHandling::Pictures},
};

// Every code of the table is four bytes long, so that a code is compared with
// the rows as one number instead of byte by byte: this lookup runs twice for
// every subject-area record.
constexpr bool AllCodesHaveFourBytes() {
  for (const TFactCode& row : FactCodes)
    if (row.Code.size() != 4) return false;
  return true;
}
static_assert(AllCodesHaveFourBytes());

// The bytes go in as unsigned char, so a byte above 127 cannot sign-extend over the others; for
// "#001", '#' fills bits 0-7 and '1' bits 24-31. Reads exactly four characters, so callers must
// check the length first.
constexpr std::uint32_t CodeKey(std::string_view code) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

// The keys are built by a lambda run at compile time, in the order of FactCodes, so index i
// matches in both arrays.
constexpr std::array<std::uint32_t, std::size(FactCodes)> FactCodeKeys = [] {
  std::array<std::uint32_t, std::size(FactCodes)> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = CodeKey(FactCodes[i].Code);
  return keys;
}();

// The first row of a code; nullptr for a code not in the table.
const TFactCode* FactCodeRow(std::string_view code) {
  // Without this check CodeKey would read past a shorter code, and a longer code would match on
  // its first four bytes.
  if (code.size() != 4) return nullptr;
  const std::uint32_t key = CodeKey(code);
  // The first matching row wins if a code were listed twice.
  for (std::size_t i = 0; i < FactCodeKeys.size(); ++i)
    if (FactCodeKeys[i] == key) return &FactCodes[i];
  return nullptr;
}

}  // namespace

void EventKindOfSubjectCode(std::string_view code, std::uint8_t& kind) {
  if (const TFactCode* row = FactCodeRow(code)) {
    if (row->Kind != ekNone) kind = row->Kind;
    return;
  }
  // Empty codes and codes of any length other than four also land here.
  kind = ekEVEN;
}

TSubjectHandling SubjectCodeHandling(std::string_view code) {
  const TFactCode* row = FactCodeRow(code);
  return row ? row->Handling : TSubjectHandling::Event;
}

std::string SubjectEventValue(std::string_view code, std::string_view text) {
  std::string value(code);
  value += ' ';
  value += text;
  return std::string(TrimText(value));
}

std::uint16_t SubjectDatePart(std::string_view text, std::size_t pos, std::size_t len) {
  // substr would throw for a pos beyond the end, so such a part is 0 before it is cut.
  if (pos >= text.size()) return 0;
  const std::string_view part = TrimText(text.substr(pos, len));
  unsigned value = 0;
  const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // Rejects signs, trailing characters such as "12a" and blank parts; for "01021850", pos 4, len
  // 4, the value is 1850.
  if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value > 0xFFFF) return 0;
  return static_cast<std::uint16_t>(value);
}

char SubjectStatusLetter(std::string_view field) {
  if (field.empty()) return '\0';
  const char c = field.front();
  // Only ASCII capitals are lowered; '?' and bytes above 127 pass unchanged.
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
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
  // Any nonzero letter other than o or z gives qualifier 9.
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

void AppendCitationPage(std::string& page, std::string_view label, std::string_view part) {
  // The page is moved, not copied; trimming drops the leading blank when the page was empty, so ""
  // with " Seite " and "12" gives "Seite 12".
  std::string text = std::move(page);
  text += label;
  text += part;
  page = std::string(TrimText(text));
}

void AppendCitationPage(TCompactText& page, std::string_view label, std::string_view part) {
  // The compact text goes through a std::string and the string overload, then is stored back.
  std::string text(page);
  AppendCitationPage(text, label, part);
  page = text;
}
