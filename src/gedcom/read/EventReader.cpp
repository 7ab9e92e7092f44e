// The event reader: an event or attribute structure of a person or family,
// in standard GEDCOM and in the dialects of other programs (dates with
// status letters, places with coordinates, addresses, ages, witnesses,
// citations, restrictions and church-book references). The handlers that
// the reader of ST. event structures shares stand here too.
#include <cmath>
#include <string_view>

#include "gedcom/Coordinates.h"
#include "gedcom/read/EventReading.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/TransientBlocks.h"

// --- the shared reading state ---------------------------------------------------

TEventReading::TEventReading(TGedcomReaderState& state, TRecordWithGUID* owner)
    : State(state), Owner(owner), Line(Scratch->Line), Event(std::make_unique<TEvent>()),
      Xrefs(Collected) {
  Level = ReadBlockHead(State, Line);
  Scratch->Codes.fill(0);
  Scratch->Codes[static_cast<std::size_t>(Level)] = Line.TagCode;
}

std::unique_ptr<TEvent> TEventReading::TakeEvent() {
  if (Event && !Collected.IsEmpty()) {
    TEventDetails& details = Event->EnsureDetails();  // may outlive the holder
    const TTransientBlocks transient;
    details.XrefData = std::make_unique<TEventXREF>(std::move(Collected));
  }
  return std::move(Event);
}

bool TEventReading::NextLine() {
  if (!NextBlockLine(State, Line, Level)) return false;
  Scratch->Codes[static_cast<std::size_t>(Line.Level)] = Line.TagCode;
  return true;
}

TEvents* TEventReading::OwnerEvents() const {
  if (auto* family = dynamic_cast<TFamily*>(Owner)) return &family->Events;
  if (auto* individual = dynamic_cast<TIndividual*>(Owner)) return &individual->Events;
  return nullptr;
}

bool TEventReading::OwnerIsFamily() const { return dynamic_cast<TFamily*>(Owner) != nullptr; }

TAddress& TEventReading::EnsureAddress() {
  return Event->EnsureAddress();
}

void TEventReading::AttachNote(const char* xref, std::string_view text) {
  auto* note = new TNote(xref);  // registers itself in the tree
  note->Text.emplace_back(text);
  Event->AddNote(note);
}

TNote* TEventReading::AttachInlineNote(std::string_view text) {
  TNote* note = nullptr;
  Xrefs.NoteXrefs.push_back(NewInlineNote(text, &note));
  return note;
}

void TEventReading::Unknown() {
  ReportProblem(2, "unknown tag in EVENT: ", Line.Tag, true, Event.get(), State, Line.Value);
}

void TEventReading::ReadAddressLines() { Event->SetAddress(ReadAddress(State)); }

void TEventReading::Cause(bool occupationCause) {
  const std::uint8_t kind = Event->Kind;
  if (kind == ekDEAT || kind == ekRETI || kind == ekANUL) {
    Event->SetCause(Line.Value);
  } else if (occupationCause && Line.Tag == "CAUSE" && kind == ekOCCU) {
    // The occupation itself, as one program writes it; a value read already
    // stays, and the line is a note beside it.
    if (Event->Value.empty() || Event->Value == Line.Value) Event->Value = Line.Value;
    else if (!TrimmedValue().empty()) AttachInlineNote(TrimmedValue());
  } else {
    AttachNote("@EXCEPTION_CAUSE@", Line.Value);
  }
}

void TEventReading::Date() {
  if (ParentCode() == tagCHAN) return;
  if (Line.Value == "NOT MARRIED") {
    Event->Value = Line.Value;
  } else if (bool droppedWords = false;
             ParseDateOfLine(Event->Date, Line.Value, State, Line, Event.get(), &droppedWords)) {
    // A date of words only ('(summer of the flood)'), or with words that it
    // does not keep ('INT 1850 (from his age)', '5 MAR 1850 abends',
    // '1850 oder 1851'): the date keeps no words, so the text the file gave
    // stays with the event as a note.
    const std::string_view text = TrimmedValue();
    const bool empty = DateIsEmpty(Event->Date);
    if ((empty && !text.empty()) || droppedWords) {
      AttachInlineNote(text);
      if (empty) Event->Stated = true;
    }
  }
}

void TEventReading::Note() {
  if (ParentCode() == tagPLAC && SourceSystemStartsWith("Pro-S-Ahn")) {
    if (TakesMore(Event->Place)) {
      Event->Place += ", ";
      Event->Place += Line.Value;
    }
    return;
  }
  NoteOfEvent();
}

void TEventReading::NoteOfEvent() {
  // An empty reference would name whichever note has no identifier.
  if (std::string xref = ReadNote(State, Event.get()); !xref.empty()) Xrefs.NoteXrefs.push_back(std::move(xref));
}

void TEventReading::Object() {
  if (std::string xref = ReadObject(State); !xref.empty()) Xrefs.MediaXrefs.push_back(std::move(xref));
}

void TEventReading::Religion() {
  // A religion given inside an event becomes a RELI event of the owner unless
  // the owner has one already, or an event with this value.
  TEvents* events = OwnerEvents();
  if (!events) return;
  for (const TEvent* e : *events)
    if (e->Kind == ekRELI || e->Value == Line.Value) return;
  auto religion = std::make_unique<TEvent>();
  religion->Kind = ekRELI;
  religion->Value = Line.Value;
  events->AddEvent(std::move(religion));
}

void TEventReading::Restriction() {
  const std::string word = UpCaseString(TrimmedValue());
  if (word == "CONFIDENTIAL") Event->Restriction = TEvent::rsConfidential;
  else if (word == "LOCKED") Event->Restriction = TEvent::rsLocked;
  else if (word == "PRIVACY") Event->Restriction = TEvent::rsPrivacy;
  else return Unknown();
  Event->Stated = true;
}

void TEventReading::Witness() {
  Xrefs.WitnessXrefs.emplace_back(TrimmedValue());
  Xrefs.WitnessRoles.emplace_back();
}

void TEventReading::Quality(bool otherSystemsNote) {
  if (SourceSystemStartsWith("GESW")) {
    if (Line.Value == "r") Event->Date.Qualifier = 6;
    else if (Line.Value == "u") Event->Date.Qualifier = 4;
    else Unknown();
  } else if (otherSystemsNote) {
    std::string text("QUAY ");
    text += Line.Value;
    AttachNote("@NEW@", text);
  } else {
    Unknown();
  }
}

// --- church-book references ---------------------------------------------------

namespace {
// Whether the trimmed text ends with the words (after a blank, or as the whole
// text). A source cited from many entries of one church book names the church
// once, instead of once more for every entry.
bool EndsWithWords(std::string_view text, std::string_view words) {
  text = TrimText(text);
  if (words.empty()) return true;
  if (!text.ends_with(words)) return false;
  return text.size() == words.size() || text[text.size() - words.size() - 1] == ' ';
}
}  // namespace

std::string TEventReading::ChurchAndRegister() const {
  std::string title(PendingChurch);
  title += ' ';
  title += PendingRegister;
  return std::string(TrimText(title));
}

void TEventReading::AddChurchBookCitation(std::string_view title) {
  auto* source = new TSource("@SimpleInline@");  // registers itself in the tree
  source->TitleLines.emplace_back(title);
  auto citation = std::make_unique<TSourceCit>();
  citation->SetSource(source);
  citation->Page = PendingRegisterNumber;
  Event->AddCitation(std::move(citation));
}

void TEventReading::Church() {
  if (!PendingChurch.empty()) {
    AddChurchBookCitation(PendingChurch);
    PendingChurch.clear();
    PendingRegisterNumber.clear();
  }
  if (SourceSystemStartsWith("PRO-GEN")) {
    Event->SetAgency(Line.Value);
    MarkStated();
  } else {
    PendingChurch = Line.Value;
  }
}

void TEventReading::Register() {
  if (!PendingRegister.empty()) {
    AddChurchBookCitation(PendingRegister);
    PendingRegister.clear();
    PendingRegisterNumber.clear();
  }
  PendingRegister = Line.Value;
}

void TEventReading::RegisterNumber() {
  if (!PendingRegisterNumber.empty()) {
    AddChurchBookCitation(ChurchAndRegister());
    PendingChurch.clear();
    PendingRegister.clear();
    PendingRegisterNumber.clear();
  }
  PendingRegisterNumber = Line.Value;
}

void TEventReading::FlushChurchBook() {
  if (PendingChurch.empty() && PendingRegister.empty() && PendingRegisterNumber.empty()) return;
  AddChurchBookCitation(ChurchAndRegister());
  PendingChurch.clear();
  PendingRegister.clear();
  PendingRegisterNumber.clear();
}

void TEventReading::Citation() {
  TSourceCit* citation = Event->AddCitation(ReadCitation(State));
  if (citation) {
    if (!PendingRegisterNumber.empty()) citation->Page = PendingRegisterNumber;
    if (!PendingChurch.empty() || !PendingRegister.empty()) {
      // The cited source: the one the citation holds already, else the one its
      // pointer names if that source has been read. A source read later keeps
      // its title.
      TSource* source = citation->Source;
      if (!source && citation->XrefData && !citation->XrefData->SourceXref.empty() && CurrentTree)
        source = CurrentTree->Sources.FindByXref(citation->XrefData->SourceXref);
      if (source) {
        const std::string extra = ChurchAndRegister();
        std::string title;
        for (const std::string& line : source->TitleLines) {
          if (!title.empty()) title += "\r\n";
          title += line;
        }
        if (!EndsWithWords(title, extra)) {
          title += ' ';
          title += extra;
          source->SetTitleText(TrimText(title));
        }
        if (!EndsWithWords(source->Abbreviation, extra)) {
          std::string abbreviation = source->Abbreviation;
          abbreviation += ' ';
          abbreviation += extra;
          source->SetAbbreviation(TrimText(abbreviation));
        }
      } else {
        // The source follows in the file (as records of sources usually do)
        // or is not there: church and register, which would complete its
        // title, are cited by themselves, as without the SOUR line, so that
        // they are not lost. The register number went to this citation.
        PendingRegisterNumber.clear();
        AddChurchBookCitation(ChurchAndRegister());
      }
    }
  }
  PendingChurch.clear();
  PendingRegister.clear();
  PendingRegisterNumber.clear();
}

// --- the event reader -------------------------------------------------------------

namespace {

bool IsFtwAttribute(const TEvent& event) { return IsAttributeKind(event.Kind) && SourceSystemIs("FTW"); }

// FTW files give an attribute's description as its PLAC; an attribute that
// has its value already ('1 OCCU Schmied', '2 PLAC Hamm') keeps it, and the
// line is its place.
void Place(TEventReading& r) {
  const std::string_view value = r.TrimmedValue();
  r.PlaceIsValue = IsFtwAttribute(*r.Event) && (r.Event->Value.empty() || r.PlaceIsValue);
  if (r.PlaceIsValue) r.Event->Value = value;
  else if (value.starts_with("@P")) r.Xrefs.PlaceXref = value;
  else r.Event->Place = value;
}

// The text of a CONC line continues the text as written: a blank it begins
// with parts two words. The joined text is trimmed as the head's value is.
// A place (or value) is written on one line: no more is gathered than
// LongestOneLineText.
template <class TText>
void AppendContinuation(TText& text, std::string_view value) {
  if (text.size() >= LongestOneLineText) return;
  text = TrimText(text + value);
}

void Concatenation(TEventReading& r) {
  if (r.ParentCode() != tagPLAC) return r.Unknown();
  if (r.PlaceIsValue) AppendContinuation(r.Event->Value, r.Line.Value);
  else AppendContinuation(r.Event->Place, r.Line.Value);
}

// STAT under DATE: the status letters of some programs.
void DateStatus(TEventReading& r) {
  if (r.ParentCode() != tagDATE) return;
  const std::string_view value = r.TrimmedValue();
  std::uint8_t& qualifier = r.Event->Date.Qualifier;
  if (value == "v") qualifier = 1;
  else if (value == "n") qualifier = 2;
  else if (value == "c" || value == "u") qualifier = 4;
  else if (value == "?") qualifier = 5;
  else if (value == "R") qualifier = 6;
  else if (value != "!") r.Unknown();
}

// Degrees, minutes and seconds as whole numbers: the degrees set the
// coordinate, minutes and seconds add to its distance from 0 (south and west
// of 0 they take it further below; "-0" degrees keep that sign). A
// coordinate not given yet counts as 0 there, so that minutes without
// degrees do not yield a value near the "none" mark of -1000.
void CoordinatePart(TEventReading& r, double& coordinate, double divisor, bool degrees) {
  const std::string_view text = r.TrimmedValue();
  const double part = static_cast<double>(StrToInt64Def(text, 0)) / divisor;
  if (degrees) coordinate = text.starts_with('-') ? -std::fabs(part) : part;
  else if (coordinate == NoCoordinate) coordinate = part;
  else coordinate += std::signbit(coordinate) ? -part : part;
}

void Age(TEventReading& r) {
  const std::uint8_t parent = r.ParentCode();
  TEventDetails& details = r.Event->EnsureDetails();
  std::unique_ptr<TAge>& age = parent == tagHUSB   ? details.EnsureRare().HusbandAge
                               : parent == tagWIFE ? details.EnsureRare().WifeAge
                                                   : details.Age;
  if (!age) age = std::make_unique<TAge>();
  age->Parse(r.Line.Value);
  r.MarkStated();
  // An age the event cannot hold ('45 Jahre', '12 years', '5 y') stays with
  // the event as a note.
  if (const std::string_view text = r.TrimmedValue(); !text.empty() && age->ToText().empty()) {
    std::string note = parent == tagHUSB ? "HUSB AGE " : parent == tagWIFE ? "WIFE AGE " : "AGE ";
    note += text;
    r.AttachInlineNote(note);
  }
}

void Type(TEventReading& r) {
  const std::uint8_t parent = r.ParentCode();
  if (parent == tag_WTN) {
    if (!r.Xrefs.WitnessRoles.empty()) r.Xrefs.WitnessRoles.back() = r.Line.Value;
  } else if (parent != tagASSO) {
    // TYPE names an event that has no name yet. A value the event has
    // already (an attribute's value, an event's description) stays, and the
    // type is kept as a note beside it, except "Lebenslauf", which says
    // nothing more, nor does the event's own tag ("2 TYPE OCCU" below OCCU).
    // A "Y" of an EVEN line only says that the event took place.
    TEvent& event = *r.Event;
    const std::string_view type = r.Line.Value;
    if (event.Value.empty() || event.Value == type || (event.Kind == ekEVEN && event.Value == "Y")) {
      event.Value = type;
    } else if (type != "Lebenslauf" && !r.TrimmedValue().empty() && r.TrimmedValue() != EventTagOfKind(event.Kind)) {
      r.AttachInlineNote(r.TrimmedValue());
    }
  }
}

void Divorce(TEventReading& r) {
  auto* family = dynamic_cast<TFamily*>(r.Owner);
  if (family && r.TrimmedValue() == "Y") family->Status = fsDivorced;
  else r.Unknown();
}

// The lines below an event, by tag code, in the order of the event reader's table.
const TEventHandlerRow EventRows[] = {
    {tagDATE, [](TEventReading& r) { r.Date(); }},
    {tagSTAT, DateStatus},
    {tagPLAC, Place},
    {tagCONC, Concatenation},
    {tagNOTE, [](TEventReading& r) { r.Note(); }},
    {tagCOMM, [](TEventReading& r) { r.Note(); }},
    {tagLABL, [](TEventReading& r) { r.NoteOfEvent(); }},
    {tag_COU,
     [](TEventReading& r) {
       if (!TakesMore(r.Event->Place)) return;
       r.Event->Place += ", ";
       r.Event->Place += r.Line.Value;
     }},
    {tag_LOC, [](TEventReading& r) { r.Xrefs.PlaceXref = r.TrimmedValue(); }},
    {tagLATI, [](TEventReading& r) { r.Xrefs.Latitude = ParseCoordinate(r.Line.Value); }},
    {tag_LAD, [](TEventReading& r) { CoordinatePart(r, r.Xrefs.Latitude, 1, true); }},
    {tag_LAM, [](TEventReading& r) { CoordinatePart(r, r.Xrefs.Latitude, 60, false); }},
    {tag_LAS, [](TEventReading& r) { CoordinatePart(r, r.Xrefs.Latitude, 3600, false); }},
    {tagLONG, [](TEventReading& r) { r.Xrefs.Longitude = ParseCoordinate(r.Line.Value); }},
    {tag_LOD, [](TEventReading& r) { CoordinatePart(r, r.Xrefs.Longitude, 1, true); }},
    {tag_LOM, [](TEventReading& r) { CoordinatePart(r, r.Xrefs.Longitude, 60, false); }},
    {tag_LOS, [](TEventReading& r) { CoordinatePart(r, r.Xrefs.Longitude, 3600, false); }},
    {tagADDR, [](TEventReading& r) { r.ReadAddressLines(); }},
    {tagPHON, [](TEventReading& r) { r.Phone(); }},
    {tagEMAIL, [](TEventReading& r) { r.Email(); }},
    {tag_EMAIL, [](TEventReading& r) { r.Email(); }},
    {tagFAX, [](TEventReading& r) { r.Fax(); }},
    {tagURL, [](TEventReading& r) { r.Web(); }},
    {tagWWW, [](TEventReading& r) { r.Web(); }},
    {tagAGE, Age},
    {tagHUSB, [](TEventReading& r) { r.Ignore(); }},
    {tagWIFE, [](TEventReading& r) { r.Ignore(); }},
    {tagMAP, [](TEventReading& r) { r.Ignore(); }},
    {tag_COR, [](TEventReading& r) { r.Ignore(); }},
    {tagAGNC, [](TEventReading& r) { r.Agency(); }},
    {tagCAUS, [](TEventReading& r) { r.Cause(true); }},
    {tagTYPE, Type},
    {tagASSO, [](TEventReading& r) { r.Witness(); }},
    {tag_WTN, [](TEventReading& r) { r.Witness(); }},
    {tagRESN, [](TEventReading& r) { r.Restriction(); }},
    {tagQUAY, [](TEventReading& r) { r.Quality(true); }},
    {tagRELI, [](TEventReading& r) { r.Religion(); }},
    {tagDIV, Divorce},
    {tagTEMP, [](TEventReading& r) { r.Temple(); }},
    {tag_PRI, [](TEventReading& r) { r.Preferred(); }},
    {tagSOUR, [](TEventReading& r) { r.Citation(); }},
    {tagOBJE, [](TEventReading& r) { r.Object(); }},
    {tagCHAN, [](TEventReading& r) { r.Event->SetChanged(ReadChange(r.State)); }},
    {tagCREA, [](TEventReading& r) { r.Event->SetCreated(ReadChange(r.State)); }},
    {tag_CHUR, [](TEventReading& r) { r.Church(); }},
    {tag_STAM, [](TEventReading& r) { r.Register(); }},
    {tag_REGNR, [](TEventReading& r) { r.RegisterNumber(); }},
};

const TEventHandlerTable& EventHandlers() {
  static const TEventHandlerTable table = MakeEventHandlerTable(EventRows);
  return table;
}

// The other lines, by tag text.
void ReadByText(TEventReading& r) {
  const std::string_view tag = r.Line.Tag;
  TEvent& event = *r.Event;
  const std::uint8_t parent = r.ParentCode();
  if (tag == "_TYPE" && parent == tagPHON && event.Address() != nullptr && !event.Address()->Phones.empty()) {
    std::string& phone = event.Address()->Phones.back();
    phone += " (";
    phone += r.Line.Value;
    phone += ')';
  } else if (tag == "SITE") {
    r.EnsureAddress().Lines.push_back(r.Line.Value);
  } else if (tag == "RELA" && parent == tagASSO) {
    if (!r.Xrefs.WitnessRoles.empty()) r.Xrefs.WitnessRoles.back() = r.Line.Value;
  } else if (tag == "_GODP" || tag == "_WITN") {
    r.AttachNote("@NEW@", r.Line.Value);
  } else if (tag == "FROM") {
    ParseDateOfLine(event.Date, "FROM " + r.Line.Value, r.State, r.Line, &event);
  } else if (tag == "TO") {
    if (event.Date.Qualifier != 0) {
      TDate end;
      if (!ParseDateOfLine(end, "TO " + r.Line.Value, r.State, r.Line, &event)) return;
      event.Date.Day2 = end.Day;
      event.Date.Month2 = end.Month;
      event.Date.Year2 = end.Year;
      event.Date.Qualifier = 9;
    } else {
      ParseDateOfLine(event.Date, "TO " + r.Line.Value, r.State, r.Line, &event);
    }
  } else {
    r.Unknown();
  }
}

// The head line: the kind of the tag. A tag outside the event tag table makes
// an EVEN event named by the tag, followed by the line's text, so that
// "_MILI Soldat" keeps both. The value Y only says that the event took
// place: it is kept as that statement, not as a value.
void ReadHead(TEventReading& r) {
  TEvent& event = *r.Event;
  const std::string_view value = r.TrimmedValue();
  event.Kind = EventCodeOfTag(r.Line.Tag);
  if (event.Kind == ekNone) {
    event.Kind = ekEVEN;
    if (!value.empty() && value != "Y") event.Value = r.Line.Tag + ' ' + std::string(value);
    else event.Value = r.Line.Tag;
  } else if (event.Kind == ekEVEN || value != "Y") {
    event.Value = value;
  } else {
    event.Asserted = true;
  }
}

bool FitsFamily(std::uint8_t kind) {
  switch (kind) {
    case ekEVEN: case ekCENS: case ekRESI: case ekANUL: case ekDIV: case ekDIVF: case ekENGA:
    case ekMARB: case ekMARC: case ekMARL: case ekMARR: case ekMARS: case ekSLGS:
    // The number of children is a family attribute in GEDCOM 5.5.1, and the
    // database import makes it one: it stays what it is.
    case ekNCHI: return true;
    default: return false;
  }
}

bool FitsIndividual(std::uint8_t kind) {
  return (kind >= ekEVEN && kind <= ekTITL) || kind == ekBAPL || kind == ekCONL || kind == ekENDL ||
         kind == ekSLGC;
}

// A kind the owner cannot have becomes an EVEN event named by the tag of the
// kind; a value the event had follows the tag, so that nothing of it is lost.
void FitKindToOwner(TEventReading& r) {
  TEvent& event = *r.Event;
  if (r.OwnerIsFamily() ? FitsFamily(event.Kind) : FitsIndividual(event.Kind)) return;
  std::string value(EventTagOfKind(event.Kind));
  if (!event.Value.empty()) {
    value += ' ';
    value += event.Value;
  }
  event.Value = std::move(value);
  event.Kind = ekEVEN;
}

}  // namespace

std::unique_ptr<TEvent> ReadEvent(TGedcomReaderState& state, TRecordWithGUID* owner) {
  TEventReading r(state, owner);
  ReadHead(r);
  const TEventHandlerTable& handlers = EventHandlers();
  while (r.NextLine()) {
    // A continuation line ends the event: the caller takes it as a note.
    if (r.Line.TagCode == tagCONT) {
      PushBackGedcomLine();
      break;
    }
    if (const TEventHandler handler = handlers[r.Line.TagCode]) handler(r);
    else ReadByText(r);
  }
  r.FlushChurchBook();
  FitKindToOwner(r);
  return r.TakeEvent();
}
