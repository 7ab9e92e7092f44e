#include <gtest/gtest.h>

#include <vector>

#include "platform/Forms.h"
#include "stirpa/BriskHeader.h"

namespace {

constexpr TColor Red = MakeColor(255, 0, 0);
constexpr TColor Background = MakeColor(1, 2, 3);

// A header as the import dialog has it, on a canvas of its own size.
struct THeaderFixture {
  TForm Form;
  TBriskHeader Header{Form};
  THeaderFixture(int width, int height) {
    Header.Width = width;
    Header.Height = height;
    Header.Font.Name = "Arial";
    Header.Font.Height = -14;
    Header.Font.Bold = true;
    Header.Font.Italic = true;
    Header.SetCaption(u"Kinora Stirpa Import ");
  }
  TRasterCanvas Paint(int bitsPerPixel) {
    TRasterCanvas canvas(Header.Width, Header.Height, bitsPerPixel, Background);
    Header.Paint(canvas);
    return canvas;
  }
};

TEST(BriskHeader, IsCreatedDisabledAndShowsItsCaptionInTextViews) {
  THeaderFixture f(273, 25);
  EXPECT_FALSE(f.Header.Enabled());
  f.Header.SetCaption(u"Stammb\u00E4ume & mehr");
  EXPECT_EQ(f.Header.ViewText(), "Stammb\xC3\xA4ume & mehr");
}

TEST(BriskHeader, SolidRedBandAtEightBitsPerPixelOrFewer) {
  for (int bpp : {1, 4, 8}) {
    SCOPED_TRACE(bpp);
    THeaderFixture f(273, 25);
    const TRasterCanvas c = f.Paint(bpp);
    // The band starts 14 pixels below the top (the font's character height).
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 273; ++x) ASSERT_EQ(c.Pixel(x, y), y < 14 ? Background : Red) << x << "," << y;
  }
}

TEST(BriskHeader, GradientFromRedToTheButtonFaceAboveEightBitsPerPixel) {
  for (int bpp : {16, 24, 32}) {
    SCOPED_TRACE(bpp);
    THeaderFixture f(273, 25);
    const TRasterCanvas c = f.Paint(bpp);
    EXPECT_EQ(c.Pixel(0, 13), Background);
    EXPECT_EQ(c.Pixel(0, 14), Red);
    EXPECT_EQ(c.Pixel(0, 24), Red);
    // Column 272: t = 272/273, each channel within one step of the button face.
    const TColor last = c.Pixel(272, 20);
    EXPECT_EQ(GetRValue(last), 240u);
    EXPECT_EQ(GetGValue(last), 239u);  // 239.12 rounded
    EXPECT_EQ(GetBValue(last), 239u);
    // Every column is one colour from top to bottom of the band, and red falls
    // while green rises from left to right.
    for (int x = 0; x < 273; ++x) {
      for (int y = 15; y < 25; ++y) ASSERT_EQ(c.Pixel(x, y), c.Pixel(x, 14)) << x << "," << y;
      if (x > 0) {
        ASSERT_LE(GetRValue(c.Pixel(x, 14)), GetRValue(c.Pixel(x - 1, 14)));
        ASSERT_GE(GetGValue(c.Pixel(x, 14)), GetGValue(c.Pixel(x - 1, 14)));
      }
    }
  }
}

TEST(BriskHeader, GradientIsDrawnAsOneVerticalLinePerColumnInPaletteRelativeColours) {
  // Keeps the lines as they are asked for, before the canvas resolves their colours.
  struct TLineCanvas : TRasterCanvas {
    using TRasterCanvas::TRasterCanvas;
    struct TLine {
      int X0, Y0, X1, Y1;
      TColor Color;
    };
    std::vector<TLine> Lines;
    void DrawLine(int x0, int y0, int x1, int y1, TColor color) override {
      Lines.push_back({x0, y0, x1, y1, color});
      TRasterCanvas::DrawLine(x0, y0, x1, y1, color);
    }
  };
  THeaderFixture f(273, 25);
  TLineCanvas canvas(273, 25, 24, Background);
  f.Header.Paint(canvas);
  ASSERT_EQ(canvas.Lines.size(), 273u);
  for (int x = 0; x < 273; ++x) {
    const auto& line = canvas.Lines[static_cast<std::size_t>(x)];
    ASSERT_EQ(line.X0, x);
    ASSERT_EQ(line.X1, x);
    ASSERT_EQ(line.Y0, 14);
    ASSERT_EQ(line.Y1, 25);  // the end point is not drawn
    ASSERT_EQ(line.Color >> 24, 0x02u) << x;
    ASSERT_EQ(line.Color & 0xFFFFFF, canvas.Pixel(x, 14));
  }
  EXPECT_EQ(canvas.Lines[0].Color, 0x020000FFu);  // pure red
}

TEST(BriskHeader, GradientChannelsRoundHalvesToEven) {
  // Width 32 makes every t exact: column 3 has t = 3/32, green and blue
  // 240 * 3/32 = 22.5 (22, not 23), red 255 - 15 * 3/32 = 253.59 (254);
  // column 1 has green 7.5 (8), column 16 red 247.5 (248).
  THeaderFixture f(32, 20);
  const TRasterCanvas c = f.Paint(24);
  EXPECT_EQ(c.Pixel(3, 16), MakeColor(254, 22, 22));
  EXPECT_EQ(c.Pixel(1, 16), MakeColor(255, 8, 8));  // 254.53 -> 255
  EXPECT_EQ(c.Pixel(16, 16), MakeColor(248, 120, 120));
  EXPECT_EQ(c.Pixel(31, 19), MakeColor(240, 232, 232));  // t = 31/32: 240.47, 232.5
}

TEST(BriskHeader, RoundHalfEven) {
  const struct {
    float In;
    int Out;
  } cases[] = {{0.0f, 0}, {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {22.5f, 22}, {232.5f, 232}, {247.5f, 248},
               {3.49f, 3}, {3.51f, 4}, {254.99f, 255}};
  for (const auto& c : cases) EXPECT_EQ(TBriskHeader::RoundHalfEven(c.In), c.Out) << c.In;
}

TEST(BriskHeader, CaptionIsDrawnAsTextRightOfTwoThirdsOfItsHeight) {
  THeaderFixture f(273, 25);
  f.Header.SetCaption(u"A & B");
  const TRasterCanvas c = f.Paint(24);
  ASSERT_EQ(c.Texts().size(), 1u);
  const TTextOut& t = c.Texts()[0];
  EXPECT_EQ(t.Text, u"A & B");  // no prefix processing
  // The raster canvas measures a 14-pixel character height as a 16-pixel
  // line: the caption starts (2 * 16) div 3 = 10 pixels from the left.
  EXPECT_EQ(t.Rect, (TRect{10, 0, 273, 25}));
  EXPECT_EQ(t.Font.Name, "Arial");
  EXPECT_EQ(t.Font.Height, -14);
  EXPECT_TRUE(t.Font.Bold);
  EXPECT_TRUE(t.Font.Italic);
}

TEST(BriskHeader, NoBandWhenTheControlIsNoTallerThanTheCaptionOrHasNoWidth) {
  for (int bpp : {8, 24}) {
    THeaderFixture low(40, 14);
    const TRasterCanvas c = low.Paint(bpp);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(c.Pixel(x, y), Background);
    EXPECT_EQ(c.Texts().size(), 1u);

    // A band below the control's bottom edge must not be drawn upwards into it.
    THeaderFixture flat(40, 10);
    TRasterCanvas tall(40, 30, bpp, Background);
    flat.Header.Paint(tall);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(tall.Pixel(x, y), Background) << bpp << ": " << x << "," << y;

    THeaderFixture empty(0, 25);
    TRasterCanvas any(10, 30, bpp, Background);
    empty.Header.Paint(any);
    EXPECT_EQ(any.Pixel(0, 20), Background);
  }
}

}  // namespace
