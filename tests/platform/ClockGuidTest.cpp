/*
 * Tests the date and time helpers, the number and date parsers, and the GUID generator. A moment
 * is held as a double that counts whole days from the epoch in the first table row, with the time
 * of day as the fraction. Encoding is checked against fixed serial numbers and then decoded again.
 * Parsing is checked for accepted forms and for rejected ones, and GUIDs for their version bits,
 * uniqueness and byte layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <set>
#include <string>

#include "platform/Clock.h"
#include "platform/Guid.h"

namespace {

// A calendar date and the serial number it must encode to.
struct TDateRow {
  int Y, M, D;
  double Value;
};

// Worked row: 1900-01-01 is 2, January adds 31 so 1 Feb is 33, and 28 February days make 1 Mar 61,
// so 1900 counts as no leap year. The last two rows bound the years 1 to 9999.
constexpr TDateRow DateRows[] = {
    {1899, 12, 30, 0},      {1899, 12, 31, 1},     {1900, 1, 1, 2},     {1899, 12, 29, -1},
    {1900, 3, 1, 61},       {2000, 1, 1, 36526},   {2000, 2, 29, 36585}, {2024, 12, 31, 45657},
    {1, 1, 1, -693593},     {9999, 12, 31, 2958465},
};

TEST(Clock, EncodeAndDecodeDates) {
  for (const auto& row : DateRows) {
    // Prefilled with 12345, so a call that left the output unchanged fails the equality.
    TDateTime v = 12345;
    ASSERT_TRUE(TryEncodeDate(row.Y, row.M, row.D, v)) << row.Y << "-" << row.M << "-" << row.D;
    EXPECT_EQ(v, row.Value) << row.Y << "-" << row.M << "-" << row.D;
    int y, m, d;
    DecodeDate(v + 0.75, y, m, d);  // a time of day never changes the day, before 1899 either
    // Packing as yyyymmdd compares all three parts in one check and prints a readable date on
    // failure.
    EXPECT_EQ(y * 10000 + m * 100 + d, row.Y * 10000 + row.M * 100 + row.D);
  }
  TDateTime v = 0;
  // Rejected here: 29 Feb in 1900 and 2023, day 31 of a 30-day month, month 0 or 13, day 0, and
  // years outside 1..9999.
  for (auto [y, m, d] : {std::tuple{1900, 2, 29}, {2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
                         {2024, 0, 1}, {0, 1, 1}, {10000, 1, 1}, {2024, 1, 0}})
    EXPECT_FALSE(TryEncodeDate(y, m, d, v)) << y << "-" << m << "-" << d;
}

TEST(Clock, EncodeAndDecodeTimes) {
  TDateTime t = 0;
  ASSERT_TRUE(TryEncodeTime(18, 0, 0, 0, t));
  // 18 of 24 hours is 0.75 of a day.
  EXPECT_DOUBLE_EQ(t, 0.75);
  ASSERT_TRUE(TryEncodeTime(23, 59, 59, 999, t));
  int h, mi, s, ms;
  // The 45000 whole days must not affect the time, and 23:59:59.999 must not round up into the
  // next day.
  DecodeTime(45000 + t, h, mi, s, ms);
  EXPECT_EQ(h * 10000000 + mi * 100000 + s * 1000 + ms, 235959999);
  // Before the epoch a date plus a time is their plain sum: 29 Dec 1899 is -1,
  // at 06:00 it is -0.75.
  DecodeTime(-1 + 0.25, h, mi, s, ms);
  // Decoding floors the value: -0.75 splits into day -1 and fraction 0.25. Truncating toward zero
  // would give day 0 and a negative fraction instead.
  EXPECT_EQ(h * 100 + mi, 600);
  int y, m, d;
  DecodeDate(-1 + 0.25, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  // Accepted ranges are hours 0..23, minutes 0..59 and milliseconds 0..999.
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, t));
}

TEST(Clock, NowIsTodayInLocalTime) {
  const std::time_t secs = std::time(nullptr);
  std::tm local{};
  localtime_r(&secs, &local);
  const TDateTime now = NowDateTime();
  int y, m, d;
  DecodeDate(now, y, m, d);
  // Around midnight the two readings may fall on different days.
  TDateTime expected = 0;
  ASSERT_TRUE(TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, expected));
  // The tolerance is 5 seconds, expressed in days.
  EXPECT_NEAR(now, expected + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0, 5.0 / 86400);
}

TEST(Clock, FixedRegionalSettings) {
  // These agree with the parsers below, which reject "12,50" and "1/2/2000".
  EXPECT_EQ(DecimalSeparator(), '.');
  EXPECT_EQ(ShortDateFormat(), "dd.mm.yyyy");
  EXPECT_EQ(DateSeparator(), '.');
}

TEST(Clock, StrToFloat) {
  const std::pair<const char*, double> good[] = {
      {"12.50", 12.5}, {" -3 ", -3}, {"+.5", 0.5}, {"7.", 7}, {"1e3", 1000}, {"2.5E-1", 0.25}, {"0", 0}};
  for (const auto& [text, expected] : good) {
    double v = -99;
    EXPECT_TRUE(TryStrToFloat(text, v)) << text;
    EXPECT_DOUBLE_EQ(v, expected) << text;
  }
  // Rejected forms include a comma, a second dot, a bare exponent, inf, nan, hex, inner blanks and
  // a lone dot.
  for (const char* text : {"", " ", "12,50", "1.2.3", "abc", "1e", "inf", "nan", "0x10", "- 1", "1 2", "."}) {
    double v = -99;
    EXPECT_FALSE(TryStrToFloat(text, v)) << text;
    // A rejected text leaves the output at its prior value.
    EXPECT_EQ(v, -99) << text;
  }
}

TEST(Clock, StrToDate) {
  int thisYear, m, d;
  DecodeDate(NowDateTime(), thisYear, m, d);
  const int pivot = thisYear - 50;
  auto expectDate = [](const char* text, int y, int mo, int da) {
    TDateTime v = -1, e = 0;
    ASSERT_TRUE(TryEncodeDate(y, mo, da, e));
    EXPECT_TRUE(TryStrToDate(text, v)) << text;
    EXPECT_EQ(v, e) << text;
  };
  expectDate("24.12.2024", 2024, 12, 24);
  expectDate(" 1.2.1850 ", 1850, 2, 1);
  expectDate("29.02.2000", 2000, 2, 29);
  // A missing year, with or without the final separator, takes the current year.
  expectDate("3.4", thisYear, 4, 3);
  expectDate("3.4.", thisYear, 4, 3);
  // Two-digit years fall into the 100 years starting 50 years ago.
  const std::string early = "1.1." + std::to_string(pivot % 100 / 10) + std::to_string(pivot % 10);
  expectDate(early.c_str(), pivot, 1, 1);
  // The two digits one below the pivot's, taken mod 100, belong to the last year of the window,
  // pivot + 99.
  const int before = (pivot + 99) % 100;
  const std::string late = "1.1." + std::to_string(before / 10) + std::to_string(before % 10);
  expectDate(late.c_str(), pivot + 99, 1, 1);
  // Also rejected: a day beyond the month's length, a five-digit year, a fourth part, and trailing
  // text.
  for (const char* text : {"", "12", "31.04.2024", "29.02.2023", "1.13.2000", "1/2/2000", "1.2.3.4",
                           "a.b.c", "1..2000", "01.01.12345", "1.1.2000 x"}) {
    TDateTime v = -1;
    EXPECT_FALSE(TryStrToDate(text, v)) << text;
  }
}

TEST(Guid, VersionFourAndUnique) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const TGuid g = CreateGuid();
    // The top four bits of D3 hold version 4, and the top two bits of D4[0] are binary 10.
    EXPECT_EQ(g.D3 >> 12, 4);
    EXPECT_EQ(g.D4[0] >> 6, 2);
    std::uint8_t bytes[16];
    GuidToBytes(g, bytes);
    seen.insert(std::string(reinterpret_cast<const char*>(bytes), 16));
  }
  // Compared as 16 raw bytes, all 1000 GUIDs differ.
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, BytesInMemoryOrder) {
  TGuid g;
  g.D1 = 0x01020304;
  g.D2 = 0x0506;
  g.D3 = 0x4708;
  for (int i = 0; i < 8; ++i) g.D4[i] = static_cast<std::uint8_t>(0xA0 + i);
  std::uint8_t b[16];
  GuidToBytes(g, b);
  // D1, D2 and D3 come out least significant byte first, and the D4 bytes follow in their own
  // order.
  const std::uint8_t expected[16] = {4, 3, 2, 1, 6, 5, 8, 0x47, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(b[i], expected[i]) << i;
}

}  // namespace
