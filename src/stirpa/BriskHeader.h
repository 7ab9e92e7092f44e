// TBriskHeader: the caption control of the import dialog. A windowless
// control that paints its caption over a colour band: solid red on displays
// of 256 colours or fewer, a gradient from red to the button-face colour
// otherwise. It takes no mouse input (it is created disabled).
#pragma once

#include <string>
#include <string_view>

#include "platform/Forms.h"

class TBriskHeader : public TGraphicControl {
public:
  explicit TBriskHeader(TForm& parent);

  const std::u16string& Caption() const { return CaptionText; }
  // Sets the caption and marks the control for repainting.
  void SetCaption(std::u16string_view caption);

  // Paints the band and the caption; the canvas origin is the control's top left corner.
  void Paint(TCanvas& canvas) override;
  // A text view shows the caption.
  std::string ViewText() const override { return Utf16ToUtf8(CaptionText); }

  // The band's start colour and its end colour (before resolving to RGB).
  static constexpr TColor BandStartColor = clRed;
  static constexpr TColor BandEndColor = clBtnFace;

  // Rounds to the nearest integer, halves to the even neighbour.
  static int RoundHalfEven(float value);

private:
  std::u16string CaptionText;
};
