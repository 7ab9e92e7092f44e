// The event tag table: the fixed list of event and attribute tags of the
// model. An event's kind is the row number of its tag in this table; the
// priority of a row orders undated events of the same date in SortEvents.
// The same table serves reading and writing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct TEventTagRow {
  std::string_view Tag;
  std::uint8_t Priority;
};

inline constexpr std::size_t EventTagCount = 52;

inline constexpr std::array<TEventTagRow, EventTagCount> EventTagTable{{
    {"----", 0}, {"EVEN", 7}, {"CENS", 7}, {"ADOP", 2},   //  0 -  3
    {"BIRT", 1}, {"BLES", 7}, {"BURI", 10}, {"BAPM", 2},  //  4 -  7
    {"BARM", 4}, {"BASM", 4}, {"CHR", 2}, {"CHRA", 7},    //  8 - 11
    {"CONF", 4}, {"CREM", 10}, {"DEAT", 9}, {"EMIG", 7},  // 12 - 15
    {"FCOM", 3}, {"GRAD", 6}, {"IMMI", 7}, {"NATU", 7},   // 16 - 19
    {"ORDN", 7}, {"PROB", 10}, {"RETI", 8}, {"WILL", 8},  // 20 - 23
    {"CAST", 1}, {"DSCR", 7}, {"EDUC", 5}, {"IDNO", 7},   // 24 - 27
    {"NATI", 7}, {"NCHI", 7}, {"NMR", 7}, {"OCCU", 7},    // 28 - 31
    {"PROP", 7}, {"RELI", 7}, {"RESI", 7}, {"SSN", 7},    // 32 - 35
    {"TITL", 7}, {"ANUL", 9}, {"DIV", 9}, {"DIVF", 8},    // 36 - 39
    {"ENGA", 1}, {"MARB", 2}, {"MARC", 3}, {"MARL", 4},   // 40 - 43
    {"MARR", 5}, {"MARS", 8}, {"---2", 7}, {"BAPL", 3},   // 44 - 47
    {"CONL", 3}, {"ENDL", 3}, {"SLGC", 3}, {"SLGS", 4},   // 48 - 51
}};

// Event kinds by name: the row numbers of the table above.
enum TEventKind : std::uint8_t {
  ekNone = 0, ekEVEN, ekCENS, ekADOP, ekBIRT, ekBLES, ekBURI, ekBAPM,
  ekBARM, ekBASM, ekCHR, ekCHRA, ekCONF, ekCREM, ekDEAT, ekEMIG,
  ekFCOM, ekGRAD, ekIMMI, ekNATU, ekORDN, ekPROB, ekRETI, ekWILL,
  ekCAST, ekDSCR, ekEDUC, ekIDNO, ekNATI, ekNCHI, ekNMR, ekOCCU,
  ekPROP, ekRELI, ekRESI, ekSSN, ekTITL, ekANUL, ekDIV, ekDIVF,
  ekENGA, ekMARB, ekMARC, ekMARL, ekMARR, ekMARS,
  // An event in the list of a person who witnessed another event; it points
  // to the witnessed event.
  ekWitnessMirror,
  ekBAPL, ekCONL, ekENDL, ekSLGC, ekSLGS
};
static_assert(ekSLGS + 1 == EventTagCount);
static_assert(EventTagTable[ekWitnessMirror].Tag == "---2");

// Rows 24 to 36 are attributes: their value is written on the tag line.
inline constexpr bool IsAttributeKind(std::uint8_t kind) { return kind >= ekCAST && kind <= ekTITL; }

// The tag of a kind; "----" (the tag of row 0) for a number outside the table.
inline constexpr std::string_view EventTagOfKind(std::uint8_t kind) {
  return EventTagTable[kind < EventTagCount ? kind : 0].Tag;
}
// The sort priority of a kind; 0 for a number outside the table.
inline constexpr std::uint8_t EventPriority(std::uint8_t kind) {
  return kind < EventTagCount ? EventTagTable[kind].Priority : 0;
}

// The kind of an event tag: exact and case-sensitive, 0 when the tag is not
// in the table. Looks the tag up in an index built once when the library is loaded.
std::uint8_t EventKindOfTag(std::string_view tag);
