// What every record reader shares: the current line, the block discipline,
// problem reporting and block skipping, the unit state of one read (problem
// log, running numbers, custom tags of the header's schema, child-status
// table) and the entry points of the record readers.
//
// Block discipline of every reader: it is called just after its head line was
// read; it pushes that line back and reads it again (its level is the block
// level), handles every following line whose level is greater than the block
// level, and pushes back the first line that is not, so that its caller reads
// that line next.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gedcom/GedcomTags.h"
#include "gedcom/LineReader.h"
#include "model/Dates.h"

class TAddress;
class TEvent;
class TIndividual;
class TNote;
class TRecordWithGUID;
class TRecordWithMMandNotesAndSources;
class TRecordWithNotes;
class TSource;
class TSourceCit;

// One line as the line reader delivers it.
struct TGedcomLine {
  int Level = 0;  // 0 to 9, or 10 when the line does not start with a digit
  std::string Tag;
  std::uint8_t TagCode = 0;
  std::string Value;
};

// Scratch space of one reader call: a line buffer and the relative paths of
// a block. Readers nest (a record reader calls a citation reader, which calls
// a note reader), so each call borrows its own scratch from a pool of the
// read; strings keep their capacity from call to call, and a read allocates
// no line buffer per line or per record once the pool has grown to the
// deepest nesting.
struct TReaderScratch {
  TGedcomLine Line;
  std::array<std::string, 11> Paths;  // by depth below the block line, 1 to 10
  std::array<std::uint8_t, 11> Codes{};  // tag code of the last line at each level 0 to 10
};

class TScratchLease {
public:
  TScratchLease();
  ~TScratchLease();
  TScratchLease(const TScratchLease&) = delete;
  TScratchLease& operator=(const TScratchLease&) = delete;
  TReaderScratch& operator*() const { return *Scratch; }
  TReaderScratch* operator->() const { return Scratch; }

private:
  TReaderScratch* Scratch;
};

// Reads the next line (or the pushed-back one) into line.
inline void ReadLine(TGedcomReaderState& state, TGedcomLine& line) {
  ReadGedcomLine(state, line.Level, line.Tag, line.TagCode, line.Value);
}
// Pushes the line just read back and reads it again into line: the start of
// every block reader. Returns the block level.
inline int ReadBlockHead(TGedcomReaderState& state, TGedcomLine& line) {
  PushBackGedcomLine();
  ReadLine(state, line);
  return line.Level;
}
// Reads the next line; true when it belongs to the block of blockLevel. A line
// that does not is pushed back for the caller.
inline bool NextBlockLine(TGedcomReaderState& state, TGedcomLine& line, int blockLevel) {
  ReadLine(state, line);
  if (line.Level > blockLevel) return true;
  PushBackGedcomLine();
  return false;
}

// The path of a line relative to its block: a line one level below the block
// line has its tag as path, a deeper line the path at the level above it, "."
// and its tag. Returns the stored path.
const std::string& SetBlockPath(TReaderScratch& scratch, int blockLevel, const TGedcomLine& line);

// Reports a problem: adds "message tag value" to the problem log (while it has
// room), raises the highest severity, switches problem notes on for a problem
// of severity 1 or 2 against a record, keeps the trimmed tag and value as a
// note ("@NEW@") of the record while problem notes are on, and with skipBlock
// skips the block below the line read last into that note.
void ReportProblem(int severity, std::string_view message, std::string_view tag, bool skipBlock,
                   TRecordWithNotes* record, TGedcomReaderState& state, std::string_view value);
// Skips the subordinate lines of the line read last. The first one reports
// "Ignoring Block"; every one is kept as a line of note (made as an
// "@EXCEPTION@" note of record, or of the tree alone, when none is given).
void SkipBlock(TGedcomReaderState& state, TRecordWithNotes* record, TNote* note);
// ReportProblem without a record, for a line of a structure that has no notes
// of its own (an object, an address, a submitter): the line and the block
// below it are kept as a note of the file ("@EXCEPTION@"), also when the
// block is empty, so that what was not read is not lost; a pointer alone
// makes no note (the record it points to is kept by itself).
void ReportProblemKeepingLine(int severity, std::string_view message, std::string_view tag,
                              TGedcomReaderState& state, std::string_view value);
// Parses a date value of line (text: the value, or the value with a keyword
// put in front) into date. A day, month or year that does not fit the date
// leaves date as it was and is reported against record (kept as its note with
// problem notes on), so that the rest of the record is still read. False then.
// droppedWords (when given) tells whether the text held words that the date
// does not keep.
bool ParseDateOfLine(TDate& date, std::string_view text, TGedcomReaderState& state, const TGedcomLine& line,
                     TRecordWithNotes* record, bool* droppedWords = nullptr);
// Consumes the subordinate lines of the line read last without a word (record
// kinds whose reader is not there yet).
void PassOverBlock(TGedcomReaderState& state);

// A custom event tag named by the header (an FTW or MacFamilyTree tag, or a
// tag of HEAD.SCHEMA); its name becomes the value of the events read through it.
class TSchemaTag {
public:
  explicit TSchemaTag(std::string name) : Name(std::move(name)) {}
  std::string Name;
};

// A list of custom tags. A tag registered twice keeps its first entry, as a
// search of the list from the front would find it.
class TSchemaTags {
public:
  void Add(std::string_view tag, std::string name);
  // The entry of the tag (exact, case-sensitive), or nullptr.
  const TSchemaTag* Find(std::string_view tag) const;
  int Count() const { return static_cast<int>(Entries.size()); }  // registrations, repeats included
  void Clear();

private:
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::unique_ptr<TSchemaTag>> Entries;
  std::unordered_map<std::string, const TSchemaTag*, THash, std::equal_to<>> First;
};

// The unit state of the reader: one read at a time.
struct TGedcomReadUnit {
  std::vector<std::string> ProblemLog;
  std::int64_t ProblemCount = 0;
  int HighestSeverity = 0;
  int HighestReportedSeverity = 0;  // of the problems reported, -1 when none was
  std::int64_t SkippedLines = 0;
  // Running numbers of the identifiers made up for inline records.
  int InlineNoteNumber = 1;
  int InlineObjectNumber = 1;
  int InlineSourceNumber = 1;
  // Custom event tags of individuals and of families, named by the header.
  TSchemaTags IndividualTags;
  TSchemaTags FamilyTags;
  // Names of child states, filled by level-0 CSTA records; kept across reads.
  std::array<std::string, 10> ChildStatus;
};
TGedcomReadUnit& ReadUnit();

// Adds a line to the problem log while it has room (no severity, no count).
void LogLine(std::string line);

// "INLINENOTE", "INLINEOBJECT", "INLINESOURCE" with the running number, which
// then increases.
std::string NewInlineNoteXref();
std::string NewInlineObjectXref();
std::string NewInlineSourceXref();
// A new inline note (registered in the tree) with the text as its one line,
// none when the text is empty; returns its identifier, for the pending
// note references of the record or event that keeps it, and the note in
// made (when given), for lines that continue its text.
std::string NewInlineNote(std::string_view text, TNote** made = nullptr);

// Tests of the source system named by the header (CurrentTree's SourceSystem).
bool SourceSystemIs(std::string_view name);
bool SourceSystemStartsWith(std::string_view prefix);

// The record readers. Each is called just after its head line was read.
// Header records.
void ReadHeader(TGedcomReaderState& state, TSource*& importSource);
void ReadSchema(TGedcomReaderState& state);
void ReadSubmitter(TGedcomReaderState& state);
// Individuals (also level-0 "_WITN" records) and families.
void ReadIndividual(TGedcomReaderState& state, TSource* importSource);
void ReadFamily(TGedcomReaderState& state, TSource* importSource);
// Events: the owner is the TIndividual or TFamily whose event it will be; it
// is only looked at, the caller appends the event.
std::unique_ptr<TEvent> ReadEvent(TGedcomReaderState& state, TRecordWithGUID* owner);
std::unique_ptr<TEvent> ReadStirpaEvent(TGedcomReaderState& state, TRecordWithGUID* owner);
void ReadStirpaCitation(TGedcomReaderState& state, TRecordWithMMandNotesAndSources* owner);
// Notes (record, pointer and inline forms): returns the note's reference text.
std::string ReadNote(TGedcomReaderState& state, TRecordWithNotes* owner);

// Whether text holds part as whole words: where part stands in text, the
// characters just before and after it are no letters or digits (bytes from
// 0x80 up count as letters), or text begins or ends there. "Berliner
// Strasse" does not hold "Berlin"; "Salt Lake City, UT 84111" holds "UT".
inline bool HoldsAsWords(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  const auto inWord = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  };
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    const std::size_t end = at + part.size();
    if ((at == 0 || !inWord(text[at - 1])) && (end == text.size() || !inWord(text[end]))) return true;
  }
  return false;
}

// A text that the writer puts on one line (a place, a page) gathers no more
// continuation than this: the line holds 255 bytes, and a hostile file of
// endless CONC lines would otherwise make each append copy all before it.
inline constexpr std::size_t LongestOneLineText = 4096;
// Whether a one-line text that lines add to piece by piece (a place and its
// parts, a citation's page, a register text) takes more: the same limit.
inline bool TakesMore(std::string_view text) { return text.size() < LongestOneLineText; }

// Whether the tag of a level-0 line ("SNOTE" and the head line's text after
// it) opens a shared note record of GEDCOM 7, which is read as a note record.
inline bool IsSharedNoteHeadTag(std::string_view tag) {
  return tag.starts_with("SNOTE") && (tag.size() == 5 || tag[5] == ' ');
}
std::unique_ptr<TSourceCit> ReadCitation(TGedcomReaderState& state);
// Objects (record, pointer and inline forms): returns the object's reference text.
std::string ReadObject(TGedcomReaderState& state);
std::unique_ptr<TAddress> ReadAddress(TGedcomReaderState& state);
TDateTime ReadChange(TGedcomReaderState& state);
void ReadSource(TGedcomReaderState& state);
void ReadRepository(TGedcomReaderState& state);
void ReadTask(TGedcomReaderState& state, TIndividual* owner);
void ReadLocation(TGedcomReaderState& state);
