// The GEDCOM reader: reads one GEDCOM file of any dialect the plug-in accepts
// (GDF files and the files of other genealogy programs) into CurrentTree, and
// keeps a log of the problems met on the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TReadProgress;
class TSource;

// Reads the whole file into CurrentTree (a tree is created when there is none).
// True when the file could be opened, whatever its content; false when it
// could not, and then nothing is read. No exception of a record reader gets
// out: problems go to the problem log.
//   progress     the bar the line reader advances, or nullptr;
//   keepOpen     the file is opened read/write with writing by others denied
//                and stays open in the locked-file slot after the read (read
//                only and closed as usual when that is refused);
//   importSource when given, every individual and family read receives a
//                citation of it.
bool ReadGEDCOMFile(const std::string& fileName, TReadProgress* progress, bool keepOpen,
                    TSource* importSource);

// At most this many lines are kept in the problem log of a read.
inline constexpr std::size_t MaxProblemLogLines = 30000;

// The problem log of the last read (Windows-1252 text, one problem a line, in
// the order reported, the closing statistics included); kept until the next read.
const std::vector<std::string>& GedcomProblemLog();
// The highest severity reported by the last read: 0 information, 1 warning, 2 error.
int GedcomHighestSeverity();
// The highest severity among the problems that the last read reported; -1
// when it reported none. Unlike GedcomHighestSeverity it is not raised by a
// header that names another program than the host as the file's source.
int GedcomHighestReportedSeverity();
// How many problems the last read reported, those beyond the log's limit included.
std::int64_t GedcomProblemCount();
// How many subordinate lines the last read skipped.
std::int64_t GedcomSkippedLineCount();
