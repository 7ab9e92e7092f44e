// The GEDCOM line reader: reads the next physical line of a file in the file's
// character set, converts it to Windows-1252 and splits it into level, tag and
// value, with the tag's code from the tag table. One line of push-back lets a
// record reader hand the first line after its block back to its caller.
//
// The reader is the hot path of every import: lines are assembled in a fixed
// buffer and delivered into the caller's strings, whose capacity is reused.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/Files.h"

// What the line reader needs of a progress bar; the driver hands in an adapter
// to the real control (or none).
class TReadProgress {
public:
  virtual void SetPosition(int position) = 0;  // 0 to 100
  virtual void Show() = 0;     // makes the bar visible and repaints the form that holds it
  virtual void Hide() = 0;
  virtual void Repaint() = 0;  // repaints the bar itself

protected:
  ~TReadProgress() = default;
};

// The bar's position once the whole file is read; the linking of the records
// read takes the positions above it.
inline constexpr int ReadProgressFileRead = 90;

inline constexpr std::size_t GedcomBufferSize = 2048;
inline constexpr std::size_t GedcomMaxLineLength = 256;

// One open file of the reader (the writer keeps its output file in the same
// record). The first fields are those of the reader state proper; the rest is
// bookkeeping of this implementation.
struct TGedcomReaderState {
  std::uint8_t CharSet = 0;       // a TGedcomCharSet code
  TBinaryFile File;
  bool AtEnd = false;
  std::uint32_t BufferFill = 0;   // bytes valid in Buffer
  std::uint32_t BufferPos = 0;    // next byte to take
  std::uint8_t PercentRead = 0;   // 0 to 100
  std::array<char, GedcomBufferSize> Buffer{};

  // Progress bar and the start time of the read; the bar is optional.
  TReadProgress* Progress = nullptr;
  std::chrono::steady_clock::time_point StartTime{};

  // Size of the file and the file position after the last buffer fill, taken
  // at the first fill so that a fill costs one system call.
  std::uint64_t FileSize = 0;
  std::uint64_t FilePos = 0;
  bool FileSizeKnown = false;

  // The file begins with the UTF-8 byte-order mark (set by the driver): it is
  // UTF-8 whatever its header says, as a UTF-16 file is UTF-16.
  bool Utf8Mark = false;

  // Opens the file and starts a fresh read of it: buffer empty, end flag from
  // the file. The character set, progress bar and start time are left alone.
  // False when the file cannot be opened in that mode.
  bool Open(const std::string& fileName, TBinaryFile::TMode mode);
};

// Delivers the next line, or the pushed-back line once more. level is 0 to 9,
// or 10 when the line does not start with a digit (possible on the UTF-16
// path); an empty line gives level 0 with empty tag and value. On the 8-bit
// path a line of blanks and control characters only is skipped, as an empty
// one is. At level 0 a cross-reference identifier is moved into value
// ('0 @I1@ INDI' gives tag "INDI" and value "@I1@"). tagCode is the tag's
// entry in the tag table.
// Raises EInOutError when the file cannot be read.
void ReadGedcomLine(TGedcomReaderState& state, int& level, std::string& tag,
                    std::uint8_t& tagCode, std::string& value);

// The next ReadGedcomLine delivers the line delivered last once more.
void PushBackGedcomLine();

// Whether a line is pushed back: the next ReadGedcomLine delivers it without
// reading, even when the file is at its end.
bool GedcomLinePushedBack();

// Clears the push-back flag and the line counter; the driver calls it at the
// start of every read.
void ResetGedcomLineReader();

// Lines delivered since the last reset, pushed-back repeats not counted.
std::int64_t GedcomLineCount();
