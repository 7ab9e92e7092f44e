// The table reader: header and field descriptors, record blocks, memo files
// and the text form of field values.
//
// Header checks: a table whose header length lies beyond the end of the
// file, whose record length is 0 or too small for its fields, or whose field
// list has no 0x0D end before the first record is refused with an error
// rather than read as garbage. Memo reads check every block position and
// length against the size of the memo file.
#include "stirpa/Dbf.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "model/StringTools.h"
#include "platform/Clock.h"
#include "platform/CodePages.h"

namespace {

// Raised for a memo block whose header fails its checks, and for a memo read through a field other
// than type M in a dBase III memo file.
const char* const LobReadBlockError = "TVKSmartDBF: Lob stream read block error!";
const char* const LobCreateError = "TVKSmartDBF: Lob stream create error!";

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Little- and big-endian readers of 2, 4 and 8 bytes; the 64-bit forms join two 32-bit halves, low
// half first for LE64 and high half first for BE64.
std::uint32_t LE16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t LE32(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint32_t BE32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}
std::uint64_t LE64(const unsigned char* p) { return LE32(p) | (std::uint64_t(LE32(p + 4)) << 32); }
std::uint64_t BE64(const unsigned char* p) { return (std::uint64_t(BE32(p)) << 32) | BE32(p + 4); }

std::string NumberText(double v, int decimals) {
  if (decimals == 0 && std::fabs(v) < 1e15 && v == std::trunc(v))
    return std::to_string(static_cast<long long>(v));
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  return std::string(buf, r.ptr);
}

// Only the last two decimal digits of n are used: Two(7) is "07" and Two(123) is "23".
std::string Two(int n) { return std::string{char('0' + n / 10 % 10), char('0' + n % 10)}; }

std::string DateText(int y, int m, int d) {
  // The year is written as two two-digit halves, so 1999 becomes "19" + "99"; years above 9999
  // lose their leading digits.
  return Two(d) + DateSeparator() + Two(m) + DateSeparator() + Two(y / 100) + Two(y % 100);
}

// Seconds are the finest unit shown; the milliseconds are decoded and dropped.
std::string DateTimeText(TDateTime dt) {
  int y, mo, d, h, mi, s, ms;
  DecodeDate(dt, y, mo, d);
  DecodeTime(dt, h, mi, s, ms);
  return DateText(y, mo, d) + " " + Two(h) + ":" + Two(mi) + ":" + Two(s);
}

// A double stored in the sortable form of dBase VII: big-endian, the sign
// bit set for positive numbers and all bits inverted for negative ones.
double SortableDouble(const unsigned char* p) {
  std::uint64_t bits = BE64(p);
  // A set sign bit marks a positive value, and clearing it gives the IEEE bits; otherwise
  // inverting every bit restores the negative value. For example, stored bits 0xBFF0000000000000
  // become 0x3FF0000000000000, which is 1.0.
  bits = (bits & 0x8000000000000000ULL) ? (bits & 0x7FFFFFFFFFFFFFFFULL) : ~bits;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// Fields.

bool TVKDBFField::IsMemo() const {
  switch (Type) {
    case 'M': case 'G': case 'P': case 'W':
      return true;
    case 'B':  // a binary memo, except in Visual FoxPro where B is a double
      // Without a table the format is unknown, and B is taken as a memo.
      return Table == nullptr || Table->Format() != TDbfFormat::VisualFoxPro;
    default:
      return false;
  }
}

std::string_view TVKDBFField::RawValue() const {
  // Calculated fields and fields not bound to a file descriptor have no bytes, and a record too
  // short to hold Pos + Len bytes yields nothing rather than a partial slice.
  if (Table == nullptr || IsCalculated || !Bound) return {};
  const std::string_view record = Table->RecordBytes();
  if (record.size() < static_cast<std::size_t>(Pos + Len)) return {};
  return record.substr(static_cast<std::size_t>(Pos), static_cast<std::size_t>(Len));
}

std::string TVKDBFField::AsString() const {
  const std::string_view raw = RawValue();
  // The empty check comes before the memo test, so a memo field without a current record reads as
  // empty without touching the memo file.
  if (raw.empty()) return {};
  if (IsMemo()) return Table->ReadMemo(*this);
  const auto* u = reinterpret_cast<const unsigned char*>(raw.data());
  const bool level7 = Table->Format() == TDbfFormat::dBase7;
  switch (Type) {
    case 'C': {
      // Only the bytes before the first zero byte are kept; with OEM set they are converted in
      // place, keeping their length.
      std::string s(raw.substr(0, raw.find('\0')));
      if (Table->OEM) OemToCharBuff(s.data(), s.data(), s.size());
      return s;
    }
    case 'N': case 'F': {
      double v;
      // Blank or malformed numbers give empty text rather than 0.
      if (!TryStrToFloat(raw, v)) return {};
      return NumberText(v, Dec);
    }
    case 'D': {
      // The eight bytes must all be digits in yyyymmdd order; a blank date fails the digit test
      // and reads as empty.
      if (raw.size() != 8) return {};
      int parts[3] = {0, 0, 0};
      const int widths[3] = {4, 2, 2};
      std::size_t i = 0;
      for (int k = 0; k < 3; ++k)
        for (int w = 0; w < widths[k]; ++w, ++i) {
          if (raw[i] < '0' || raw[i] > '9') return {};
          parts[k] = parts[k] * 10 + (raw[i] - '0');
        }
      TDateTime dt;
      // Digits that form no valid calendar date, such as month 13, also read as empty.
      if (!TryEncodeDate(parts[0], parts[1], parts[2], dt)) return {};
      return DateText(parts[0], parts[1], parts[2]);
    }
    case 'L':
      // Only the first byte decides; any other byte, such as the blank or '?' of an undefined
      // value, gives empty text.
      switch (raw[0]) {
        case 'T': case 't': case 'Y': case 'y': return "True";
        case 'F': case 'f': case 'N': case 'n': return "False";
        default: return {};
      }
    case 'I': case '+':
      if (raw.size() != 4) break;
      // In dBase VII the integer is big-endian with its sign bit flipped: bytes 80 00 00 05 give 5
      // and 7F FF FF FF give -1.
      if (level7) return std::to_string(static_cast<std::int32_t>(BE32(u) ^ 0x80000000u));  // sortable form
      return std::to_string(static_cast<std::int32_t>(LE32(u)));
    // A field of an unexpected size breaks out of the switch and its raw bytes are returned
    // unchanged, as for every other type not listed.
    case 'B':  // Visual FoxPro double (memo kinds were handled above)
      if (raw.size() != 8) break;
      {
        const std::uint64_t bits = LE64(u);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return NumberText(v, Dec);
      }
    case 'O':
      if (raw.size() != 8) break;
      return NumberText(SortableDouble(u), Dec);
    case 'Y':
      if (raw.size() != 8) break;
      // Currency is a signed 64-bit count of ten-thousandths: a stored 125000 becomes 12.5.
      return NumberText(static_cast<double>(static_cast<std::int64_t>(LE64(u))) / 10000.0, 4);
    case 'T':
      if (raw.size() != 8) break;
      {
        // Julian day number and milliseconds since midnight; day 0 is no value.
        const std::uint32_t julian = LE32(u);
        if (julian == 0) return {};
        // Subtracting 2415019 puts the day number on the TDateTime day scale, so julian 2415020 is
        // day 1.0; the milliseconds become the fraction of the day.
        const TDateTime dt = static_cast<double>(static_cast<long long>(julian) - 2415019) + LE32(u + 4) / 86400000.0;
        return DateTimeText(dt);
      }
    default:
      break;
  }
  return std::string(raw);
}

// ---------------------------------------------------------------------------
// The table.

TVKDBFNTX::TVKDBFNTX(std::string name, TDbfFormat declaredFormat, int declaredMemoBlockSize)
    : ComponentName(std::move(name)), DeclaredFormat(declaredFormat), DeclaredMemoBlockSize(declaredMemoBlockSize),
      FileFormat(declaredFormat) {}

// Close can raise when a file fails to close; the exception is swallowed here because a destructor
// must not throw.
TVKDBFNTX::~TVKDBFNTX() {
  try {
    Close();
  } catch (...) {
    // A destructor raises nothing; the files are released either way.
  }
}

// The name is only recorded; nothing is checked until Open.
void TVKDBFNTX::SetDBFFileName(const std::string& fileName) {
  if (IsActive) throw EDbfError(ComponentName + ": Cannot perform this operation on an open dataset");
  FileName = fileName;
}

// Names are stored upper-cased so that binding in ReadFieldDescriptors can compare exactly. The
// reference stays valid as the list grows because each field lives in its own heap object.
TVKDBFField& TVKDBFNTX::DeclareField(const std::string& fieldName, char type, int length) {
  if (IsActive) throw EDbfError(ComponentName + ": Cannot perform this operation on an open dataset");
  auto f = std::make_unique<TVKDBFField>();
  f->Table = this;
  f->Name = UpCaseString(fieldName);
  f->Type = type;
  f->Len = length;
  DeclaredFields.push_back(std::move(f));
  return *DeclaredFields.back();
}

TVKDBFField& TVKDBFNTX::DeclareCalculatedField(const std::string& fieldName, char type) {
  // Length 0: a calculated field never occupies record bytes.
  TVKDBFField& f = DeclareField(fieldName, type, 0);
  f.IsCalculated = true;
  return f;
}

void TVKDBFNTX::SetActive(bool active) {
  if (active)
    Open();
  else
    Close();
}

void TVKDBFNTX::Close() {
  // The state is reset before the files are closed, so a close that raises still leaves the table
  // inactive, without fields and with the declared fields unbound.
  IsActive = false;
  FieldList.clear();
  FileFields.clear();
  for (auto& f : DeclaredFields) f->Bound = false;
  Buffer.clear();
  BufferFirst = BufferCount = CurrentRecNo = CachedCount = 0;
  AtEof = true;
  MemoName.clear();
  Layout = TMemoLayout::None;
  MemoBlockSize = 0;
  // Both files are closed even when the first close fails.
  try {
    Memo.Close();
  } catch (...) {
    Table.Close();
    throw;
  }
  Table.Close();
}

void TVKDBFNTX::Open() {
  // Opening an open table does nothing; the current record is kept.
  if (IsActive) return;
  if (!Table.Open(FileName, TBinaryFile::TMode::ReadExclusive))
    throw EDbfError("TVKSmartDBF.InternalOpen: Open error " + Quoted(FileName));
  try {
    ReadHeader();
    // First refuses a closed table, so the flag must be set before it is called.
    IsActive = true;
    First();
  } catch (...) {
    // Whatever failed, Close resets every field and file; its own failure is swallowed so the
    // first error reaches the caller.
    IsActive = true;
    try {
      Close();
    } catch (...) {
    }
    throw;
  }
}

void TVKDBFNTX::ReadHeader() {
  const std::uint64_t fileSize = Table.Size();
  unsigned char h[32];
  // A file shorter than the fixed 32-byte header is refused before its version byte is read.
  if (Table.Read(h, sizeof h) < sizeof h)
    throw EDbfError("TVKSmartDBF.InternalOpen: File " + Quoted(FileName) + " is not DBF file");
  Version = h[0];
  const char* memoExt = nullptr;
  Layout = TMemoLayout::None;
  // The version byte alone picks the format, the memo layout and the memo extension; an unknown
  // byte refuses the file.
  switch (Version) {
    case 0x03: FileFormat = TDbfFormat::dBase3; Layout = TMemoLayout::dBase3; memoExt = ".dbv"; break;
    case 0x83: FileFormat = TDbfFormat::dBase3; Layout = TMemoLayout::dBase3; memoExt = ".dbt"; break;
    case 0x04: FileFormat = TDbfFormat::dBase7; break;
    case 0x07: FileFormat = TDbfFormat::Clipper; break;
    case 0x30: case 0x31:
      FileFormat = TDbfFormat::VisualFoxPro;
      // Visual FoxPro looks for an .fpt memo file only when bit 0x02 of header byte 28 is set.
      if (h[28] & 0x02) { Layout = TMemoLayout::FoxPro; memoExt = ".fpt"; }
      break;
    case 0x7B: case 0x8E: FileFormat = TDbfFormat::dBase4; break;
    case 0x8B: FileFormat = TDbfFormat::dBase4; Layout = TMemoLayout::dBase4; memoExt = ".dbt"; break;
    case 0x8C: FileFormat = TDbfFormat::dBase7; Layout = TMemoLayout::dBase4; memoExt = ".dbt"; break;
    case 0xF5: FileFormat = TDbfFormat::FoxPro; Layout = TMemoLayout::FoxPro; memoExt = ".fpt"; break;
    default:
      throw EDbfError("TVKSmartDBF.InternalOpen: File " + Quoted(FileName) + " is not DBF file");
  }
  // Both lengths are 16-bit, so neither can exceed 65535.
  HeaderLen = static_cast<int>(LE16(h + 8));
  RecordLen = static_cast<int>(LE16(h + 10));
  if (RecordLen == 0)
    throw EDbfError("TVKSmartDBF.InternalOpen: File " + Quoted(FileName) + " has a record length of 0");
  // Checking against the file size keeps the descriptor read below from allocating or reading past
  // the end.
  if (static_cast<std::uint64_t>(HeaderLen) > fileSize)
    throw EDbfError("TVKSmartDBF.InternalOpen: File " + Quoted(FileName) + " has a header length of " +
                    std::to_string(HeaderLen) + " bytes, beyond its size of " + std::to_string(fileSize) + " bytes");
  ReadFieldDescriptors();
  if (memoExt != nullptr) OpenMemoFile(memoExt);
}

void TVKDBFNTX::ReadFieldDescriptors() {
  // dBase VII keeps 48-byte descriptors after a 68-byte header; the others
  // 32-byte descriptors after a 32-byte header.
  const bool level7 = FileFormat == TDbfFormat::dBase7;
  const int start = level7 ? 68 : 32;
  const int size = level7 ? 48 : 32;
  const int nameLen = level7 ? 32 : 11;
  const int typeAt = level7 ? 32 : 11;
  const int lenAt = level7 ? 33 : 16;
  // The whole header is read into memory at once; each descriptor is then parsed from this copy.
  std::vector<unsigned char> header(static_cast<std::size_t>(HeaderLen));
  Table.Seek(0);
  if (Table.Read(header.data(), header.size()) < header.size())
    throw EDbfError("TVKSmartDBF.InternalOpen: Read error in " + Quoted(FileName));

  // Byte 0 of a record is the deletion flag, so the first field starts at offset 1.
  int pos = 1;
  int at = start;
  while (true) {
    // Running out of header before the 0x0D mark, or meeting a descriptor that would cross the
    // header's end, is refused rather than read from beyond the buffer.
    if (at >= HeaderLen)
      throw EDbfError("TVKSmartDBF.InternalOpen: File " + Quoted(FileName) +
                      " has a field list without its end mark 0x0D");
    const unsigned char* d = header.data() + at;
    if (d[0] == 0x0D) break;
    if (at + size > HeaderLen)
      throw EDbfError("TVKSmartDBF.InternalOpen: File " + Quoted(FileName) +
                      " has a field list without its end mark 0x0D");
    auto f = std::make_unique<TVKDBFField>();
    f->Table = this;
    std::string name(reinterpret_cast<const char*>(d), static_cast<std::size_t>(nameLen));
    // The name ends at its first zero byte or fills the whole name area.
    name.resize(std::min(name.find('\0'), name.size()));
    f->Name = UpCaseString(TrimText(name));
    f->Type = static_cast<char>(d[typeAt]);
    switch (f->Type) {
      // For C the length byte and the following decimals byte are read together as one 16-bit
      // length, which allows text fields longer than 255 bytes.
      case 'C': f->Len = static_cast<int>(LE16(d + lenAt)); break;
      case 'D': f->Len = 8; break;
      case 'L': f->Len = 1; break;
      // Visual FoxPro memo fields hold a 4-byte binary block number; the others hold 10 characters
      // of decimal digits.
      case 'M': f->Len = FileFormat == TDbfFormat::VisualFoxPro ? 4 : 10; break;
      default: f->Len = d[lenAt]; break;  // N, F and the later types: the length byte
    }
    if (f->Type != 'C') f->Dec = d[lenAt + 1];
    f->Pos = pos;
    f->Bound = true;
    pos += f->Len;
    FileFields.push_back(std::move(f));
    at += size;
  }
  // For fields C 10 and N 5 the loop ends with pos 16, so a record length below 16 is refused; the
  // check requires 1 + the sum of field lengths to be at most RecordLen.
  if (pos > RecordLen)
    throw EDbfError("TVKSmartDBF.InternalOpen: File " + Quoted(FileName) + " has fields of " +
                    std::to_string(pos) + " bytes, more than its record length of " + std::to_string(RecordLen));

  // A declared field takes the place of the file's first field of its name.
  FieldList.clear();
  for (auto& f : FileFields) {
    TVKDBFField* field = f.get();
    for (auto& declared : DeclaredFields) {
      // Each declared field binds at most once and only to the first file field of its name; a
      // later duplicate keeps its own descriptor. The file's descriptor stays in FileFields, but
      // the list holds the declared object.
      if (declared->IsCalculated || declared->Bound || declared->Name != field->Name) continue;
      declared->Type = field->Type;
      declared->Len = field->Len;
      declared->Dec = field->Dec;
      declared->Pos = field->Pos;
      declared->Bound = true;
      field = declared.get();
      break;
    }
    field->Idx = static_cast<int>(FieldList.size());
    FieldList.push_back(field);
  }
  // After every file field is listed, a declared field left unbound means the file lacks that
  // name, and the open fails.
  for (auto& declared : DeclaredFields) {
    if (!declared->IsCalculated && !declared->Bound)
      throw EDbfError(ComponentName + ": Field '" + declared->Name + "' not found");
  }
  // Calculated fields are numbered after all file fields, in declaration order.
  for (auto& declared : DeclaredFields) {
    if (!declared->IsCalculated) continue;
    declared->Idx = static_cast<int>(FieldList.size());
    declared->Bound = true;
    FieldList.push_back(declared.get());
  }
}

// For "/data/Cust.DBF" and ".fpt", "Cust.fpt" is looked for in "/data/"; only the last extension
// is dropped, and a name without '/' is looked for with an empty directory.
void TVKDBFNTX::OpenMemoFile(const char* extension) {
  std::string dir, base = FileName;
  const std::size_t slash = FileName.rfind('/');
  if (slash != std::string::npos) {
    dir = FileName.substr(0, slash + 1);
    base = FileName.substr(slash + 1);
  }
  const std::size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  const std::string path = FindFileNoCase(dir, base + extension);
  if (path.empty()) {
    // The layout is cleared so that ReadMemo returns empty text instead of reading a closed file.
    Layout = TMemoLayout::None;  // no memo file: every memo reads as empty text
    return;
  }
  if (!Memo.Open(path, TBinaryFile::TMode::ReadExclusive))
    throw EDbfError("TVKSmartDBF.InternalOpen: Open error " + Quoted(path));
  MemoName = path;
  // The header buffer is zeroed and the bytes actually read are counted, so a short memo file
  // leaves the block size at 0. Reads of such a file then raise "Block size 0".
  unsigned char h[24] = {};
  const std::size_t got = Memo.Read(h, sizeof h);
  switch (Layout) {
    // dBase III uses fixed 512-byte blocks; dBase IV reads the block size little-endian from
    // offset 20, and FoxPro reads it big-endian from offset 4.
    case TMemoLayout::dBase3: MemoBlockSize = 512; break;
    case TMemoLayout::dBase4: MemoBlockSize = got >= 24 ? LE32(h + 20) : 0; break;
    case TMemoLayout::FoxPro: MemoBlockSize = got >= 8 ? BE32(h + 4) : 0; break;
    case TMemoLayout::None: break;
  }
}

TVKDBFField& TVKDBFNTX::Fields(int index) const {
  // The list holds file fields first and calculated fields last, so an index counts both.
  if (index < 0 || index >= FieldCount())
    throw EDbfError(ComponentName + ": Field index " + std::to_string(index) + " out of range");
  return *FieldList[static_cast<std::size_t>(index)];
}

TVKDBFField* TVKDBFNTX::FindField(std::string_view fieldName) const {
  const int i = IndexOfField(fieldName);
  return i < 0 ? nullptr : FieldList[static_cast<std::size_t>(i)];
}

int TVKDBFNTX::IndexOfField(std::string_view fieldName) const {
  for (std::size_t i = 0; i < FieldList.size(); ++i)
    if (SameIgnoringCase(FieldList[i]->Name, fieldName)) return static_cast<int>(i);
  return -1;
}

TVKDBFField& TVKDBFNTX::FieldByName(std::string_view fieldName) const {
  TVKDBFField* f = FindField(fieldName);
  if (f == nullptr) throw EDbfError(ComponentName + ": Field '" + std::string(fieldName) + "' not found");
  return *f;
}

int TVKDBFNTX::RecordCount() const {
  if (!IsActive) throw EDbfError(ComponentName + ": Cannot perform this operation on a closed dataset");
  const std::uint64_t size = Table.Size();
  // A file that holds no more than its header has no records.
  if (size <= static_cast<std::uint64_t>(HeaderLen)) return 0;
  // Trailing bytes too few for a full record, such as an end-of-file byte, are dropped by the
  // integer division.
  const std::uint64_t n = (size - static_cast<std::uint64_t>(HeaderLen)) / static_cast<std::uint64_t>(RecordLen);
  // Very large files are reported as INT_MAX records rather than overflowing.
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

void TVKDBFNTX::LoadBlock(int recNo) {
  const std::size_t recLen = static_cast<std::size_t>(RecordLen);
  // A block holds as many whole records as fit in BufferSize, but at least one. With RecordLen 100
  // that is 40 records.
  const int perBlock = static_cast<int>(std::max<std::size_t>(1, BufferSize / recLen));
  // The block never runs past the cached count: with 95 records, loading from record 81 reads only
  // 15.
  const int n = std::min(perBlock, CachedCount - recNo + 1);
  Buffer.resize(static_cast<std::size_t>(n) * recLen);
  // The buffer is marked empty before reading, so a read that raises leaves no stale records for
  // RecordBytes to return.
  BufferFirst = BufferCount = 0;
  Table.Seek(static_cast<std::uint64_t>(HeaderLen) + static_cast<std::uint64_t>(recNo - 1) * recLen);
  if (Table.Read(Buffer.data(), Buffer.size()) < Buffer.size())
    throw EDbfError("TVKSmartDBF: Read error in " + Quoted(FileName) + " at record " + std::to_string(recNo));
  BufferFirst = recNo;
  BufferCount = n;
}

void TVKDBFNTX::First() {
  if (!IsActive) throw EDbfError(ComponentName + ": Cannot perform this operation on a closed dataset");
  // The count is taken once here; records added to the file later are not visited until First is
  // called again.
  CachedCount = RecordCount();
  BufferFirst = BufferCount = 0;
  if (CachedCount == 0) {
    CurrentRecNo = 0;
    AtEof = true;
    return;
  }
  LoadBlock(1);
  CurrentRecNo = 1;
  AtEof = false;
}

void TVKDBFNTX::Next() {
  if (!IsActive) throw EDbfError(ComponentName + ": Cannot perform this operation on a closed dataset");
  if (AtEof) return;
  // Reaching the end keeps CurrentRecNo, so fields still read the last record after Eof turns
  // true.
  if (CurrentRecNo >= CachedCount) {
    AtEof = true;  // the last record stays current
    return;
  }
  const int next = CurrentRecNo + 1;
  // A new block is read only when the next record lies beyond the buffered run; within a block,
  // Next only moves the number.
  if (next >= BufferFirst + BufferCount) LoadBlock(next);
  CurrentRecNo = next;
}

std::string_view TVKDBFNTX::RecordBytes() const {
  // RecNo 0 and a buffer emptied by a failed load both fall outside the buffered range and give an
  // empty view.
  if (!IsActive || CurrentRecNo < BufferFirst || CurrentRecNo >= BufferFirst + BufferCount) return {};
  const std::size_t recLen = static_cast<std::size_t>(RecordLen);
  return std::string_view(Buffer.data() + static_cast<std::size_t>(CurrentRecNo - BufferFirst) * recLen, recLen);
}

bool TVKDBFNTX::Deleted() const {
  const std::string_view r = RecordBytes();
  return !r.empty() && r[0] == '*';
}

// ---------------------------------------------------------------------------
// Memo texts.

void TVKDBFNTX::RaiseMemoError(const std::string& what) const {
  throw EDbfError("TVKSmartDBF: " + what + " in memo file " + Quoted(MemoName));
}

std::uint64_t TVKDBFNTX::MemoBlockNumber(const TVKDBFField& field, bool& present) const {
  present = false;
  const std::string_view raw = field.RawValue();
  // Any 4-byte field is read as a little-endian binary block number, whatever the table's format.
  if (raw.size() == 4) {  // Visual FoxPro: a binary block number
    const std::uint32_t n = LE32(reinterpret_cast<const unsigned char*>(raw.data()));
    present = n != 0;
    return n;
  }
  // Decimal digits, right-aligned behind blanks. Anything else (a trailing
  // blank, a sign) is no number, and block 0 is the file's header: no memo.
  std::size_t i = 0;
  while (i < raw.size() && raw[i] == ' ') ++i;
  // A field of only blanks holds no memo: "        12" gives block 12, while "12  " gives no
  // block.
  if (i == raw.size()) return 0;
  std::uint64_t n = 0;
  for (; i < raw.size(); ++i) {
    if (raw[i] < '0' || raw[i] > '9') return 0;
    n = n * 10 + static_cast<std::uint64_t>(raw[i] - '0');
  }
  present = n != 0;
  return n;
}

std::string TVKDBFNTX::ReadMemo(const TVKDBFField& field) const {
  bool present = false;
  const std::uint64_t block = MemoBlockNumber(field, present);
  // A field without a block number, or a table whose memo file was not found, reads as empty text.
  if (!present || !Memo.IsOpen()) return {};
  switch (Layout) {
    case TMemoLayout::dBase3:
      if (field.FieldType() != 'M') throw EDbfError(LobCreateError);
      return ReadDBase3Memo(block);
    case TMemoLayout::dBase4: return ReadDBase4Memo(block);
    case TMemoLayout::FoxPro: return ReadFoxProMemo(block);
    case TMemoLayout::None: break;
  }
  return {};
}

std::string TVKDBFNTX::ReadDBase3Memo(std::uint64_t block) const {
  const std::uint64_t size = Memo.Size();
  // The file holds (size + 511) / 512 blocks counting a partial last one: a 1000-byte file has
  // blocks 0 and 1, and block 2 is refused.
  if (block >= (size + 511) / 512)
    RaiseMemoError("Memo block " + std::to_string(block) + " lies beyond the end");
  Memo.Seek(block * 512);
  std::string text;
  char chunk[512];
  while (true) {
    const std::size_t got = Memo.Read(chunk, sizeof chunk);
    // Only the bytes before the first 0x1A in a chunk are kept, so a mark inside any chunk ends
    // the text there.
    const void* end = std::memchr(chunk, 0x1A, got);
    if (end != nullptr) {
      text.append(chunk, static_cast<std::size_t>(static_cast<const char*>(end) - chunk));
      break;
    }
    text.append(chunk, got);
    // The text runs to the end of the file without its 0x1A end mark: it is
    // kept as far as it goes.
    if (got < sizeof chunk) break;
  }
  return text;
}

// Both block layouts start a memo with an 8-byte header in its first block:
// reads that header and returns the block's position in the memo file.
std::uint64_t TVKDBFNTX::ReadMemoBlockHeader(std::uint64_t block, unsigned char (&header)[8]) const {
  // This check comes first because a block size of 0 would divide by zero below.
  if (MemoBlockSize == 0) RaiseMemoError("Block size 0");
  const std::uint64_t size = Memo.Size();
  // The whole 8-byte header must fit in the file: with size 520 and 512-byte blocks, (520 - 8) /
  // 512 = 1 allows block 1. The size < 8 test keeps size - 8 from wrapping around.
  if (size < 8 || block > (size - 8) / MemoBlockSize)
    RaiseMemoError("Memo block " + std::to_string(block) + " lies beyond the end");
  const std::uint64_t at = block * MemoBlockSize;
  Memo.Seek(at);
  if (Memo.Read(header, sizeof header) < sizeof header)
    RaiseMemoError("Memo block " + std::to_string(block) + " lies beyond the end");
  return at;
}

// The memo text of length bytes that follows the header of the block at `at`.
std::string TVKDBFNTX::ReadMemoText(std::uint64_t block, std::uint64_t at, std::uint64_t length) const {
  // The length is checked against the file size before the string is allocated, so an oversized
  // length from a damaged header raises instead of allocating. Reading continues from the file
  // position left just after the header by ReadMemoBlockHeader.
  if (at + 8 + length > Memo.Size())
    RaiseMemoError("Memo text in block " + std::to_string(block) + " runs beyond the end");
  std::string text(static_cast<std::size_t>(length), '\0');
  if (Memo.Read(text.data(), text.size()) < text.size())
    RaiseMemoError("Memo text in block " + std::to_string(block) + " runs beyond the end");
  return text;
}

std::string TVKDBFNTX::ReadDBase4Memo(std::uint64_t block) const {
  unsigned char h[8];
  const std::uint64_t at = ReadMemoBlockHeader(block, h);
  // A dBase IV memo block must start with the bytes FF FF 08 00; any other start is refused.
  if (h[0] != 0xFF || h[1] != 0xFF || h[2] != 0x08 || h[3] != 0x00) throw EDbfError(LobReadBlockError);
  // The length counts the 8 header bytes.
  const std::uint32_t length = LE32(h + 4);
  // A stored length of 20 gives 12 text bytes; a length below 8 cannot cover its own header and is
  // refused.
  if (length < 8) throw EDbfError(LobReadBlockError);
  return ReadMemoText(block, at, length - 8);
}

std::string TVKDBFNTX::ReadFoxProMemo(std::uint64_t block) const {
  unsigned char h[8];
  const std::uint64_t at = ReadMemoBlockHeader(block, h);
  const std::uint32_t type = BE32(h);
  // Only block types 0 and 1 are accepted; the big-endian length that follows excludes the 8
  // header bytes.
  if (type != 0 && type != 1) throw EDbfError(LobReadBlockError);
  return ReadMemoText(block, at, BE32(h + 4));
}
