// Source records (level-0 SOUR): title, author, publication and text lines,
// repository and call numbers, the events the source records, and the
// fields of other programs' dialects, which are kept as lines of the source.
#include <iterator>
#include <memory>
#include <unordered_map>

#include "gedcom/read/ReadValues.h"
#include "gedcom/read/ReaderCore.h"
#include "model/FamTree.h"
#include "model/Source.h"
#include "model/StringTools.h"

namespace {

// Each way a source line is handled; several paths share one, and every CONT path shares the
// handling of its head, so each CONT line starts a new line of that list.
enum class TSourcePath {
  Abbreviation, Rin, Title, TitleConc, Author, AuthorConc, Text, TextConc, Publication, PublicationConc,
  Repository, RepositoryNote, CallNumber, CallNumberMedium, Data, Agency, DataEvent, DataEventDate,
  DataEventPlace, Note, Object, Changed, Created, Quality, PublicationLine, Date, Page, FileName, FileNumber,
  Locality, Interviewee, Interviewer, Type, Level, Location
};

// The handled paths relative to the record, in the order of the source
// reader's table.
struct TSourcePathEntry {
  // A path relative to the source record: "TITL.CONT" is a CONT line directly below a TITL line.
  std::string_view Path;
  TSourcePath Handling;
};
// Only paths listed here are handled by ReadSource. A path listed twice would keep its first entry
// in the lookup map, because emplace does not overwrite an existing key.
constexpr TSourcePathEntry SourcePaths[] = {
    {"ABBR", TSourcePath::Abbreviation},
    {"KTIT", TSourcePath::Abbreviation},
    {"RIN", TSourcePath::Rin},
    {"TITL", TSourcePath::Title},
    {"TITL.CONT", TSourcePath::Title},
    {"TITL.CONC", TSourcePath::TitleConc},
    {"AUTH", TSourcePath::Author},
    {"AUTH.CONT", TSourcePath::Author},
    {"AUTH.CONC", TSourcePath::AuthorConc},
    {"TEXT", TSourcePath::Text},
    {"TEXT.CONT", TSourcePath::Text},
    {"TEXT.CONC", TSourcePath::TextConc},
    {"PUBL", TSourcePath::Publication},
    {"PUBL.CONT", TSourcePath::Publication},
    {"PUBL.CONC", TSourcePath::PublicationConc},
    {"REPO", TSourcePath::Repository},
    {"REPO.NOTE", TSourcePath::RepositoryNote},
    {"REPO.CALN", TSourcePath::CallNumber},
    {"CALN", TSourcePath::CallNumber},
    {"REPO.CALN.MEDI", TSourcePath::CallNumberMedium},
    {"DATA", TSourcePath::Data},
    {"DATA.AGNC", TSourcePath::Agency},
    {"AGNC", TSourcePath::Agency},
    {"DATA.EVEN", TSourcePath::DataEvent},
    {"DATA.EVEN.DATE", TSourcePath::DataEventDate},
    {"DATA.EVEN.PLAC", TSourcePath::DataEventPlace},
    {"NOTE", TSourcePath::Note},
    {"DATA.NOTE", TSourcePath::Note},
    {"OBJE", TSourcePath::Object},
    {"CHAN", TSourcePath::Changed},
    {"CREA", TSourcePath::Created},
    {"QUAY", TSourcePath::Quality},
    {"REFN", TSourcePath::PublicationLine},
    {"REFN.TYPE", TSourcePath::PublicationLine},
    {"TYPE", TSourcePath::PublicationLine},
    {"MEDI", TSourcePath::PublicationLine},
    {"DATE", TSourcePath::Date},
    {"PAGE", TSourcePath::Page},
    {"FILE", TSourcePath::FileName},
    {"FILN", TSourcePath::FileNumber},
    {"PLAC", TSourcePath::Locality},
    {"INTE", TSourcePath::Interviewee},
    {"INTV", TSourcePath::Interviewer},
    {"_TYPE", TSourcePath::Type},
    {"_LEVEL", TSourcePath::Level},
    {"LOCA", TSourcePath::Location},
};

// The map is built from SourcePaths on the first call only; its keys view the table's literals,
// which last for the whole program. The returned pointer refers into that map, or is nullptr for a
// path that is not listed.
const TSourcePath* FindSourcePath(std::string_view path) {
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static const std::unordered_map<std::string_view, TSourcePath, THash, std::equal_to<>> byPath = [] {
    std::unordered_map<std::string_view, TSourcePath, THash, std::equal_to<>> map;
    for (const TSourcePathEntry& entry : SourcePaths) map.emplace(entry.Path, entry.Handling);
    return map;
  }();
  auto it = byPath.find(path);
  return it == byPath.end() ? nullptr : &it->second;
}

// The media of call numbers, numbered from 1 in this order.
std::uint8_t MediumCode(std::string_view value) {
  // The numbers follow this order: AUDIO is 1, FILM is 6 and VIDEO is 13.
  static constexpr std::string_view Media[] = {"AUDIO",    "BOOK",      "CARD",  "ELECTRONIC", "FICHE",
                                               "FILM",     "MAGAZINE",  "MANUSCRIPT", "MAP",   "NEWSPAPER",
                                               "PHOTO",    "TOMBSTONE", "VIDEO"};
  // The value is trimmed and upper-cased first, so " film " gives 6. A medium that is not listed
  // gives cmNone, and the caller then leaves the call number's medium unchanged.
  const std::string upper = UpCaseString(TrimText(value));
  for (std::size_t i = 0; i < std::size(Media); ++i)
    if (upper == Media[i]) return static_cast<std::uint8_t>(i + 1);
  return TSourceCallNumber::cmNone;
}

// Prefix "Page: " with value "12" gives the line "Page: 12"; reserve makes the joined text in a
// single allocation.
void AddPrefixed(std::vector<std::string>& lines, std::string_view prefix, std::string_view value) {
  std::string text;
  text.reserve(prefix.size() + value.size());
  text.append(prefix).append(value);
  lines.push_back(std::move(text));
}

// Appends the events a DATA.EVEN line records and returns how many. The value
// is a list of event tags separated by commas ("BIRT, DEAT, MARR"): each tag
// that names an event becomes an event of its own. A value of which no part
// names an event still gives one event, of kind 0.
int AddRecordedEvents(TSource& source, std::string_view value) {
  int added = 0;
  std::string_view rest = value;
  for (;;) {
    const std::size_t comma = rest.find(',');
    // Each part is trimmed before its lookup, so blanks after the commas do no harm. On the last
    // part comma is npos, and substr then takes the whole rest; "BIRT, DEAT" thus adds two events
    // and returns 2.
    if (const std::uint8_t kind = EventCodeOfTag(TrimText(rest.substr(0, comma))); kind != 0) {
      auto event = std::make_unique<TSourceEvent>();
      event->Kind = kind;
      source.SourceEvents.AddEvent(std::move(event));
      ++added;
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // At least one event is always added, so the DATE and PLAC lines below a DATA.EVEN line have an
  // event to fill.
  if (added == 0) {
    source.SourceEvents.AddEvent(std::make_unique<TSourceEvent>());
    added = 1;
  }
  return added;
}

}  // namespace

// The head's value becomes the source's identifier. The source is made here and is not deleted by
// this function.
void ReadSource(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);
  auto* source = new TSource(line.Value);
  source->CreateXrefData();
  TSourceXREF& xrefs = *source->XrefData;
  // MEDI lines below REPO.CALN set the medium of the last call number; a MEDI line that comes
  // before any CALN line changes nothing.
  TSourceCallNumber* callNumber = nullptr;  // the last CALN line's
  // The caller finds these events by counting back from the end of SourceEvents. While this is 0,
  // DATE and PLAC lines below DATA.EVEN change nothing: the PLAC loop then runs from Count() to
  // Count().
  int recordedEvents = 0;                   // events of the last DATA.EVEN line, the last in SourceEvents

  while (NextBlockLine(state, line, level)) {
    UseTableTag(line);
    // For a source at level 0, a CALN line at level 2 below REPO gives "REPO.CALN", and a MEDI
    // line below that gives "REPO.CALN.MEDI".
    const std::string& path = SetBlockPath(*scratch, level, line);
    const TSourcePath* handling = FindSourcePath(path);
    // A _TYPE line is handled only when its value is exactly "Database GenDaWin"; any other _TYPE
    // line is reported as unknown, like a path that is not listed.
    if (handling && *handling == TSourcePath::Type && line.Value != "Database GenDaWin") handling = nullptr;
    if (!handling) {
      // Severity 2 with skipBlock set: the lines below the unknown line are skipped too, and
      // continue leaves the switch unreached.
      ReportProblem(2, "SOUR Tag unknown:", path, true, source, state, line.Value);
      continue;
    }
    const std::string& value = line.Value;
    switch (*handling) {
      case TSourcePath::Abbreviation: source->SetAbbreviation(value); break;
      case TSourcePath::Rin: source->SetRin(value); break;
      case TSourcePath::Title: source->TitleLines.push_back(value); break;
      case TSourcePath::TitleConc: AppendToLastLine(source->TitleLines, value); break;
      case TSourcePath::Author: source->AuthorLines.push_back(value); break;
      case TSourcePath::AuthorConc: AppendToLastLine(source->AuthorLines, value); break;
      case TSourcePath::Text: source->TextLines.push_back(value); break;
      case TSourcePath::TextConc: AppendToLastLine(source->TextLines, value); break;
      case TSourcePath::Publication: source->PublicationLines.push_back(value); break;
      case TSourcePath::PublicationConc: AppendToLastLine(source->PublicationLines, value); break;
      case TSourcePath::Repository:
        // A non-empty pointer is only stored for later resolution and does not set
        // source->Repository.
        if (const std::string_view pointer = TrimText(value); !pointer.empty()) {
          xrefs.RepositoryXref.assign(pointer);
        } else {
          // A repository without record, named later from its note.
          source->Repository = new TRepository("@FTWREPOSITORY@");
        }
        break;
      case TSourcePath::RepositoryNote:
        // The repository exists only if an empty REPO line or a LOCA line created it. Its
        // reference data is created on first use, because such a repository is made without it.
        // When there is no repository, the note goes to the source.
        if (TRepository* repository = source->Repository) {
          if (!repository->XrefData) repository->CreateXrefData();
          const std::string note = ReadNote(state, repository);
          repository->XrefData->NoteXrefs.push_back(note);
        } else {
          xrefs.NoteXrefs.push_back(ReadNote(state, source));
        }
        break;
      // Every CALN line adds a call number, which then receives the MEDI lines that follow it.
      case TSourcePath::CallNumber: callNumber = source->AddCallNumber(value); break;
      case TSourcePath::CallNumberMedium:
        if (callNumber) {
          if (const std::uint8_t medium = MediumCode(value); medium != TSourceCallNumber::cmNone)
            callNumber->Media = medium;
        }
        break;
      case TSourcePath::Data: break;
      case TSourcePath::Agency: source->Agency = value; break;
      case TSourcePath::DataEvent: recordedEvents = AddRecordedEvents(*source, value); break;
      case TSourcePath::DataEventDate:
        // Parsed (and any problem reported) once, then given to every event the line listed.
        if (recordedEvents > 0) {
          // With three events, two of them from the last DATA.EVEN line, first is 1: the date is
          // parsed into event 1 and then copied to event 2. If parsing fails, the unchanged date
          // is copied just the same.
          const int first = source->SourceEvents.Count() - recordedEvents;
          TDate& date = source->SourceEvents.Items(first)->Date;
          ParseDateOfLine(date, value, state, line, source);
          for (int i = first + 1; i < source->SourceEvents.Count(); ++i) source->SourceEvents.Items(i)->Date = date;
        }
        break;
      case TSourcePath::DataEventPlace:
        // Every event of the last DATA.EVEN line gets the same place.
        for (int i = source->SourceEvents.Count() - recordedEvents; i < source->SourceEvents.Count(); ++i)
          source->SourceEvents.Items(i)->Place = value;
        break;
      case TSourcePath::Note: xrefs.NoteXrefs.push_back(ReadNote(state, source)); break;
      case TSourcePath::Object: xrefs.MediaXrefs.push_back(ReadObject(state)); break;
      case TSourcePath::Changed: source->SetChanged(ReadChange(state)); break;
      case TSourcePath::Created: source->SetCreated(ReadChange(state)); break;
      // QUAY 3 becomes the publication line "QUAY: 3".
      case TSourcePath::Quality: AddPrefixed(source->PublicationLines, "QUAY: ", value); break;
      case TSourcePath::PublicationLine:
      // Here the value is kept as written, with no prefix; a REFN.TYPE line therefore becomes a
      // publication line of its own.
      case TSourcePath::Type: source->PublicationLines.push_back(value); break;
      // The fields of other dialects become labelled lines. DATE 1900 becomes the title line
      // "Date: 1900", and it becomes the abbreviation if no TITL line comes before it and no ABBR
      // or KTIT line sets one.
      case TSourcePath::Date: AddPrefixed(source->TitleLines, "Date: ", value); break;
      case TSourcePath::Page: AddPrefixed(source->TitleLines, "Page: ", value); break;
      case TSourcePath::FileName: AddPrefixed(source->TitleLines, "Filename: ", value); break;
      case TSourcePath::FileNumber: AddPrefixed(source->TitleLines, "Filenumber: ", value); break;
      case TSourcePath::Locality: AddPrefixed(source->TitleLines, "Locality: ", value); break;
      case TSourcePath::Interviewee: AddPrefixed(source->AuthorLines, "Interviewee: ", value); break;
      case TSourcePath::Interviewer: AddPrefixed(source->AuthorLines, "Interviewer: ", value); break;
      case TSourcePath::Level: AddPrefixed(source->PublicationLines, "Level ", value); break;
      case TSourcePath::Location:
        // A LOCA line with no repository yet makes a repository with the value as its name. Once a
        // repository exists, whether from a LOCA line or from an empty REPO line, further LOCA
        // values go to the text lines.
        if (source->Repository) {
          AddPrefixed(source->TextLines, "Location of Source :", value);
        } else {
          source->Repository = new TRepository("@GENREPOSITORY@");
          source->Repository->Name = value;
        }
        break;
    }
  }
  // This runs after the loop, so CONC text appended to the first title line is part of the
  // abbreviation. An ABBR or KTIT line sets the abbreviation, and then this line does nothing.
  if (source->Abbreviation.empty() && !source->TitleLines.empty()) source->SetAbbreviation(source->TitleLines.front());
}
