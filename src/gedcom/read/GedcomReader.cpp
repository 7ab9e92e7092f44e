// The reader driver: opens the file, detects its byte order, hands every
// level-0 record to the reader of its kind and, after the last line, links
// the records by their cross-reference identifiers, merges duplicate
// repositories and finishes the individuals and families the file added.
#include "gedcom/read/GedcomReader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <list>
#include <set>
#include <unordered_map>
#include <vector>

#include "gedcom/CharSets.h"
#include "gedcom/LockedFile.h"
#include "gedcom/read/ReaderCore.h"
#include "gedcom/read/ReaderSettings.h"
#include "model/Address.h"
#include "model/Family.h"
#include "model/FamTree.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Submitter.h"
#include "model/Task.h"

const std::vector<std::string>& GedcomProblemLog() { return ReadUnit().ProblemLog; }
int GedcomHighestSeverity() { return ReadUnit().HighestSeverity; }
int GedcomHighestReportedSeverity() { return ReadUnit().HighestReportedSeverity; }
std::int64_t GedcomProblemCount() { return ReadUnit().ProblemCount; }
std::int64_t GedcomSkippedLineCount() { return ReadUnit().SkippedLines; }

namespace {

// Builds the cross-reference index of a list. A record whose identifier a
// later record of its kind carries as well is found by no reference (they all
// go to the later one): the log says so, and the record keeps it as a note.
template <class T>
void BuildIndexReportingDuplicates(TXrefList<T>& list, TGedcomReaderState& state) {
  std::vector<T*> shadowed;
  list.BuildXrefIndex(&shadowed);
  for (T* record : shadowed) {
    ReportProblem(1, "Duplicate identifier:", record->Xref, false, record, state,
                  "(references go to the later record of it)");
  }
}

void SetProgress(TReadProgress* progress, int position) {
  if (progress) progress->SetPosition(position);
}

// The character-set code that the first bytes of the file tell: the two
// UTF-16 byte orders by their first two bytes, UTF-8 by its byte-order mark.
std::uint8_t CharSetOfStart(const std::string& fileName) {
  TBinaryFile file;
  if (!file.Open(fileName, TBinaryFile::TMode::Read)) return 0;
  unsigned char bytes[3] = {0, 0, 0};
  const std::size_t n = file.Read(bytes, 3);
  std::uint8_t code = 0;
  if (n >= 2) {
    if (bytes[0] == 0x00 && bytes[1] == 0x30) code = csUTF16BE;
    else if (bytes[0] == 0x30 && bytes[1] == 0x00) code = csUTF16LE;
    else if (bytes[0] == 0xFE && bytes[1] == 0xFF) code = csUTF16BE;
    else if (bytes[0] == 0xFF && bytes[1] == 0xFE) code = csUTF16LE;
    else if (n == 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) code = csUTF8;
  }
  try {
    file.Close();
  } catch (const std::exception&) {
    // A failing close of a file only read from loses nothing.
  }
  return code;
}

// A level-0 "CSTA" record: the identifier without its first two and its last
// character ("@C3@" gives 3) names a slot of the child-status table, which
// takes the value of the next line, whatever its level below the record. A
// next line at level 0 is the next record: it is handed back to the driver
// and the slot stays as it was, so that a CSTA line without a name swallows
// no record.
void ReadChildStatus(TGedcomReaderState& state, const std::string& xref) {
  int slot = 0;
  if (xref.size() > 3) {
    const std::string digits = xref.substr(2, xref.size() - 3);
    try {
      std::size_t used = 0;
      const long long n = std::stoll(digits, &used);
      slot = used == digits.size() ? static_cast<int>(std::clamp<long long>(n, 0, 9)) : 0;
    } catch (const std::exception&) {
      slot = 0;
    }
    if (slot < 0) slot = 0;
  }
  TScratchLease scratch;
  ReadLine(state, scratch->Line);
  if (scratch->Line.Level == 0) {
    PushBackGedcomLine();
    return;
  }
  ReadUnit().ChildStatus[static_cast<std::size_t>(slot)] = scratch->Line.Value;
}

// Hands one level-0 record to its reader. True when it was the trailer.
bool DispatchRecord(TGedcomReaderState& state, const TGedcomLine& line, const std::string& path,
                    TSource*& importSource) {
  switch (line.TagCode) {
    case tagHEAD: ReadHeader(state, importSource); return false;
    case tagSUBM: ReadSubmitter(state); return false;
    case tagSUBN: SkipBlock(state, nullptr, nullptr); return false;
    case tagINDI: ReadIndividual(state, importSource); return false;
    case tagFAM: ReadFamily(state, importSource); return false;
    case tagSOUR: ReadSource(state); return false;
    case tagREPO: ReadRepository(state); return false;
    case tagNOTE: ReadNote(state, nullptr); return false;
    case tagOBJE: ReadObject(state); return false;
    case tag_LOC:
    case tagPLAC:
    case tag_PLAC_DEFN: ReadLocation(state); return false;
    case tag_TASK:
    case tag_TODO: ReadTask(state, nullptr); return false;
    case tagTRLR: SkipBlock(state, nullptr, nullptr); return true;
    default: break;
  }
  // By tag text: a note record whose text follows NOTE on the head line.
  if (line.Tag.compare(0, 4, "NOTE") == 0 || IsSharedNoteHeadTag(line.Tag) || line.TagCode == tagLABL) {
    ReadNote(state, nullptr);
  } else if (line.TagCode == tag_WITN) {
    ReadIndividual(state, importSource);
  } else if (line.TagCode == tagCSTA) {
    ReadChildStatus(state, line.Value);
  } else {
    ReportProblem(2, "unknown 0-Record:", path, true, nullptr, state, line.Value);
  }
  return false;
}

// Merges repositories of equal name and equal address lines (both with an
// address) into the first of them, with the result of the two loops that
// compare every later repository with every earlier one from the back: the
// sources and tasks of a merged repository move to the survivor, and its
// notes are attached to the repository before it, last note first, one merge
// after the other down to the first of the group. Grouping by a key costs
// one pass instead of a comparison of every pair.
void MergeRepositories(TRepositories& repositories) {
  const int count = repositories.Count();
  if (count < 2) return;
  std::unordered_map<std::string, std::vector<int>> groups;
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) {
    TRepository* r = repositories.Items(i);
    if (!r->Address) continue;
    std::string key = r->Name;
    key += '\0';
    for (const std::string& l : r->Address->Lines) key.append(l).append("\r\n");
    groups[std::move(key)].push_back(i);
  }
  std::unordered_map<const TRepository*, TRepository*> survivorOf;
  std::vector<bool> dropped(static_cast<std::size_t>(count), false);
  for (auto& [key, members] : groups) {
    if (members.size() < 2) continue;
    // The notes of the group, merged from the last member to the first: each
    // step gives the member before the notes of the merged one in reverse
    // order, after its own ones, skipping notes it holds already. The list is
    // kept with a direction flag so that a reversal costs nothing.
    std::list<TNote*> notes;
    std::unordered_map<TNote*, std::list<TNote*>::iterator> where;
    bool reversed = false;  // when set, the logical front is notes.back()
    for (std::size_t t = members.size(); t-- > 0;) {
      TRepository* r = repositories.Items(members[t]);
      reversed = !reversed;  // the list so far is taken in reverse
      // Prepend r's own notes at the logical front, in their order.
      for (int k = r->NoteCount(); k-- > 0;) {
        TNote* note = r->NoteAt(k);
        auto found = where.find(note);
        if (found != where.end()) notes.erase(found->second);
        where[note] = reversed ? notes.insert(notes.end(), note) : notes.insert(notes.begin(), note);
      }
    }
    TRepository* first = repositories.Items(members.front());
    while (first->NoteCount() > 0) first->RemoveNote(first->NoteAt(first->NoteCount() - 1));
    if (reversed) {
      for (auto it = notes.rbegin(); it != notes.rend(); ++it) first->AddNote(*it);
    } else {
      for (TNote* note : notes) first->AddNote(note);
    }
    for (std::size_t t = 1; t < members.size(); ++t) {
      survivorOf[repositories.Items(members[t])] = first;
      dropped[static_cast<std::size_t>(members[t])] = true;
    }
  }
  if (survivorOf.empty()) return;
  for (TSource* source : CurrentTree->Sources) {
    auto it = survivorOf.find(source->Repository);
    if (it != survivorOf.end()) source->Repository = it->second;
  }
  for (TTask* task : CurrentTree->Tasks) {
    auto it = survivorOf.find(task->Repository);
    if (it != survivorOf.end()) task->Repository = it->second;
  }
  std::vector<TRepository*> kept;
  std::vector<TRepository*> gone;
  for (int i = 0; i < count; ++i) {
    (dropped[static_cast<std::size_t>(i)] ? gone : kept).push_back(repositories.Items(i));
  }
  repositories.Clear();
  for (TRepository* r : kept) repositories.Add(r);
  for (TRepository* r : gone) delete r;
}

// Numbers repositories that still share a name, as a loop over every pair
// from the front would: each repository gives the later ones of its (current)
// name the suffixes " (2)", " (3)" ... Names are grouped in ordered sets of
// positions, so only equal names are ever looked at.
void NumberRepositories(TRepositories& repositories) {
  const int count = repositories.Count();
  std::unordered_map<std::string, std::set<int>> byName;
  for (int i = 0; i < count; ++i) byName[repositories.Items(i)->Name].insert(i);
  std::vector<int> later;
  for (int i = 0; i + 1 < count; ++i) {
    const std::string name = repositories.Items(i)->Name;
    auto group = byName.find(name);
    if (group == byName.end()) continue;
    later.assign(group->second.upper_bound(i), group->second.end());
    int counter = 1;
    for (int j : later) {
      ++counter;
      byName[name].erase(j);
      TRepository* r = repositories.Items(j);
      r->Name += " (" + std::to_string(counter) + ")";
      byName[r->Name].insert(j);
    }
  }
}

}  // namespace

bool ReadGEDCOMFile(const std::string& fileName, TReadProgress* progress, bool keepOpen,
                    TSource* importSource) {
  // 1. A fresh log; the header fields that the file may set again.
  TGedcomReadUnit& unit = ReadUnit();
  unit.HighestSeverity = 0;
  unit.HighestReportedSeverity = -1;
  unit.ProblemLog.clear();
  unit.ProblemCount = 0;
  if (!CurrentTree) NewCurrentTree();
  TFamTree& tree = *CurrentTree;
  tree.SourceSystem.clear();
  tree.SourceCorporation.clear();
  tree.HeaderAddress.reset();
  TGedcomReaderState state;
  state.StartTime = std::chrono::steady_clock::now();
  state.Progress = progress;
  SetProgress(progress, 0);

  // 2. Counts before reading.
  const int individualsBefore = tree.Individuals.Count();
  const int familiesBefore = tree.Families.Count();
  ResetGedcomLineReader();
  unit.SkippedLines = 0;

  // 3., 4. The byte order of the first two bytes, or the UTF-8 byte-order
  // mark; the mark outranks a forced set and the header's CHAR line.
  {
    TBinaryFile probe;
    if (!probe.Open(fileName, TBinaryFile::TMode::Read)) {
      if (progress) progress->Hide();
      return false;
    }
  }
  state.CharSet = CharSetOfStart(fileName);
  state.Utf8Mark = state.CharSet == csUTF8;
  const TGedcomReaderSettings& settings = GedcomReaderSettings();
  if (settings.ForcedCharSetOn && state.CharSet == 0) state.CharSet = settings.ForcedCharSet;

  // 5. The file for the line reader.
  bool lockedOpen = false;
  if (keepOpen) lockedOpen = state.Open(fileName, TBinaryFile::TMode::ReadWriteDenyWrite);
  if (!lockedOpen && !state.Open(fileName, TBinaryFile::TMode::Read)) {
    if (progress) progress->Hide();
    return false;
  }

  // 6. Running numbers and the custom-tag lists of this read.
  unit.InlineNoteNumber = unit.InlineObjectNumber = unit.InlineSourceNumber = 1;
  unit.IndividualTags.Clear();
  unit.FamilyTags.Clear();

  // 7. The records.
  {
    TScratchLease scratch;
    TGedcomLine& line = scratch->Line;
    // The dotted path of the last line of each level 0 to 9.
    std::array<std::string, 10> paths;
    bool trailer = false;
    while (!trailer && (!state.AtEnd || GedcomLinePushedBack())) {
      try {
        ReadLine(state, line);
      } catch (const std::exception& e) {
        // The file cannot be read on: what was read so far is kept.
        ReportProblem(2, std::string("Exception: ") + e.what(), "", false, nullptr, state, "");
        break;
      }
      // The empty line that the line reader delivers at the end of the file.
      if (state.AtEnd && line.Level == 0 && line.Tag.empty() && line.Value.empty()) break;
      if (line.Level > 9) {
        // Not a level at all (a line that does not start with a digit on the
        // 16-bit path): reported like a line out of place.
        ReportProblem(2, "indentation Fault", line.Tag, false, nullptr, state, line.Value);
        continue;
      }
      const auto level = static_cast<std::size_t>(line.Level);
      if (level == 0) {
        paths[0] = line.Tag;
      } else {
        paths[level] = paths[level - 1];
        paths[level] += '.';
        paths[level] += line.Tag;
      }
      if (level != 0) {
        ReportProblem(2, "indentation Fault", paths[level], false, nullptr, state, line.Value);
        continue;
      }
      try {
        trailer = DispatchRecord(state, line, paths[0], importSource);
      } catch (const std::exception& e) {
        std::string message = "Exception: ";
        message += e.what();
        try {
          ReportProblem(2, message, paths[0], true, nullptr, state, line.Value);
        } catch (const std::exception&) {
          // Skipping the block failed too: the file cannot be read on.
          break;
        }
      }
    }
  }

  // 8. Statistics of skipped lines.
  if (unit.SkippedLines > 0) {
    LogLine("------------------");
    LogLine("total # lines" + std::to_string(GedcomLineCount()));
    LogLine("skipped#lines" + std::to_string(unit.SkippedLines));
  }

  // 9. The file stays open for the writer, or is closed.
  if (keepOpen && lockedOpen) {
    LockFile(std::move(state), fileName);
  } else {
    try {
      state.File.Close();
    } catch (const std::exception&) {
      // Nothing was written to it; its content is read.
    }
  }

  // 10. Indexes of the lists that references point into.
  // (Notes, objects and sources that the reader makes share identifiers of
  // its own, such as "@NEW@", by design: only persons and families, whose
  // identifiers all come from the file, are checked for duplicates.)
  BuildIndexReportingDuplicates(tree.Families, state);
  BuildIndexReportingDuplicates(tree.Individuals, state);
  tree.Notes.BuildXrefIndex();
  tree.Multimedia.BuildXrefIndex();
  tree.Sources.BuildXrefIndex();
  tree.Repositories.BuildXrefIndex();
  SetProgress(progress, ReadProgressFileRead);

  // 11. Sources.
  for (TSource* source : tree.Sources) {
    source->ResolveXrefs();
    source->FreeXrefData();
  }
  SetProgress(progress, 91);

  // 12. Repositories; an unnamed repository made for a source's REPO line
  // without pointer takes the one line of its one note as its name.
  for (TRepository* repository : tree.Repositories) {
    repository->ResolveXrefs();
    if (repository->Xref == "@FTWREPOSITORY@" && repository->Name.empty() && repository->NoteCount() == 1 &&
        repository->NoteAt(0)->Text.size() == 1) {
      TNote* note = repository->NoteAt(0);
      repository->Name = note->Text[0];
      repository->RemoveNote(note);
    }
    repository->FreeXrefData();
  }
  SetProgress(progress, 92);

  // 13., 14. Duplicate repositories.
  MergeRepositories(tree.Repositories);
  SetProgress(progress, 93);
  NumberRepositories(tree.Repositories);
  SetProgress(progress, 94);

  // 15. Locations.
  for (TLocation* location : tree.Locations) location->ResolveXrefs();
  SetProgress(progress, 95);

  // 16. The individuals this read added.
  const int added = tree.Individuals.Count() - individualsBefore;
  for (int i = individualsBefore; i < tree.Individuals.Count(); ++i) {
    TIndividual* individual = tree.Individuals.Items(i);
    individual->ResolveXrefs();
    individual->FreeXrefData();
    if (progress) {
      const double share = 3.0 * static_cast<double>(i - individualsBefore + 1) / static_cast<double>(added);
      progress->SetPosition(95 + static_cast<int>(std::nearbyint(share)));
    }
  }
  SetProgress(progress, 98);

  // 17. The families this read added; the locations' pending references.
  // Persons that gained a family here (one named only by the family's
  // HUSB or WIFE, as all partners of a GDF file are) have their spouse
  // families put in order again, each once.
  std::vector<TIndividual*> gainedPartners;
  for (int i = familiesBefore; i < tree.Families.Count(); ++i) {
    TFamily* family = tree.Families.Items(i);
    family->ResolveXrefs(&gainedPartners);
    family->FreeXrefData();
  }
  std::sort(gainedPartners.begin(), gainedPartners.end(), std::less<>());
  gainedPartners.erase(std::unique(gainedPartners.begin(), gainedPartners.end()), gainedPartners.end());
  for (TIndividual* partner : gainedPartners) SortSpouseFamilies(partner->SpouseFamilies);
  for (TLocation* location : tree.Locations) location->FreeXrefData();
  SetProgress(progress, 99);

  // 18. Tasks.
  for (TTask* task : tree.Tasks) {
    task->ResolveXrefs();
    task->FreeXrefData();
  }
  SetProgress(progress, 100);

  // 19. The submitter of the header.
  if (!tree.HeaderSubmitter) {
    if (!tree.HeaderSubmitterXref.empty()) {
      tree.HeaderSubmitter = tree.Submitters.FindByXref(tree.HeaderSubmitterXref);
    } else if (tree.Submitters.Count() == 1) {
      tree.HeaderSubmitter = tree.Submitters.Items(0);
    }
  } else if (importSource && !tree.SecondSubmitterXref.empty()) {
    if (TSubmitter* second = tree.Submitters.FindByXref(tree.SecondSubmitterXref)) {
      importSource->AuthorLines.clear();
      importSource->AuthorLines.push_back(second->Name);
      if (second->Address) {
        for (const std::string& l : second->Address->Lines) importSource->AuthorLines.push_back(l);
        for (const std::string& p : second->Address->Phones) importSource->AuthorLines.push_back(p);
      }
    }
  }

  // 20. What lives only during a read.
  unit.IndividualTags.Clear();
  unit.FamilyTags.Clear();
  tree.DropXrefIndexes();

  // 21.
  if (unit.SkippedLines > 0) LogLine("done.");
  if (progress) {
    progress->SetPosition(100);
    progress->Hide();
  }
  return true;
}
