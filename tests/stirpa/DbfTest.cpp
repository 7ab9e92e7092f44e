/*
 * Runs the table reader TVKDBFNTX against tables that TDbfFixture builds in a temporary directory:
 * fields are declared, records appended, and the fixture writes the table file and any memo file.
 * Each test names the file with SetDBFFileName, then calls Open, walks the records with First, Eof
 * and Next, and reads the current record through FieldByName(...).AsString(). Failures are checked
 * by their exact message text through ErrorOf. Field errors begin with the name given to the
 * constructor, while open and memo errors begin with TVKSmartDBF.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "stirpa/Dbf.h"
#include "support/DbfFixture.h"
#include "support/TempDir.h"

namespace {

// Runs f and returns the message of the EDbfError it raises ("" for none).
template <class F>
std::string ErrorOf(F&& f) {
  // Only EDbfError is caught, so any other exception escapes to gtest and fails the test instead
  // of reading as an empty message.
  try {
    f();
  } catch (const EDbfError& e) {
    return e.what();
  }
  return "";
}

std::vector<std::string> Column(TVKDBFNTX& t, const std::string& field) {
  std::vector<std::string> values;
  // Column rewinds with First, so where the cursor stood before does not matter; it leaves the
  // table at Eof, and callers that read on must call First again.
  for (t.First(); !t.Eof(); t.Next()) values.push_back(t.FieldByName(field).AsString());
  return values;
}

TEST(Dbf, ReadsFieldsAndRecordsInFileOrder) {
  TTempDir dir;
  TDbfFixture fx(0x03);
  fx.Field("NAME", 'C', 12).Field("nr", 'N', 5).Field("GEB", 'D').Field("OK", 'L').Field("BEMERKUNG", 'M');
  fx.Record({"M\x81ller  ", "42", "19001231", "T", "Zeile 1\r\nZeile 2"});
  // The second argument marks the record deleted; the reader still visits it and only reports it
  // through Deleted().
  fx.Record({"Deleted", "-3", "", "n", ""}, true);
  // The explicit length 5 keeps the zero byte in the std::string; the reader then cuts the value
  // at it.
  fx.Record({std::string("ab\0cd", 5), "", "20230229", "?", ""});
  TVKDBFNTX t("PER");
  t.SetDBFFileName(fx.Write(dir.Path(), "PER__AB"));
  t.Open();
  ASSERT_TRUE(t.Active());
  EXPECT_EQ(t.Format(), TDbfFormat::dBase3);
  EXPECT_EQ(t.MemoLayout(), TMemoLayout::dBase3);
  ASSERT_EQ(t.FieldCount(), 5);
  EXPECT_EQ(t.Fields(1).FieldName(), "NR");
  // Byte 0 of every record is the deletion flag, so BEMERKUNG starts at 1 + NAME 12 + nr 5 + GEB 8
  // + OK 1 = 27.
  EXPECT_EQ(t.Fields(4).Offset(), 1 + 12 + 5 + 8 + 1);
  // Lookups ignore case but need the whole name: "GEBURT" and "NAM", a prefix of NAME, both miss,
  // giving -1, nullptr or an exception by method.
  EXPECT_EQ(t.IndexOfField("geb"), 2);
  EXPECT_EQ(t.IndexOfField("GEBURT"), -1);
  EXPECT_EQ(t.FindField("Bemerkung"), &t.Fields(4));
  EXPECT_EQ(t.FindField("NAM"), nullptr);
  EXPECT_EQ(ErrorOf([&] { t.FieldByName("Vorname"); }), "PER: Field 'Vorname' not found");
  EXPECT_EQ(t.RecordCount(), 3);

  // The reference is taken once and keeps reading whatever record is current, as the checks after
  // each Next show.
  const TVKDBFField& name = t.FieldByName("name");
  EXPECT_EQ(t.RecNo(), 1);  // open positions on the first record
  EXPECT_EQ(name.AsString(), "M\x81ller      ");  // raw bytes, trailing blanks kept
  EXPECT_EQ(t.FieldByName("NR").AsString(), "42");
  // A D field stored as YYYYMMDD reads as DD.MM.YYYY: 19001231 becomes 31.12.1900.
  EXPECT_EQ(t.FieldByName("GEB").AsString(), "31.12.1900");
  // L fields: "T" reads "True", "n" reads "False" and "?" reads as empty.
  EXPECT_EQ(t.FieldByName("OK").AsString(), "True");
  EXPECT_EQ(t.FieldByName("BEMERKUNG").AsString(), "Zeile 1\r\nZeile 2");
  EXPECT_FALSE(t.Deleted());
  t.Next();
  EXPECT_EQ(t.RecNo(), 2);
  EXPECT_TRUE(t.Deleted());  // visited like any other record
  EXPECT_EQ(name.AsString(), "Deleted     ");
  EXPECT_EQ(t.FieldByName("NR").AsString(), "-3");
  EXPECT_EQ(t.FieldByName("GEB").AsString(), "");
  EXPECT_EQ(t.FieldByName("OK").AsString(), "False");
  EXPECT_EQ(t.FieldByName("BEMERKUNG").AsString(), "");
  t.Next();
  EXPECT_EQ(name.AsString(), "ab");  // cut at the zero byte
  EXPECT_EQ(t.FieldByName("NR").AsString(), "");
  EXPECT_EQ(t.FieldByName("GEB").AsString(), "");  // no 29 February in 2023
  EXPECT_EQ(t.FieldByName("OK").AsString(), "");
  EXPECT_FALSE(t.Eof());
  t.Next();
  EXPECT_TRUE(t.Eof());
  // Next past the last record sets Eof but leaves RecNo on 3, and a further Next changes nothing.
  EXPECT_EQ(t.RecNo(), 3);
  t.Next();
  EXPECT_TRUE(t.Eof());
  t.First();
  EXPECT_EQ(t.RecNo(), 1);
  EXPECT_FALSE(t.Eof());
  t.Close();
  EXPECT_FALSE(t.Active());
  EXPECT_EQ(ErrorOf([&] { t.RecordCount(); }), "PER: Cannot perform this operation on a closed dataset");
}

struct TVersionRow {
  std::uint8_t Version;
  TDbfFormat Format;
  TMemoLayout Layout;
};

TEST(Dbf, EveryVersionByteWithItsMemoLayout) {
  const TVersionRow rows[] = {
      {0x03, TDbfFormat::dBase3, TMemoLayout::dBase3},       {0x83, TDbfFormat::dBase3, TMemoLayout::dBase3},
      {0x04, TDbfFormat::dBase7, TMemoLayout::None},         {0x07, TDbfFormat::Clipper, TMemoLayout::None},
      {0x30, TDbfFormat::VisualFoxPro, TMemoLayout::FoxPro}, {0x31, TDbfFormat::VisualFoxPro, TMemoLayout::FoxPro},
      {0x7B, TDbfFormat::dBase4, TMemoLayout::None},         {0x8B, TDbfFormat::dBase4, TMemoLayout::dBase4},
      {0x8E, TDbfFormat::dBase4, TMemoLayout::None},         {0x8C, TDbfFormat::dBase7, TMemoLayout::dBase4},
      {0xF5, TDbfFormat::FoxPro, TMemoLayout::FoxPro},
  };
  std::string longText;
  // Each line is at least 8 bytes, so 130 of them exceed 1040 bytes and the memo spans several
  // blocks in every layout.
  for (int i = 0; i < 130; ++i) longText += "line " + std::to_string(i) + "\r\n";  // > 1000 bytes
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.Version));
    TTempDir dir;
    TDbfFixture fx(row.Version);
    // Rows whose layout is None get no memo field, so those tables are written and read without a
    // memo file.
    const bool memo = row.Layout != TMemoLayout::None;
    // A character field of 300 bytes and a numeric field with 2 decimals; "12.50" reads back as
    // "12.5".
    fx.Field("LONGNAME", 'C', 300).Field("NUM", 'N', 6, 2);
    if (memo) fx.Field("TEXT", 'M');
    std::vector<std::string> r1 = {std::string(299, 'x') + "y", "12.50"}, r2 = {"short", "-0.5"};
    if (memo) r1.push_back(longText), r2.push_back("one");
    fx.Record(r1).Record(r2);
    // The format given here is FoxPro for every row, yet Format() follows the version byte of the
    // file.
    TVKDBFNTX t("T", TDbfFormat::FoxPro, 0);
    t.SetDBFFileName(fx.Write(dir.Path(), "TAB"));
    t.Open();
    EXPECT_EQ(t.VersionByte(), row.Version);
    EXPECT_EQ(t.Format(), row.Format);
    EXPECT_EQ(t.MemoLayout(), row.Layout);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldByName("LONGNAME").Length(), 300);
    EXPECT_EQ(t.FieldByName("NUM").Decimals(), 2);
    // "short" comes back padded with 295 blanks to the field's 300 bytes.
    EXPECT_EQ(Column(t, "LONGNAME"), (std::vector<std::string>{r1[0], "short" + std::string(295, ' ')}));
    EXPECT_EQ(Column(t, "NUM"), (std::vector<std::string>{"12.5", "-0.5"}));
    if (memo) {
      EXPECT_EQ(Column(t, "TEXT"), (std::vector<std::string>{longText, "one"}));
      EXPECT_FALSE(t.MemoFileName().empty());
    }
  }
}

TEST(Dbf, UnknownVersionsAndBrokenHeadersAreRefused) {
  TTempDir dir;
  TDbfFixture fx(0x03);
  fx.Field("A", 'C', 4).Field("B", 'C', 4).Record({"1", "2"});
  const std::string good = fx.TableBytes();
  // with overwrites bytes.size() bytes at the offset, so each broken file keeps the size of the
  // good one.
  auto with = [&](std::size_t at, std::string bytes) {
    std::string t = good;
    t.replace(at, bytes.size(), bytes);
    return t;
  };
  const std::string path = dir.File("T.DBF");
  const std::string q = "\"" + path + "\"";
  // Offsets 8 and 10 hold the header and record lengths as little-endian 16-bit values: FF 7F
  // gives 32767. The end mark sits at 32 + 2 fields of 32 bytes = 96, so a header length of 0x50 =
  // 80 ends before it. A record length of 5 is less than 1 + 4 + 4 = 9.
  const std::pair<std::string, std::string> rows[] = {
      {with(0, "\x02"), "TVKSmartDBF.InternalOpen: File " + q + " is not DBF file"},
      {with(0, "\xFB"), "TVKSmartDBF.InternalOpen: File " + q + " is not DBF file"},
      {"", "TVKSmartDBF.InternalOpen: File " + q + " is not DBF file"},
      {good.substr(0, 20), "TVKSmartDBF.InternalOpen: File " + q + " is not DBF file"},
      {with(10, std::string(2, '\0')), "TVKSmartDBF.InternalOpen: File " + q + " has a record length of 0"},
      {with(8, "\xFF\x7F"),
       "TVKSmartDBF.InternalOpen: File " + q + " has a header length of 32767 bytes, beyond its size of " +
           std::to_string(good.size()) + " bytes"},
      {with(96, " "), "TVKSmartDBF.InternalOpen: File " + q + " has a field list without its end mark 0x0D"},
      // header length ends before the end mark: the end mark would lie in the records
      {with(8, "\x50"), "TVKSmartDBF.InternalOpen: File " + q + " has a field list without its end mark 0x0D"},
      {with(10, "\x05"), "TVKSmartDBF.InternalOpen: File " + q +
                             " has fields of 9 bytes, more than its record length of 5"},
  };
  for (const auto& [bytes, message] : rows) {
    dir.Write("T.DBF", bytes);
    TVKDBFNTX t("dbREG");
    t.SetDBFFileName(path);
    EXPECT_EQ(ErrorOf([&] { t.Open(); }), message);
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(t.FieldCount(), 0);
  }
  // The table can be opened again once the file is sound: nothing stayed locked.
  dir.Write("T.DBF", good);
  TVKDBFNTX t("dbREG");
  t.SetDBFFileName(path);
  t.Open();
  EXPECT_EQ(t.FieldByName("B").AsString(), "2   ");
}

TEST(Dbf, OpenErrors) {
  TTempDir dir;
  TDbfFixture fx(0x03);
  fx.Field("A", 'C', 1).Record({"x"});
  const std::string path = fx.Write(dir.Path(), "PER__AB");
  TVKDBFNTX missing("PER"), unnamed("FAM");
  missing.SetDBFFileName(dir.File("NOPE.DBF"));
  EXPECT_EQ(ErrorOf([&] { missing.Open(); }),
            "TVKSmartDBF.InternalOpen: Open error \"" + dir.File("NOPE.DBF") + "\"");
  // Opening without SetDBFFileName reports an empty quoted name.
  EXPECT_EQ(ErrorOf([&] { unnamed.Open(); }), "TVKSmartDBF.InternalOpen: Open error \"\"");

  TVKDBFNTX first("PER"), second("PER");
  first.SetDBFFileName(path);
  second.SetDBFFileName(path);
  first.SetActive(true);
  // While first holds the file open a second table cannot open it; SetActive(true) opens like
  // Open.
  EXPECT_EQ(ErrorOf([&] { second.Open(); }), "TVKSmartDBF.InternalOpen: Open error \"" + path + "\"");
  // The file name is fixed while the table is open.
  EXPECT_EQ(ErrorOf([&] { first.SetDBFFileName("other"); }), "PER: Cannot perform this operation on an open dataset");
  first.SetActive(false);
  second.Open();  // no sharing while open, but the close releases the file
  EXPECT_TRUE(second.Active());
}

TEST(Dbf, RecordCountRoundsDownAndEmptyTableIsEofAtOnce) {
  TTempDir dir;
  TDbfFixture fx(0x03);
  fx.Field("A", 'C', 9);
  // Captured before any record is added, so empty is a table with no records.
  const std::string empty = fx.TableBytes();
  fx.Record({"one"}).Record({"two"}).EndMark(false);
  const std::string path = dir.File("T.DBF");
  // The record length is 1 + 9 = 10 and the count is rounded down: "partial" (7 bytes) and a
  // trailing 0x1A add nothing, while ten more bytes make a third record.
  for (const auto& [bytes, count] :
       {std::pair{empty, 0}, {empty.substr(0, empty.size() - 1), 0}, {fx.TableBytes(), 2},
        {fx.TableBytes() + "\x1A", 2}, {fx.TableBytes() + "partial", 2}, {fx.TableBytes() + "0123456789", 3}}) {
    dir.Write("T.DBF", bytes);
    TVKDBFNTX t("T");
    t.SetDBFFileName(path);
    t.Open();
    EXPECT_EQ(t.RecordCount(), count);
    EXPECT_EQ(t.Eof(), count == 0);
    EXPECT_EQ(Column(t, "A").size(), static_cast<std::size_t>(count));
    if (count == 0) {
      // An empty table sits on RecNo 0 and its fields read as empty text instead of raising an
      // error.
      EXPECT_EQ(t.RecNo(), 0);
      EXPECT_EQ(t.FieldByName("A").AsString(), "");
    }
  }
}

TEST(Dbf, RecordsAcrossBlockBoundaries) {
  // 37-byte records: 110 to a 4096-byte block; records longer than the block are read one at a time.
  for (int length : {36, 5000}) {
    SCOPED_TRACE(length);
    TTempDir dir;
    TDbfFixture fx(0x03);
    fx.Field("NR", 'N', 6).Field("TXT", 'C', length);
    // 1000 short records against 7 long ones; both runs cross block ends while reading.
    const int n = length < 100 ? 1000 : 7;
    for (int i = 1; i <= n; ++i) fx.Record({std::to_string(i), "rec" + std::to_string(i)});
    TVKDBFNTX t("T");
    t.SetDBFFileName(fx.Write(dir.Path(), "T"));
    t.Open();
    const TVKDBFField& nr = t.FieldByName("NR");
    int expected = 0;
    for (t.First(); !t.Eof(); t.Next()) {
      ++expected;
      ASSERT_EQ(t.RecNo(), expected);
      ASSERT_EQ(nr.AsString(), std::to_string(expected));
      // Only the start of TXT is compared because the rest is padding up to the field length.
      ASSERT_EQ(t.FieldByName("TXT").AsString().substr(0, 3 + std::to_string(expected).size()),
                "rec" + std::to_string(expected));
    }
    EXPECT_EQ(expected, n);
  }
}

TEST(Dbf, DBase3MemoEdgeCases) {
  TTempDir dir;
  TDbfFixture fx(0x03);
  fx.Field("BEM", 'M');
  const std::string exact(512, 'e');  // the 0x1A is the first byte of the next block
  // AddMemo returns the block number and MemoRef formats it as the text a record holds for the
  // reference.
  const std::string block = fx.MemoRef(fx.AddMemo(exact));
  const std::string longer(1500, 'l');
  const std::string lblock = fx.MemoRef(fx.AddMemo(longer));
  fx.RawRecord(block).RawRecord(lblock).RawRecord("          ").RawRecord("       1  ").RawRecord("   +1     ")
      .RawRecord("         0");
  const std::string path = fx.Write(dir.Path(), "dat__ab");  // memo file DAT__AB.DBV: found without regard to case
  ASSERT_EQ(fx.MemoExtension(), ".DBV");
  TVKDBFNTX t("dbDAT");
  t.SetDBFFileName(path);
  t.Open();
  EXPECT_EQ(t.MemoFileName(), dir.File("dat__ab.DBV"));
  EXPECT_EQ(Column(t, "BEM"), (std::vector<std::string>{exact, longer, "", "", "", ""}));
  t.Close();

  // Without its memo file every memo reads as empty text.
  std::remove(dir.File("dat__ab.DBV").c_str());
  // Without the memo file the layout falls back to None and memo fields read empty instead of
  // failing.
  t.Open();
  EXPECT_EQ(t.MemoLayout(), TMemoLayout::None);
  EXPECT_EQ(Column(t, "BEM"), (std::vector<std::string>(6, "")));
  t.Close();

  // A text that runs to the end of the memo file without 0x1A is kept as far as it goes.
  std::string memo = fx.MemoBytes();
  memo.resize(512 + 700);
  memo.replace(512, 512, std::string(512, 'e'));
  memo.replace(1024, 188, std::string(188, 'f'));
  dir.Write("dat__ab.dbv", memo);
  t.Open();
  t.First();
  EXPECT_EQ(t.FieldByName("BEM").AsString(), std::string(512, 'e') + std::string(188, 'f'));
  t.Next();  // block 2 lies beyond the end of the memo file now
  EXPECT_EQ(ErrorOf([&] { t.FieldByName("BEM").AsString(); }),
            "TVKSmartDBF: Memo block 3 lies beyond the end in memo file \"" + dir.File("dat__ab.dbv") + "\"");
}

TEST(Dbf, FoxProAndDBase4MemoErrors) {
  TTempDir dir;
  // FoxPro: block size 0, an unknown block type, a length beyond the file, a block beyond the file.
  TDbfFixture fox(0xF5);
  fox.Field("M", 'M');
  const std::uint32_t b = fox.AddMemo("hello");
  fox.RawRecord(fox.MemoRef(b)).RawRecord(fox.MemoRef(999));
  const std::string foxPath = fox.Write(dir.Path(), "ORT__AB");
  const std::string fpt = dir.File("ORT__AB.FPT");
  const std::string at = " in memo file \"" + fpt + "\"";
  const std::string memo = fox.MemoBytes();
  auto with = [&](std::size_t pos, std::string bytes) {
    std::string m = memo;
    m.replace(pos, bytes.size(), bytes);
    return m;
  };
  // FoxPro blocks here are 64 bytes. Bytes 4 to 7 of the memo header hold the block size; in a
  // block, bytes 0 to 3 hold the type and bytes 4 to 7 the length. The messages show b is 8.
  const std::size_t blockAt = std::size_t(b) * 64;
  const std::pair<std::string, std::string> rows[] = {
      {memo, "hello"},
      {with(4, std::string(4, '\0')), "TVKSmartDBF: Block size 0" + at},
      {with(blockAt, std::string("\0\0\0\2", 4)), "TVKSmartDBF: Lob stream read block error!"},
      {with(blockAt + 4, std::string("\0\0\1\0", 4)), "TVKSmartDBF: Memo text in block 8 runs beyond the end" + at},
  };
  for (const auto& [bytes, expected] : rows) {
    dir.Write("ORT__AB.FPT", bytes);
    TVKDBFNTX t("dbORT", TDbfFormat::FoxPro, 0);
    t.SetDBFFileName(foxPath);
    t.Open();
    std::string value;
    const std::string error = ErrorOf([&] { value = t.FieldByName("M").AsString(); });
    EXPECT_EQ(error.empty() ? value : error, expected);
    t.Next();
    // The second record points at block 999; a zero block size is reported before the block's
    // position is checked.
    EXPECT_EQ(ErrorOf([&] { t.FieldByName("M").AsString(); }),
              bytes == rows[1].first ? "TVKSmartDBF: Block size 0" + at
                                     : "TVKSmartDBF: Memo block 999 lies beyond the end" + at);
  }

  TDbfFixture d4(0x8B);
  d4.Field("M", 'M');
  const std::uint32_t b4 = d4.AddMemo("text");
  d4.RawRecord(d4.MemoRef(b4));
  d4.Write(dir.Path(), "D4");
  std::string bad = d4.MemoBytes();
  bad[std::size_t(b4) * 512 + 2] = 0x09;  // marker FF FF 08 00 broken
  dir.Write("D4.DBT", bad);
  TVKDBFNTX t("T");
  t.SetDBFFileName(dir.File("D4.DBF"));
  t.Open();
  EXPECT_EQ(ErrorOf([&] { t.FieldByName("M").AsString(); }), "TVKSmartDBF: Lob stream read block error!");

  // A dBase III memo file holds texts only: a picture field cannot be read from it.
  TDbfFixture d3(0x03);
  d3.Field("TEXT", 'M').Field("BILD", 'G', 10);
  const std::uint32_t b3 = d3.AddMemo("text");
  // Both fields refer to the same block: the text field reads it, the picture field cannot.
  d3.RawRecord(d3.MemoRef(b3) + d3.MemoRef(b3));
  TVKDBFNTX pictures("dbDAT");
  pictures.SetDBFFileName(d3.Write(dir.Path(), "D3"));
  pictures.Open();
  EXPECT_EQ(pictures.FieldByName("TEXT").AsString(), "text");
  EXPECT_EQ(ErrorOf([&] { pictures.FieldByName("BILD").AsString(); }), "TVKSmartDBF: Lob stream create error!");
}

TEST(Dbf, DeclaredAndCalculatedFields) {
  TTempDir dir;
  TDbfFixture fx(0x03);
  fx.Field("CNR", 'C', 3).Field("NTYP", 'C', 1).Field("PNAME", 'C', 3).Record({"!  ", "1", "  !"});
  const std::string path = fx.Write(dir.Path(), "TAB1_AB");
  TVKDBFNTX t("dbTAB1");
  // Declared fields are bound by name when the table opens and keep their identity across Close
  // and Open. The calculated field is placed after the three file fields, reading empty.
  TVKDBFField& cnr = t.DeclareField("CNR", 'C', 3);
  TVKDBFField& pname = t.DeclareField("PNAME", 'C', 3);
  TVKDBFField& calc = t.DeclareCalculatedField("nCNR", 'I');
  t.SetDBFFileName(path);
  for (int round = 0; round < 2; ++round) {  // declared fields survive a close
    t.Open();
    EXPECT_EQ(&t.FieldByName("cnr"), &cnr);
    EXPECT_EQ(&t.Fields(2), &pname);
    EXPECT_EQ(t.FieldCount(), 4);
    EXPECT_EQ(&t.Fields(3), &calc);
    EXPECT_EQ(cnr.AsString(), "!  ");
    EXPECT_EQ(pname.AsString(), "  !");
    EXPECT_EQ(calc.AsString(), "");
    EXPECT_TRUE(calc.Calculated());
    t.Close();
  }
  TVKDBFNTX tab2("dbTAB2");
  tab2.DeclareField("KZ", 'C', 1);
  tab2.SetDBFFileName(path);
  // A declared field missing from the file makes Open fail with the table's name and leaves it
  // inactive.
  EXPECT_EQ(ErrorOf([&] { tab2.Open(); }), "dbTAB2: Field 'KZ' not found");
  EXPECT_FALSE(tab2.Active());
}

TEST(Dbf, TypedFieldsAndOemTranslation) {
  TTempDir dir;
  TDbfFixture fx(0x30);
  fx.Field("I", 'I', 4).Field("B", 'B', 8, 2).Field("Y", 'Y', 8).Field("T", 'T', 8).Field("C", 'C', 4);
  // le writes the low n bytes of v, least significant first.
  auto le = [](std::uint64_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  double d = -2.25;
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  // 2460311 is the Julian day number of 2024-01-01; 13:14:15 in milliseconds.
  fx.Record({le(static_cast<std::uint32_t>(-17), 4), le(bits, 8), le(123456, 8),
             le(2460311, 4) + le((13 * 3600 + 14 * 60 + 15) * 1000, 4), "\x84\xFF" "ab"});
  TVKDBFNTX t("ABK");
  // With OEM set, character fields pass through the reader's code-page conversion, as the C check
  // shows.
  t.OEM = true;
  t.SetDBFFileName(fx.Write(dir.Path(), "ABK__AB"));
  t.Open();
  EXPECT_EQ(t.FieldByName("I").AsString(), "-17");
  EXPECT_EQ(t.FieldByName("B").AsString(), "-2.25");
  EXPECT_EQ(t.FieldByName("Y").AsString(), "12.3456");
  EXPECT_EQ(t.FieldByName("T").AsString(), "01.01.2024 13:14:15");
  EXPECT_EQ(t.FieldByName("C").AsString(), "\xE4\xA0" "ab");  // the reader's own conversion keeps 0xA0
}

}  // namespace
