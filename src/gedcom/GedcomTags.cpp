#include "gedcom/GedcomTags.h"

#include "model/EventTags.h"
#include "model/StringHashTable.h"

namespace {

constexpr TGedcomTagCode EventTagCodes[] = {
    tagADOP, tagANUL, tagBAPL, tagBAPM, tagBARM, tagBASM, tagBIRT, tagBLES, tagBURI,
    tagCAST, tagCENS, tagCHR,  tagCHRA, tagCONF, tagCONL, tagCREM, tagDEAT, tagDIV,
    tagDIVF, tagDSCR, tagEDUC, tagEMIG, tagENDL, tagENGA, tagEVEN, tagFCOM, tagGRAD,
    tagIDNO, tagIMMI, tagMARB, tagMARC, tagMARL, tagMARR, tagMARS, tagNATI, tagNATU,
    tagNCHI, tagNMR,  tagOCCU, tagORDN, tagPROB, tagPROP, tagRELI, tagRESI, tagRETI,
    tagSLGC, tagSLGS, tagSSN,  tagTITL, tagWILL, tag_ADR,
};
static_assert(std::size(EventTagCodes) == 51);

// The trie's sibling chains keep the order in which keys were first added, so
// the tags that make up most lines of a file go in first: their lookups then
// take the first turns of each chain. The values are the same as without.
constexpr TGedcomTagCode FrequentTags[] = {
    tagCONC, tagCONT, tagDATE, tagPLAC, tagNAME, tagNOTE, tagSOUR, tagPAGE, tagSEX,
    tagBIRT, tagDEAT, tagFAMS, tagFAMC, tagINDI, tagFAM,  tagCHIL, tagHUSB, tagWIFE,
    tagMARR, tagCHR,  tagBURI, tagOCCU, tagRESI, tagTYPE, tagGIVN, tagSURN, tagTEXT,
    tagDATA, tagQUAY, tagCHAN, tagTIME, tagOBJE, tagFILE, tagFORM, tagADDR, tagEVEN,
};

// Everything derived from the two tables, built once on first use
// (thread-safe initialisation of a local static) and destroyed at exit.
struct TGedcomTagIndex {
  TStringHashTable Table;                             // tag or alias -> code
  std::array<bool, GedcomTagCount> IsEvent{};          // code -> event entry
  std::array<std::uint8_t, GedcomTagCount> EventKind{};  // code -> kind among rows 0..45

  TGedcomTagIndex() {
    for (TGedcomTagCode code : FrequentTags)
      Table.Add(GedcomTagTable[code].Tag, IntToTableValue(code));
    for (std::size_t code = 1; code < GedcomTagCount; ++code) {
      const auto value = IntToTableValue(static_cast<std::intptr_t>(code));
      Table.Add(GedcomTagTable[code].Tag, value);
      Table.Add(GedcomTagTable[code].Alias, value);  // an empty alias is ignored
    }
    for (TGedcomTagCode code : EventTagCodes) {
      IsEvent[code] = true;
      for (std::uint8_t row = 0; row < ekWitnessMirror; ++row)
        if (EventTagTable[row].Tag == GedcomTagTable[code].Tag) {
          EventKind[code] = row;
          break;
        }
    }
  }
};

const TGedcomTagIndex& TagIndex() {
  static const TGedcomTagIndex index;
  return index;
}

}  // namespace

std::uint8_t GedcomTagCode(std::string_view tag) {
  return static_cast<std::uint8_t>(TableValueToInt(TagIndex().Table.Find(tag)));
}

bool IsEventTagCode(std::uint8_t code) {
  return code < GedcomTagCount && TagIndex().IsEvent[code];
}

std::uint8_t EventCodeOfTag(std::string_view tag) {
  if (const std::uint8_t kind = EventKindOfTag(tag); kind != 0) return kind;
  const TGedcomTagIndex& index = TagIndex();
  const std::uint8_t code = GedcomTagCode(tag);
  return index.IsEvent[code] ? index.EventKind[code] : 0;
}
