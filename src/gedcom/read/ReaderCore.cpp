// Problem reporting, block skipping and the unit state shared by the record readers.
#include "gedcom/read/ReaderCore.h"

#include "gedcom/read/ReaderSettings.h"
#include "model/FamTree.h"
#include "model/Note.h"
#include "model/Records.h"
#include "model/StringTools.h"

#include "gedcom/read/GedcomReader.h"

namespace {

// The scratch pool: one entry per nesting depth of reader calls, kept for the
// life of the program so that its strings keep their capacity.
struct TScratchPool {
  // Entries only grows, and InUse counts the leased entries, which are the first InUse of them;
  // unique_ptr keeps a leased scratch at its address when the vector reallocates.
  std::vector<std::unique_ptr<TReaderScratch>> Entries;
  std::size_t InUse = 0;
};
TScratchPool& ScratchPool() {
  static TScratchPool pool;
  return pool;
}

// Returns the prefix followed by the counter's current value, then advances the counter: with
// number 3, prefix "X" gives "X3" and leaves 4.
std::string Numbered(std::string_view prefix, int& number) {
  std::string xref(prefix);
  xref += std::to_string(number);
  ++number;
  return xref;
}

}  // namespace

// Leases the entry at index InUse and adds an entry only when all are leased; the destructor just
// decrements, so leases must end in the reverse order they began, as nested scopes do.
TScratchLease::TScratchLease() {
  TScratchPool& pool = ScratchPool();
  if (pool.InUse == pool.Entries.size()) pool.Entries.push_back(std::make_unique<TReaderScratch>());
  Scratch = pool.Entries[pool.InUse++].get();
}

TScratchLease::~TScratchLease() { --ScratchPool().InUse; }

// Paths[d] is built from Paths[d-1], so lines must come in file order for the parent's path to be
// in place: with blockLevel 1, a level-2 EVEN line gives "EVEN", then a level-3 DATE gives
// "EVEN.DATE". Depths outside 1..10 are clamped.
const std::string& SetBlockPath(TReaderScratch& scratch, int blockLevel, const TGedcomLine& line) {
  int depth = line.Level - blockLevel;
  if (depth < 1) depth = 1;
  if (depth > 10) depth = 10;
  std::string& path = scratch.Paths[static_cast<std::size_t>(depth)];
  if (depth == 1) {
    path.assign(line.Tag);
  } else {
    path.assign(scratch.Paths[static_cast<std::size_t>(depth - 1)]);
    path += '.';
    path += line.Tag;
  }
  return path;
}

TGedcomReadUnit& ReadUnit() {
  static TGedcomReadUnit unit;
  return unit;
}

void LogLine(std::string line) {
  auto& log = ReadUnit().ProblemLog;
  if (log.size() < MaxProblemLogLines) log.push_back(std::move(line));
}

// Every call counts the problem, even once the log is full. A record with a severity above 0
// switches problem notes on for good, so the record gets a note of tag and value; with skipBlock,
// SkipBlock adds the block's lines to that note, or to a new one when none was made.
void ReportProblem(int severity, std::string_view message, std::string_view tag, bool skipBlock,
                   TRecordWithNotes* record, TGedcomReaderState& state, std::string_view value) {
  TGedcomReadUnit& unit = ReadUnit();
  ++unit.ProblemCount;
  if (unit.ProblemLog.size() < MaxProblemLogLines) {
    std::string line;
    line.reserve(message.size() + tag.size() + value.size() + 2);
    line.append(message).append(" ").append(tag).append(" ").append(value);
    unit.ProblemLog.push_back(std::move(line));
  }
  if (severity > unit.HighestSeverity) unit.HighestSeverity = severity;
  if (severity > unit.HighestReportedSeverity) unit.HighestReportedSeverity = severity;
  TGedcomReaderSettings& settings = GedcomReaderSettings();
  if (severity > 0 && record && !settings.ProblemNotes) settings.ProblemNotes = true;
  TNote* note = nullptr;
  if (record && settings.ProblemNotes) {
    note = new TNote("@NEW@");
    std::string text(TrimText(tag));
    text += ' ';
    text += TrimText(value);
    note->Text.push_back(std::move(text));
    record->AddNote(note);
  }
  if (skipBlock) SkipBlock(state, record, note);
}

// The first subordinate line reports the head once, without skipping, so the call does not
// recurse, and makes a note of the head when the caller gave none. A head with no lines below it
// reports nothing and makes no note.
void SkipBlock(TGedcomReaderState& state, TRecordWithNotes* record, TNote* note) {
  // The head line stays in its own buffer: its tag and value are reported
  // when the first subordinate line is met.
  TScratchLease headScratch;
  TScratchLease lineScratch;
  TGedcomLine& head = headScratch->Line;
  TGedcomLine& line = lineScratch->Line;
  const int level = ReadBlockHead(state, head);
  std::int64_t skipped = 0;
  while (NextBlockLine(state, line, level)) {
    if (skipped == 0) {
      ReportProblem(1, "Ignoring Block ", head.Tag, false, nullptr, state, head.Value);
      TGedcomReaderSettings& settings = GedcomReaderSettings();
      if (!settings.ProblemNotes) settings.ProblemNotes = true;
      if (!note) {
        note = new TNote("@EXCEPTION@");
        std::string text(head.Tag);
        text += ' ';
        text += head.Value;
        note->Text.push_back(std::move(text));
        if (record) record->AddNote(note);
      }
    }
    std::string text(line.Tag);
    text += ' ';
    text += line.Value;
    note->Text.push_back(std::move(text));
    ++skipped;
  }
  ReadUnit().SkippedLines += skipped;
}

// A pointer must be longer than two characters, so "@@" is not one. Any other line first becomes a
// note of its own, which SkipBlock then fills with the lines below it.
void ReportProblemKeepingLine(int severity, std::string_view message, std::string_view tag,
                              TGedcomReaderState& state, std::string_view value) {
  // A pointer alone ("NOTE @N14@") says nothing the record it points to
  // does not: that record is kept by itself.
  if (const std::string_view pointer = TrimText(value);
      pointer.size() > 2 && pointer.front() == '@' && pointer.back() == '@') {
    ReportProblem(severity, message, tag, true, nullptr, state, value);
    return;
  }
  ReportProblem(severity, message, tag, false, nullptr, state, value);
  GedcomReaderSettings().ProblemNotes = true;
  auto* note = new TNote("@EXCEPTION@");  // registers itself in the tree
  std::string text(tag);
  text += ' ';
  text += value;
  note->Text.push_back(std::move(text));
  SkipBlock(state, nullptr, note);
}

// Parses into a copy, so on a range error the date keeps its value and droppedWords stays
// untouched; the error is reported at severity 2, and with a record also as a note of it.
bool ParseDateOfLine(TDate& date, std::string_view text, TGedcomReaderState& state, const TGedcomLine& line,
                     TRecordWithNotes* record, bool* droppedWords) {
  TDate parsed = date;
  try {
    bool dropped = false;
    ParseGedcomDate(parsed, text, dropped);
    if (droppedWords != nullptr) *droppedWords = dropped;
  } catch (const EDateRangeError& e) {
    ReportProblem(2, std::string("Exception: ") + e.what(), line.Tag, false, record, state, line.Value);
    return false;
  }
  date = parsed;
  return true;
}

// Reads the block to its end and drops it, reporting nothing.
void PassOverBlock(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);
  while (NextBlockLine(state, line, level)) {
  }
}

// try_emplace keeps the first entry for a tag: a later Add of the same tag still stores its entry,
// but Find keeps returning the first.
void TSchemaTags::Add(std::string_view tag, std::string name) {
  Entries.push_back(std::make_unique<TSchemaTag>(std::move(name)));
  First.try_emplace(std::string(tag), Entries.back().get());
}

const TSchemaTag* TSchemaTags::Find(std::string_view tag) const {
  if (First.empty()) return nullptr;  // most headers name no tags: no hashing per line
  auto it = First.find(tag);
  return it == First.end() ? nullptr : it->second;
}

void TSchemaTags::Clear() {
  First.clear();
  Entries.clear();
}

// Each kind of inline record has its own counter in the read unit, so "INLINENOTE1" and
// "INLINEOBJECT1" can both occur.
std::string NewInlineNoteXref() { return Numbered("INLINENOTE", ReadUnit().InlineNoteNumber); }

// An empty text gives a note with no lines; made, when given, receives the new note.
std::string NewInlineNote(std::string_view text, TNote** made) {
  std::string xref = NewInlineNoteXref();
  auto* note = new TNote(xref);  // registers itself in the tree
  if (!text.empty()) note->Text.emplace_back(text);
  if (made) *made = note;
  return xref;
}
std::string NewInlineObjectXref() { return Numbered("INLINEOBJECT", ReadUnit().InlineObjectNumber); }
std::string NewInlineSourceXref() { return Numbered("INLINESOURCE", ReadUnit().InlineSourceNumber); }

// Both tests are false while CurrentTree is null; SourceSystemIs compares the whole name.
bool SourceSystemIs(std::string_view name) { return CurrentTree && CurrentTree->SourceSystem == name; }
bool SourceSystemStartsWith(std::string_view prefix) {
  return CurrentTree && std::string_view(CurrentTree->SourceSystem).substr(0, prefix.size()) == prefix;
}
