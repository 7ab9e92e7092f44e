// The frame of the GEDCOM writer: the output file with its ".backup", the
// numbering of the written records, header and submitter, the INDI and FAM
// records, the record loop and the trailer; and the two line operations on
// which every record body rests.
#include "gedcom/write/GedcomWriter.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>

#include "gedcom/write/GedcomWriterInternal.h"
#include "gedcom/LineBreaks.h"
#include "gedcom/LockedFile.h"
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
#include "model/Submitter.h"
#include "model/Task.h"
#include "platform/Clock.h"
#include "platform/Files.h"

using namespace GedcomWriterDetail;

namespace {

constexpr std::size_t OutputBufferSize = 64 * 1024;

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Copies piece to dst (at most room bytes) without line breaks: breaks at the
// start and at the end are dropped, each run of them inside becomes one blank.
// Returns the bytes written.
std::size_t CopyWithoutBreaks(char* dst, std::size_t room, std::string_view piece) {
  if (piece.size() <= room && FindLineBreak(piece.data(), 0, piece.size()) == piece.size()) {
    CopyShortText(dst, piece.data(), piece.size());
    return piece.size();
  }
  std::size_t b = 0, e = piece.size();
  while (b < e && IsLineBreak(piece[b])) ++b;
  while (e > b && IsLineBreak(piece[e - 1])) --e;
  std::size_t n = 0;
  for (std::size_t i = b; i < e && n < room; ++i) {
    if (IsLineBreak(piece[i])) {
      while (IsLineBreak(piece[i + 1])) ++i;  // piece[e - 1] is no break, so i + 1 < e
      dst[n++] = ' ';
    } else {
      dst[n++] = piece[i];
    }
  }
  return n;
}

TGedcomWriterClock WriterClock = nullptr;

}  // namespace

// ---------------------------------------------------------------- output

TGedcomOutput::TGedcomOutput() : Buffer(std::make_unique<char[]>(OutputBufferSize)) {}

TGedcomOutput::~TGedcomOutput() { CloseQuietly(); }

void TGedcomOutput::Create(const std::string& fileName) {
  Fill = 0;
  Sink = nullptr;
  errno = 0;
  // The open truncates only once it holds the file: a file that another open
  // keeps locked stays intact and the create fails.
  if (!File.Open(fileName, TBinaryFile::TMode::Create)) {
    const int err = errno;
    throw EInOutError("Cannot create \"" + fileName + "\": " +
                      (err != 0 ? std::strerror(err) : "the file is in use"));
  }
}

void TGedcomOutput::CaptureTo(std::string* sink) {
  Flush();
  Sink = sink;
}

void TGedcomOutput::Flush() {
  if (Fill == 0) return;
  const std::size_t n = Fill;
  Fill = 0;  // a failed write does not leave the bytes to be written twice
  if (Sink != nullptr)
    Sink->append(Buffer.get(), n);
  else if (File.IsOpen())
    File.Write(Buffer.get(), n);
}

void TGedcomOutput::Close() {
  try {
    Flush();
  } catch (...) {
    CloseQuietly();
    throw;
  }
  File.Close();
}

void TGedcomOutput::CloseQuietly() noexcept {
  try {
    Flush();
  } catch (...) {
  }
  try {
    File.Close();
  } catch (...) {
  }
}

char* TGedcomOutput::Reserve(std::size_t n) {
  if (OutputBufferSize - Fill < n) Flush();
  return Buffer.get() + Fill;
}

void TGedcomOutput::WriteLine(int level, std::initializer_list<std::string_view> pieces) {
  if (CharSet != GedcomOutputCharSet) return;
  char* const line = Reserve(GedcomMaxOutputLine);
  constexpr std::size_t maxBody = GedcomMaxOutputLine - 2;
  std::size_t n = static_cast<std::size_t>(std::to_chars(line, line + 16, level).ptr - line);
  line[n++] = ' ';
  for (std::string_view piece : pieces) {
    if (n >= maxBody) break;
    n += CopyWithoutBreaks(line + n, maxBody - n, piece);
  }
  line[n++] = '\r';
  line[n++] = '\n';
  Fill += n;
}

void WriteGEDCOMLine(TGedcomOutput& out, int level, std::string_view text) { out.WriteLine(level, {text}); }

void WriteGEDCOMLine(TGedcomOutput& out, int level, std::initializer_list<std::string_view> pieces) {
  out.WriteLine(level, pieces);
}

// ---------------------------------------------------------------- multi-line texts

void GedcomWriterDetail::WriteChunkedTextLine(TGedcomOutput& out, int level, std::string_view tag,
                                              std::string_view line, int concLevel) {
  const std::string_view head = line.substr(0, GedcomTextChunk);
  out.WriteLine(level, {tag, " ", head});
  line.remove_prefix(head.size());
  while (!line.empty()) {
    const std::string_view chunk = line.substr(0, GedcomTextChunk);
    out.WriteLine(concLevel, {"CONC ", chunk});
    line.remove_prefix(chunk.size());
  }
}

void WriteGEDCOMTextLines(TGedcomOutput& out, int level, std::string_view tag,
                          const std::vector<std::string>* lines) {
  if (lines == nullptr) return;
  bool first = true;
  for (const std::string& entry : *lines)
    ForEachTextLine(entry, [&](std::string_view line) {
      // The tag line opens the text; every further line is a CONT line.
      WriteChunkedTextLine(out, first ? level : level + 1, first ? tag : "CONT", line, level + 1);
      first = false;
    });
}

void WriteGEDCOMTextLines(TGedcomOutput& out, int level, std::string_view tag,
                          const std::vector<std::string>& lines) {
  WriteGEDCOMTextLines(out, level, tag, &lines);
}

namespace {
TGedcomWriteCounts LastCounts;
}  // namespace

const TGedcomWriteCounts& LastGedcomWriteCounts() { return LastCounts; }

void SetGedcomWriterClock(TGedcomWriterClock clock) { WriterClock = clock; }

// ---------------------------------------------------------------- the file

namespace {

struct TWriteOptions {
  bool WriteAll;
  bool HideLiving;
  bool FullNameForAll;
  bool WriteNameVariants;
  bool UseSecondFileReference;
};

// Xref := "@" prefix number "@".
template <class TText>
void SetXref(TText& xref, char prefix, long long number) {
  char text[2 + 24 + 1];
  text[0] = '@';
  text[1] = prefix;
  char* end = std::to_chars(text + 2, text + sizeof text - 1, number).ptr;
  *end++ = '@';
  xref.assign(std::string_view(text, static_cast<std::size_t>(end - text)));
}

template <class TListT>
void NumberWritten(TListT& list, char prefix, bool writeAll) {
  long long n = 0;
  for (auto* record : list)
    if (IsWritten(record, writeAll)) SetXref(record->Xref, prefix, ++n);
}

// Gives every record that is written a fresh identifier, kind by kind.
void NumberRecords(TFamTree& tree, bool writeAll) {
  NumberWritten(tree.Individuals, 'I', writeAll);
  NumberWritten(tree.Families, 'F', writeAll);
  // Inline notes ("@TEMPORARY@") are numbered like every other note: each
  // written note needs an identifier of its own.
  NumberWritten(tree.Notes, 'N', writeAll);
  // Objects keep their list position as number; placeholders are not written.
  long long position = 0;
  for (TMultimedia* object : tree.Multimedia) {
    ++position;
    if (object->Xref != TemporaryXref) SetXref(object->Xref, 'O', position);
  }
  NumberWritten(tree.Sources, 'S', writeAll);
  NumberWritten(tree.Repositories, 'R', writeAll);
  // Every location starts unreferenced; the events written mark the ones that
  // become location records.
  long long n = 0;
  for (TLocation* location : tree.Locations) {
    location->Referenced = false;
    if (IsWritten(location, writeAll)) SetXref(location->Xref, 'L', ++n);
  }
  // The lookups by identifier (and by name) learn of the new keys.
  tree.Sources.KeysChanged();
  tree.Locations.KeysChanged();
}

void WriteHeader(TGedcomOutput& out, const TFamTree& tree, const std::string& fileName) {
  const TDateTime now = WriterClock != nullptr ? WriterClock() : NowDateTime();
  int year = 0, month = 0, day = 0;
  DecodeDate(now, year, month, day);
  TDate today;
  today.Day = static_cast<std::uint16_t>(day);
  today.Month = static_cast<std::uint16_t>(month);
  today.Year = static_cast<std::uint16_t>(year);

  WriteGEDCOMLine(out, 0, "HEAD");
  WriteGEDCOMLine(out, 1, "SOUR KINORA");
  WriteGEDCOMLine(out, 2, "VERS 1.50");
  WriteGEDCOMLine(out, 2, "NAME KINORA");
  WriteGEDCOMLine(out, 2, "CORP Brisk EDV-Beratung");
  WriteGEDCOMLine(out, 3, {"ADDR ", WriterMakerStreet});
  WriteGEDCOMLine(out, 4, {"CONT ", WriterMakerTown});
  WriteGEDCOMLine(out, 4, {"CONT ", WriterMakerCountry});
  WriteGEDCOMLine(out, 1, "DEST KINORA");
  WriteGEDCOMLine(out, 1, {"DATE ", DateToGedcom(today)});
  WriteGEDCOMLine(out, 1, "CHAR ANSI");
  WriteGEDCOMLine(out, 1, "SUBM @SUBM@");
  WriteGEDCOMLine(out, 1, {"FILE ", FileNameAsAnsi(fileName)});
  WriteGEDCOMLine(out, 1, "GEDC");
  WriteGEDCOMLine(out, 2, "VERS 5.5.1");
  WriteGEDCOMLine(out, 2, "FORM LINEAGE-LINKED");

  WriteGEDCOMLine(out, 0, "@SUBM@ SUBM");
  if (tree.HeaderSubmitter != nullptr) {
    // A submitter's name is required: a submitter without one is "unknown",
    // the word that the reader takes for no name.
    const std::string& name = tree.HeaderSubmitter->Name;
    WriteGEDCOMLine(out, 1, {"NAME ", name.empty() ? std::string_view("unknown") : std::string_view(name)});
    if (const TAddress* address = ListOf(tree.HeaderSubmitter->Address)) WriteGEDCOMAddress(out, 1, *address);
  } else {
    WriteGEDCOMLine(out, 1, "NAME unknown");
  }
}

template <class TListT>
void WriteRecordPointers(TGedcomOutput& out, int level, std::string_view tag, const TListT* list, bool writeAll) {
  if (list == nullptr) return;
  for (const auto* record : *list)
    if (IsWritten(record, writeAll)) WriteGEDCOMLine(out, level, {tag, record->Xref});
}

void WriteIndividual(TGedcomOutput& out, TIndividual& person, const TWriteOptions& options) {
  const bool restricted = options.HideLiving && person.IsPresumedLiving();
  const bool writeAll = options.WriteAll;

  WriteGEDCOMLine(out, 0, {person.Xref, " INDI"});
  WriteGEDCOMIndividualUids(out, person);
  if (!person.Rin().empty()) WriteGEDCOMLine(out, 1, {"RIN ", person.Rin()});
  const bool fullName = options.FullNameForAll || !restricted;
  if (fullName)
    WriteGEDCOMLine(out, 1, {"NAME ", person.GivenNames, " /", person.Surname, "/"});
  else
    WriteGEDCOMLine(out, 1, {"NAME /", person.Surname, "/"});
  if (!restricted) {
    WriteGEDCOMCitations(out, 2, person.NameCitations(), writeAll);
    if (options.WriteNameVariants) WriteGEDCOMNameVariants(out, person, writeAll);
    if (const TIndividuals* distinct = person.DistinctFrom())
      for (const TIndividual* other : *distinct)
        if (IsWritten(other, writeAll)) {
          WriteGEDCOMLine(out, 1, {"ASSO ", other->Xref});
          WriteGEDCOMLine(out, 2, "RELA DISTINCT_FROM");
        }
  }
  if (fullName) {
    const std::string_view sex = person.SexLetter();
    if (sex != "-") WriteGEDCOMLine(out, 1, {"SEX ", sex});
  }
  WriteRecordPointers(out, 1, "FAMC ", ListOf(person.ParentFamilies), writeAll);
  WriteRecordPointers(out, 1, "FAMS ", ListOf(person.SpouseFamilies), writeAll);
  WriteGEDCOMCitations(out, 1, person.Citations(), writeAll);
  WriteGEDCOMNotePointers(out, 1, person, writeAll);
  WriteGEDCOMMediaPointers(out, 1, person, writeAll);
  if (const TEvents* events = ListOf(person.Events))
    for (const TEvent* event : *events)
      if (event->Kind != ekWitnessMirror && IsWritten(event, writeAll)) WriteGEDCOMEvent(out, 1, *event, writeAll);
}

// The word of a child's relation to a parent; the top bit of the code is a flag.
std::string_view PedigreeWord(unsigned code) { return ChildRelationWord(static_cast<int>(code & 0x7F)); }

void WriteFamily(TGedcomOutput& out, const TFamily& family, bool writeAll) {
  WriteGEDCOMLine(out, 0, {family.Xref, " FAM"});
  if (!family.Rin().empty()) WriteGEDCOMLine(out, 1, {"RIN ", family.Rin()});
  if (IsWritten(family.Husband, writeAll)) WriteGEDCOMLine(out, 1, {"HUSB ", family.Husband->Xref});
  if (IsWritten(family.Wife, writeAll)) WriteGEDCOMLine(out, 1, {"WIFE ", family.Wife->Xref});
  switch (family.Status) {
    case 1: WriteGEDCOMLine(out, 1, "_STAT MARRIED"); break;
    case 3: WriteGEDCOMLine(out, 1, "_STAT DIVORCED"); break;
    case 4: WriteGEDCOMLine(out, 1, "_STAT UNCERTAIN"); break;
    default: break;
  }
  WriteGEDCOMUids(out, family);
  if (const auto* children = ListOf(family.Children))
    for (int i = 0; i < children->Count(); ++i) {
      const TIndividual* child = children->ChildAt(i);
      if (!IsWritten(child, writeAll)) continue;
      WriteGEDCOMLine(out, 1, {"CHIL ", child->Xref});
      const unsigned father = children->FatherRelationAt(i);
      const unsigned mother = children->MotherRelationAt(i);
      if (father != 1) WriteGEDCOMLine(out, 2, {"_FREL ", PedigreeWord(father)});
      if (mother != 1) WriteGEDCOMLine(out, 2, {"_MREL ", PedigreeWord(mother)});
    }
  const TEvents* events = ListOf(family.Events);
  if (events != nullptr)
    for (const TEvent* event : *events)
      if (IsWritten(event, writeAll)) WriteGEDCOMEvent(out, 1, *event, writeAll);
  // The status stands in for a marriage or divorce the family has no event for.
  const bool hasMarriage = FindEvent(events, ekMARR) != nullptr;
  if (!hasMarriage && family.Status == 2) {
    WriteGEDCOMLine(out, 1, "MARR");
    WriteGEDCOMLine(out, 2, "DATE NOT MARRIED");
  }
  if (!hasMarriage && (family.Status == 1 || family.Status == 3)) WriteGEDCOMLine(out, 1, "MARR Y");
  if (family.Status == 3 && FindEvent(events, ekDIV) == nullptr) WriteGEDCOMLine(out, 1, "DIV Y");
  WriteGEDCOMCitations(out, 1, family.Citations(), writeAll);
  WriteGEDCOMNotePointers(out, 1, family, writeAll);
  WriteGEDCOMMediaPointers(out, 1, family, writeAll);
}

void WriteRecords(TGedcomOutput& out, TFamTree& tree, const TWriteOptions& options) {
  const bool writeAll = options.WriteAll;
  for (TIndividual* person : tree.Individuals)
    if (IsWritten(person, writeAll)) {
      WriteIndividual(out, *person, options);
      ++out.Counts.Persons;
    }
  for (const TFamily* family : tree.Families)
    if (IsWritten(family, writeAll)) {
      WriteFamily(out, *family, writeAll);
      ++out.Counts.Families;
    }
  for (const TNote* note : tree.Notes)
    if (IsWritten(note, writeAll)) {
      WriteGEDCOMNoteRecord(out, *note);
      ++out.Counts.Notes;
    }
  for (const TMultimedia* object : tree.Multimedia)
    if (object->Xref != TemporaryXref && IsWritten(object, writeAll)) {
      WriteGEDCOMObjectRecord(out, *object, options.UseSecondFileReference);
      ++out.Counts.Objects;
    }
  for (const TSource* source : tree.Sources)
    if (IsWritten(source, writeAll)) {
      WriteGEDCOMSourceRecord(out, *source, writeAll);
      ++out.Counts.Sources;
    }
  for (const TRepository* repository : tree.Repositories)
    if (IsWritten(repository, writeAll)) WriteGEDCOMRepositoryRecord(out, *repository, writeAll);
  // Only locations that a written event named, and that were numbered above:
  // any other one would go out under a stale identifier.
  for (const TLocation* location : tree.Locations)
    if (location->Referenced && IsWritten(location, writeAll)) {
      WriteGEDCOMLocationRecord(out, *location, writeAll);
      ++out.Counts.Locations;
    }
  for (const TTask* task : tree.Tasks)
    if (IsGEDCOMTaskWritten(*task, writeAll)) WriteGEDCOMTaskRecord(out, *task, writeAll);
}

// Opens the written file again into the locked-file slot, with writing by
// others denied. Raises EInOutError when it cannot be opened.
void ReopenIntoLockedSlot(const std::string& fileName) {
  TGedcomReaderState state;
  if (!state.Open(fileName, TBinaryFile::TMode::ReadWriteDenyWrite))
    throw EInOutError("Cannot open \"" + fileName + "\" again after writing it");
  state.PercentRead = 100;
  LockFile(std::move(state), fileName);
}

}  // namespace

void WriteGEDCOMFile(const std::string& fileName, bool writeAll, bool hideLiving, bool fullNameForAll,
                     bool writeNameVariants, bool useSecondFileReference, bool reopenAfterWrite) {
  if (CurrentTree == nullptr) throw EInOutError("No family tree to write to \"" + fileName + "\"");
  TFamTree& tree = *CurrentTree;

  // 1. The file we replace becomes the backup. When it cannot be moved there
  //    (the backup's place is taken by something that cannot be deleted, or
  //    the folder cannot be changed), nothing is written: overwriting it
  //    would lose the only copy of the previous file.
  const std::string backupName = fileName + ".backup";
  bool keptAsBackup = false;
  bool replacing = false;
  const bool heldFile = reopenAfterWrite && IsFileLocked() && LockedFileName() == fileName;
  if (heldFile) {
    replacing = true;
    if (FileExists(backupName)) DeleteFile(backupName);
    CloseLockedFile();
    keptAsBackup = RenameFile(fileName, backupName);
  } else if (FileExists(fileName)) {
    replacing = true;
    if (FileExists(backupName)) DeleteFile(backupName);
    keptAsBackup = RenameFile(fileName, backupName);
  }
  if (replacing && !keptAsBackup) {
    if (heldFile) {
      try {
        ReopenIntoLockedSlot(fileName);
      } catch (...) {
      }
    }
    throw EInOutError("Cannot keep \"" + fileName + "\" as \"" + backupName + "\"; the file is left as it was");
  }

  // 2. Fresh identifiers.
  NumberRecords(tree, writeAll);

  // 3.-7. The file itself; it is closed before any exception leaves.
  const TWriteOptions options{writeAll, hideLiving, fullNameForAll, writeNameVariants, useSecondFileReference};
  TGedcomOutput out;
  out.CharSet = GedcomOutputCharSet;
  bool created = false;
  try {
    out.Create(fileName);
    created = true;
    WriteHeader(out, tree, fileName);
    WriteRecords(out, tree, options);
    WriteGEDCOMLine(out, 0, "TRLR");
    out.Close();
    LastCounts = out.Counts;
  } catch (...) {
    out.CloseQuietly();
    // A file cut off part-way is no result: a host that finds it would take
    // it for the whole tree. It goes, and the file it replaced comes back
    // from its backup, so that a failed write leaves the destination as it
    // was before the call.
    if (created) DeleteFile(fileName);
    if (keptAsBackup && !FileExists(fileName)) RenameFile(backupName, fileName);
    // The slot takes the file at the destination again, as after a write;
    // a failure to reopen must not hide the error that stopped the write.
    if (reopenAfterWrite && FileExists(fileName)) {
      try {
        ReopenIntoLockedSlot(fileName);
      } catch (...) {
      }
    }
    throw;
  }

  // 8. Keep the written file open for the reader's slot.
  if (reopenAfterWrite) ReopenIntoLockedSlot(fileName);
}
