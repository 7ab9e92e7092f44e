// Individual records (INDI, and level-0 "_WITN" records): names and their
// variants in the forms of several programs, sex, family links, associations,
// residence details, age and cause of death, godparents, objects, notes,
// citations, events, and the person tags of GDF files. References to other
// records are kept as texts and linked after the whole file is read.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "gedcom/read/ReadValues.h"
#include "gedcom/read/ReaderCore.h"
#include "model/Event.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/StringTools.h"
#include "model/TransientBlocks.h"
#include "stirpa/NameAndFamilyCodes.h"

namespace {

// The decimal number a text holds (blanks around it allowed), or 0 when it is
// none or does not fit.
std::int32_t NumberOrZero(std::string_view text) {
  const std::int64_t n = StrToInt64Def(TrimText(text), 0);
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(n);
}

// The rest of text from position pos on (empty when the text is shorter).
std::string_view From(std::string_view text, std::size_t pos) {
  return pos < text.size() ? text.substr(pos) : std::string_view();
}

// Whether word is one of the blank-separated words of names: it begins them
// followed by a blank, stands between blanks inside them, or ends them after
// a blank.
bool IsWordOf(std::string_view word, std::string_view names) {
  if (word.empty() || names.size() <= word.size()) return false;
  if (names.starts_with(word) && names[word.size()] == ' ') return true;
  if (names.ends_with(word) && names[names.size() - word.size() - 1] == ' ') return true;
  for (std::size_t at = names.find(word, 1); at != std::string_view::npos; at = names.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if (end < names.size() && names[at - 1] == ' ' && names[end] == ' ') return true;
  }
  return false;
}

// Whether words are the first words of name (followed by a blank), or the
// last ones (after a blank); not when they are the whole name.
bool BeginsWithWords(std::string_view name, std::string_view words) {
  return !words.empty() && name.size() > words.size() && name.starts_with(words) && name[words.size()] == ' ';
}
bool EndsWithWords(std::string_view name, std::string_view words) {
  return !words.empty() && name.size() > words.size() && name.ends_with(words) &&
         name[name.size() - words.size() - 1] == ' ';
}

// The file-name part of a path (after the last folder separator), and its
// extension without the dot (empty when it has none).
std::string_view FileNamePart(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/:");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
std::string_view ExtensionOf(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

class TIndividualReader {
public:
  TIndividualReader(TGedcomReaderState& state, TReaderScratch& scratch) : State(state), Scratch(scratch) {}

  void Read(TSource* importSource);

private:
  TGedcomLine& Line() { return Scratch.Line; }
  // The tag code of the last line read at a level (0 for the record line).
  std::uint8_t CodeAt(int level) const {
    return level >= 0 && level <= 10 ? Scratch.Codes[static_cast<std::size_t>(level)] : 0;
  }

  bool HandleByCode();
  bool HandleEventTag();
  void HandleByText();

  void ReadName();
  void ReadGivenNamePart(std::string_view given);
  TName* VariantOfNameLine();
  bool ReadFamilyLink(TTextList& xrefs, std::unordered_set<std::string>& keys, std::string_view message,
                      bool againstRecord);
  void ReadParentFamilyLink();
  void ReadRelation();
  void ReadCitationLine();
  void ReadNoteLine();
  bool ReadNameInNote();
  void ReadInlineObject();
  void ReadPicture();
  void ReadResidenceAddress();
  void ReadAgeAtDeath();
  void ReadGodparent();
  void ReadMiscellany();
  void ReadStirpaNameType();
  void ReportUnknown();

  TEvent& EventOfKind(std::uint8_t kind);
  TEvent* AppendEvent(std::unique_ptr<TEvent> event);
  TEvent* NewEvent(std::uint8_t kind);
  TAddress& ResidenceAddress();
  TMultimedia* NewPicture();

  TGedcomReaderState& State;
  TReaderScratch& Scratch;
  TIndividual* Individual = nullptr;
  int RecordLevel = 0;
  TMultimedia* LastObject = nullptr;  // the object this record created last, for "_TITRE"
  std::string StirpaName;             // the surname of the last "ST.NAME"
  std::string PendingCause;           // a cause of death read before the death
  int NameIndex = -1;                 // the name of the last NAME line: -1 the main name, else a variant
  // The family pointers read, once a person has more than a few of them, so
  // that a person of many families costs no search of the list per pointer.
  std::unordered_set<std::string> ParentKeys;
  std::unordered_set<std::string> SpouseKeys;
};

void TIndividualReader::Read(TSource* importSource) {
  TGedcomLine& line = Line();
  RecordLevel = ReadBlockHead(State, line);
  Scratch.Codes.fill(0);
  Individual = new TIndividual();  // registers itself in CurrentTree
  {
    // The identifier is freed when the person's links are made.
    const TTransientBlocks transient;
    Individual->Xref = line.Value;
  }
  Individual->CreateXrefData();
  if (importSource) {
    auto citation = std::make_unique<TSourceCit>();
    citation->SetSource(importSource);
    Individual->AddCitation(std::move(citation));
  }
  while (NextBlockLine(State, line, RecordLevel)) {
    if (line.Level <= 10) Scratch.Codes[static_cast<std::size_t>(line.Level)] = line.TagCode;
    if (HandleByCode() || HandleEventTag()) continue;
    HandleByText();
  }
  if (!PendingCause.empty()) {
    if (TEvent* death = FindEvent(&Individual->Events, ekDEAT)) {
      death->SetCause(PendingCause);
    } else {
      ReportProblem(2, "implicit declaration of DEAT", "CAUS", false, Individual, State, PendingCause);
      NewEvent(ekDEAT)->SetCause(PendingCause);
    }
  }
}

// The lines that the tag table names. False when the tag is none of them.
bool TIndividualReader::HandleByCode() {
  TGedcomLine& line = Line();
  switch (line.TagCode) {
    case tagNAME: ReadName(); return true;
    case tag_AKA:
    case tagALIA:
    case tag_ALIA:
      // A pointer to another record of the same person ("ALIA @I9@") is no
      // name: the line is kept as the notes keep an unknown one.
      if (const std::string_view value = TrimText(line.Value);
          value.size() > 2 && value.front() == '@' && value.back() == '@')
        ReportUnknown();
      else
        Individual->AddNameVariant(nkAlsoKnownAs, line.Value);
      return true;
    case tag_AKAN: Individual->AddNameVariant(nkVariation, "/" + line.Value + "/"); return true;
    case tag_MARNM: Individual->AddNameVariant(nkMarriedName, "/" + line.Value + "/"); return true;
    case tagNICK:
      if (!line.Value.empty()) Individual->AddNameVariant(nkNickname, line.Value);
      return true;
    case tagTYPE:
      if (CodeAt(RecordLevel + 1) != tagNICK)
        ReportUnknown();
      else if (!line.Value.empty())
        Individual->AddNameVariant(nkNickname, line.Value);
      return true;
    case tagGIVN:
      if (const TName* variant = VariantOfNameLine())
        ReadGivenNamePart(variant->GivenNames.view());
      else
        ReadGivenNamePart(Individual->GivenNames);
      return true;
    case tagSURN:
    case tag_SURN: {
      // Compared trimmed: blanks around a value do not make another name, nor
      // does the surname without its prefix ("Beethoven" of "van Beethoven").
      // Below a further NAME line the part belongs to that name.
      const TName* variant = VariantOfNameLine();
      const std::string_view named = variant ? variant->Surname.view() : std::string_view(Individual->Surname);
      if (const std::string_view surname = TrimText(line.Value);
          surname != named && !surname.empty() && !EndsWithWords(named, surname))
        Individual->AddNameVariant(nkVariation, "/" + line.Value + "/");
      return true;
    }
    case tagSURB:
      if (TrimText(line.Value) != Individual->Surname) {
        if (!Individual->Surname.empty())
          Individual->AddNameVariant(nkMarriedName, "/" + Individual->Surname + "/");
        Individual->SetSurname(line.Value);
      }
      return true;
    case tagSPFX:
      // A prefix that the surname of the NAME line begins with already
      // ("/van Beethoven/") stays there; otherwise it follows the given names,
      // those of the further name it stands below, if so.
      if (TName* variant = VariantOfNameLine()) {
        if (line.Value != variant->GivenNames.view() && !BeginsWithWords(variant->Surname.view(), TrimText(line.Value)))
          variant->GivenNames = std::string(variant->GivenNames.view()) + " " + line.Value;
      } else if (line.Value != Individual->GivenNames && !BeginsWithWords(Individual->Surname, TrimText(line.Value))) {
        Individual->SetGivenNames(Individual->GivenNames + " " + line.Value);
      }
      return true;
    case tagSEX: Individual->SetSex(line.Value); return true;
    case tagFAMC: ReadParentFamilyLink(); return true;
    case tagFAMS:
      ReadFamilyLink(Individual->XrefData->SpouseFamilyXrefs, SpouseKeys, "Duplicate Marriage for ", false);
      return true;
    case tagASSO:
      Individual->XrefData->AssociateXrefs.push_back(line.Value);
      Individual->XrefData->AssociateRelations.emplace_back();
      return true;
    case tagRELA: ReadRelation(); return true;
    case tag_UID:
      if (IsHexIdentifier(line.Value)) Individual->AddUidText(line.Value);
      else ReportUnknown();
      return true;
    case tagRIN: Individual->SetRin(TrimText(line.Value)); return true;
    case tagCHAN: Individual->SetChanged(ReadChange(State)); return true;
    case tagCREA: Individual->SetCreated(ReadChange(State)); return true;
    case tag_CREAT: Individual->SetCreated(ParseGedcomDateTime(line.Value, {})); return true;
    case tag_MODIF: return true;
    case tagSOUR: ReadCitationLine(); return true;
    case tagOBJE:
      if (std::string xref = ReadObject(State); !xref.empty())
        Individual->XrefData->MediaXrefs.push_back(std::move(xref));
      return true;
    case tagNOTE:
    case tagCOMM:
    case tag_COMM:
    case tagCONT:
    case tagMEDI: ReadNoteLine(); return true;
    case tagAUDIO:
    case tagDOC:
    case tagPHOTO: ReadInlineObject(); return true;
    case tag_TITRE:
      if (LastObject) LastObject->Title = line.Value;
      return true;
    case tag_TODO: ReadTask(State, Individual); return true;
    case tagADDR: ReadResidenceAddress(); return true;
    case tagADR1:
    case tagADR2:
    case tagADR3:
    case tagADR4:
    case tagEMAI: {
      TAddress& address = ResidenceAddress();
      if (!line.Value.empty()) address.Lines.push_back(line.Value);
      return true;
    }
    case tagEMA:
    case tagEMAIL:
    case tag_EMAIL: ResidenceAddress().Email = line.Value; return true;
    case tagFAX: ResidenceAddress().Fax = line.Value; return true;
    case tagPHON: ResidenceAddress().Phones.push_back(line.Value); return true;
    case tagPLAC: {
      TEvent& residence = EventOfKind(ekRESI);
      const std::string_view place = TrimText(line.Value);
      if (place.starts_with("@P"))
        residence.XrefData()->PlaceXref = place;
      else
        residence.Place = line.Value;
      return true;
    }
    case tagAGE: ReadAgeAtDeath(); return true;
    case tagCAUS:
      if (TEvent* death = FindEvent(&Individual->Events, ekDEAT))
        death->SetCause(line.Value);
      else
        PendingCause = line.Value;
      return true;
    case tag_CWITN:
    case tag_GODF: ReadGodparent(); return true;
    case tag_WITNC:
    case tag_WITNM:
    case tag_WITNR: return true;
    default: return false;
  }
}

// The event and attribute tags: the event reader reads the structure, and
// the event takes its place in reading order.
bool TIndividualReader::HandleEventTag() {
  if (!IsEventTagCode(Line().TagCode)) return false;
  std::unique_ptr<TEvent> event = ReadEvent(State, Individual);
  if (!event) return true;
  if (event->Kind == ekBAPM && SourceSystemStartsWith("GenDaWin(c)")) event->Kind = ekCHR;
  TEvent* appended = AppendEvent(std::move(event));
  appended->SortKey = Individual->Events.Count();
  return true;
}

// The person tags of GDF files that the reader passes over: search keys,
// display forms, sort keys, counters, ages and record numbers, which the model
// derives itself or does not keep, and the given-name and register tags whose
// content the NAME line carries.
bool IsIgnoredStirpaTag(std::string_view tag) {
  static const std::unordered_set<std::string_view> Ignored = {
      "ST.SUCHE1",      "ST.SUCHE2",       "ST.SUCHE3",      "ST.DAR.NAME",   "ST.DAR.KOMP",   "ST.DAR.UEB",
      "ST.DAR.KOMP.VAT", "ST.DAR.UEB.VAT", "ST.DAR.KOMP.MUT", "ST.DAR.UEB.MUT", "ST.DAR.PAT",   "ST.DAR.KOMP.PAT",
      "ST.DAR.UEB.PAT", "ST.SORT",         "ST.SORT.PAT",    "ST.ANZ_NAM",    "ST.ANZ_NSCH",   "ST.ANZ_VNAM",
      "ST.ANZ_VSCH",    "ST.ANZ_BER",      "ST.ANZ_TIT",     "ST.ANZ_EHE",    "ST.ANZ_UEHE",   "ST.ANZ_K_EHE",
      "ST.ANZ_K_UEHE",  "ST.ANZ_K_ADOP",   "ST.ANZ_PAT",     "ST.ANZ_PATS",   "ST.ALT_JMT",    "ST.ALT_JMT_E1",
      "ST.ALT_JMT_K1",  "ST.NR_KD",        "ST.NR_KD_DAT",   "ST.NR_MAN",     "ST.NR_MAN_DAT", "ST.NR_REF",
      "ST.NR_TRANS"};
  return Ignored.contains(tag);
}

// Tags outside the tag table (custom tags of the header, dialect tags and the
// person tags of GDF files), by their text, in the order of their rules.
void TIndividualReader::HandleByText() {
  TGedcomLine& line = Line();
  const std::string_view tag = line.Tag;
  if (const TSchemaTag* custom = ReadUnit().IndividualTags.Find(tag)) {
    // The event is named by the custom tag's name; the line's own text
    // follows it, so that "_MILT Marine" keeps both.
    std::string value(TrimText(line.Value));
    if (std::unique_ptr<TEvent> event = ReadEvent(State, Individual)) {
      event->Kind = ekEVEN;
      if (!value.empty() && value != "Y") event->Value = custom->Name + " " + value;
      else event->Value = custom->Name;
      AppendEvent(std::move(event));
    }
  } else if (tag == "_MILI") {
    if (std::unique_ptr<TEvent> event = ReadEvent(State, Individual)) {
      TEvent* appended = AppendEvent(std::move(event));
      appended->SortKey = Individual->Events.Count();
    }
  } else if (tag == "_LEBENSORT" || tag == "_BUERGERORT") {
    TEvent* residence = NewEvent(ekRESI);
    residence->Value = tag == "_LEBENSORT" ? "Lebensort" : "B\xFCrgerort";
    residence->Place = line.Value;
  } else if (tag == "_DIVERSES") {
    ReadMiscellany();
  } else if (tag == "ST.SACH.#QQQ" || tag == "ST.Q.ORIG" || tag == "ST.Q.QUELLE") {
    // A source named on the level of the structure's lines after its
    // citation begins a citation of its own, as it does in an event.
    ReadStirpaCitation(State, Individual);
  } else if (IsIgnoredStirpaTag(tag)) {
    // nothing to keep
  } else if (tag == "ST.NAME") {
    StirpaName = line.Value;
  } else if (tag == "ST.NAME.TYP") {
    ReadStirpaNameType();
  } else if (tag == "ST.SACH.#902") {
    // A remark on the person, read as the remark on a family is.
    if (std::string xref = ReadNote(State, Individual); !xref.empty())
      Individual->XrefData->NoteXrefs.push_back(std::move(xref));
  } else if (tag.empty() || tag == "ST.VNAMEN" || tag == "ST.VNAMETYP" || tag == "ST.SACH.#POR") {
    // nothing to keep (a remark "ST.SACH.#900" is read below, as for a family:
    // its text is a note of the person)
  } else if (tag == "ST.BILD") {
    ReadPicture();
  } else if (tag.starts_with("ST.")) {
    std::unique_ptr<TEvent> event = ReadStirpaEvent(State, Individual);
    if (event && event->Kind != ekNone) AppendEvent(std::move(event));
  } else {
    ReportUnknown();
  }
}

// NAME: the main name, or a variant marked by its prefix; a second name
// without prefix is another name the person was known by.
void TIndividualReader::ReadName() {
  const std::string_view value = Line().Value;
  NameIndex = Individual->NameCount();  // the variant added below, unless it is the main name
  if (value.starts_with("a.k.a. ")) {
    Individual->AddNameVariant(nkAlsoKnownAs, value.substr(7));
  } else if (value.starts_with("marr. ")) {
    Individual->AddNameVariant(nkMarriedName, value.substr(6));
  } else if (value.starts_with("VARIATION ")) {
    Individual->AddNameVariant(nkVariation, value.substr(10));
  } else if (!Individual->GivenNames.empty() || !Individual->Surname.empty()) {
    Individual->AddNameVariant(nkAlsoKnownAs, value);
  } else {
    Individual->SetNameFromGedcom(value);
    NameIndex = -1;
  }
}

// The name variant that the NAME line above the present line made, when the
// line stands directly below a NAME line that was not the main name.
TName* TIndividualReader::VariantOfNameLine() {
  if (NameIndex < 0 || Line().Level != RecordLevel + 2 || CodeAt(RecordLevel + 1) != tagNAME) return nullptr;
  return Individual->NameAt(NameIndex);
}

// GIVN: given names that the name above does not hold already become a variation.
void TIndividualReader::ReadGivenNamePart(std::string_view given) {
  const std::string& value = Line().Value;
  const std::string_view word = TrimText(value);
  if (value == given || word == given || word.empty() || IsWordOf(word, given)) return;
  Individual->AddNameVariant(nkVariation, value + "//");
}

// Whether key is among the family pointers of the list, and if not, notes it
// as read (the caller appends it to the list). A person has few such pointers,
// and they are compared in turn; from the ninth on, a hash set of them
// answers, so that a record of thousands of pointers costs no quadratic search.
bool AlreadyLinked(const TTextList& xrefs, std::unordered_set<std::string>& keys, const std::string& key) {
  constexpr std::size_t Few = 8;
  if (xrefs.size() < Few) {
    for (const TCompactText& xref : xrefs)
      if (xref == key) return true;
    return false;
  }
  if (keys.empty())
    for (const TCompactText& xref : xrefs) keys.insert(xref.str());
  return !keys.insert(key).second;
}

// FAMC and FAMS: the family pointer, once; what stands below it is not read
// and is kept as a note of the person. True when the pointer was added.
bool TIndividualReader::ReadFamilyLink(TTextList& xrefs, std::unordered_set<std::string>& keys,
                                       std::string_view message, bool againstRecord) {
  TGedcomLine& line = Line();
  const bool added = !AlreadyLinked(xrefs, keys, line.Value);
  if (!added)
    ReportProblem(1, std::string(message) + Individual->DisplayName(), line.Tag, false,
                  againstRecord ? Individual : nullptr, State, line.Value);
  else
    xrefs.push_back(line.Value);
  SkipBlock(State, Individual, nullptr);
  return added;
}

// The relation code of a pedigree word ("adopted", "birth", "foster", and the
// other words of the relation table), any letter case; empty for a word that
// names none ("sealing", for instance).
std::string PedigreeRelation(std::string_view word) {
  const std::string upper = UpCaseString(TrimText(word));
  if (upper == "BIRTH") return std::to_string(crNatural);
  for (int code = crNatural; code < ChildRelationCount; ++code)
    if (upper == ChildRelationWord(code)) return std::to_string(code);
  return {};
}

// FAMC: the parents' family. A pedigree below it (an adoption, say) is kept
// as the child's relation to the family, besides the note of the skipped
// lines that holds it.
void TIndividualReader::ReadParentFamilyLink() {
  TIndividualXrefData& xrefs = *Individual->XrefData;
  const int notesBefore = Individual->NoteCount();
  if (!ReadFamilyLink(xrefs.ParentFamilyXrefs, ParentKeys, "Duplicate Parents for ", true)) return;
  if (Individual->NoteCount() == notesBefore) return;  // nothing below the pointer
  // The note of the skipped block: its head line, then "tag value" per line.
  const std::vector<std::string>& skipped = Individual->NoteAt(Individual->NoteCount() - 1)->Text;
  for (std::size_t i = 1; i < skipped.size(); ++i) {
    if (!skipped[i].starts_with("PEDI ")) continue;
    if (std::string relation = PedigreeRelation(std::string_view(skipped[i]).substr(5)); !relation.empty()) {
      xrefs.ParentFamilyRelations.resize(xrefs.ParentFamilyXrefs.size());
      xrefs.ParentFamilyRelations.back() = std::move(relation);
    }
    break;
  }
}

// RELA: the relation of the association above it.
void TIndividualReader::ReadRelation() {
  TGedcomLine& line = Line();
  TTextList& relations = Individual->XrefData->AssociateRelations;
  if (CodeAt(line.Level - 1) == tagASSO && !relations.empty()) {
    relations.back() = line.Value;
  } else {
    ReportProblem(1, "Tag RELA not inside ASSO structure. " + Individual->DisplayName(), line.Tag, false, Individual,
                  State, line.Value);
  }
}

// SOUR: a citation of the person, or of the name of the NAME line when it
// stands directly below it. Variants that the lines between them added (a
// SURN that differs from the surname, for instance) do not take it over.
void TIndividualReader::ReadCitationLine() {
  const bool ofName = Line().Level == RecordLevel + 2 && CodeAt(Line().Level - 1) == tagNAME;
  std::unique_ptr<TSourceCit> citation = ReadCitation(State);
  if (!citation) return;
  if (ofName)
    Individual->AddNameCitation(NameIndex, std::move(citation));
  else
    Individual->AddCitation(std::move(citation));
}

// NOTE, COMM, _COMM, CONT, MEDI: a name form written as a note line, or a note.
void TIndividualReader::ReadNoteLine() {
  if (ReadNameInNote()) return;
  if (std::string xref = ReadNote(State, Individual); !xref.empty())
    Individual->XrefData->NoteXrefs.push_back(std::move(xref));
}

// Name variants that some programs write as note lines: a TAB and a NAME line
// of their own, or a birth surname. True when the line was such a name.
bool TIndividualReader::ReadNameInNote() {
  const std::string_view value = Line().Value;
  if (value.size() >= 2 && value.front() == '\t') {
    const std::string_view text = value.substr(1);
    if (text.starts_with("1  NAME VARIATION")) {
      Individual->AddNameVariant(nkVariation, From(value, 18));
      return true;
    }
    if (text.starts_with("1  NAME marr.")) {
      Individual->AddNameVariant(nkMarriedName, From(value, 14));
      return true;
    }
    if (text.starts_with("1  NAME a.k.a.")) {
      Individual->AddNameVariant(nkAlsoKnownAs, From(value, 15));
      return true;
    }
  }
  const std::string_view trimmed = TrimText(value);
  if (trimmed.starts_with("Geburtsname: ") &&
      (SourceSystemIs("Familienchronik") || SourceSystemIs("Ahnen-Chronik-3") || SourceSystemIs("Ahnen-Chronik-4"))) {
    Individual->AddNameVariant(nkMarriedName, "/" + Individual->Surname + "/");
    Individual->SetSurname(TrimText(trimmed.substr(13)));
    return true;
  }
  return false;
}

// A new object of this record, numbered like the inline objects of the read.
TMultimedia* TIndividualReader::NewPicture() {
  std::string xref = "PHOTO";
  xref += std::to_string(ReadUnit().InlineObjectNumber++);
  auto* object = new TMultimedia(xref);  // registers itself in CurrentTree
  Individual->XrefData->MediaXrefs.push_back(std::move(xref));
  LastObject = object;
  return object;
}

// AUDIO, DOC, PHOTO: a word, a blank and a file name with a three-letter extension.
void TIndividualReader::ReadInlineObject() {
  std::string_view file = Line().Value;
  if (const std::size_t blank = file.find(' '); blank != std::string_view::npos) file.remove_prefix(blank + 1);
  TMultimedia* object = NewPicture();
  object->FileName = file.substr(0, file.size() > 4 ? file.size() - 4 : 0);
  object->Format = UpCaseString(file.substr(file.size() > 3 ? file.size() - 3 : 0));
}

// ST.BILD: a picture file of a GDF person.
void TIndividualReader::ReadPicture() {
  const std::string_view file = Line().Value;
  TMultimedia* object = NewPicture();
  object->FileName = file;
  object->Format = UpCaseString(ExtensionOf(file));
  object->Title = FileNamePart(file);
}

// ADDR: the e-mail address of an EMAI line above it, or a residence with its address.
void TIndividualReader::ReadResidenceAddress() {
  TGedcomLine& line = Line();
  if (line.Level == RecordLevel + 2 && CodeAt(RecordLevel + 1) == tagEMAI) {
    ResidenceAddress().Email = line.Value;
    return;
  }
  auto residence = std::make_unique<TEvent>();
  residence->Kind = ekRESI;
  residence->CreateXrefData();
  residence->SetAddress(ReadAddress(State));
  AppendEvent(std::move(residence));
}

// AGE: the age at death, in years ("45 Jahre", "45 Jahre + 3 Mo") or in
// months ("3 Mon.").
void TIndividualReader::ReadAgeAtDeath() {
  TGedcomLine& line = Line();
  const bool declared = FindEvent(&Individual->Events, ekDEAT) != nullptr;
  TEvent& death = EventOfKind(ekDEAT);
  death.EnsureDetails().Age = std::make_unique<TAge>();
  TAge& age = *death.Age();
  const std::string_view value = line.Value;
  if (const std::size_t years = value.find("Jahre"); years != std::string_view::npos) {
    age.Years = NumberOrZero(value.substr(0, years));
    std::string_view rest = value.substr(years + 5);
    if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) rest.remove_prefix(plus + 1);
    if (const std::size_t months = rest.find("Mo"); months != std::string_view::npos)
      age.Months = NumberOrZero(rest.substr(0, months));
  } else if (const std::size_t months = value.find("Mon."); months != std::string_view::npos) {
    age.Months = NumberOrZero(value.substr(0, months));
  } else {
    ReportUnknown();
  }
  // An age at death says that the person died: a death made for it alone is
  // kept with the age even though it carries nothing the model counts.
  if (!declared && (age.Years != 0 || age.Months != 0)) death.Asserted = true;
}

// _CWITN, _GODF: a godparent at the person's christening.
void TIndividualReader::ReadGodparent() {
  TGedcomLine& line = Line();
  TEvent* christening = FindEvent(&Individual->Events, ekCHR);
  if (!christening) {
    ReportProblem(2, "implicit declaration of CHR", line.Tag, false, Individual, State, line.Value);
    christening = NewEvent(ekCHR);
  }
  if (!christening->XrefData()) christening->CreateXrefData();
  christening->XrefData()->WitnessXrefs.push_back(line.Value);
  christening->XrefData()->WitnessRoles.emplace_back("GODPARENT");
}

// _DIVERSES: titles, each with its notes; the other lines below it say
// nothing the model keeps.
void TIndividualReader::ReadMiscellany() {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(State, line);
  TEvent* current = nullptr;
  while (NextBlockLine(State, line, level)) {
    const std::string& path = SetBlockPath(*scratch, level, line);
    if (path == "TITL") {
      current = NewEvent(ekTITL);
      current->Value = line.Value;
    } else if (path == "NOTE" && current && !TrimText(line.Value).empty()) {
      if (std::string xref = ReadNote(State, current); !xref.empty())
        current->XrefData()->NoteXrefs.push_back(std::move(xref));
    }
  }
}

// ST.NAME.TYP: the kind of the surname of the ST.NAME line before it. "#0"
// is a part of the main surname, a variation only when the main name does
// not carry it as it stands; the other kinds make the variants that the
// database import makes of them ("#V" a married name, "#G" a nickname ...).
// Below a kind other than "#0" and "#V" nothing is read: those lines are
// skipped and kept as a note of the person.
void TIndividualReader::ReadStirpaNameType() {
  const std::string& kind = Line().Value;
  if (kind == "#0") {
    if (!StirpaName.empty() && StirpaName != Individual->Surname)
      Individual->AddNameVariant(nkVariation, "/" + StirpaName + "/");
    return;
  }
  if (!StirpaName.empty()) AddFamilyNameVariant(*Individual, kind, StirpaName);
  if (kind != "#V") SkipBlock(State, Individual, nullptr);
}

// A line this reader does not know: reported, and kept with its block as a
// note of the person while problem notes are on.
void TIndividualReader::ReportUnknown() {
  ReportProblem(2, "INDI Tag unknown:", Line().Tag, true, Individual, State, Line().Value);
}

// The first event of the kind (the preferred one, when marked), created when
// the person has none.
TEvent& TIndividualReader::EventOfKind(std::uint8_t kind) {
  TEvent* event = FindEvent(&Individual->Events, kind);
  if (!event) event = NewEvent(kind);
  if (!event->XrefData()) event->CreateXrefData();
  return *event;
}

// The address of the person's residence, created with it when missing.
TAddress& TIndividualReader::ResidenceAddress() {
  TEvent& residence = EventOfKind(ekRESI);
  return residence.EnsureAddress();
}

TEvent* TIndividualReader::AppendEvent(std::unique_ptr<TEvent> event) {
  return Individual->Events.AddEvent(std::move(event));
}

// A new event of the kind with its pending references, appended to the person's events.
TEvent* TIndividualReader::NewEvent(std::uint8_t kind) {
  auto event = std::make_unique<TEvent>();
  event->Kind = kind;
  event->CreateXrefData();
  return AppendEvent(std::move(event));
}

}  // namespace

void ReadIndividual(TGedcomReaderState& state, TSource* importSource) {
  TScratchLease scratch;
  TIndividualReader reader(state, *scratch);
  reader.Read(importSource);
}
