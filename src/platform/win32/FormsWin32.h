// The Windows side of the form library: the system headers with the macros
// that would rename the library's own names taken back, a canvas that paints
// on a device context, and the text and colour conversions the windows need.
//
// Include this header instead of <windows.h> wherever Forms.h is used too:
// <windows.h> defines DrawText, PostMessage and GetRValue, GetGValue,
// GetBValue as macros, which would rename the members and functions of
// Forms.h in one translation unit and not in another.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef DrawText
#undef PostMessage
#undef GetRValue
#undef GetGValue
#undef GetBValue

#include <string>
#include <string_view>

#include "platform/Forms.h"

// UTF-8 to UTF-16 for the wide system calls (invalid bytes become U+FFFD).
std::wstring Utf8ToWide(std::string_view text);
// A text of unknown origin: UTF-8 when it is valid UTF-8, else text of the
// system's ANSI code page (file names in messages come from the host in it).
std::wstring MessageTextToWide(std::string_view text);

// The colour value the system draws: system colours resolved, a
// palette-relative colour kept as such (the nearest colour of the palette on
// a palette device), any other colour as plain RGB.
COLORREF ColorToColorRef(TColor color);

// A font of the system for a font description; the caller deletes it.
HFONT CreateFontFor(const TFont& font);

// A canvas on a device context (a window's, or a memory context holding a
// bitmap). The context is not owned; what the canvas selects into it is put
// back when the canvas is destroyed.
class TGdiCanvas : public TCanvas {
public:
  explicit TGdiCanvas(HDC dc);
  ~TGdiCanvas() override;
  TGdiCanvas(const TGdiCanvas&) = delete;
  TGdiCanvas& operator=(const TGdiCanvas&) = delete;

  // The colour depth of the device (GetDeviceCaps, BITSPIXEL). A memory
  // context reports the depth of the display it belongs to, not that of the
  // bitmap selected into it.
  int BitsPerPixel() const override;
  void FillRect(const TRect& rect, TColor color) override;
  void DrawLine(int x0, int y0, int x1, int y1, TColor color) override;
  // The height of the text drawn in the current font.
  int TextHeight(std::u16string_view text) const override;
  void DrawText(const TRect& rect, std::u16string_view text) override;

private:
  // Selects a font made from Font (made anew when Font has changed).
  void SelectFont() const;
  HDC Dc;
  mutable HFONT FontHandle = nullptr;
  mutable TFont FontMade;
  mutable HGDIOBJ OriginalFont = nullptr;
};
