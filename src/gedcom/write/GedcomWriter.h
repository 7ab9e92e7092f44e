// The GEDCOM writer: turns CurrentTree into one GEDCOM 5.5.1 file
// (lineage-linked, "CHAR ANSI", CR LF line ends, at most 255 bytes a line).
//
// GedcomWriter.cpp holds the frame: the output file and its ".backup", the
// numbering of the records, header and submitter, the INDI and FAM records,
// the trailer and the line operations. GedcomWriterBodies.cpp holds the
// structures that several records share (events, citations, addresses, unique
// identifiers, name variants) and the bodies of the other record kinds.
//
// The writer is a hot path: every line is assembled from its pieces directly
// in a 64 KiB output buffer, which is written to the file in large blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Dates.h"
#include "platform/Files.h"

class TAddress;
class TEvent;
class TFamily;
class TIndividual;
class TLocation;
class TMultimedia;
class TNote;
class TRecordWithMMandNotes;
class TRecordWithGUID;
class TRecordWithNotes;
class TRepository;
class TSource;
class TSourceCit;
class TSourceCits;
class TTask;

// The character-set code of the output (ANSI, Windows-1252). Lines are written
// only while the output's code is this one.
inline constexpr std::uint8_t GedcomOutputCharSet = 3;

// A line has at most this many bytes, its CR LF included.
inline constexpr std::size_t GedcomMaxOutputLine = 255;

// Multi-line texts are cut into continuation pieces of this many bytes.
inline constexpr std::size_t GedcomTextChunk = 70;

// What one write put into the file, for the host's summary line.
struct TGedcomWriteCounts {
  long long Persons = 0, Families = 0, Events = 0, Sources = 0, Notes = 0, Objects = 0, Locations = 0;
};

// The output state of the writer: the file, the character-set code and the
// write buffer. Output goes to a file (Create) or, for callers that want the
// text itself, into a string (CaptureTo).
class TGedcomOutput {
public:
  TGedcomOutput();
  ~TGedcomOutput();  // closes the file without raising; buffered bytes are flushed if possible
  TGedcomOutput(const TGedcomOutput&) = delete;
  TGedcomOutput& operator=(const TGedcomOutput&) = delete;

  std::uint8_t CharSet = 0;
  TGedcomWriteCounts Counts;  // records and events written so far

  // Creates the file, or truncates an existing one. Raises EInOutError.
  void Create(const std::string& fileName);
  // From now on the output is appended to *sink (no file).
  void CaptureTo(std::string* sink);
  // Hands the buffered bytes to the file or the sink. Raises EInOutError.
  void Flush();
  // Flushes and closes the file. Raises EInOutError; the file is closed in any case.
  void Close();
  // Flushes and closes, ignoring every error (the way out after a failure).
  void CloseQuietly() noexcept;

  // Appends one line: the level in decimal, one blank, the pieces one after
  // the other, CR LF. See WriteGEDCOMLine.
  void WriteLine(int level, std::initializer_list<std::string_view> pieces);

private:
  char* Reserve(std::size_t n);

  TBinaryFile File;
  std::string* Sink = nullptr;
  std::unique_ptr<char[]> Buffer;
  std::size_t Fill = 0;
};

// Writes one line: level, blank, text, CR LF. The line is cut to exactly 255
// bytes (CR LF included) when it would be longer. No byte is converted or
// escaped, with one exception: a value never carries a line break of its own
// into the file; line breaks at the start and end of a piece are dropped and
// each run of line breaks inside it becomes one blank. Nothing is written when
// the output's character-set code is not GedcomOutputCharSet.
void WriteGEDCOMLine(TGedcomOutput& out, int level, std::string_view text);
// The same with the text given in pieces (tag, value, ...) that are joined
// without a separator; each piece is cleaned of line breaks on its own.
void WriteGEDCOMLine(TGedcomOutput& out, int level, std::initializer_list<std::string_view> pieces);

// Writes a multi-line text under a tag: the first 70 bytes of the first line on
// the tag line at level, the rest in 70-byte CONC lines at level + 1, every
// further line as a CONT line (again continued by CONC lines). A line break
// inside an entry starts a new CONT line (line breaks at the end of an entry
// are dropped). Nothing is written for an absent or empty list.
void WriteGEDCOMTextLines(TGedcomOutput& out, int level, std::string_view tag,
                          const std::vector<std::string>* lines);
void WriteGEDCOMTextLines(TGedcomOutput& out, int level, std::string_view tag,
                          const std::vector<std::string>& lines);

// Writes CurrentTree to fileName. An existing file is first renamed to
// fileName + ".backup" (an older backup is deleted). Raises EInOutError on file
// errors; the file is closed before the exception leaves, and a write that
// fails part-way leaves no partial file behind: the destination is deleted and
// the file it replaced is renamed back from its ".backup".
//   writeAll               every record and link, else only records marked Selected
//   hideLiving             persons presumed living are written restricted
//   fullNameForAll         restricted persons keep their given names and sex
//   writeNameVariants      name variants of unrestricted persons are written
//   useSecondFileReference OBJE FILE takes SecondFileName (FileName when that is empty)
//   reopenAfterWrite       the written file is reopened into the locked-file slot
void WriteGEDCOMFile(const std::string& fileName, bool writeAll, bool hideLiving, bool fullNameForAll,
                     bool writeNameVariants, bool useSecondFileReference, bool reopenAfterWrite);

// The counts of the last WriteGEDCOMFile that completed (all 0 before the first).
const TGedcomWriteCounts& LastGedcomWriteCounts();

// The date of the header's DATE line comes from this clock (tests fix it);
// nullptr restores the platform clock.
using TGedcomWriterClock = TDateTime (*)();
void SetGedcomWriterClock(TGedcomWriterClock clock);

// The maker's address in the header.
inline constexpr std::string_view WriterMakerStreet = "Lindenweg 12";
inline constexpr std::string_view WriterMakerTown = "37085 Feldhausen";
inline constexpr std::string_view WriterMakerCountry = "Germany";

// ---- record bodies (GedcomWriterBodies.cpp) ----

void WriteGEDCOMEvent(TGedcomOutput& out, int level, const TEvent& event, bool writeAll);
void WriteGEDCOMCitation(TGedcomOutput& out, int level, const TSourceCit& citation, bool writeAll);
void WriteGEDCOMAddress(TGedcomOutput& out, int level, const TAddress& address);
// tag, blank, the amount (as a 32-bit float) with two decimals and a point.
// An amount beyond the float's range writes no line: "inf" is no amount.
void WriteGEDCOMAmount(TGedcomOutput& out, int level, std::string_view tag, double amount);

// The level-1 "_UID" lines of a record; a person without an identifier gets a
// new one first (a family does not).
void WriteGEDCOMUids(TGedcomOutput& out, const TRecordWithGUID& record);
void WriteGEDCOMIndividualUids(TGedcomOutput& out, TIndividual& individual);
// The name variants of a person with their citations.
void WriteGEDCOMNameVariants(TGedcomOutput& out, const TIndividual& individual, bool writeAll);

// Pointer lines of a record's notes and objects, each subject to selection.
void WriteGEDCOMNotePointers(TGedcomOutput& out, int level, const TRecordWithNotes& record, bool writeAll);
void WriteGEDCOMMediaPointers(TGedcomOutput& out, int level, const TRecordWithMMandNotes& record, bool writeAll);
// The citations of a list (nullptr: none), each subject to selection by its source.
void WriteGEDCOMCitations(TGedcomOutput& out, int level, const TSourceCits* citations, bool writeAll);

void WriteGEDCOMNoteRecord(TGedcomOutput& out, const TNote& note);
void WriteGEDCOMObjectRecord(TGedcomOutput& out, const TMultimedia& object, bool useSecondFileReference);
void WriteGEDCOMSourceRecord(TGedcomOutput& out, const TSource& source, bool writeAll);
void WriteGEDCOMRepositoryRecord(TGedcomOutput& out, const TRepository& repository, bool writeAll);
void WriteGEDCOMLocationRecord(TGedcomOutput& out, const TLocation& location, bool writeAll);
// Whether a task is written: always with writeAll, else when it is not
// automatic or the person or family it belongs to is selected.
bool IsGEDCOMTaskWritten(const TTask& task, bool writeAll);
void WriteGEDCOMTaskRecord(TGedcomOutput& out, const TTask& task, bool writeAll);
