// A small writer of DBF tables and their memo files for tests: declare the
// fields, add records as texts, and write the table (and its memo file) into
// a directory. The version byte picks the layout:
//   0x03 dBase III with a ".DBV" memo file, 0x83 dBase III with ".DBT",
//   0x8B dBase IV and 0x8C dBase VII with ".DBT" (dBase IV blocks),
//   0xF5 FoxPro and 0x30/0x31 Visual FoxPro with ".FPT" (FoxPro blocks),
//   0x04, 0x07, 0x7B, 0x8E and any other byte: no memo file.
// Broken tables for error tests: take TableBytes()/MemoBytes(), change them,
// and write them with TTempDir::Write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TDbfFixture {
public:
  explicit TDbfFixture(std::uint8_t version = 0x03);

  // Adds a field. Length 0 takes the usual length of D (8), L (1) and M
  // (10, or 4 in Visual FoxPro). Text fields may be longer than 255 bytes.
  TDbfFixture& Field(const std::string& name, char type, int length = 0, int decimals = 0);
  // Adds a record with one value per field, in field order. Values are padded
  // with blanks to the field length (N and F right-aligned, everything else
  // left-aligned); a longer value is an error. The value of a memo field (M)
  // is the memo text, stored in the memo file; an empty text gets a blank
  // reference. Binary fields take their raw bytes.
  TDbfFixture& Record(const std::vector<std::string>& values, bool deleted = false);
  // Adds a record given as raw bytes after the deletion flag (exactly the
  // record length - 1 bytes).
  TDbfFixture& RawRecord(const std::string& bytes, bool deleted = false);
  // Stores a memo text in the memo file and returns its block number.
  std::uint32_t AddMemo(const std::string& text);
  // The memo block size of dBase IV (default 512) and FoxPro (default 64)
  // memo files; only before the first memo is stored.
  TDbfFixture& MemoBlockSize(std::uint32_t size);
  // Whether the byte 0x1A follows the last record (default yes).
  TDbfFixture& EndMark(bool present);

  int RecordLength() const;
  int HeaderLength() const;
  // The memo reference of a block number as the record stores it.
  std::string MemoRef(std::uint32_t block) const;
  std::string TableBytes() const;
  // The memo file; empty when the version has none or no field is a memo field.
  std::string MemoBytes() const;
  // ".DBV", ".DBT", ".FPT" or "" for none.
  std::string MemoExtension() const;
  // Writes dir/baseName.DBF and, when there is one, the memo file beside it
  // (baseName + MemoExtension()); returns the table's path.
  std::string Write(const std::string& dir, const std::string& baseName) const;

private:
  struct TField {
    std::string Name;
    char Type;
    int Length;
    int Decimals;
  };
  enum class TLayout { None, DBase3, DBase4, FoxPro };
  TLayout Layout() const;
  bool IsVisualFoxPro() const { return Version == 0x30 || Version == 0x31; }
  bool IsLevel7() const { return Version == 0x04 || Version == 0x8C; }
  bool HasMemoFields() const;
  void StartMemoFile();

  std::uint8_t Version;
  std::vector<TField> Fields;
  std::vector<std::string> Records;  // full records, deletion flag first
  std::string Memo;
  std::uint32_t BlockSize = 0;
  bool WithEndMark = true;
};
