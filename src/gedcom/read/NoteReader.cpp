// Notes: level-0 note records, pointers to them, and notes written inline
// below any line of a record.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gedcom/read/ReadValues.h"
#include "gedcom/read/ReaderCore.h"
#include "model/Note.h"
#include "model/Records.h"
#include "model/Source.h"
#include "model/StringTools.h"

namespace {

bool IsNoteRecordHead(const TGedcomLine& head) {
  if (head.Level != 0) return false;
  switch (head.TagCode) {
    case tagNOTE:
    case tagLABL:
    case tagCOMM:
    case tag_COMM: return true;
    default: return head.Tag.compare(0, 4, "NOTE") == 0 || IsSharedNoteHeadTag(head.Tag);
  }
}

bool IsBlank(const std::string& line) { return TrimText(line).empty(); }

// Blank lines off both ends; a leading "~" of the first line becomes the
// note's flag.
void TidyText(TNote& note) {
  std::vector<std::string>& text = note.Text;
  std::size_t last = text.size();
  while (last > 0 && IsBlank(text[last - 1])) --last;
  text.resize(last);
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  text.erase(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(first));
  if (!text.empty() && !text.front().empty() && text.front().front() == '~') {
    text.front().erase(0, 1);
    note.LeadingTilde = true;
  }
}

}  // namespace

std::string ReadNote(TGedcomReaderState& state, TRecordWithNotes* owner) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);

  TNote* note = nullptr;
  std::string reference;
  if (IsNoteRecordHead(line)) {
    // "0 @N1@ NOTE text": the line reader gives the identifier as the value
    // and "NOTE text" as the tag, so the text of the head line starts at the
    // tag's 6th character. The record's reference is its head tag; the
    // driver, its only reader, has no use for it.
    reference = line.Tag;
    const std::string_view xref = TrimText(line.Value);
    note = new TNote(std::string(xref));
    note->Text.emplace_back();
    const std::size_t textAt = IsSharedNoteHeadTag(line.Tag) ? 6 : 5;  // after "SNOTE " or "NOTE "
    if (line.Tag.size() > textAt) note->Text.emplace_back(std::string_view(line.Tag).substr(textAt));
    // "0 NOTE text" without an identifier: the value is no identifier but the
    // note's text, which would otherwise be lost with the note.
    if (!xref.empty() && xref.front() != '@') note->Text.emplace_back(line.Value);
  } else if (const std::string_view value = TrimText(line.Value);
             !value.empty() && value.front() == '@' && !value.starts_with("@@")) {
    reference.assign(value);
  } else {
    reference = NewInlineNoteXref();
    note = new TNote(reference);
    // "@@" is how GEDCOM writes an "@" that begins a text: no pointer.
    if (value.starts_with("@@")) note->Text.emplace_back(std::string_view(line.Value).substr(line.Value.find('@') + 1));
    else if (!line.Value.empty()) note->Text.push_back(line.Value);
  }

  // In files of "Familiendatei-V1.0", NOTE lines after a note continue it,
  // and so do MEDI lines after a MEDI line.
  const bool noteLinesContinue = SourceSystemIs("Familiendatei-V1.0");
  const bool mediLinesContinue = noteLinesContinue && line.TagCode == tagMEDI;
  auto continues = [&](const TGedcomLine& l) {
    if (l.TagCode == tagCONT) return true;
    if (!noteLinesContinue || l.Level < level) return false;
    if (l.TagCode != tagNOTE && !(mediLinesContinue && l.TagCode == tagMEDI)) return false;
    if (l.Level > level) return true;
    // At the note's own level only text continues a note that was made: a
    // level-0 NOTE line is a record of its own, a pointer is a note of its
    // own, and a note after a pointer is no continuation of it.
    if (level == 0 || !note) return false;
    const std::string_view value = TrimText(l.Value);
    return value.empty() || value.front() != '@';
  };

  // A TITL line's text goes in front of the note's text, the last one read
  // first; the titles are put there once the note is read, so that a note of
  // many titles costs no more than one of many lines.
  std::vector<std::string> titles;
  for (;;) {
    ReadLine(state, line);
    if (line.Level <= level) {
      if (!continues(line)) {
        PushBackGedcomLine();
        break;
      }
      // A continuation at the note's own level is text; one further up is
      // passed over.
      if (line.Level == level && note) note->Text.push_back(line.Value);
      continue;
    }
    if (line.Level > 9) {
      // A line that does not start with a digit: text of the note.
      if (note) note->Text.push_back(line.Value);
      continue;
    }
    if (continues(line)) {
      if (note) note->Text.push_back(line.Value);
      continue;
    }
    switch (line.TagCode) {
      case tagNOTE:
        if (note) note->Text.push_back(line.Value);
        break;
      case tagCONC:
        // The last line so far: the first title's while the note has no line.
        if (note && note->Text.empty() && !titles.empty()) titles.front() += line.Value;
        else if (note) AppendToLastLine(note->Text, line.Value);
        break;
      case tagTITL:
        if (note) titles.push_back(line.Value);
        break;
      case tagRIN:
        if (note) note->SetRin(TrimText(line.Value));
        break;
      case tagCHAN: {
        const TDateTime changed = ReadChange(state);
        if (note) note->SetChanged(changed);
        break;
      }
      case tagCREA: {
        const TDateTime created = ReadChange(state);
        if (note) note->SetCreated(created);
        break;
      }
      case tagSOUR:
        if (auto* holder = dynamic_cast<TRecordWithMMandNotesAndSources*>(owner)) {
          ReportProblem(1, "Source-to-Note Moved to Main Record", line.Tag, false, nullptr, state, line.Value);
          holder->AddCitation(ReadCitation(state));
        } else {
          ReportProblem(1, "NOTE-Tag unknown:", line.Tag, true, owner, state, line.Value);
        }
        break;
      default:
        if (line.TagCode == 0 && line.Tag == "COLR") break;
        // A note of a record keeps the line as a note of that record; a note
        // record, which has no owner, as a note of the file.
        if (owner) ReportProblem(1, "NOTE-Tag unknown:", line.Tag, true, owner, state, line.Value);
        else ReportProblemKeepingLine(1, "NOTE-Tag unknown:", line.Tag, state, line.Value);
        break;
    }
  }

  if (!note) return reference;
  note->Text.insert(note->Text.begin(), std::make_move_iterator(titles.rbegin()),
                    std::make_move_iterator(titles.rend()));
  TidyText(*note);
  if (note->Text.empty()) {
    delete note;  // takes it out of the tree's notes; nothing refers to it yet
    return "###REMOVED###";
  }
  return reference;
}
