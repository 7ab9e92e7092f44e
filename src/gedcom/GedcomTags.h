// The GEDCOM tag table of the reader: 199 entries, each a tag and for some a
// long-name alias. A tag's code is its entry index; entry 0 is a sentinel that
// no line ever gets. Record readers dispatch on the code that the line reader
// looks up once per line; a tag that arrives under its alias gets the code of
// the tag (BIRTH is a BIRT line).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The entries 1 to 198 in code order: enumerator, tag, alias ("" = none).
#define STIRPA_GEDCOM_TAGS(X) \
  X(tagABBR, "ABBR", "") \
  X(tagADDR, "ADDR", "ADDRESS") \
  X(tagADR1, "ADR1", "ADDRESS1") \
  X(tagADR2, "ADR2", "") \
  X(tagADR3, "ADR3", "") \
  X(tagADR4, "ADR4", "") \
  X(tag_ADR, "_ADR", "") \
  X(tagADOP, "ADOP", "ADOPTION") \
  X(tagAGE, "AGE", "") \
  X(tagAGNC, "AGNC", "") \
  X(tag_AKA, "_AKA", "") \
  X(tag_AKAN, "_AKAN", "") \
  X(tagALIA, "ALIA", "ALIAS") \
  X(tag_ALIA, "_ALIA", "") \
  X(tagANCE, "ANCE", "") \
  X(tagANUL, "ANUL", "") \
  X(tagASSO, "ASSO", "") \
  X(tagAUDIO, "AUDIO", "") \
  X(tagAUTH, "AUTH", "AUTHOR") \
  X(tag_AUTO, "_AUTO", "") \
  X(tagBAPL, "BAPL", "") \
  X(tagBAPM, "BAPM", "BAPTISM") \
  X(tagBARM, "BARM", "") \
  X(tagBASM, "BASM", "") \
  X(tagBATM, "BATM", "") \
  X(tagBIRT, "BIRT", "BIRTH") \
  X(tagBLES, "BLES", "") \
  X(tagBURI, "BURI", "BURIAL") \
  X(tag_BUCH, "_BUCH", "") \
  X(tagCAST, "CAST", "") \
  X(tagCAUS, "CAUS", "CAUSE") \
  X(tagCENS, "CENS", "") \
  X(tagCHAN, "CHAN", "") \
  X(tagCHAR, "CHAR", "CHARACTER") \
  X(tagCHIL, "CHIL", "CHILD") \
  X(tagCHR, "CHR", "CHRISTENING") \
  X(tagCHRA, "CHRA", "") \
  X(tag_CHUR, "_CHUR", "") \
  X(tagCLAW, "CLAW", "") \
  X(tagCSTA, "CSTA", "") \
  X(tag_CWITN, "_CWITN", "") \
  X(tagCITY, "CITY", "") \
  X(tagCOMM, "COMM", "") \
  X(tag_COMM, "_COMM", "") \
  X(tagCONC, "CONC", "CONCATENATION") \
  X(tagCONF, "CONF", "CONFIRMATION") \
  X(tagCONL, "CONL", "") \
  X(tagCONT, "CONT", "CONTINUATION") \
  X(tagCOPR, "COPR", "") \
  X(tagCORP, "CORP", "CORPORATE") \
  X(tag_COR, "_COR", "") \
  X(tag_COU, "_COU", "") \
  X(tagCREA, "CREA", "") \
  X(tag_CREAT, "_CREAT", "") \
  X(tagCREM, "CREM", "") \
  X(tagCTRY, "CTRY", "") \
  X(tagDATA, "DATA", "") \
  X(tagDATE, "DATE", "") \
  X(tagDEAT, "DEAT", "DEATH") \
  X(tagDEST, "DEST", "DESTINATION") \
  X(tagDIV, "DIV", "DIVORCE") \
  X(tagDIVF, "DIVF", "") \
  X(tagDOC, "DOC", "") \
  X(tagDSCR, "DSCR", "") \
  X(tagEDUC, "EDUC", "EDUCATION") \
  X(tagENGA, "ENGA", "ENGAGEMENT") \
  X(tagEMA, "EMA", "") \
  X(tagEMAI, "EMAI", "") \
  X(tagEMAIL, "EMAIL", "") \
  X(tag_EMAIL, "_EMAIL", "") \
  X(tagEMIG, "EMIG", "") \
  X(tagENDL, "ENDL", "") \
  X(tagEVEN, "EVEN", "EVENT") \
  X(tag_EXP, "_EXP", "") \
  X(tagFAMC, "FAMC", "FAMILY_CHILD") \
  X(tagFAMS, "FAMS", "FAMILY_SPOUSE") \
  X(tagFAM, "FAM", "FAMILY") \
  X(tagFAX, "FAX", "") \
  X(tagFCOM, "FCOM", "FIRST_COMMUNION") \
  X(tagFILE, "FILE", "") \
  X(tagFORM, "FORM", "") \
  X(tag_FREL, "_FREL", "") \
  X(tagGEDC, "GEDC", "") \
  X(tagGIVN, "GIVN", "") \
  X(tagGRAD, "GRAD", "") \
  X(tag_GODF, "_GODF", "") \
  X(tagHEAD, "HEAD", "HEADER") \
  X(tagHUSB, "HUSB", "HUSBAND") \
  X(tagIDNO, "IDNO", "") \
  X(tagINDI, "INDI", "INDIVIDUAL") \
  X(tagIMMI, "IMMI", "") \
  X(tagLABL, "LABL", "") \
  X(tag_LAD, "_LAD", "") \
  X(tag_LAM, "_LAM", "") \
  X(tagLANG, "LANG", "LANGUAGE") \
  X(tag_LAS, "_LAS", "") \
  X(tagLATI, "LATI", "") \
  X(tagLineageLinked, "Lineage-Linked", "") \
  X(tag_LIV, "_LIV", "") \
  X(tag_LOC, "_LOC", "") \
  X(tag_LOD, "_LOD", "") \
  X(tag_LOM, "_LOM", "") \
  X(tagLONG, "LONG", "") \
  X(tag_LOS, "_LOS", "") \
  X(tagMAP, "MAP", "") \
  X(tagMARB, "MARB", "") \
  X(tagMARC, "MARC", "") \
  X(tagMARL, "MARL", "") \
  X(tagMARR, "MARR", "MARRIAGE") \
  X(tag_MARR, "_MARR", "") \
  X(tagMARS, "MARS", "") \
  X(tagMEDI, "MEDI", "") \
  X(tag_MODIF, "_MODIF", "") \
  X(tag_MREL, "_MREL", "") \
  X(tag_MSTAT, "_MSTAT", "") \
  X(tag_MARNM, "_MARNM", "_HEIRATNAME") \
  X(tag_MWITN, "_MWITN", "") \
  X(tagNAME, "NAME", "") \
  X(tagNATI, "NATI", "") \
  X(tagNATU, "NATU", "") \
  X(tagNCHI, "NCHI", "") \
  X(tagNICK, "NICK", "") \
  X(tagNMR, "NMR", "") \
  X(tagNOTE, "NOTE", "SNOTE") \
  X(tagOBJE, "OBJE", "") \
  X(tagOCCU, "OCCU", "OCCUPATION") \
  X(tagORDI, "ORDI", "") \
  X(tagORDN, "ORDN", "") \
  X(tagPAGE, "PAGE", "") \
  X(tagPEDI, "PEDI", "") \
  X(tag_PERC, "_PERC", "") \
  X(tagPHON, "PHON", "PHONE") \
  X(tagPHOTO, "PHOTO", "") \
  X(tagPLAC, "PLAC", "PLACE") \
  X(tag_PLAC_DEFN, "_PLAC_DEFN", "") \
  X(tag_PLZ, "_PLZ", "") \
  X(tagPOST, "POST", "") \
  X(tag_PREF, "_PREF", "") \
  X(tag_PRI, "_PRI", "_PRIMARY") \
  X(tag_PRIO, "_PRIO", "") \
  X(tagPROB, "PROB", "") \
  X(tagPROP, "PROP", "") \
  X(tagPUBL, "PUBL", "") \
  X(tagQUAY, "QUAY", "") \
  X(tag_REC, "_REC", "") \
  X(tag_REGNR, "_REGNR", "") \
  X(tagREFN, "REFN", "") \
  X(tagRELA, "RELA", "") \
  X(tagRELI, "RELI", "RELIGION") \
  X(tagREPO, "REPO", "REPOSITORY") \
  X(tagRESI, "RESI", "RESIDENCE") \
  X(tagRESN, "RESN", "") \
  X(tag_RESN, "_RESN", "") \
  X(tagRETI, "RETI", "") \
  X(tagRIN, "RIN", "") \
  X(tagRFN, "RFN", "") \
  X(tag_RMARR, "_RMARR", "") \
  X(tagROLE, "ROLE", "") \
  X(tag_RWITN, "_RWITN", "") \
  X(tagSCHEMA, "SCHEMA", "_SCHEMA") \
  X(tagSEX, "SEX", "") \
  X(tagSLGC, "SLGC", "") \
  X(tagSLGS, "SLGS", "") \
  X(tagSOUR, "SOUR", "SOURCE") \
  X(tagSPFX, "SPFX", "") \
  X(tagSSN, "SSN", "") \
  X(tagSTAE, "STAE", "") \
  X(tag_STAM, "_STAM", "") \
  X(tagSTAT, "STAT", "") \
  X(tag_STAT, "_STAT", "") \
  X(tag_STR, "_STR", "") \
  X(tagSUBM, "SUBM", "") \
  X(tagSUBN, "SUBN", "") \
  X(tagSURB, "SURB", "") \
  X(tagSURN, "SURN", "") \
  X(tag_SURN, "_SURN", "") \
  X(tag_TASK, "_TASK", "") \
  X(tagTEMP, "TEMP", "") \
  X(tagTEXT, "TEXT", "") \
  X(tagTIME, "TIME", "") \
  X(tagTITL, "TITL", "TITLE") \
  X(tag_TITRE, "_TITRE", "") \
  X(tag_TODO, "_TODO", "") \
  X(tagTRLR, "TRLR", "TRAILER") \
  X(tagTYPE, "TYPE", "") \
  X(tag_TYPE, "_TYPE", "") \
  X(tag_UID, "_UID", "UID") \
  X(tagURL, "URL", "") \
  X(tagVER, "VER", "") \
  X(tagVERS, "VERS", "") \
  X(tagWIFE, "WIFE", "") \
  X(tagWILL, "WILL", "") \
  X(tag_WTN, "_WTN", "") \
  X(tag_WITN, "_WITN", "") \
  X(tag_WITNC, "_WITNC", "") \
  X(tag_WITNM, "_WITNM", "") \
  X(tag_WITNR, "_WITNR", "") \
  X(tagWWW, "WWW", "")

enum TGedcomTagCode : std::uint8_t {
  tagNeverHit = 0,
#define STIRPA_TAG_ENUM(name, tag, alias) name,
  STIRPA_GEDCOM_TAGS(STIRPA_TAG_ENUM)
#undef STIRPA_TAG_ENUM
  GedcomTagCount
};
static_assert(GedcomTagCount == 199);

struct TGedcomTagEntry {
  std::string_view Tag;
  std::string_view Alias;  // its long name or another name of it (GEDCOM 7: SNOTE, UID); empty when none
};

inline constexpr std::array<TGedcomTagEntry, GedcomTagCount> GedcomTagTable{{
    {"never-hit-this-code", ""},
#define STIRPA_TAG_ROW(name, tag, alias) {tag, alias},
    STIRPA_GEDCOM_TAGS(STIRPA_TAG_ROW)
#undef STIRPA_TAG_ROW
}};

// The code of a tag or alias: exact and case-sensitive, 0 when not in the
// table. The index behind it is built once on first use.
std::uint8_t GedcomTagCode(std::string_view tag);

// The tag text of a code; the sentinel's text for 0 or a number outside the table.
inline constexpr std::string_view GedcomTagText(std::uint8_t code) {
  return GedcomTagTable[code < GedcomTagCount ? code : 0].Tag;
}

// Whether the code is one of the 51 event and attribute tags that the
// individual and family readers hand to the event reader: every tag of the
// event tag table except the witness mirror, and "_ADR".
bool IsEventTagCode(std::uint8_t code);

// The event kind (row of the event tag table) of a tag or of its long-name
// alias: first the event tag table itself, then the tag table, whose event
// entries map to the first 46 rows by their tag ("BIRTH" gives the kind of
// "BIRT"); 0 when neither knows the tag as an event.
std::uint8_t EventCodeOfTag(std::string_view tag);
