// Family records (FAM): partners, children with their relation to each
// parent and their status, the marriage state, family events with their
// witnesses, the religious marriage, citations, notes and objects, and the
// family tags of GDF files. Partners, children, notes and objects are kept as
// pointer texts and linked after the whole file is read.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "gedcom/read/ReadValues.h"
#include "gedcom/read/ReaderCore.h"
#include "model/Event.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Source.h"
#include "model/StringTools.h"
#include "model/TransientBlocks.h"
#include "stirpa/NameAndFamilyCodes.h"

namespace {

// The relation code of a _FREL or _MREL value: a digit 0 to 5 as it stands,
// else a word of the pedigree table or its German counterpart (any letter
// case); everything else is the unknown relation.
const char* RelationOfValue(std::string_view value) {
  static constexpr const char* Codes[ChildRelationCount] = {"0", "1", "2", "3", "4", "5"};
  if (value.size() == 1 && value[0] >= '0' && value[0] <= '5') return Codes[value[0] - '0'];
  const std::string word = UpCaseString(value);
  // "Birth" is how several programs say natural.
  if (word == "LEIBLICH" || word == "BIRTH") return Codes[crNatural];
  if (word == "ADOPTIERT") return Codes[crAdopted];
  if (word == "STIEFKIND") return Codes[crStep];
  for (int code = crNatural; code < ChildRelationCount; ++code)
    if (word == ChildRelationWord(code)) return Codes[code];
  return Codes[crUnknown];
}

// The family status of a _STAT or _MSTAT value: a digit 0 to 4 as it stands,
// else one of the words of several programs (exact text); anything else is
// not stated.
std::uint8_t StatusOfValue(std::string_view value) {
  if (value.size() == 1 && value[0] >= '0' && value[0] <= '4') return static_cast<std::uint8_t>(value[0] - '0');
  if (value == "Verheiratet (2)" || value == "MARRIED") return fsMarried;
  if (value == "UNMARRIED" || value == "Befreundet (3)" || value == "In ehe\xE4hnlicher Gemeinschaft (1)")
    return fsNotMarried;
  if (value == "DIVORCED") return fsDivorced;
  if (value == "UNCERTAIN") return fsUncertain;
  return fsNotStated;
}

// The slot of the child-status table that a CSTA pointer names ("@C3@" gives
// 3): the text without its first two and its last character as a number, 0
// when it is none; -1 when the number lies outside the table.
int ChildStatusSlot(std::string_view xref) {
  const std::string_view digits = xref.size() > 3 ? xref.substr(2, xref.size() - 3) : std::string_view();
  constexpr std::int64_t NotANumber = std::numeric_limits<std::int64_t>::min();
  const std::int64_t n = StrToInt64Def(digits, NotANumber);
  if (n == NotANumber) return 0;
  return n >= 0 && n < static_cast<std::int64_t>(ReadUnit().ChildStatus.size()) ? static_cast<int>(n) : -1;
}

// The Stirpa family tags that the reader passes over: search keys, counters,
// ages and record numbers that the model derives itself or does not keep.
bool IsIgnoredStirpaFamilyTag(std::string_view path) {
  static const std::unordered_set<std::string_view> Ignored = {
      "ST.SUCHE1",  "ST.SUCHE2",    "ST.SUCHE3", "ST.NR_KD",      "ST.NR_KD_DAT",  "ST.NR_MAN",    "ST.NR_MAN_DAT",
      "ST.NR_REF",  "ST.NR_TRANS",  "ST.ANZ_K",  "ST.ANZ_K_ADOP", "ST.ALT_JMT_F1", "ST.ALT_JMT_M1"};
  return Ignored.contains(path) || path.starts_with("ST.DAR.") || path.starts_with("ST.SORT.");
}

class TFamilyReader {
public:
  TFamilyReader(TGedcomReaderState& state, TReaderScratch& scratch) : State(state), Scratch(scratch) {}

  void Read(TSource* importSource);

private:
  TGedcomLine& Line() { return Scratch.Line; }

  bool HandleByCode(const std::string& path);
  bool HandleEventTag();
  bool HandleCustomTag(const std::string& path);
  void HandleStirpaPath(std::string_view path);

  void AddChild(const std::string& xref);
  void ReadChildStatus(const std::string& path);
  TEvent* ReadEventAs(std::uint8_t kind, std::string_view value);
  void ReadWitness(const std::string& path);
  void SetPartner(TCompactText& xref);

  TEvent* AppendEvent(std::unique_ptr<TEvent> event);
  TEvent* NewEvent(std::uint8_t kind);
  TEvent& ResidenceEvent();

  TGedcomReaderState& State;
  TReaderScratch& Scratch;
  TFamily* Family = nullptr;
  int RecordLevel = 0;
  TEvent* ReligiousMarriage = nullptr;  // the last event of "_RMARR", or made for "_RWITN"
  std::unordered_set<std::string> ChildKeys;  // the child pointers read, for the duplicate test
  std::string DivorcedFlag;                   // the value of "ST.GESCH_JN"
};

void TFamilyReader::Read(TSource* importSource) {
  TGedcomLine& line = Line();
  RecordLevel = ReadBlockHead(State, line);
  Family = new TFamily();  // registers itself in CurrentTree
  {
    // The identifier is freed when the family's links are made.
    const TTransientBlocks transient;
    Family->Xref = line.Value;
  }
  Family->CreateXrefData();
  if (importSource) {
    auto citation = std::make_unique<TSourceCit>();
    citation->SetSource(importSource);
    Family->AddCitation(std::move(citation));
  }
  while (NextBlockLine(State, line, RecordLevel)) {
    const std::string& path = SetBlockPath(Scratch, RecordLevel, line);
    if (HandleByCode(path) || HandleEventTag() || HandleCustomTag(path)) continue;
    HandleStirpaPath(path);
  }
  // A divorce stated by the GDF flag wins over the marriage state, as in the
  // database the flag comes from.
  ApplyDivorcedFlag(DivorcedFlag, Family->Status);
}

// The lines that the tag table names. False when the tag is none of them.
bool TFamilyReader::HandleByCode(const std::string& path) {
  TGedcomLine& line = Line();
  TFamilyXREF& xrefs = *Family->XrefData;
  switch (line.TagCode) {
    case tagHUSB: xrefs.HusbandXref = line.Value; return true;
    case tagWIFE: xrefs.WifeXref = line.Value; return true;
    case tagCHIL: AddChild(line.Value); return true;
    case tag_FREL:
    case tag_MREL:
      if (!xrefs.ChildXrefs.empty())
        xrefs.LastChildEntry(line.TagCode == tag_FREL ? xrefs.FatherRelations : xrefs.MotherRelations) =
            RelationOfValue(line.Value);
      return true;
    case tagCSTA: ReadChildStatus(path); return true;
    case tag_STAT:
    case tag_MSTAT: Family->Status = StatusOfValue(line.Value); return true;
    case tag_MARR:
      if (line.Value == "N") Family->Status = fsNotMarried;
      return true;
    case tagCLAW: ReadEventAs(ekEVEN, "Standesamtliche Eheschlie\xDFung"); return true;
    case tag_LIV: ReadEventAs(ekEVEN, "Lebensgemeinschaft"); return true;
    case tag_RMARR:
      if (TEvent* marriage = ReadEventAs(ekMARR, {})) ReligiousMarriage = marriage;
      return true;
    case tagORDI:
      if (SourceSystemStartsWith("PRO-GEN"))
        ReadEventAs(ekMARR, {});
      else
        ReportProblem(2, "FAM Tag unknown:", path, true, Family, State, line.Value);
      return true;
    case tag_WITN:
    case tag_MWITN:
    case tag_RWITN: ReadWitness(path); return true;
    case tagADDR: {
      auto residence = std::make_unique<TEvent>();
      residence->Kind = ekRESI;
      residence->CreateXrefData();
      residence->SetAddress(ReadAddress(State));
      AppendEvent(std::move(residence));
      return true;
    }
    case tagPHON: {
      TEvent& residence = ResidenceEvent();
      residence.EnsureAddress().Phones.push_back(line.Value);
      return true;
    }
    case tagNOTE:
    case tagCOMM:
    case tag_COMM:
    case tagCONT:
      if (std::string xref = ReadNote(State, Family); !xref.empty()) xrefs.NoteXrefs.push_back(std::move(xref));
      return true;
    case tagOBJE:
      if (std::string xref = ReadObject(State); !xref.empty()) xrefs.MediaXrefs.push_back(std::move(xref));
      return true;
    case tagSOUR: Family->AddCitation(ReadCitation(State)); return true;
    case tagCHAN: Family->SetChanged(ReadChange(State)); return true;
    case tagCREA: Family->SetCreated(ReadChange(State)); return true;
    case tagRIN: Family->SetRin(TrimText(line.Value)); return true;
    case tag_UID:
      if (!IsHexIdentifier(line.Value)) return false;  // kept as an unknown line
      Family->AddUidText(line.Value);
      return true;
    case tag_PREF: return true;
    default: return false;
  }
}

// The event and attribute tags. A marriage that the file states did not
// take place ("NOT MARRIED") is no event but the family's status.
bool TFamilyReader::HandleEventTag() {
  if (!IsEventTagCode(Line().TagCode)) return false;
  std::unique_ptr<TEvent> event = ReadEvent(State, Family);
  if (!event) return true;
  event->SortKey = Family->Events.Count();
  if (event->Kind == ekMARR && event->Value == "NOT MARRIED") {
    Family->Status = fsNotMarried;
    return true;  // the event is freed here
  }
  AppendEvent(std::move(event));
  return true;
}

// A family event tag that the header declared: read as the event reader
// returns it (an EVEN event named by the tag when the tag is no event tag).
bool TFamilyReader::HandleCustomTag(const std::string& path) {
  if (!ReadUnit().FamilyTags.Find(path)) return false;
  if (std::unique_ptr<TEvent> event = ReadEvent(State, Family)) AppendEvent(std::move(event));
  return true;
}

// The family tags of GDF files, and what no rule knows.
void TFamilyReader::HandleStirpaPath(std::string_view path) {
  TGedcomLine& line = Line();
  TFamilyXREF& xrefs = *Family->XrefData;
  if (path.starts_with("ST.KIND.")) {
    AddChild(line.Value);
  } else if (path.starts_with("ST.MANN.")) {
    SetPartner(xrefs.HusbandXref);
  } else if (path.starts_with("ST.FRAU.")) {
    SetPartner(xrefs.WifeXref);
  } else if (path == "ST.SACH.#QQQ" || path == "ST.Q.ORIG" || path == "ST.Q.QUELLE") {
    // A source named on the level of the structure's lines after its
    // citation begins a citation of its own, as it does in an event.
    ReadStirpaCitation(State, Family);
  } else if (path == "ST.SACH.#902") {
    if (std::string xref = ReadNote(State, Family); !xref.empty()) xrefs.NoteXrefs.push_back(std::move(xref));
  } else if (IsIgnoredStirpaFamilyTag(path)) {
    // nothing to keep
  } else if (path == "ST.VERH_JN") {
    ApplyMarriedFlag(line.Value, Family->Status);
  } else if (path == "ST.GESCH_JN") {
    DivorcedFlag = line.Value;
  } else if (path.starts_with("ST.")) {
    std::unique_ptr<TEvent> event = ReadStirpaEvent(State, Family);
    if (event && event->Kind != ekNone) AppendEvent(std::move(event));
  } else {
    ReportProblem(2, "FAM Tag unknown:", path, true, Family, State, line.Value);
  }
}

// CHIL and ST.KIND.: a child pointer, once, as a natural child of both partners.
void TFamilyReader::AddChild(const std::string& xref) {
  if (!ChildKeys.insert(xref).second) return;
  Family->XrefData->AddChildXref(xref, "1", "1", std::string());
}

// CSTA: the status of the last child, named by the child-status table: an
// adopted or foster child gets that relation to both parents, any other name
// becomes a note of the child.
void TFamilyReader::ReadChildStatus(const std::string& path) {
  TGedcomLine& line = Line();
  TFamilyXREF& xrefs = *Family->XrefData;
  if (xrefs.ChildXrefs.empty()) return;
  const int slot = ChildStatusSlot(line.Value);
  if (slot < 0) {
    // A pointer beyond the table names no status; the rest of the family
    // is read all the same.
    ReportProblem(2, "FAM child status unknown:", path, true, Family, State, line.Value);
    return;
  }
  const std::string& name = ReadUnit().ChildStatus[static_cast<std::size_t>(slot)];
  const std::string upper = UpCaseString(name);
  if (upper == "ADOPTIERT") {
    xrefs.LastChildEntry(xrefs.FatherRelations) = xrefs.LastChildEntry(xrefs.MotherRelations) = "2";
  } else if (upper == "PFLEGEKIND") {
    xrefs.LastChildEntry(xrefs.FatherRelations) = xrefs.LastChildEntry(xrefs.MotherRelations) = "3";
  } else {
    xrefs.LastChildEntry(xrefs.ChildNotes) = name;
  }
}

// CLAW, _LIV, _RMARR, ORDI: an event read by the event reader that becomes
// an event of the kind (with the value, when one is given), in reading order.
TEvent* TFamilyReader::ReadEventAs(std::uint8_t kind, std::string_view value) {
  std::unique_ptr<TEvent> event = ReadEvent(State, Family);
  if (!event) return nullptr;
  event->Kind = kind;
  if (!value.empty()) event->Value = value;
  event->SortKey = Family->Events.Count();
  return AppendEvent(std::move(event));
}

// _WITN, _MWITN, _RWITN: a witness of the marriage, of the civil marriage
// beside a religious one, or of the religious marriage. A missing marriage
// is made, and reported.
void TFamilyReader::ReadWitness(const std::string& path) {
  TGedcomLine& line = Line();
  TEvent* marriage = nullptr;
  if (line.TagCode == tag_RWITN) {
    marriage = ReligiousMarriage;
  } else {
    marriage = FindEvent(&Family->Events, ekMARR);
    if (line.TagCode == tag_MWITN && marriage && marriage == ReligiousMarriage)
      marriage = FindNthEvent(&Family->Events, ekMARR, 2);
  }
  if (!marriage) {
    ReportProblem(2, "implicit declaration of MARR", path, false, Family, State, line.Value);
    marriage = NewEvent(ekMARR);
    if (line.TagCode == tag_RWITN) ReligiousMarriage = marriage;
  }
  if (!marriage->XrefData()) marriage->CreateXrefData();
  marriage->XrefData()->WitnessXrefs.push_back(line.Value);
  marriage->XrefData()->WitnessRoles.emplace_back("WITNESS_OF_MARRIAGE");
}

// ST.MANN., ST.FRAU.: the partner, unless the family names one already; a
// second partner is skipped with what stands below it.
void TFamilyReader::SetPartner(TCompactText& xref) {
  if (xref.empty())
    xref = Line().Value;
  else
    SkipBlock(State, Family, nullptr);
}

TEvent* TFamilyReader::AppendEvent(std::unique_ptr<TEvent> event) { return Family->Events.AddEvent(std::move(event)); }

// A new event of the kind with its pending references, appended to the family's events.
TEvent* TFamilyReader::NewEvent(std::uint8_t kind) {
  auto event = std::make_unique<TEvent>();
  event->Kind = kind;
  event->CreateXrefData();
  return AppendEvent(std::move(event));
}

// The family's residence, created when missing.
TEvent& TFamilyReader::ResidenceEvent() {
  TEvent* residence = FindEvent(&Family->Events, ekRESI);
  return residence ? *residence : *NewEvent(ekRESI);
}

}  // namespace

void ReadFamily(TGedcomReaderState& state, TSource* importSource) {
  // The pending references read here last until the families are resolved.
  const TFamilyPendingBlocks ofFamily;
  TScratchLease scratch;
  TFamilyReader reader(state, *scratch);
  reader.Read(importSource);
}
