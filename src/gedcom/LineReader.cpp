#include "gedcom/LineReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gedcom/CharSets.h"
#include "gedcom/GedcomTags.h"
#include "gedcom/LineBreaks.h"
#include "model/Records.h"

namespace {

constexpr std::size_t MaxLen = GedcomMaxLineLength;
// The line head of a part of a long line ("L CONC "). A line without a level
// gets one of up to a byte more ("L CONT ", "L CONC  ", see AsContinuedText).
constexpr std::size_t ContinuationHead = 7;

// The line delivered last, for PushBackGedcomLine: the converted line stays in
// LineBuffer, and tag and value are views into it.
char LineBuffer[ContinuationHead + 1 + MaxLen + 1];
struct TLastLine {
  int Level = 0;
  std::string_view Tag;
  std::uint8_t TagCode = 0;
  std::string_view Value;
  bool PushedBack = false;
};
TLastLine LastLine;
std::int64_t LineCount = 0;

void NoteFileSize(TGedcomReaderState& s) {
  if (s.FileSizeKnown) return;
  s.FileSize = s.File.Size();
  s.FilePos = s.File.Position();
  s.FileSizeKnown = true;
}

// 8-bit path: fills the buffer with the next block of the file.
void Refill(TGedcomReaderState& s) {
  NoteFileSize(s);
  const std::size_t n = s.File.Read(s.Buffer.data(), GedcomBufferSize);
  s.BufferFill = static_cast<std::uint32_t>(n);
  s.BufferPos = 0;
  s.AtEnd = n == 0;
  s.FilePos += n;
  s.PercentRead = s.FileSize == 0 || s.FilePos >= s.FileSize
                      ? 100
                      : static_cast<std::uint8_t>(std::lround(static_cast<double>(s.FilePos) * 100.0 /
                                                              static_cast<double>(s.FileSize)));
}

// A line longer than a line may be is read in parts: the first part is the
// line, each further part is delivered as a CONC line one level below it, so
// that the text goes on where the record takes continued text and is kept as
// a note where it does not.
struct TContinuation {
  bool Pending = false;  // a part of the line read last waits
  int Level = 0;         // the level of the line the parts continue
};
TContinuation Continuation;

// Reads one physical line of an 8-bit file into line (at most max bytes;
// cut tells that the line goes on: its rest stays to be read by the next
// call, and a character of several UTF-8 bytes is not parted). Empty lines
// are skipped; CR LF, LF and CR each end a line. Returns the length.
// Inlined into each caller: the reading of a line is the hottest loop of a
// read, and a call per line costs a few percent of it.
[[gnu::always_inline]] inline std::size_t ReadPhysicalLine8(TGedcomReaderState& s, char* line, bool& cut,
                                                           std::size_t max = MaxLen) {
  std::size_t len = 0;
  cut = false;
  for (;;) {
    if (s.BufferPos >= s.BufferFill) {
      Refill(s);
      if (s.AtEnd) break;
      continue;
    }
    const char* buf = s.Buffer.data();
    const std::uint32_t start = s.BufferPos;
    const auto q = static_cast<std::uint32_t>(FindLineBreak(buf, start, s.BufferFill));
    std::size_t n = q - start;
    if (n > max - len) {
      n = max - len;
      // A character is not parted: UTF-8 continuation bytes go with their
      // lead byte to the rest, and so do ANSEL's combining marks, which
      // stand before the letter they mark.
      if (s.CharSet == csANSEL) {
        for (std::size_t back = 0; back < 3 && n > 0 && static_cast<unsigned char>(buf[start + n - 1]) >= 0xE0 &&
                                   static_cast<unsigned char>(buf[start + n - 1]) <= 0xFE;
             ++back)
          --n;
      } else {
        for (std::size_t back = 0; back < 3 && n > 0 && (static_cast<unsigned char>(buf[start + n]) & 0xC0) == 0x80;
             ++back)
          --n;
      }
      CopyShortText(line + len, buf + start, n);
      s.BufferPos = static_cast<std::uint32_t>(start + n);
      cut = true;
      return len + n;
    }
    CopyShortText(line + len, buf + start, n);
    len += n;
    if (q < s.BufferFill) {
      // The line end is consumed, and the LF of a CR LF with it (else it
      // would end an empty line, skipped on the next call).
      std::uint32_t next = q + 1;
      if (buf[q] == '\r' && next < s.BufferFill && buf[next] == '\n') ++next;
      s.BufferPos = next;
      if (len > 0) break;  // else an empty line: skipped
    } else {
      s.BufferPos = q;
    }
  }
  return len;
}

// Whether a byte is a blank or a control character (a DOS end-of-file byte
// 0x1A, say).
bool IsBlankByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b <= ' ' || b == 0x7F;
}

// The blanks and control characters a line begins with.
std::size_t BlanksInFront(const char* line, std::size_t len) {
  std::size_t first = 0;
  while (first < len && IsBlankByte(line[first])) ++first;
  return first;
}

// Reads the next line of an 8-bit file (see ReadPhysicalLine8). Everything
// in front of the first digit goes: blanks, byte-order marks, stray bytes. A
// line without a digit becomes empty; one of blanks and control characters
// only is no line at all and is skipped like an empty one, so that it does
// not end the record it stands in. When textAllowed, a line whose first
// character after blanks and control characters is no digit is text that
// went on after a line break (text is set): only those blanks go.
std::size_t ReadLine8(TGedcomReaderState& s, char* line, bool& cut, bool textAllowed, bool& text) {
  text = false;
  for (;;) {
    std::size_t len = ReadPhysicalLine8(s, line, cut);
    std::size_t first = BlanksInFront(line, len);
    if (first == len && len > 0) continue;
    if (first < len && (line[first] < '0' || line[first] > '9')) {
      if (textAllowed) {
        text = true;
      } else {
        while (first < len && (line[first] < '0' || line[first] > '9')) ++first;
      }
    }
    if (first > 0) {
      std::memmove(line, line + first, len - first);
      len -= first;
    }
    return len;
  }
}

// The line that a line without a level continues: the last line read that
// was no CONT or CONC line (those continue it as well).
struct TContinuedHead {
  int Level = 10;     // 10: none (the start of the file, after the trailer)
  bool Text = false;  // a line of text (a note, a title, an address)
};
TContinuedHead ContinuedHead;

// Whether a line's value is text that goes on in CONT lines, new lines of it.
bool IsTextHead(const TLastLine& line) {
  switch (line.TagCode) {
    case tagNOTE:
    case tagTEXT:
    case tagTITL:
    case tagAUTH:
    case tagPUBL:
    case tagADDR: return true;
    default:
      // A note record with its text on the head line: "0 @N1@ NOTE text".
      return line.Level == 0 && (line.Tag.starts_with("NOTE ") || line.Tag.starts_with("SNOTE "));
  }
}

// A line without a level, inside a file: some programs write the line
// breaks of a text as they are, so that the text goes on in lines of its
// own. Read as a line of level 0 it would end the record and lose the text;
// it goes on where the line before goes on instead, one level below the last
// line that was no continuation (head): after a text as a CONT line, a new
// line of it, after any other line as a CONC line with a blank in front,
// which carries on its value (a place that went on after a line break) or,
// where the line has no such value, is kept as a line the reader does not
// know. Returns the new length.
std::size_t AsContinuedText(char* line, std::size_t len, const TContinuedHead& head) {
  const std::size_t first = BlanksInFront(line, len);
  const std::string_view lead = head.Text ? std::string_view("0 CONT ") : std::string_view("0 CONC  ");
  std::memmove(line + lead.size(), line + first, len - first);
  std::memcpy(line, lead.data(), lead.size());
  line[0] = static_cast<char>('1' + head.Level);
  return lead.size() + len - first;
}

// Whether a line holds nothing but blanks and control characters.
bool IsBlankLine(const char* line, std::size_t len) { return BlanksInFront(line, len) == len; }

// Whether a line read in full begins, after blanks and control characters,
// with anything but a digit.
bool HasNoLevel(const char* line, std::size_t len) {
  const std::size_t first = BlanksInFront(line, len);
  return first < len && (line[first] < '0' || line[first] > '9');
}

// 16-bit path: the bytes of the file taken as units so far.
std::uint64_t UnitsTaken(const TGedcomReaderState& s) { return s.FilePos - (s.BufferFill - s.BufferPos); }

// 16-bit path: the next unit of the file, false (and 100 percent read) when
// fewer than two bytes are left (an odd last byte is ignored). Sets the end
// flag when no further unit follows.
bool TakeUnit(TGedcomReaderState& s, std::uint16_t& unit) {
  NoteFileSize(s);
  char* buf = s.Buffer.data();
  if (s.BufferFill - s.BufferPos < 2) {
    std::uint32_t fill = 0;
    if (s.BufferPos < s.BufferFill) buf[fill++] = buf[s.BufferPos];
    s.BufferPos = 0;
    s.BufferFill = fill;
    while (s.BufferFill < 2) {
      const std::size_t n = s.File.Read(buf + s.BufferFill, GedcomBufferSize - s.BufferFill);
      if (n == 0) break;
      s.BufferFill += static_cast<std::uint32_t>(n);
      s.FilePos += n;
    }
    if (s.BufferFill < 2) {
      s.AtEnd = true;
      s.PercentRead = 100;
      return false;
    }
  }
  const auto b0 = static_cast<unsigned char>(buf[s.BufferPos]);
  const auto b1 = static_cast<unsigned char>(buf[s.BufferPos + 1]);
  s.BufferPos += 2;
  unit = s.CharSet == csUTF16BE ? static_cast<std::uint16_t>(b0 << 8 | b1)
                                : static_cast<std::uint16_t>(b1 << 8 | b0);
  s.AtEnd = UnitsTaken(s) + 2 > s.FileSize;
  return true;
}

// Reads one line of a UTF-16 file (at most max characters; cut tells that
// the line goes on, its rest to be read by the next call); units above 255
// become their Windows-1252 character, or "*" where 1252 has none; the
// byte-order mark is dropped, and a line that starts with the character 255
// is passed over (not a part of a longer line, which starts with whatever
// stood there). The percentage read is brought up to date once the line is
// complete, not per unit.
std::size_t ReadLine16(TGedcomReaderState& s, char* line, bool& cut, std::size_t max = MaxLen, bool part = false) {
  cut = false;
  for (;;) {
    std::size_t len = 0;
    bool exhausted = false;  // no unit was left: TakeUnit set 100 percent
    for (;;) {
      std::uint16_t u;
      if (!TakeUnit(s, u)) {
        exhausted = true;
        break;
      }
      if (u == '\n' || u == '\r') {
        if (len > 0) break;
      } else if (u != 0xFEFF) {
        if (len == max) {
          // The unit just taken begins the rest: it is given back (its two
          // bytes are still in the buffer, which fills before a unit is taken).
          s.BufferPos -= 2;
          s.AtEnd = false;
          cut = true;
          break;
        }
        line[len++] = u > 255 ? WideUnitToAnsi(u) : static_cast<char>(u);
      }
      if (s.AtEnd) break;
    }
    if (!exhausted)
      s.PercentRead = s.FileSize == 0 ? 100
                                      : static_cast<std::uint8_t>(
                                            std::min<std::uint64_t>(UnitsTaken(s) * 100 / s.FileSize, 100));
    if (!part && len > 0 && static_cast<unsigned char>(line[0]) == 255) {
      if (cut) {
        // The whole line is passed over, its rest too.
        while (cut) ReadLine16(s, line, cut, max, true);
      }
      if (s.AtEnd) return 0;
      continue;
    }
    return len;
  }
}

void AdvanceProgress(TGedcomReaderState& s) {
  TReadProgress* bar = s.Progress;
  bar->SetPosition(static_cast<int>(std::lround(s.PercentRead * (ReadProgressFileRead / 100.0))));
  if (std::chrono::steady_clock::now() - s.StartTime > std::chrono::milliseconds(300)) bar->Show();
  bar->Repaint();
}

// The codes of the tags met last. A file repeats a few dozen tags over and
// over, and a slot here answers without a walk through the tag table's trie;
// the table never changes, so a slot never goes stale. Tags longer than a
// slot holds are looked up each time.
struct TTagSlot {
  std::array<char, 22> Text{};
  std::uint8_t Size = 0;  // 0: the slot is empty
  std::uint8_t Code = 0;
};
std::array<TTagSlot, 256> TagSlots;

// The slot of a tag of 1 to 22 bytes: its first and last bytes (up to eight
// of each, overlapping in a short tag) and its length, mixed by multiplying.
std::size_t TagSlotOf(std::string_view tag) {
  const std::size_t n = tag.size();
  std::uint64_t head = 0, tail = 0;
  if (n >= 8) {
    std::memcpy(&head, tag.data(), 8);
    std::memcpy(&tail, tag.data() + n - 8, 8);
  } else if (n >= 4) {
    std::uint32_t h, t;
    std::memcpy(&h, tag.data(), 4);
    std::memcpy(&t, tag.data() + n - 4, 4);
    head = h;
    tail = t;
  } else {
    for (std::size_t i = 0; i < n; ++i) head = head << 8 | static_cast<unsigned char>(tag[i]);
  }
  const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ n;
  return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15u) >> 56);
}

std::uint8_t TagCodeOf(std::string_view tag) {
  const std::size_t n = tag.size();
  if (n == 0 || n > TTagSlot{}.Text.size()) return GedcomTagCode(tag);
  TTagSlot& slot = TagSlots[TagSlotOf(tag)];
  if (slot.Size == n && std::equal(tag.begin(), tag.end(), slot.Text.begin())) return slot.Code;
  slot.Code = GedcomTagCode(tag);
  std::memcpy(slot.Text.data(), tag.data(), n);
  slot.Size = static_cast<std::uint8_t>(n);
  return slot.Code;
}

// Splits a converted line into level, tag and value (into LastLine).
void SplitLine(std::string_view line) {
  int level = 0;
  std::string_view tag, value;
  if (!line.empty()) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && line[i] == ' ') ++i;
    if (i < n && line[i] >= '0' && line[i] <= '9') {
      level = line[i] - '0';
      ++i;
    } else {
      level = 10;  // invalid; the character is not passed
    }
    while (i < n && line[i] == ' ') ++i;
    const std::size_t tagStart = i;
    i = FindBlank(line.data(), i, n);
    if (i < n || level == 10) {
      if (level != 10) {
        tag = line.substr(tagStart, i - tagStart);
        ++i;  // the one blank after the tag
      }
      value = line.substr(i);
    } else {
      tag = line.substr(tagStart);
    }
  }
  LastLine.Level = level;
  if (level == 0 && !tag.empty() && tag.front() == '@') {
    // '0 @I12@ INDI': the identifier goes into the value, the rest is the tag.
    LastLine.Tag = TrimText(value);
    LastLine.Value = tag;
  } else {
    LastLine.Tag = tag;
    LastLine.Value = value;
  }
  LastLine.TagCode = TagCodeOf(LastLine.Tag);
}

}  // namespace

bool TGedcomReaderState::Open(const std::string& fileName, TBinaryFile::TMode mode) {
  if (!File.Open(fileName, mode)) return false;
  AtEnd = File.Eof();
  BufferFill = BufferPos = 0;
  PercentRead = 0;
  FileSize = File.Size();
  FilePos = File.Position();
  FileSizeKnown = true;
  return true;
}

void ReadGedcomLine(TGedcomReaderState& state, int& level, std::string& tag,
                    std::uint8_t& tagCode, std::string& value) {
  if (!LastLine.PushedBack) {
    // What a line without a level would continue (below the deepest level,
    // nothing: the line is read as it stands).
    const TContinuedHead head = ContinuedHead;
    const bool textAllowed = head.Level < 9;
    ++LineCount;
    char* line = LineBuffer;
    std::size_t len;
    const bool part = Continuation.Pending;
    if (part) {
      // The next part of a long line, one level below the line it continues.
      --LineCount;
      std::memcpy(line, "0 CONC ", ContinuationHead);
      line[0] = static_cast<char>('1' + Continuation.Level);
      bool cut = false;
      char* text = line + ContinuationHead;
      constexpr std::size_t room = MaxLen - ContinuationHead;
      if (IsUtf16CharSet(state.CharSet)) {
        len = ContinuationHead + ReadLine16(state, text, cut, room, true);
      } else {
        len = ContinuationHead + ReadPhysicalLine8(state, text, cut, room);
        len = ConvertLineToAnsi(state.CharSet, line, len, cut);
      }
      Continuation.Pending = cut;
    } else if (IsUtf16CharSet(state.CharSet)) {
      bool cut = false;
      len = ReadLine16(state, line, cut);  // units were taken as 1252 characters
      // A line of blanks and control characters only is skipped, as on the
      // 8-bit path.
      while (len > 0 && !cut && IsBlankLine(line, len)) len = ReadLine16(state, line, cut);
      if (textAllowed && HasNoLevel(line, len)) len = AsContinuedText(line, len, head);
      Continuation.Pending = cut;
    } else {
      bool cut = false, text = false;
      len = ReadLine8(state, line, cut, textAllowed, text);
      len = ConvertLineToAnsi(state.CharSet, line, len, cut);
      if (text) len = AsContinuedText(line, len, head);
      Continuation.Pending = cut;
    }
    // The empty line delivered at the end of the file is no line of it.
    if (len == 0 && state.AtEnd) --LineCount;
    if (state.Progress != nullptr && LineCount % 1000 == 0) AdvanceProgress(state);
    SplitLine(std::string_view(line, len));
    if (LastLine.TagCode != tagCONT && LastLine.TagCode != tagCONC)
      ContinuedHead = {LastLine.TagCode == tagTRLR ? 10 : LastLine.Level, IsTextHead(LastLine)};
    if (Continuation.Pending && !part) {
      // A line at the deepest level (or without a level) has none below it:
      // the rest of it is dropped.
      if (LastLine.Level < 9) {
        Continuation.Level = LastLine.Level;
      } else {
        static char dropped[MaxLen];
        for (bool cut = true; cut;) {
          if (IsUtf16CharSet(state.CharSet)) ReadLine16(state, dropped, cut, MaxLen, true);
          else ReadPhysicalLine8(state, dropped, cut);
        }
        Continuation.Pending = false;
      }
    }
  }
  LastLine.PushedBack = false;
  level = LastLine.Level;
  // Tag and value never point into the caller's strings: a plain copy does.
  tag.clear();
  tag.append(LastLine.Tag);
  tagCode = LastLine.TagCode;
  value.clear();
  value.append(LastLine.Value);
}

void PushBackGedcomLine() { LastLine.PushedBack = true; }

bool GedcomLinePushedBack() { return LastLine.PushedBack; }

void ResetGedcomLineReader() {
  LastLine.PushedBack = false;
  Continuation = {};
  ContinuedHead = {};
  LineCount = 0;
}

std::int64_t GedcomLineCount() { return LineCount; }
