/*
 * Paints a header: a caption over a band shaded from BandStartColor to BandEndColor. The
 * constructor disables the control, SetCaption calls Changed only when the text differs, and Paint
 * draws the band first and then the caption on top of it.
 */
#include "stirpa/BriskHeader.h"

#include <cmath>

TBriskHeader::TBriskHeader(TForm& parent) : TGraphicControl(parent) { SetEnabled(false); }

void TBriskHeader::SetCaption(std::u16string_view caption) {
  if (CaptionText == caption) return;
  CaptionText = caption;
  Changed();
}

// Ties go to the even integer: 2.5 gives 2 and 3.5 gives 4.
int TBriskHeader::RoundHalfEven(float value) {
  const float lower = std::floor(value);
  const float diff = value - lower;
  int result = static_cast<int>(lower);
  if (diff > 0.5f || (diff == 0.5f && (result % 2) != 0)) ++result;
  return result;
}

void TBriskHeader::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  // The band starts one character height below the top (the font height is
  // negative: minus the character height) and lies behind the lower part of
  // the caption.
  TRect band = r;
  band.Top += -Font.Height;

  // At 8 bits per pixel or fewer the band is one solid fill in the start colour.
  if (canvas.BitsPerPixel() <= 8) {
    if (band.Width() > 0 && band.Height() > 0) canvas.FillRect(band, BandStartColor);
  } else if (band.Width() > 0 && band.Height() > 0) {
    const TColor start = ColorToRGB(BandStartColor);
    const TColor end = ColorToRGB(BandEndColor);
    const float width = static_cast<float>(band.Width());
    for (int x = band.Left; x < band.Right; ++x) {
      // t runs from 0 to just under 1, so for a width of 4 it is 0, 0.25, 0.5 and 0.75, and the
      // last column stops short of the end colour.
      const float t = static_cast<float>(x - band.Left) / width;
      const auto mix = [t](unsigned from, unsigned to) {
        return static_cast<unsigned>(
            RoundHalfEven((1.0f - t) * static_cast<float>(from) + t * static_cast<float>(to)));
      };
      const TColor color = MakeColor(mix(GetRValue(start), GetRValue(end)), mix(GetGValue(start), GetGValue(end)),
                                     mix(GetBValue(start), GetBValue(end)));
      canvas.DrawLine(x, band.Top, x, band.Bottom, PaletteRelative(color));
    }
  }

  canvas.Font = Font;
  const int h = canvas.TextHeight(CaptionText);
  // The caption is indented by two thirds of its text height, with integer division: 10 pixels for
  // a height of 15.
  r.Left += (2 * h) / 3;
  canvas.DrawText(r, CaptionText);
}
