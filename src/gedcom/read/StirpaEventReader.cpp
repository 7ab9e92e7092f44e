// The ST. structures of GDF files: events written as subject areas
// ("ST.SACH." with a subject code), the preferred occupation and title, their
// eight-digit dates and status letters, and the citation structure with its
// flat "ST.Q" lines. Subject codes, dates, status letters and citation pages
// mean here what they mean in the database import, through the same functions.
#include "gedcom/read/EventReading.h"
#include "gedcom/read/ReadValues.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "stirpa/SubjectCodes.h"

namespace {

// An eight-digit date YYYYMMDD; a part that is not a number (blanks of an
// unknown day or month) is 0, unknown.
void SetDatePoint(std::string_view value, std::uint16_t& day, std::uint16_t& month, std::uint16_t& year) {
  year = SubjectDatePart(value, 0, 4);
  month = SubjectDatePart(value, 4, 2);
  day = SubjectDatePart(value, 6, 2);
}

// The status letter of a status line: its first character as written (the
// letters of GDF files are lower case); the zero character, which changes
// nothing, when the line has no value.
char StatusLetter(std::string_view value) { return value.empty() ? '\0' : value.front(); }

void StirpaPlace(TEventReading& r) { r.Event->Place = r.TrimmedValue(); }

// TYPE names an event that has no name yet; a value the event has already
// stays, and the type is kept as a note beside it.
void StirpaType(TEventReading& r) {
  if (r.ParentCode() == tag_WTN) {
    if (!r.Xrefs.WitnessRoles.empty()) r.Xrefs.WitnessRoles.back() = r.Line.Value;
  } else if (r.Event->Value.empty() || r.Event->Value == r.Line.Value) {
    r.Event->Value = r.Line.Value;
  } else if (!r.TrimmedValue().empty()) {
    r.AttachInlineNote(r.TrimmedValue());
  }
}

// The lines of an ST. event that carry standard tags, by tag code.
const TEventHandlerRow StirpaEventRows[] = {
    {tagADDR, [](TEventReading& r) { r.ReadAddressLines(); }},
    {tagAGNC, [](TEventReading& r) { r.Agency(); }},
    {tagCAUS, [](TEventReading& r) { r.Cause(false); }},
    {tagDATE, [](TEventReading& r) { r.Date(); }},
    {tagEMAIL, [](TEventReading& r) { r.Email(); }},
    {tag_EMAIL, [](TEventReading& r) { r.Email(); }},
    {tagFAX, [](TEventReading& r) { r.Fax(); }},
    {tagPHON, [](TEventReading& r) { r.Phone(); }},
    {tagWWW, [](TEventReading& r) { r.Web(); }},
    {tagNOTE, [](TEventReading& r) { r.Note(); }},
    {tagOBJE, [](TEventReading& r) { r.Object(); }},
    {tagRELI, [](TEventReading& r) { r.Religion(); }},
    {tagRESN, [](TEventReading& r) { r.Restriction(); }},
    {tagSOUR, [](TEventReading& r) { r.Citation(); }},
    {tagTEMP, [](TEventReading& r) { r.Temple(); }},
    {tag_PRI, [](TEventReading& r) { r.Preferred(); }},
    {tag_WTN, [](TEventReading& r) { r.Witness(); }},
    {tagHUSB, [](TEventReading& r) { r.Ignore(); }},
    {tagWIFE, [](TEventReading& r) { r.Ignore(); }},
    {tagPLAC, StirpaPlace},
    {tagQUAY, [](TEventReading& r) { r.Quality(false); }},
    {tagTYPE, StirpaType},
};

const TEventHandlerTable& StirpaEventHandlers() {
  static const TEventHandlerTable table = MakeEventHandlerTable(StirpaEventRows);
  return table;
}

bool IsIgnoredStirpaTag(std::string_view tag) {
  static constexpr std::string_view Ignored[] = {
      "ST.DAR.DATUM", "ST.DAR.DAT.V", "ST.DAR.DAT.B", "ST.REG.AUS",   "ST.REG.ABK",   "ST.ORT.AUS",
      "ST.ORT.IN",    "ST.ORT.ABK",   "ST.ORT.LAND",  "ST.ORT.PLZ1",  "ST.ORT.PLZ2",  "ST.ORT.TER",
      "ST.ALT_JMT",   "ST.ALT_JMT_F", "ST.ALT_JMT_M", "ST.DAR.SACH",  "ST.DAR.SACH.XDAT", "ST.EXPKZ"};
  for (std::string_view ignored : Ignored)
    if (tag == ignored) return true;
  return false;
}

// The text line that CONT and CONC lines one level below it continue: the
// note of an "ST.ZUS" line, or (Note nullptr) the value that an "ST.REG" line
// added to; Level -1 while the last line was neither.
struct TContinuedStirpaText {
  int Level = -1;
  TNote* Note = nullptr;
};

// A CONT line is a new line of the note (a blank and its text for the value),
// a CONC line goes on where the text stands.
void ContinueStirpaText(TEventReading& r, const TContinuedStirpaText& text) {
  const bool newLine = r.Line.TagCode == tagCONT;
  if (text.Note) {
    if (newLine) text.Note->Text.push_back(r.Line.Value);
    else AppendToLastLine(text.Note->Text, r.Line.Value);
    return;
  }
  TSparseText& value = r.Event->Value;
  if (!TakesMore(value)) return;
  value = TrimText(value + (newLine ? " " : "") + r.Line.Value);
}

// The ST. lines below an ST. event, by tag text.
void ReadStirpaLine(TEventReading& r, TContinuedStirpaText& continued) {
  const std::string_view tag = r.Line.Tag;
  TEvent& event = *r.Event;
  TDate& date = event.Date;
  if (tag == "ST.DAT.V") {
    date.Qualifier = 0;
    SetDatePoint(r.Line.Value, date.Day, date.Month, date.Year);
  } else if (tag == "ST.DAT.V.STAT") {
    ApplyStartDateStatus(StatusLetter(r.Line.Value), date);
  } else if (tag == "ST.DAT.B") {
    date.Qualifier = 9;
    SetDatePoint(r.Line.Value, date.Day2, date.Month2, date.Year2);
  } else if (tag == "ST.DAT.B.STAT" || tag == "ST.DATUM.B.STAT") {
    // The status of the end of a range: without an end it would turn the
    // start's own status ("before 1850") into a range open at its end.
    if (date.Day2 != 0 || date.Month2 != 0 || date.Year2 != 0) ApplyEndDateStatus(StatusLetter(r.Line.Value), date);
  } else if (tag == "ST.SACH.KZ") {
    if (event.Kind == ekEVEN && TakesMore(event.Value)) {
      std::string value(r.Line.Value);
      value += ' ';
      value += event.Value;
      event.Value = TrimText(value);
    }
  } else if (tag == "ST.REG") {
    if (TakesMore(event.Value)) event.Value = TrimText(event.Value + " " + r.Line.Value);
    continued = {r.Line.Level, nullptr};
  } else if (tag == "ST.ZUS") {
    continued = {r.Line.Level, r.AttachInlineNote(r.TrimmedValue())};
  } else if (tag == "ST.ORT.STAT") {
    std::string place(event.Place);
    ApplyPlaceStatus(StatusLetter(r.Line.Value), place);
    event.Place = place;
  } else if (tag == "ST.Q" || tag == "ST.Q.QUELLE" || tag == "ST.Q.ORIG") {
    ReadStirpaCitation(r.State, r.Event.get());
  } else if (!IsIgnoredStirpaTag(tag)) {
    r.Unknown();
  }
}

// The pending references of the owner, or nullptr when it has none.
TIndividualXrefData* IndividualXrefs(TRecordWithGUID* owner) {
  auto* individual = dynamic_cast<TIndividual*>(owner);
  return individual ? individual->XrefData.get() : nullptr;
}
TFamilyXREF* FamilyXrefs(TRecordWithGUID* owner) {
  auto* family = dynamic_cast<TFamily*>(owner);
  return family ? family->XrefData.get() : nullptr;
}

void MoveAll(TTextList& from, TTextList& to) {
  for (TCompactText& text : from) to.push_back(std::move(text));
  from.clear();
}

// A subject area that makes no event gives its owner what the database
// import gives it for the same code: the notes of the structure, or its
// pictures. The event itself is then dropped by the caller.
void HandOverNotes(TEventReading& r) {
  if (!r.Owner) return;
  TEvent& event = *r.Event;
  for (int i = 0; i < event.NoteCount(); ++i) r.Owner->AddNote(event.NoteAt(i));
  if (r.Xrefs.NoteXrefs.empty()) return;  // a person's pointer lists are made only for a text
  if (TIndividualXrefData* data = IndividualXrefs(r.Owner)) MoveAll(r.Xrefs.NoteXrefs, data->NoteXrefs);
  else if (TFamilyXREF* family = FamilyXrefs(r.Owner)) MoveAll(r.Xrefs.NoteXrefs, family->NoteXrefs);
}

void HandOverPictures(TEventReading& r) {
  if (!r.Owner) return;
  TEvent& event = *r.Event;
  for (int i = 0; i < event.MediaCount(); ++i) r.Owner->AddMedia(event.MediaAt(i));
  if (r.Xrefs.MediaXrefs.empty()) return;
  if (TIndividualXrefData* data = IndividualXrefs(r.Owner)) MoveAll(r.Xrefs.MediaXrefs, data->MediaXrefs);
  else if (TFamilyXREF* family = FamilyXrefs(r.Owner)) MoveAll(r.Xrefs.MediaXrefs, family->MediaXrefs);
}

}  // namespace

std::unique_ptr<TEvent> ReadStirpaEvent(TGedcomReaderState& state, TRecordWithGUID* owner) {
  TEventReading r(state, owner);
  TEvent& event = *r.Event;
  const std::string_view tag = r.Line.Tag;
  TSubjectHandling handling = TSubjectHandling::Event;
  if (tag == "ST.HBER" || tag == "ST.HTIT") {
    event.Kind = tag == "ST.HBER" ? ekOCCU : ekTITL;
    event.Preferred = true;
    event.Value = r.Line.Value;
  } else if (tag.starts_with("ST.SACH.")) {
    const std::string_view code = std::string_view(tag).substr(8);
    handling = SubjectCodeHandling(code);
    if (handling == TSubjectHandling::Citation) {
      // The citation structure reads the block itself, head line included.
      ReadStirpaCitation(state, owner);
      return r.TakeEvent();
    }
    if (handling == TSubjectHandling::Notes && !r.TrimmedValue().empty()) {
      // A remark's text on the head line goes to the owner with its notes.
      r.AttachInlineNote(r.TrimmedValue());
    }
    if (handling == TSubjectHandling::Event) {
      EventKindOfSubjectCode(code, event.Kind);
      // A code without a kind names the event by the whole tag, followed by
      // the line's text as written.
      if (event.Kind == ekEVEN) {
        event.Value = r.Line.Tag + ' ' + r.Line.Value;
      } else if (event.Kind != 0) {
        // Text on the head line of a code with a kind is what an "ST.REG"
        // line below it would say: the occupation, the title, the event's
        // type.
        event.Value = r.TrimmedValue();
      }
    }
  }
  // Any other head ("ST.HBER.AUS" included) leaves the kind 0: the caller
  // drops the event, whose lines are read all the same.

  const TEventHandlerTable& handlers = StirpaEventHandlers();
  TContinuedStirpaText continued;
  while (r.NextLine()) {
    if ((r.Line.TagCode == tagCONT || r.Line.TagCode == tagCONC) && r.Line.Level == continued.Level + 1) {
      ContinueStirpaText(r, continued);
      continue;
    }
    continued = {};
    if (const TEventHandler handler = handlers[r.Line.TagCode]) handler(r);
    else ReadStirpaLine(r, continued);
  }
  if (handling == TSubjectHandling::Notes) HandOverNotes(r);
  else if (handling == TSubjectHandling::Pictures) HandOverPictures(r);
  return r.TakeEvent();
}

void ReadStirpaCitation(TGedcomReaderState& state, TRecordWithMMandNotesAndSources* owner) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);
  TSourceCit* citation = nullptr;
  TSource* source = nullptr;
  // The lines of the original's text (ST.Q.ORIG) are the text quoted from
  // the source, as in the database the file comes from. Where one comes
  // before the line naming the source, the citation is made without its
  // source; the first such line names the source when no source line follows
  // in the structure.
  std::string sourceXref;  // the identifier for a source made inline
  std::string firstQuote;  // the original's first line while no source is named
  const auto nameSource = [&](std::string_view name) {
    // The source is found by its abbreviation, or made inline; the citation
    // holds it directly, so that no other source of the same identifier can
    // take its place when references are resolved.
    source = CurrentTree ? CurrentTree->Sources.FindByAbbreviation(name) : nullptr;
    if (!source) {
      source = new TSource(sourceXref);  // registers itself in the tree
      source->TitleLines.emplace_back(name);
      source->SetAbbreviation(name);
    }
    if (citation) citation->SetSource(source);
  };
  // The head line is handled like the lines after it.
  for (bool head = true;; head = false) {
    if (!head) {
      ReadLine(state, line);
      // GDF files write the parts of a citation on the level of its head.
      const std::string_view tag = line.Tag;
      const bool flat = tag == "ST.Q.SEITE" || tag == "ST.Q.POS" || tag == "ST.Q.REG" || tag == "ST.Q.AUS" ||
                        tag == "ST.Q.KOMM" || (tag == "ST.Q.QUELLE" && !source) || (tag == "ST.Q.ORIG" && citation);
      if (line.Level + (flat ? 1 : 0) <= level) {
        PushBackGedcomLine();
        if (citation && !source) nameSource(firstQuote);
        return;
      }
    }
    const std::string_view tag = line.Tag;
    if (tag == "ST.Q.QUELLE" || tag == "ST.Q.ORIG") {
      const bool quote = tag == "ST.Q.ORIG";
      if (!citation && !source) {
        // The structure's first source line or original: its citation (with
        // an owner; without one, only the source is kept).
        sourceXref = NewInlineSourceXref();
        if (owner) {
          auto made = std::make_unique<TSourceCit>();
          made->CreateXrefData();
          citation = made.get();
          owner->AddCitation(std::move(made));
        }
        if (quote && citation) firstQuote = line.Value;
        else nameSource(line.Value);
      } else if (!citation) {
        // Without an owner nothing but the source is kept.
      } else if (quote) {
        citation->TextLines.push_back(line.Value);
      } else if (!source) {
        // The source named after the original's first line: that line is
        // quoted text, the first of the citation's.
        nameSource(line.Value);
        citation->TextLines.insert(citation->TextLines.begin(), std::move(firstQuote));
      }
      // A further source line of a structure that names its source is not read.
    } else if (tag == "ST.Q.REG" || tag == "ST.Q.SEITE" || tag == "ST.Q.POS" || tag == "ST.Q.KOMM") {
      if (!citation) continue;
      if (tag != "ST.Q.KOMM" && !TakesMore(citation->Page)) continue;
      if (tag == "ST.Q.REG") AppendCitationPage(citation->Page, " ", line.Value);
      else if (tag == "ST.Q.SEITE") AppendCitationPage(citation->Page, " Seite ", line.Value);
      else if (tag == "ST.Q.POS") AppendCitationPage(citation->Page, " Pos. ", line.Value);
      else {
        auto* note = new TNote("@0@");  // registers itself in the tree
        note->Text.push_back(line.Value);
        citation->AddNote(note);
      }
    } else if (tag == "ST.Q.AUS") {
      if (source) source->SetTitleText(line.Value);
    } else if (tag == "ST.Q" || tag == "ST.EXPKZ" || tag == "ST.SACH.KZ" || tag == "ST.SACH.#QQQ") {
      // nothing to keep
    } else if (citation) {
      // A line the structure does not know is kept as a note of the citation.
      ReportProblem(2, "SOURce Citation-Tag unknown:", line.Tag, true, citation, state, line.Value);
    } else {
      SkipBlock(state, owner, nullptr);
    }
  }
}
