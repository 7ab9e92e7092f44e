// The Win32 platform layer on a German system (OEM code page 850, decimal
// comma), as the test runs it under Wine: OEM conversion by the system against
// the layer's own table of code page 850, share modes of files opened by the
// layer, file lookup, deletion and renaming, GUIDs, the local time and the
// regional settings.
//
//   WinPlatformTest WORK      (WORK: an empty folder for the files it makes)
//   WinPlatformTest --oem 437 (on a system whose OEM code page is 437: the
//                              conversion against the layer's table for 437 only)
#include <windows.h>

#include <cmath>
#include <set>
#include <string>

#include "WinTestSupport.h"
#include "platform/Clock.h"
#include "platform/CodePages.h"
#include "platform/Files.h"
#include "platform/Guid.h"

namespace {

std::string Work;

std::string MakeFile(const std::string& name, const std::string& bytes) {
  const std::string path = Work + "\\" + name;
  TBinaryFile f;
  if (f.Open(path, TBinaryFile::TMode::Create)) f.Write(bytes.data(), bytes.size());
  return path;
}

std::string Contents(const std::string& path) {
  TBinaryFile f;
  if (!f.Open(path, TBinaryFile::TMode::Read)) return "(cannot open)";
  std::string bytes(static_cast<std::size_t>(f.Size()), '\0');
  bytes.resize(f.Read(bytes.data(), bytes.size()));
  return bytes;
}

void TestSystemSettings() {
  // Everything below expects the German settings that the test runner sets.
  CHECK_EQ(::GetOEMCP(), 850u);
  CHECK_EQ(::GetACP(), 1252u);
  CHECK_EQ(GetOemCodePage(), 850);
  SetOemCodePage(437);  // the system's code page applies whatever the host asks
  CHECK_EQ(GetOemCodePage(), 850);
}

void TestOemConversion(int codePage) {
  // Every OEM byte: the system's conversion equals the layer's table for the
  // code page, byte by byte, for a whole buffer converted in place, and for one character.
  CHECK_EQ(GetOemCodePage(), codePage);
  const std::array<unsigned char, 256>& table = OemToAnsiTable(codePage);
  char buffer[256];
  for (int b = 0; b < 256; ++b) buffer[b] = static_cast<char>(b);
  OemToCharBuff(buffer, buffer, sizeof buffer);
  int differences = 0;
  for (int b = 0; b < 256; ++b) {
    const unsigned char got = static_cast<unsigned char>(buffer[b]);
    if (got != table[b] || OemToAnsiChar(static_cast<unsigned char>(b)) != table[b]) {
      ++differences;
      WinTest::Scope = "OEM byte " + std::to_string(b);
      CHECK_EQ(static_cast<int>(got), static_cast<int>(table[b]));
    }
  }
  WinTest::Scope.clear();
  CHECK_EQ(differences, 0);
  // The letters that German databases depend on (the same in both code
  // pages), and the no-break space.
  const char oem[] = "\x84\x94\x81\xE1\x8E\x99\x9A\xFF";
  char ansi[sizeof oem];
  OemToCharBuff(oem, ansi, sizeof oem - 1);
  CHECK(std::string(ansi, sizeof oem - 1) == "\xE4\xF6\xFC\xDF\xC4\xD6\xDC\xA0");
}

void TestShareModes() {
  using M = TBinaryFile::TMode;
  struct TCase {
    M First, Second;
    bool SecondOpens;
  };
  // What a second open may do while the first holds the file.
  const TCase cases[] = {
      {M::Read, M::Read, true},
      {M::Read, M::ReadExclusive, false},
      {M::Read, M::ReadWriteDenyWrite, true},
      {M::Read, M::Create, true},
      {M::ReadExclusive, M::Read, false},
      {M::ReadExclusive, M::ReadExclusive, false},
      {M::ReadExclusive, M::ReadWriteDenyWrite, false},
      {M::ReadExclusive, M::Create, false},
      {M::ReadWriteDenyWrite, M::Read, true},
      {M::ReadWriteDenyWrite, M::ReadExclusive, false},
      {M::ReadWriteDenyWrite, M::ReadWriteDenyWrite, false},
      {M::ReadWriteDenyWrite, M::Create, false},
      {M::Create, M::Read, true},
      {M::Create, M::ReadExclusive, false},
      {M::Create, M::ReadWriteDenyWrite, false},
      {M::Create, M::Create, false},
  };
  const char* modeNames[] = {"Read", "ReadExclusive", "ReadWriteDenyWrite", "Create"};
  for (const TCase& c : cases) {
    WinTest::Scope = std::string(modeNames[static_cast<int>(c.First)]) + " then " +
                     modeNames[static_cast<int>(c.Second)];
    const std::string name = MakeFile("shared.dat", "content");
    TBinaryFile first, second;
    CHECK(first.Open(name, c.First));
    CHECK_EQ(second.Open(name, c.Second), c.SecondOpens);
    second.Close();
    first.Close();
    // A refused Create truncates nothing.
    if (c.Second == M::Create && !c.SecondOpens && c.First != M::Create) CHECK_EQ(Contents(name), std::string("content"));
    // The share mode goes with the close.
    CHECK(second.Open(name, M::ReadExclusive));
  }
  WinTest::Scope.clear();
}

void TestFiles() {
  using M = TBinaryFile::TMode;
  const std::string name = MakeFile("data.bin", "0123456789");
  TBinaryFile f;
  CHECK(f.Open(name, M::ReadWriteDenyWrite));
  CHECK_EQ(f.Size(), 10u);
  f.Seek(8);
  char two[4] = {};
  CHECK_EQ(f.Read(two, 4), 2u);
  CHECK(std::string(two, 2) == "89");
  CHECK(f.Eof());
  f.Write("AB", 2);
  CHECK_EQ(f.Position(), 12u);
  f.Close();
  CHECK_EQ(Contents(name), std::string("0123456789AB"));
  // Errors: a closed file raises with its name; folders and missing files do not open.
  bool raised = false;
  try {
    f.Read(two, 1);
  } catch (const EInOutError& e) {
    raised = std::string(e.what()).find(name) != std::string::npos;
  }
  CHECK(raised);
  CHECK(!f.Open(Work, M::Read));
  CHECK(!f.Open(Work + "\\missing.bin", M::Read));
  CHECK(!f.Open(Work + "\\no\\such\\dir\\new.bin", M::Create));

  // Exists, delete, rename.
  const std::string a = MakeFile("a.txt", "1"), b = Work + "\\b.txt";
  CHECK(FileExists(a));
  CHECK(!FileExists(Work));
  CHECK(!FileExists(""));
  CHECK(RenameFile(a, b));
  CHECK(!FileExists(a));
  MakeFile("a.txt", "2");
  CHECK(!RenameFile(a, b));  // an existing target is not replaced
  CHECK_EQ(Contents(b), std::string("1"));
  CHECK(DeleteFile(b));
  CHECK(!DeleteFile(b));
  CHECK(!DeleteFile(Work));

  // Lookup without regard to case; the delimiter is added only where missing.
  ::CreateDirectoryA((Work + "\\tables").c_str(), nullptr);
  ::CreateDirectoryA((Work + "\\tables\\sub.dbf").c_str(), nullptr);
  MakeFile("tables\\PER__AB.DBF", "x");
  const std::string dir = Work + "\\tables";
  CHECK_EQ(FindFileNoCase(dir, "PER__AB.DBF"), dir + "\\PER__AB.DBF");
  CHECK_EQ(FindFileNoCase(dir + "\\", "PER__AB.DBF"), dir + "\\PER__AB.DBF");
  CHECK(SameFileNameNoCase(FindFileNoCase(dir, "per__ab.dbf"), dir + "\\PER__AB.DBF"));
  CHECK_EQ(FindFileNoCase(dir, "sub.dbf"), std::string());  // folders do not count
  CHECK_EQ(FindFileNoCase(dir, "PER__AB.FPT"), std::string());
  CHECK_EQ(FindFileNoCase(dir, "*.DBF"), std::string());
  CHECK_EQ(FindFileNoCase(dir, ""), std::string());
  CHECK_EQ(FindFileNoCase(dir + "\\nodir", "x"), std::string());
}

void TestGuids() {
  std::set<std::string> seen;
  bool shapeOk = true;
  for (int i = 0; i < 1000; ++i) {
    const TGuid g = CreateGuid();
    std::uint8_t bytes[16];
    GuidToBytes(g, bytes);
    seen.insert(std::string(reinterpret_cast<const char*>(bytes), 16));
    shapeOk = shapeOk && (g.D3 >> 12) == 4 && (g.D4[0] & 0xC0) == 0x80;
  }
  CHECK(shapeOk);  // version 4, RFC 4122 variant
  CHECK_EQ(seen.size(), 1000u);
}

void TestClockAndSettings() {
  SYSTEMTIME before{}, after{};
  ::GetLocalTime(&before);
  const TDateTime now = NowDateTime();
  ::GetLocalTime(&after);
  int y, m, d, h, mi, s, ms;
  DecodeDate(now, y, m, d);
  DecodeTime(now, h, mi, s, ms);
  // Compared with the system's local time, allowing for a change of second between the calls.
  const bool sameDate = (y == before.wYear && m == before.wMonth && d == before.wDay) ||
                        (y == after.wYear && m == after.wMonth && d == after.wDay);
  CHECK(sameDate);
  const int secondsNow = h * 3600 + mi * 60 + s;
  const int secondsBefore = before.wHour * 3600 + before.wMinute * 60 + before.wSecond;
  const int secondsAfter = after.wHour * 3600 + after.wMinute * 60 + after.wSecond;
  CHECK(secondsNow == secondsBefore || secondsNow == secondsAfter);

  // The German settings: decimal comma, day.month.year.
  char locale[16] = {};
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, locale, sizeof locale);
  CHECK_EQ(DecimalSeparator(), locale[0]);
  CHECK_EQ(DecimalSeparator(), ',');
  CHECK_EQ(DateSeparator(), '.');
  const std::string format = ShortDateFormat();
  CHECK(format.find('M') == std::string::npos);  // months written m
  CHECK(format.find('d') < format.find('m') && format.find('m') < format.find('y'));

  double v = 0;
  CHECK(TryStrToFloat(" 12,5 ", v) && v == 12.5);
  CHECK(!TryStrToFloat("12.5", v));
  TDateTime date = 0, expected = 0;
  CHECK(TryEncodeDate(2001, 12, 24, expected));
  CHECK(TryStrToDate("24.12.2001", date) && date == expected);
  CHECK(!TryStrToDate("12/24/2001", date));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--oem" && std::string(argv[2]) == "437") {
    TestOemConversion(437);
    return WinTest::Finish("WinPlatformTest --oem 437");
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: WinPlatformTest WORK | --oem 437\n");
    return 2;
  }
  Work = argv[1];
  TestSystemSettings();
  TestOemConversion(850);
  TestShareModes();
  TestFiles();
  TestGuids();
  TestClockAndSettings();
  return WinTest::Finish("WinPlatformTest");
}
