#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "support/TempDir.h"

namespace {

TEST(Files, WriteSeekReadRoundTrip) {
  TTempDir dir;
  const std::string name = dir.File("data.bin");
  {
    TBinaryFile f;
    ASSERT_TRUE(f.Open(name, TBinaryFile::TMode::Create));
    f.Write("hello\0world", 11);
    EXPECT_EQ(f.Size(), 11u);
    f.Close();
    f.Close();  // a second close does nothing
  }
  TBinaryFile f;
  ASSERT_TRUE(f.Open(name, TBinaryFile::TMode::Read));
  f.Seek(6);
  char buf[16] = {};
  EXPECT_FALSE(f.Eof());
  EXPECT_EQ(f.Read(buf, sizeof buf), 5u);  // short read at the end
  EXPECT_EQ(std::string(buf, 5), "world");
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  EXPECT_EQ(f.Position(), 11u);
}

TEST(Files, ReadsSeeksAndWritesAgreeWithTheFileAtEveryStep) {
  // Runs of small reads in order are served from a block read ahead; mixed
  // with seeks (into that block, to where the file stands, elsewhere, past
  // the end), large reads, writes and moves of the object, every read must
  // give the file's bytes and every position the caller's.
  TTempDir dir;
  std::mt19937 random(11);
  std::string model(300000, '\0');
  for (char& c : model) c = static_cast<char>(random());
  const std::string name = dir.File("mixed.bin");
  {
    TBinaryFile f;
    ASSERT_TRUE(f.Open(name, TBinaryFile::TMode::Create));
    f.Write(model.data(), model.size());
  }
  TBinaryFile f;
  ASSERT_TRUE(f.Open(name, TBinaryFile::TMode::ReadWriteDenyWrite));
  std::uint64_t at = 0;
  const std::size_t sizes[] = {0, 1, 7, 512, 2048, 2048, 2048, 4096, 5000, 70000, 200000};
  std::string buf(200000, '\0');
  for (int step = 0; step < 3000; ++step) {
    const unsigned op = random() % 10;
    if (op < 6) {
      const std::size_t n = sizes[random() % std::size(sizes)];
      const std::size_t got = f.Read(buf.data(), n);
      const std::size_t expected = at >= model.size() ? 0 : std::min<std::uint64_t>(n, model.size() - at);
      ASSERT_EQ(got, expected) << "step " << step;
      ASSERT_EQ(buf.compare(0, got, model, static_cast<std::size_t>(at), got), 0) << "step " << step;
      at += got;
    } else if (op < 8) {
      const unsigned kind = random() % 4;
      std::uint64_t to = kind == 0   ? at
                         : kind == 1 ? (at >= 100 ? at - random() % 100 : 0)
                                     : random() % (model.size() + 10);
      f.Seek(to);
      at = to;
    } else if (op < 9) {
      if (at > model.size()) continue;
      const std::string bytes(1 + random() % 3000, static_cast<char>('a' + step % 26));
      f.Write(bytes.data(), bytes.size());
      const auto from = static_cast<std::size_t>(at);
      model.replace(from, std::min(bytes.size(), model.size() - from), bytes);
      at += bytes.size();
    } else {
      TBinaryFile moved(std::move(f));
      f = std::move(moved);
    }
    ASSERT_EQ(f.Position(), at) << "step " << step;
    ASSERT_EQ(f.Eof(), at >= model.size()) << "step " << step;
  }
  f.Close();
  EXPECT_EQ(TTempDir::Read(name), model);
}

TEST(Files, CreateTruncatesAndReadOfMissingFileFails) {
  TTempDir dir;
  const std::string name = dir.Write("x.txt", "old content");
  TBinaryFile f;
  EXPECT_FALSE(f.Open(dir.File("missing"), TBinaryFile::TMode::Read));
  EXPECT_FALSE(f.IsOpen());
  EXPECT_FALSE(f.Open(dir.Path(), TBinaryFile::TMode::Read));  // a directory is no file
  ASSERT_TRUE(f.Open(name, TBinaryFile::TMode::Create));
  f.Write("new", 3);
  f.Close();
  EXPECT_EQ(TTempDir::Read(name), "new");
}

TEST(Files, OperationsOnClosedFileRaise) {
  TBinaryFile f;
  char c;
  EXPECT_THROW(f.Read(&c, 1), EInOutError);
  EXPECT_THROW(f.Write(&c, 1), EInOutError);
  EXPECT_THROW(f.Size(), EInOutError);
}

TEST(Files, LockingOpensExcludeEachOther) {
  TTempDir dir;
  const std::string name = dir.Write("t.dbf", "content");
  using M = TBinaryFile::TMode;
  TBinaryFile holder;
  ASSERT_TRUE(holder.Open(name, M::ReadExclusive));
  TBinaryFile other;
  EXPECT_FALSE(other.Open(name, M::ReadExclusive));
  EXPECT_FALSE(other.Open(name, M::ReadWriteDenyWrite));
  EXPECT_FALSE(other.Open(name, M::Create));
  EXPECT_EQ(TTempDir::Read(name), "content");  // the refused Create truncated nothing
  EXPECT_TRUE(other.Open(name, M::Read));       // plain reads are not locked out
  other.Close();
  holder.Close();
  EXPECT_TRUE(other.Open(name, M::ReadExclusive));  // the lock went with the close
}

TEST(Files, MovedFileKeepsItsDescriptor) {
  TTempDir dir;
  const std::string name = dir.Write("m", "abc");
  TBinaryFile a;
  ASSERT_TRUE(a.Open(name, TBinaryFile::TMode::ReadExclusive));
  TBinaryFile b(std::move(a));
  EXPECT_FALSE(a.IsOpen());
  ASSERT_TRUE(b.IsOpen());
  EXPECT_EQ(b.Size(), 3u);
  TBinaryFile c;
  EXPECT_FALSE(c.Open(name, TBinaryFile::TMode::ReadExclusive));
}

TEST(Files, ExistsDeleteRename) {
  TTempDir dir;
  const std::string a = dir.Write("a", "1");
  const std::string b = dir.File("b");
  EXPECT_TRUE(FileExists(a));
  EXPECT_FALSE(FileExists(b));
  EXPECT_FALSE(FileExists(dir.Path()));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(RenameFile(a, b));
  EXPECT_FALSE(FileExists(a));
  dir.Write("a", "2");
  EXPECT_FALSE(RenameFile(a, b));  // an existing target is not replaced
  EXPECT_EQ(TTempDir::Read(b), "1");
  EXPECT_TRUE(DeleteFile(b));
  EXPECT_FALSE(DeleteFile(b));
  EXPECT_FALSE(DeleteFile(dir.Path()));
}

TEST(Files, FindFileNoCase) {
  TTempDir dir;
  dir.Write("PER__AB.DBF", "");
  dir.Write("per__ab.dbv", "");
  dir.Write("Per__AB.dbv", "");
  ::mkdir(dir.File("SUB.DBF").c_str(), 0700);
  const std::string d = dir.Path();
  EXPECT_EQ(FindFileNoCase(d, "PER__AB.DBF"), d + "/PER__AB.DBF");
  EXPECT_EQ(FindFileNoCase(d + "/", "per__ab.dbf"), d + "/PER__AB.DBF");
  EXPECT_EQ(FindFileNoCase(d, "per__ab.dbv"), d + "/per__ab.dbv");  // exact match first
  EXPECT_EQ(FindFileNoCase(d, "PER__AB.DBV"), d + "/Per__AB.dbv");  // first in byte order
  EXPECT_EQ(FindFileNoCase(d, "sub.dbf"), "");                      // directories do not count
  EXPECT_EQ(FindFileNoCase(d, "PER__AB.FPT"), "");
  EXPECT_EQ(FindFileNoCase(d, ""), "");
  EXPECT_EQ(FindFileNoCase(d + "/nodir", "x"), "");
}

// The name a written file records of itself: the folder goes, UTF-8 becomes
// Windows-1252, and what is no UTF-8 stays as it is.
TEST(Files, FileNameAsAnsi) {
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/out/family.ged", "family.ged"},
      {"M\xC3\xBCller.ged", "M\xFCller.ged"},        // U+00FC
      {"dir/\xE2\x82\xAC.ged", "\x80.ged"},          // the euro sign, 0x80 in 1252
      {"\xE4\xB8\xAD\xF0\x9F\x98\x80.ged", "??.ged"},  // none in 1252
      {"x\\y.ged", "x\\y.ged"},                      // a backslash is part of a name here
      {"Stra\xDF" "e.ged", "Stra\xDF" "e.ged"},        // a Latin-1 name
      {"a\xC3", "a\xC3"},                              // a sequence cut short
      {"\xE0\x80\xAF\xED\xA0\x80", "\xE0\x80\xAF\xED\xA0\x80"},  // overlong, surrogate
      {"out/", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(FileNameAsAnsi(path), name) << path;
}

}  // namespace
