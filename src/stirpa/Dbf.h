// The read-only table reader of the database import: dBase, Clipper and
// FoxPro tables (.DBF) with their memo files. A table is opened by file name,
// exposes its fields by name and position, and visits its records in file
// order (deleted ones included), reading them through a 4096-byte block
// buffer. Index files are never used.
//
// Every failure raises EDbfError; what() is the message the import dialog
// shows.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

class EDbfError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The format a table is declared with; the version byte of the file decides on open.
enum class TDbfFormat { dBase3, dBase4, dBase7, Clipper, FoxPro, VisualFoxPro };

// How a table's memo file stores its texts.
enum class TMemoLayout { None, dBase3, dBase4, FoxPro };

class TVKDBFNTX;

// A field of a table: its descriptor and its value in the current record.
class TVKDBFField {
public:
  const std::string& FieldName() const { return Name; }  // upper case
  char FieldType() const { return Type; }                // 'C', 'N', 'M', ...
  int Length() const { return Len; }                     // bytes in the record
  int Decimals() const { return Dec; }
  int Offset() const { return Pos; }  // position in the record; the deletion flag is byte 0
  int Index() const { return Idx; }   // position in the table's field list
  bool Calculated() const { return IsCalculated; }
  bool IsMemo() const;

  // The value in the current record as 8-bit text:
  // C  the raw bytes up to the first zero byte, trailing blanks kept;
  // M  the memo text, raw bytes (G, P, W and dBase B: the memo bytes);
  // N, F  the number ("" when blank or not a number), integers without decimals;
  // D  the date as dd.mm.yyyy ("" when blank or not a date);
  // L  "True" or "False" ("" when undefined);
  // I, +  (4-byte integers), B, O (Visual FoxPro / dBase VII doubles), Y (currency),
  //   T (Visual FoxPro date-time as dd.mm.yyyy hh:nn:ss): their text forms;
  // others the raw bytes. Empty when there is no current record and for calculated fields.
  std::string AsString() const;
  // The raw bytes of the field in the current record (empty without a current record).
  std::string_view RawValue() const;

private:
  friend class TVKDBFNTX;
  TVKDBFNTX* Table = nullptr;
  std::string Name;
  char Type = 'C';
  int Len = 0, Dec = 0, Pos = 0, Idx = 0;
  bool IsCalculated = false;
  bool Bound = false;
};

class TVKDBFNTX {
public:
  // name: the component name that prefixes "Field ... not found" messages.
  explicit TVKDBFNTX(std::string name, TDbfFormat declaredFormat = TDbfFormat::dBase3,
                     int declaredMemoBlockSize = 512);
  ~TVKDBFNTX();
  TVKDBFNTX(const TVKDBFNTX&) = delete;
  TVKDBFNTX& operator=(const TVKDBFNTX&) = delete;

  const std::string& Name() const { return ComponentName; }
  // The settings the table was created with; the file's header decides on open.
  TDbfFormat DeclaredTableFormat() const { return DeclaredFormat; }
  int DeclaredMemoBlock() const { return DeclaredMemoBlockSize; }
  // The full path of the .DBF file; only while the table is closed.
  void SetDBFFileName(const std::string& fileName);
  const std::string& DBFFileName() const { return FileName; }
  // Converts text fields from the OEM code page to ANSI when they are read.
  bool OEM = false;

  // A field bound by name to the file's field when the table opens: the open
  // fails when the file has no such field. Only while the table is closed.
  TVKDBFField& DeclareField(const std::string& fieldName, char type, int length);
  // A calculated field: listed after the file's fields, never computed, always empty.
  TVKDBFField& DeclareCalculatedField(const std::string& fieldName, char type);

  // Opens the table and positions on the first record; raises EDbfError.
  void Open();
  // Closes table and memo file; closing a closed table does nothing.
  void Close();
  void SetActive(bool active);
  bool Active() const { return IsActive; }

  // What the file's header says (meaningful while open).
  std::uint8_t VersionByte() const { return Version; }
  TDbfFormat Format() const { return FileFormat; }
  // The layout of the memo file in use: None when the version has no memo
  // file or the file does not exist (then every memo reads as empty text).
  TMemoLayout MemoLayout() const { return Layout; }
  // The memo file's path; empty when the table has none open.
  const std::string& MemoFileName() const { return MemoName; }
  int HeaderLength() const { return HeaderLen; }
  int RecordLength() const { return RecordLen; }

  int FieldCount() const { return static_cast<int>(FieldList.size()); }
  // The field at a position of the field list; raises EDbfError outside it.
  TVKDBFField& Fields(int index) const;
  // The field of that name (without regard to case); raises
  // "<component name>: Field '<name>' not found" when there is none.
  TVKDBFField& FieldByName(std::string_view fieldName) const;
  // Like FieldByName, but null when there is no such field.
  TVKDBFField* FindField(std::string_view fieldName) const;
  // The position of the field in the field list; -1 when missing.
  int IndexOfField(std::string_view fieldName) const;

  // Record navigation in file order.
  void First();
  void Next();
  bool Eof() const { return AtEof; }
  // The current record's number, counting from 1 (0 when the table is closed or empty).
  int RecNo() const { return CurrentRecNo; }
  // (file size - header length) / record length, from the file's present size.
  int RecordCount() const;
  // Whether the current record carries the deletion flag '*'.
  bool Deleted() const;

  // The bytes of the current record (deletion flag first); empty without one.
  std::string_view RecordBytes() const;
  // The memo text of a field of the current record (raw bytes).
  std::string ReadMemo(const TVKDBFField& field) const;

  // Size of the record block buffer.
  static constexpr std::size_t BufferSize = 4096;

private:
  void ReadHeader();
  void ReadFieldDescriptors();
  void OpenMemoFile(const char* extension);
  void LoadBlock(int recNo);
  std::string ReadDBase3Memo(std::uint64_t block) const;
  std::uint64_t ReadMemoBlockHeader(std::uint64_t block, unsigned char (&header)[8]) const;
  std::string ReadMemoText(std::uint64_t block, std::uint64_t at, std::uint64_t length) const;
  std::string ReadDBase4Memo(std::uint64_t block) const;
  std::string ReadFoxProMemo(std::uint64_t block) const;
  std::uint64_t MemoBlockNumber(const TVKDBFField& field, bool& present) const;
  [[noreturn]] void RaiseMemoError(const std::string& what) const;

  std::string ComponentName;
  TDbfFormat DeclaredFormat;
  int DeclaredMemoBlockSize;
  std::string FileName;
  std::vector<std::unique_ptr<TVKDBFField>> DeclaredFields;
  std::vector<std::unique_ptr<TVKDBFField>> FileFields;
  std::vector<TVKDBFField*> FieldList;

  bool IsActive = false;
  mutable TBinaryFile Table;
  mutable TBinaryFile Memo;
  std::string MemoName;
  std::uint8_t Version = 0;
  TDbfFormat FileFormat = TDbfFormat::dBase3;
  TMemoLayout Layout = TMemoLayout::None;
  std::uint64_t MemoBlockSize = 0;
  int HeaderLen = 0;
  int RecordLen = 0;

  std::vector<char> Buffer;
  int BufferFirst = 0;  // RecNo of the first record in Buffer; 0 when empty
  int BufferCount = 0;
  int CurrentRecNo = 0;
  int CachedCount = 0;  // record count at the last positioning
  bool AtEof = true;
};
