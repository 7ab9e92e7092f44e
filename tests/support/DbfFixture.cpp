/*
 * Builds DBF tables and their memo files in memory, then writes them to disk. Fields are declared
 * first. Records are then appended as padded texts or raw bytes. Memo values go through AddMemo,
 * which creates the memo header on first use and keeps its next-free-block count current. The
 * version byte picks the header size, descriptor format, memo block format and memo extension.
 * TableBytes and MemoBytes leave the object unchanged, so Write can run repeatedly.
 */
#include "support/DbfFixture.h"

#include <fstream>
#include <stdexcept>

namespace {

// These helpers write into an existing string, so the caller must have sized it to hold 2 or 4
// bytes at the given offset.
void PutLE16(std::string& s, std::size_t at, std::uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void PutLE32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutBE32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state is only tested after the write, so a failed open is also reported here.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

TDbfFixture::TDbfFixture(std::uint8_t version) : Version(version) {
  // FoxPro memo blocks default to 64 bytes and all others to 512; AddMemo ignores BlockSize for
  // dBase III.
  BlockSize = Layout() == TLayout::FoxPro ? 64 : 512;
}

TDbfFixture::TLayout TDbfFixture::Layout() const {
  switch (Version) {
    case 0x03: case 0x83: return TLayout::DBase3;
    // 0x8C uses dBase IV memo blocks even though its header uses the 48-byte descriptors of
    // IsLevel7.
    case 0x8B: case 0x8C: return TLayout::DBase4;
    case 0xF5: case 0x30: case 0x31: return TLayout::FoxPro;
    default: return TLayout::None;
  }
}

TDbfFixture& TDbfFixture::Field(const std::string& name, char type, int length, int decimals) {
  // Records are kept as finished byte strings, so a later field would change the record length
  // under them.
  if (!Records.empty()) throw std::logic_error("fields must come before records");
  if (length == 0) {
    if (type == 'D') length = 8;
    if (type == 'L') length = 1;
    // Visual FoxPro stores a memo reference as a 4-byte binary block number; the other layouts use
    // 10 decimal characters.
    if (type == 'M') length = IsVisualFoxPro() ? 4 : 10;
  }
  Fields.push_back({name, type, length, decimals});
  return *this;
}

bool TDbfFixture::HasMemoFields() const {
  for (const auto& f : Fields)
    if (f.Type == 'M') return true;
  return false;
}

int TDbfFixture::RecordLength() const {
  // Starts at 1 for the deletion flag; for example, fields of 10 and 8 bytes give 19.
  int n = 1;
  for (const auto& f : Fields) n += f.Length;
  return n;
}

int TDbfFixture::HeaderLength() const {
  const int descriptors = static_cast<int>(Fields.size()) * (IsLevel7() ? 48 : 32);
  // Adds 1 for the 0x0D terminator. For example, two dBase III fields give 32 + 64 + 1 = 97.
  return (IsLevel7() ? 68 : 32) + descriptors + 1 + (IsVisualFoxPro() ? 263 : 0);
}

TDbfFixture& TDbfFixture::MemoBlockSize(std::uint32_t size) {
  // Block numbers already handed out would no longer match the memo offsets.
  if (!Memo.empty()) throw std::logic_error("the memo block size must be set before the first memo");
  BlockSize = size;
  return *this;
}

TDbfFixture& TDbfFixture::EndMark(bool present) {
  WithEndMark = present;
  return *this;
}

void TDbfFixture::StartMemoFile() {
  switch (Layout()) {
    case TLayout::DBase3:
      Memo.assign(512, '\0');
      break;
    case TLayout::DBase4:
      Memo.assign(BlockSize, '\0');
      PutLE16(Memo, 20, BlockSize);
      break;
    case TLayout::FoxPro:
      // Rounds the 512-byte header up to whole blocks; for example, 100-byte blocks give 600
      // bytes.
      Memo.assign(((512 + BlockSize - 1) / BlockSize) * BlockSize, '\0');
      PutBE32(Memo, 4, BlockSize);
      break;
    case TLayout::None:
      throw std::logic_error("this table version has no memo file");
  }
}

std::uint32_t TDbfFixture::AddMemo(const std::string& text) {
  if (Memo.empty()) StartMemoFile();
  const std::uint32_t unit = Layout() == TLayout::DBase3 ? 512 : BlockSize;
  // The new memo starts at the current end. For example, the first FoxPro memo with 64-byte blocks
  // lands in block 8, after the 512-byte header.
  const std::uint32_t block = static_cast<std::uint32_t>(Memo.size() / unit);
  std::string data;
  switch (Layout()) {
    case TLayout::DBase3:
      data = text + "\x1A\x1A";
      break;
    case TLayout::DBase4:
      data = std::string("\xFF\xFF\x08\x00\0\0\0\0", 8) + text;
      // The dBase IV length counts the 8-byte block header, whereas the FoxPro length below counts
      // only the text.
      PutLE32(data, 4, static_cast<std::uint32_t>(text.size() + 8));
      break;
    case TLayout::FoxPro:
      data = std::string(8, '\0') + text;
      PutBE32(data, 0, 1);
      PutBE32(data, 4, static_cast<std::uint32_t>(text.size()));
      break;
    case TLayout::None:
      break;
  }
  // Pads each memo to whole blocks so that the next one starts on a block boundary.
  data.resize((data.size() + unit - 1) / unit * unit, '\0');
  Memo += data;
  // The first four bytes of the header hold the next free block.
  const std::uint32_t next = static_cast<std::uint32_t>(Memo.size() / unit);
  if (Layout() == TLayout::FoxPro)
    PutBE32(Memo, 0, next);
  else
    PutLE32(Memo, 0, next);
  return block;
}

std::string TDbfFixture::MemoRef(std::uint32_t block) const {
  if (IsVisualFoxPro()) {
    std::string s(4, '\0');
    PutLE32(s, 0, block);
    return s;
  }
  const std::string digits = std::to_string(block);
  // Right-aligns the number in 10 characters; for example, block 8 becomes nine blanks and "8".
  return std::string(10 - digits.size(), ' ') + digits;
}

TDbfFixture& TDbfFixture::Record(const std::vector<std::string>& values, bool deleted) {
  if (values.size() != Fields.size()) throw std::invalid_argument("one value per field");
  std::string record;
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    const TField& f = Fields[i];
    std::string v = values[i];
    // An empty memo gets a blank reference (NUL bytes in Visual FoxPro) and starts no memo file.
    if (f.Type == 'M') v = v.empty() ? std::string(static_cast<std::size_t>(f.Length), IsVisualFoxPro() ? '\0' : ' ')
                                     : MemoRef(AddMemo(v));
    // The length is checked after the memo reference has replaced the text.
    if (v.size() > static_cast<std::size_t>(f.Length))
      throw std::invalid_argument("value too long for field " + f.Name + ": " + v);
    const std::string pad(static_cast<std::size_t>(f.Length) - v.size(), ' ');
    record += (f.Type == 'N' || f.Type == 'F') ? pad + v : v + pad;
  }
  return RawRecord(record, deleted);
}

TDbfFixture& TDbfFixture::RawRecord(const std::string& bytes, bool deleted) {
  if (bytes.size() + 1 != static_cast<std::size_t>(RecordLength()))
    throw std::invalid_argument("a raw record needs exactly the record length - 1 bytes");
  // A "*" in the first byte marks the record as deleted.
  Records.push_back((deleted ? "*" : " ") + bytes);
  return *this;
}

std::string TDbfFixture::TableBytes() const {
  const int headerLength = HeaderLength();
  std::string t(static_cast<std::size_t>(headerLength), '\0');
  t[0] = static_cast<char>(Version);
  t[1] = 124, t[2] = 1, t[3] = 1;  // last update 2024-01-01
  PutLE32(t, 4, static_cast<std::uint32_t>(Records.size()));
  PutLE16(t, 8, static_cast<std::uint32_t>(headerLength));
  PutLE16(t, 10, static_cast<std::uint32_t>(RecordLength()));
  // Byte 28 flags a Visual FoxPro table that has memo fields.
  if (IsVisualFoxPro() && HasMemoFields()) t[28] = 0x02;
  std::size_t at = IsLevel7() ? 68 : 32;
  int offset = 1;
  for (const auto& f : Fields) {
    if (IsLevel7()) {
      // A name is cut to 31 bytes (10 below); the rest of the slot stays NUL from the initial
      // fill.
      t.replace(at, std::min<std::size_t>(f.Name.size(), 31), f.Name.substr(0, 31));
      t[at + 32] = f.Type;
      t[at + 33] = static_cast<char>(f.Length & 0xFF);
      // For character fields, the decimals byte carries the high byte of the length, which allows
      // more than 255 bytes.
      t[at + 34] = static_cast<char>(f.Type == 'C' ? (f.Length >> 8) : f.Decimals);
      at += 48;
    } else {
      t.replace(at, std::min<std::size_t>(f.Name.size(), 10), f.Name.substr(0, 10));
      t[at + 11] = f.Type;
      // Each field's offset in the record starts at 1, after the deletion flag.
      PutLE32(t, at + 12, static_cast<std::uint32_t>(offset));
      if (f.Type == 'C') {
        PutLE16(t, at + 16, static_cast<std::uint32_t>(f.Length));
      } else {
        t[at + 16] = static_cast<char>(f.Length);
        t[at + 17] = static_cast<char>(f.Decimals);
      }
      at += 32;
    }
    offset += f.Length;
  }
  // The 0x0D terminator follows the last descriptor; for Visual FoxPro, 263 NUL bytes follow it,
  // up to HeaderLength.
  t[at] = 0x0D;
  for (const auto& r : Records) t += r;
  if (WithEndMark) t += '\x1A';
  return t;
}

std::string TDbfFixture::MemoBytes() const {
  if (Layout() == TLayout::None || !HasMemoFields()) return {};
  if (!Memo.empty()) return Memo;
  // When no memo has been stored yet, a copy builds just the header, leaving this const object
  // untouched.
  TDbfFixture copy(*this);
  copy.StartMemoFile();
  return copy.Memo;
}

std::string TDbfFixture::MemoExtension() const {
  if (Layout() == TLayout::None || !HasMemoFields()) return {};
  // 0x03 and 0x83 share a layout but differ in extension.
  if (Version == 0x03) return ".DBV";
  if (Layout() == TLayout::FoxPro) return ".FPT";
  return ".DBT";
}

std::string TDbfFixture::Write(const std::string& dir, const std::string& baseName) const {
  const std::string table = dir + "/" + baseName + ".DBF";
  WriteFile(table, TableBytes());
  const std::string ext = MemoExtension();
  if (!ext.empty()) WriteFile(dir + "/" + baseName + ext, MemoBytes());
  return table;
}
