// The record bodies of the GEDCOM writer: the structures several records share
// (events, source citations, addresses, unique identifiers, name variants,
// note/object pointers) and the NOTE, OBJE, SOUR, REPO, _LOC and _TASK
// records. The frame (GedcomWriter.cpp) numbers the records before any of
// these run, so every pointer written here finds its target's new identifier.
#include <charconv>
#include <cmath>
#include <limits>

#include "gedcom/Coordinates.h"
#include "gedcom/write/GedcomWriter.h"
#include "gedcom/write/GedcomWriterInternal.h"
#include "model/Address.h"
#include "model/Event.h"
#include "model/EventTags.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Task.h"

using namespace GedcomWriterDetail;

namespace {

// Marks a latitude or longitude as unset. WriteMap compares against it with exact float equality,
// so only this exact value counts as missing.
constexpr float NoLocationCoordinate = -1000.0f;

// Role 1 returns the witness's own free text as a view into the witness, and codes 2 and 3 return
// fixed words. Any other code, 0 included, returns an empty view, and the caller then writes no
// TYPE line.
std::string_view WitnessRoleText(const TWitnessRecord& witness) {
  switch (witness.Role) {
    case 1: return witness.RoleText;
    case 2: return "GODPARENT";
    case 3: return "WITNESS_OF_MARRIAGE";
    default: return {};
  }
}

// Looks the role code up in the table. Code 0 maps to the empty word because the caller handles 0
// through the free text, and codes 7 and above also return empty. Example: 3 gives WIFE and 6
// gives SPOU.
std::string_view CitationRoleWord(unsigned role) {
  static constexpr std::string_view words[] = {"", "CHIL", "HUSB", "WIFE", "MOTH", "FATH", "SPOU"};
  return role < std::size(words) ? words[role] : std::string_view();
}

// Uses the same table scheme as CitationRoleWord. Code 0 and any code past 13 return empty, so the
// caller omits MEDI. Example: 11 gives PHOTO and 13 gives VIDEO.
std::string_view MediaWord(unsigned media) {
  static constexpr std::string_view words[] = {"",     "AUDIO",     "BOOK",     "CARD", "ELECTRONIC",
                                               "FICHE", "FILM",     "MAGAZINE", "MANUSCRIPT",
                                               "MAP",  "NEWSPAPER", "PHOTO",    "TOMBSTONE", "VIDEO"};
  return media < std::size(words) ? words[media] : std::string_view();
}

// Codes 1 to 3 give the RESN value in lower case. Any other code returns empty, and
// WriteGEDCOMEvent then writes no RESN line.
std::string_view RestrictionWord(unsigned restriction) {
  switch (restriction) {
    case 1: return "confidential";
    case 2: return "locked";
    case 3: return "privacy";
    default: return {};
  }
}

// MAP with LATI and LONG, at level (MAP) and level + 1 (the coordinates).
void WriteMap(TGedcomOutput& out, int level, float latitude, float longitude) {
  // MAP is skipped only when both coordinates are unset. With just one set, the MAP line is
  // written with only that coordinate under it.
  if (latitude == NoLocationCoordinate && longitude == NoLocationCoordinate) return;
  WriteGEDCOMLine(out, level, "MAP");
  if (latitude != NoLocationCoordinate)
    WriteGEDCOMLine(out, level + 1, {"LATI ", FormatCoordinate('S', 'N', latitude)});
  if (longitude != NoLocationCoordinate)
    WriteGEDCOMLine(out, level + 1, {"LONG ", FormatCoordinate('W', 'E', longitude)});
}

// With an empty partner, the AGE line sits at level. With HUSB or WIFE, the partner tag goes at
// level and AGE one deeper. A null age, or one whose ToText is empty, writes nothing, so no bare
// HUSB or WIFE line appears.
void WriteAge(TGedcomOutput& out, int level, const TAge* age, std::string_view partner) {
  if (age == nullptr) return;
  const std::string text = age->ToText();
  if (text.empty()) return;
  if (partner.empty()) {
    WriteGEDCOMLine(out, level, {"AGE ", text});
  } else {
    WriteGEDCOMLine(out, level, partner);
    WriteGEDCOMLine(out, level + 1, {"AGE ", text});
  }
}

// A text entry of a NOTE record: each of its lines a CONT line at level 1,
// continued by CONC lines at the same level.
void WriteNoteText(TGedcomOutput& out, std::string_view entry) {
  // Level and concLevel are both 1, so CONC pieces stand beside the CONT lines under the level-0
  // NOTE. An empty entry still writes one CONT line, because ForEachTextLine hands it on as one
  // empty line.
  ForEachTextLine(entry, [&out](std::string_view line) { WriteChunkedTextLine(out, 1, "CONT", line, 1); });
}

}  // namespace

// ---------------------------------------------------------------- shared pieces

void WriteGEDCOMNotePointers(TGedcomOutput& out, int level, const TRecordWithNotes& record, bool writeAll) {
  // An absent note list writes nothing. Null entries and notes failing the selection rule are
  // skipped, and the pointers keep the list's order.
  if (const TNotes* notes = record.NoteRefs())
    for (const TNote* note : *notes)
      if (IsWritten(note, writeAll)) WriteGEDCOMLine(out, level, {"NOTE ", note->Xref});
}

// Pointers keep the order of MediaRefs, and a null entry is skipped by IsWritten before its Xref
// is read.
void WriteGEDCOMMediaPointers(TGedcomOutput& out, int level, const TRecordWithMMandNotes& record, bool writeAll) {
  // A placeholder object has no record in the file, so a pointer to it
  // would lead nowhere.
  if (const TMultimedias* objects = record.MediaRefs())
    for (const TMultimedia* object : *objects)
      if (IsWritten(object, writeAll) && object->Xref != TemporaryXref)
        WriteGEDCOMLine(out, level, {"OBJE ", object->Xref});
}

// Without writeAll, a citation is kept only when its source is selected, and IsWritten with false
// also drops one whose source is null. With writeAll, every citation is passed on, including one
// without a source.
void WriteGEDCOMCitations(TGedcomOutput& out, int level, const TSourceCits* citations, bool writeAll) {
  if (citations == nullptr) return;
  for (const TSourceCit* citation : *citations)
    if (writeAll || IsWritten(citation->Source, false)) WriteGEDCOMCitation(out, level, *citation, writeAll);
}

// Sub-lines go at level + 1, while ROLE and DATA's DATE and TEXT go at level + 2. Example: a
// citation at level 2 puts PAGE at 3, EVEN at 3, ROLE at 4, DATA at 3 and DATE at 4.
void WriteGEDCOMCitation(TGedcomOutput& out, int level, const TSourceCit& citation, bool writeAll) {
  // A citation whose source is gone still carries page and text: it is
  // written with an empty pointer rather than dropped.
  WriteGEDCOMLine(out, level, {"SOUR ", citation.Source != nullptr ? std::string_view(citation.Source->Xref) : ""});
  if (!citation.Page.empty()) WriteGEDCOMLine(out, level + 1, {"PAGE ", citation.Page});
  // A quality of 0 counts as unset and writes nothing. Any other stored value is written in
  // decimal as it is.
  if (citation.Quality != 0) WriteGEDCOMLine(out, level + 1, {"QUAY ", TDecimal(citation.Quality)});
  WriteGEDCOMMediaPointers(out, level + 1, citation, writeAll);
  // EVEN and ROLE appear only with an event kind. A role alone, without an event kind, is never
  // written.
  if (citation.EventKind != 0) {
    WriteGEDCOMLine(out, level + 1, {"EVEN ", EventTagOfKind(citation.EventKind)});
    // Role 0 writes the free RoleText in parentheses, for example "ROLE (Neighbour)". A nonzero
    // code outside the table writes no ROLE line at all.
    if (citation.Role == 0) {
      if (!citation.RoleText.empty()) WriteGEDCOMLine(out, level + 2, {"ROLE (", citation.RoleText, ")"});
    } else if (const std::string_view word = CitationRoleWord(citation.Role); !word.empty()) {
      WriteGEDCOMLine(out, level + 2, {"ROLE ", word});
    }
  }
  const TStringList* text = ListOf(citation.TextLines);
  const bool hasText = text != nullptr && !text->empty();
  // A date of numbers that write no text (a month without its word) writes no DATE line.
  const std::string date = DateIsEmpty(citation.Date) ? std::string() : DateToGedcom(citation.Date);
  const bool hasDate = !date.empty();
  // DATA is written only when it will get a child line. WriteGEDCOMTextLines writes nothing for a
  // null or empty list, so without this check a lone DATA line could appear.
  if (hasText || hasDate) WriteGEDCOMLine(out, level + 1, "DATA");
  if (hasDate) WriteGEDCOMLine(out, level + 2, {"DATE ", date});
  WriteGEDCOMTextLines(out, level + 2, "TEXT", text);
  WriteGEDCOMNotePointers(out, level + 1, citation, writeAll);
}

// Phones, EMAIL, FAX and WWW sit at level itself as siblings of ADDR. Only the address lines after
// the first become CONT lines beneath it.
void WriteGEDCOMAddress(TGedcomOutput& out, int level, const TAddress& address) {
  if (const TStringList* lines = ListOf(address.Lines); lines != nullptr && !lines->empty()) {
    WriteGEDCOMLine(out, level, {"ADDR ", lines->front()});
    // Example: lines {A, B, C} at level 1 give "1 ADDR A", "2 CONT B", "2 CONT C". A single line
    // writes ADDR alone.
    for (std::size_t i = 1; i < lines->size(); ++i) WriteGEDCOMLine(out, level + 1, {"CONT ", (*lines)[i]});
  }
  if (const TStringList* phones = ListOf(address.Phones))
    for (const std::string& phone : *phones) WriteGEDCOMLine(out, level, {"PHON ", phone});
  if (!address.Email.empty()) WriteGEDCOMLine(out, level, {"EMAIL ", address.Email});
  if (!address.Fax.empty()) WriteGEDCOMLine(out, level, {"FAX ", address.Fax});
  if (!address.Web.empty()) WriteGEDCOMLine(out, level, {"WWW ", address.Web});
}

void WriteGEDCOMAmount(TGedcomOutput& out, int level, std::string_view tag, double amount) {
  // The amount is held as a 32-bit float; two decimals and a point, whatever the locale.
  if (!(std::fabs(amount) <= std::numeric_limits<float>::max())) return;
  char digits[64];
  // Rounding to float and widening back prints the stored float's value. Fixed format with two
  // decimals needs at most 43 characters for a finite float (sign, 39 digits, point, two
  // decimals), so the 64-byte buffer suffices.
  const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<double>(static_cast<float>(amount)),
                               std::chars_format::fixed, 2);
  // r.ptr marks the end of the digits. to_chars writes no terminator, so the length comes from the
  // pointer difference.
  WriteGEDCOMLine(out, level, {tag, " ", std::string_view(digits, static_cast<std::size_t>(r.ptr - digits))});
}

void WriteGEDCOMIndividualUids(TGedcomOutput& out, TIndividual& individual) {
  // The reference is non-const because NewUid is called on the person before the lines are
  // written. A person who already has identifiers keeps all of them.
  if (individual.UidCount() == 0) individual.NewUid();
  WriteGEDCOMUids(out, individual);
}

void WriteGEDCOMUids(TGedcomOutput& out, const TRecordWithGUID& record) {
  // Every identifier becomes a level-1 line, so this must run right after the record's level-0
  // line. A record with no identifiers writes nothing.
  for (int i = 0; i < record.UidCount(); ++i) {
    const TUidChars text = record.UidChars(i);
    WriteGEDCOMLine(out, 1, {"_UID ", std::string_view(text.data(), text.size())});
  }
}

void WriteGEDCOMNameVariants(TGedcomOutput& out, const TIndividual& individual, bool writeAll) {
  const TNames* names = individual.Names();
  if (names == nullptr) return;
  for (const TName* name : *names) {
    // Kind 0 is a nickname under the person's main NAME line, hence level 2. Kinds 1 to 3 are
    // extra level-1 NAME lines, for example "NAME a.k.a. Hans /Meier/". Other kinds write no name
    // line.
    switch (name->Kind) {
      case 0: WriteGEDCOMLine(out, 2, {"NICK ", name->GivenNames, " /", name->Surname, "/"}); break;
      case 1: WriteGEDCOMLine(out, 1, {"NAME a.k.a. ", name->GivenNames, " /", name->Surname, "/"}); break;
      case 2: WriteGEDCOMLine(out, 1, {"NAME marr. ", name->GivenNames, " /", name->Surname, "/"}); break;
      case 3: WriteGEDCOMLine(out, 1, {"NAME VARIATION ", name->GivenNames, " /", name->Surname, "/"}); break;
      default: break;
    }
    // Citations go at level 2 for every entry, whatever its kind, so they sit beside a NICK line
    // and under an alternative NAME line.
    WriteGEDCOMCitations(out, 2, ListOf(name->Citations), writeAll);
  }
}

// ---------------------------------------------------------------- events

void WriteGEDCOMEvent(TGedcomOutput& out, int level, const TEvent& event, bool writeAll) {
  // The event is counted on entry, so every call adds one, whatever lines follow.
  ++out.Counts.Events;
  const int sub = level + 1;
  const std::string_view tag = EventTagOfKind(event.Kind);
  // The date is converted once because it decides both the "Y" on the tag line and whether a DATE
  // line follows.
  const std::string date = DateToGedcom(event.Date);
  const std::string_view place = event.Place;
  // An event the file asserted with "Y" says so again where its line has no
  // value. An event (not an attribute) needs the "Y" only where neither a date
  // nor a place shows that it took place; with either, its tag stands alone.
  if (IsAttributeKind(event.Kind)) {
    // For an attribute, the value goes on the tag line. An asserted attribute with no value writes
    // "Y" in its place.
    const std::string_view value = event.Value.empty() && event.Asserted ? std::string_view("Y") : event.Value.view();
    WriteGEDCOMLine(out, level, {tag, " ", value});
  } else {
    // Example: an asserted BIRT without date or place gives "BIRT Y", while with a date it gives
    // plain "BIRT". An event's value is written as a TYPE sub-line instead.
    WriteGEDCOMLine(out, level, {tag, event.Asserted && date.empty() && place.empty() ? " Y" : ""});
    if (!event.Value.empty()) WriteGEDCOMLine(out, sub, {"TYPE ", event.Value});
  }
  if (const std::string_view word = RestrictionWord(event.Restriction); !word.empty())
    WriteGEDCOMLine(out, sub, {"RESN ", word});
  if (!date.empty()) WriteGEDCOMLine(out, sub, {"DATE ", date});

  if (!place.empty()) {
    WriteGEDCOMLine(out, sub, {"PLAC ", place});
    // The place is looked up by name among CurrentTree's locations. Without a tree, a match or a
    // non-empty location, only the PLAC line is written.
    TLocation* location = CurrentTree != nullptr ? CurrentTree->Locations.FindByName(place) : nullptr;
    if (location != nullptr && !location->IsEmpty()) {
      // The coordinates are written whether or not the location record is selected. Only the _LOC
      // pointer depends on selection.
      WriteMap(out, sub + 1, location->Latitude, location->Longitude);
      if (IsWritten(location, writeAll)) WriteGEDCOMLine(out, sub + 1, {"_LOC ", location->Xref});
      // The flag is set for any non-empty matching location, even when its _LOC pointer was not
      // written because the location is unselected.
      location->Referenced = true;
    }
  }
  if (!event.Cause().empty()) WriteGEDCOMLine(out, sub, {"CAUS ", event.Cause()});
  if (!event.Temple().empty()) WriteGEDCOMLine(out, sub, {"TEMP ", event.Temple()});
  if (!event.Agency().empty()) WriteGEDCOMLine(out, sub, {"AGNC ", event.Agency()});
  if (const TAddress* address = event.Address()) WriteGEDCOMAddress(out, sub, *address);
  // The plain age, the husband's and the wife's each stand on their own, so any subset of the
  // three may appear.
  WriteAge(out, sub, event.Age(), {});
  WriteAge(out, sub, event.HusbandAge(), "HUSB");
  WriteAge(out, sub, event.WifeAge(), "WIFE");
  if (const TWitnesses* witnesses = event.Witnesses())
    for (const TWitnessRecord* witness : *witnesses) {
      // A null witness person, or an unselected one without writeAll, is skipped together with its
      // role.
      if (!IsWritten(witness->Individual, writeAll)) continue;
      WriteGEDCOMLine(out, sub, {"_WTN ", witness->Individual->Xref});
      // The role is trimmed first, so a role text made only of blanks writes no TYPE line.
      if (const std::string_view role = TrimText(WitnessRoleText(*witness)); !role.empty())
        WriteGEDCOMLine(out, sub + 1, {"TYPE ", role});
    }
  WriteGEDCOMCitations(out, sub, event.Citations(), writeAll);
  WriteGEDCOMMediaPointers(out, sub, event, writeAll);
  WriteGEDCOMNotePointers(out, sub, event, writeAll);
  // _PRI carries no value and, when present, is always the event's last sub-line.
  if (event.Preferred) WriteGEDCOMLine(out, sub, "_PRI");
}

// ---------------------------------------------------------------- records

void WriteGEDCOMNoteRecord(TGedcomOutput& out, const TNote& note) {
  // The NOTE line carries only the identifier. Every text line goes beneath it as a CONT line,
  // never on the NOTE line itself.
  WriteGEDCOMLine(out, 0, {note.Xref, " NOTE"});
  if (!note.Rin().empty()) WriteGEDCOMLine(out, 1, {"RIN ", note.Rin()});
  const TStringList* text = ListOf(note.Text);
  // A note without a text list ends after its RIN line.
  if (text == nullptr) return;
  bool first = true;
  for (const std::string& line : *text) {
    // Only the first entry gets the tilde, when LeadingTilde is set. Example: entry "abc" writes
    // "1 CONT ~abc". The tilde counts toward that line's first 70-byte chunk.
    if (first && note.LeadingTilde) {
      std::string withTilde;
      withTilde.reserve(line.size() + 1);
      withTilde.push_back('~');
      withTilde.append(line);
      WriteNoteText(out, withTilde);
    } else {
      WriteNoteText(out, line);
    }
    first = false;
  }
}

void WriteGEDCOMObjectRecord(TGedcomOutput& out, const TMultimedia& object, bool useSecondFileReference) {
  WriteGEDCOMLine(out, 0, {object.Xref, " OBJE"});
  // Nothing fills the second reference yet: an empty one would leave the
  // object without any file, so the first one stands in for it.
  const std::string& file =
      useSecondFileReference && !object.SecondFileName.empty() ? object.SecondFileName : object.FileName;
  // FILE, FORM and TITL are written unconditionally, even when their values are empty.
  WriteGEDCOMLine(out, 1, {"FILE ", file});
  WriteGEDCOMLine(out, 1, {"FORM ", object.Format});
  WriteGEDCOMLine(out, 1, {"TITL ", object.Title});
}

void WriteGEDCOMSourceRecord(TGedcomOutput& out, const TSource& source, bool writeAll) {
  WriteGEDCOMLine(out, 0, {source.Xref, " SOUR"});
  if (!source.Rin().empty()) WriteGEDCOMLine(out, 1, {"RIN ", source.Rin()});
  if (!source.Abbreviation.empty()) WriteGEDCOMLine(out, 1, {"ABBR ", source.Abbreviation});
  WriteGEDCOMTextLines(out, 1, "AUTH", ListOf(source.AuthorLines));
  const TSourceEvents* events = ListOf(source.SourceEvents);
  const bool hasEvents = events != nullptr && events->Count() > 0;
  // DATA opens when there is an agency or at least one event. Its EVEN lines come before AGNC,
  // each with DATE and PLAC at level 3.
  if (!source.Agency.empty() || hasEvents) {
    WriteGEDCOMLine(out, 1, "DATA");
    if (events != nullptr)
      for (const TSourceEvent* event : *events) {
        WriteGEDCOMLine(out, 2, {"EVEN ", EventTagOfKind(event->Kind)});
        // An empty date, or one whose conversion yields no text, writes no DATE line for that
        // event.
        if (const std::string date = DateIsEmpty(event->Date) ? std::string() : DateToGedcom(event->Date);
            !date.empty())
          WriteGEDCOMLine(out, 3, {"DATE ", date});
        const std::string& place = event->Place;
        if (!place.empty()) WriteGEDCOMLine(out, 3, {"PLAC ", place});
      }
    if (!source.Agency.empty()) WriteGEDCOMLine(out, 2, {"AGNC ", source.Agency});
  }
  WriteGEDCOMTextLines(out, 1, "PUBL", ListOf(source.PublicationLines));
  WriteGEDCOMTextLines(out, 1, "TITL", ListOf(source.TitleLines));
  WriteGEDCOMTextLines(out, 1, "TEXT", ListOf(source.TextLines));
  // Call numbers are written only beneath a REPO pointer, so without a repository they are not
  // written. This pointer is written without the selection check used for notes and objects.
  if (source.Repository != nullptr) {
    WriteGEDCOMLine(out, 1, {"REPO ", source.Repository->Xref});
    if (const TSourceCallNumbers* numbers = ListOf(source.CallNumbers))
      for (const TSourceCallNumber* number : *numbers) {
        WriteGEDCOMLine(out, 2, {"CALN ", number->CallNumber});
        if (const std::string_view word = MediaWord(number->Media); !word.empty())
          WriteGEDCOMLine(out, 3, {"MEDI ", word});
      }
  }
  WriteGEDCOMNotePointers(out, 1, source, writeAll);
  WriteGEDCOMMediaPointers(out, 1, source, writeAll);
}

void WriteGEDCOMRepositoryRecord(TGedcomOutput& out, const TRepository& repository, bool writeAll) {
  WriteGEDCOMLine(out, 0, {repository.Xref, " REPO"});
  if (!repository.Rin().empty()) WriteGEDCOMLine(out, 1, {"RIN ", repository.Rin()});
  if (!repository.Name.empty()) WriteGEDCOMLine(out, 1, {"NAME ", repository.Name});
  // ListOf yields null when the address is absent, and then no address lines are written.
  if (const TAddress* address = ListOf(repository.Address)) WriteGEDCOMAddress(out, 1, *address);
  WriteGEDCOMNotePointers(out, 1, repository, writeAll);
}

void WriteGEDCOMLocationRecord(TGedcomOutput& out, const TLocation& location, bool writeAll) {
  // NAME is written even when empty. POST and MAP follow only when they have content, then
  // citations, notes and objects.
  WriteGEDCOMLine(out, 0, {location.Xref, " _LOC"});
  WriteGEDCOMLine(out, 1, {"NAME ", location.Name});
  if (!location.PostalCode.empty()) WriteGEDCOMLine(out, 1, {"POST ", location.PostalCode});
  WriteMap(out, 1, location.Latitude, location.Longitude);
  WriteGEDCOMCitations(out, 1, location.Citations(), writeAll);
  WriteGEDCOMNotePointers(out, 1, location, writeAll);
  WriteGEDCOMMediaPointers(out, 1, location, writeAll);
}

// An automatic task whose Record is neither a family nor a person, or is null, is dropped without
// writeAll. The family check comes first.
bool IsGEDCOMTaskWritten(const TTask& task, bool writeAll) {
  if (writeAll || !task.Automatic) return true;
  if (const auto* family = dynamic_cast<const TFamily*>(task.Record)) return family->Selected != 0;
  if (const auto* person = dynamic_cast<const TIndividual*>(task.Record)) return person->Selected != 0;
  return false;
}

void WriteGEDCOMTaskRecord(TGedcomOutput& out, const TTask& task, bool writeAll) {
  // The level-0 task line carries no identifier of its own, unlike the other record kinds written
  // here.
  WriteGEDCOMLine(out, 0, "_TASK");
  if (!task.Title.empty()) WriteGEDCOMLine(out, 1, {"TITL ", task.Title});
  WriteGEDCOMTextLines(out, 1, "TEXT", ListOf(task.TextLines));
  // _AUTO and its _REC pointer need both an automatic task and a record. The _REC pointer does not
  // go through the selection check.
  if (task.Automatic && task.Record != nullptr) {
    WriteGEDCOMLine(out, 1, {"_AUTO ", TDecimal(task.AutoCode)});
    WriteGEDCOMLine(out, 2, {"_REC ", task.Record->Xref});
  }
  // A progress of 0 or below writes nothing. The priority is always written, 0 included.
  if (task.Progress > 0) WriteGEDCOMLine(out, 1, {"_PERC ", TDecimal(task.Progress)});
  WriteGEDCOMLine(out, 1, {"_PRIO ", TDecimal(task.Priority)});
  if (task.Repository != nullptr) WriteGEDCOMLine(out, 1, {"REPO ", task.Repository->Xref});
  // A DueDate of 0 counts as no due date and writes no DATE line.
  if (task.DueDate != 0) WriteGEDCOMLine(out, 1, {"DATE ", DateTimeToGedcom(task.DueDate)});
  WriteGEDCOMNotePointers(out, 1, task, writeAll);
  // Expenses of exactly 0 write nothing. The _EXP line, when written, comes after the note
  // pointers.
  if (task.Expenses != 0) WriteGEDCOMAmount(out, 1, "_EXP", task.Expenses);
}
