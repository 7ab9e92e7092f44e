// The parts of the form library that are the same on every system: the
// raster canvas, the error box's handler, the state of the controls, and
// text conversion. The message loop, the windows and the default error box
// are the system's (posix/, win32/).
#include "platform/Forms.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/FormsPlatform.h"

// ---------------------------------------------------------------------------
// The raster canvas.

TRasterCanvas::TRasterCanvas(int width, int height, int bitsPerPixel, TColor background)
    : W(std::max(width, 0)), H(std::max(height, 0)), Bpp(bitsPerPixel),
      Pixels(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), ColorToRGB(background)) {}

// Reads raise std::out_of_range outside the canvas, while SetPixel clips silently; pixels are
// stored row by row, so with W = 10 the pixel (3, 2) is element 2 * 10 + 3 = 23.
TColor TRasterCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= W || y >= H) throw std::out_of_range("pixel outside the canvas");
  return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x)];
}

void TRasterCanvas::SetPixel(int x, int y, TColor rgb) {
  if (x < 0 || y < 0 || x >= W || y >= H) return;  // drawing is clipped to the canvas
  Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x)] = rgb;
}

// Right and Bottom are exclusive and the rectangle is clamped to the canvas first, so an empty,
// inverted or wholly outside rectangle draws nothing; the colour goes through ColorToRGB once,
// since SetPixel stores its value as given.
void TRasterCanvas::FillRect(const TRect& rect, TColor color) {
  const TColor rgb = ColorToRGB(color);
  const int left = std::max(rect.Left, 0), right = std::min(rect.Right, W);
  const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, H);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) SetPixel(x, y, rgb);
}

// The end point itself is never set, and equal end points draw nothing; from (0,0) to (2,1): dx =
// 2, dy = -1, err = 1, which sets (0,0) and then (1,1) and stops on reaching (2,1).
void TRasterCanvas::DrawLine(int x0, int y0, int x1, int y1, TColor color) {
  const TColor rgb = ColorToRGB(color);
  // Bresenham's line, stopping before the end point.
  const long dx = std::labs(static_cast<long>(x1) - x0), dy = -std::labs(static_cast<long>(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  long err = dx + dy;
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    SetPixel(x, y, rgb);
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// The text is ignored; a negative font height is scaled by 16/14 and rounded up (-7 gives (112 +
// 7) / 14 = 8), and a positive one is returned as it is.
int TRasterCanvas::TextHeight(std::u16string_view) const {
  if (Font.Height < 0) return (-Font.Height * 8 * 2 + 7) / 14;
  return Font.Height;
}

// Nothing is rasterized: the rectangle, a copy of the text and the current font are recorded in
// TextsDrawn.
void TRasterCanvas::DrawText(const TRect& rect, std::u16string_view text) {
  TextsDrawn.push_back({rect, std::u16string(text), Font});
}

// ---------------------------------------------------------------------------
// Error box.

namespace {

// The handler is a function-local static, built on first use and set to SystemErrorBox until
// SetErrorBoxHandler replaces it.
TErrorBoxHandler& ErrorBoxHandler() {
  static TErrorBoxHandler handler = SystemErrorBox;
  return handler;
}

std::string& TitleStore() {
  static std::string title;
  return title;
}

}  // namespace

// An empty handler puts SystemErrorBox back; the previous handler is returned so that a caller can
// restore it later.
TErrorBoxHandler SetErrorBoxHandler(TErrorBoxHandler handler) {
  TErrorBoxHandler previous = std::move(ErrorBoxHandler());
  ErrorBoxHandler() = handler ? std::move(handler) : TErrorBoxHandler(SystemErrorBox);
  return previous;
}

void SetApplicationTitle(const std::string& title) { TitleStore() = title; }
const std::string& ApplicationTitle() { return TitleStore(); }

void ShowErrorBox(const std::string& message) { ErrorBoxHandler()(ApplicationTitle(), message); }

// A full stop is added only when the last byte is above '.', so "File not found" gets one while
// "Done!" or "x." stays as it is.
void ShowException(const std::exception& e) {
  std::string message = e.what();
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  ShowErrorBox(message);
}

// It must run inside a catch handler, because the bare throw rethrows the exception being handled,
// and with none active std::terminate is called.
void ShowCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowErrorBox("Unknown exception");
  }
}

// ---------------------------------------------------------------------------
// Controls.

TControl::TControl(TForm& parent) : Owner(&parent) { parent.ControlList.push_back(this); }

// The owner is told before the pointer leaves its list; the last occurrence is erased, and
// std::next(it).base() turns the reverse iterator into a forward one at that same element.
TControl::~TControl() {
  Owner->ControlRemoved(*this);
  auto& list = Owner->ControlList;
  const auto it = std::find(list.rbegin(), list.rend(), this);
  if (it != list.rend()) list.erase(std::next(it).base());
}

void TControl::Changed() { Owner->ControlChanged(*this); }

void TControl::Repaint() { Owner->Repaint(); }

// Changed is called only when the value actually changes.
void TControl::SetVisible(bool visible) {
  if (IsVisible == visible) return;
  IsVisible = visible;
  Changed();
}

void TControl::SetEnabled(bool enabled) {
  if (IsEnabled == enabled) return;
  IsEnabled = enabled;
  Changed();
}

void TLabel::SetCaption(const std::string& caption) {
  if (Text == caption) return;
  Text = caption;
  Changed();
}

void TButton::SetCaption(const std::string& caption) {
  if (Text == caption) return;
  Text = caption;
  Changed();
}

void TButton::Click() {
  if (Enabled() && OnClick) OnClick();
}

// std::clamp needs Low <= hi, so an inverted range collapses onto Low: Low 5, High 3 puts Pos at
// 5.
void TProgressBar::Clamp() {
  const int hi = std::max(High, Low);
  Pos = std::clamp(Pos, Low, hi);
}

// SetMin and SetMax call Changed even when neither the bound nor Pos moves.
void TProgressBar::SetMin(int min) {
  Low = min;
  Clamp();
  Changed();
}

void TProgressBar::SetMax(int max) {
  High = max;
  Clamp();
  Changed();
}

void TProgressBar::SetPosition(int position) {
  const int old = Pos;
  Pos = position;
  Clamp();
  if (Pos != old) Changed();
}

// An empty or inverted range gives 0; Low 0, High 200, Pos 50 gives 0.25.
double TProgressBar::Fraction() const {
  if (High <= Low) return 0;
  return (static_cast<double>(Pos) - Low) / (static_cast<double>(High) - Low);
}

// ---------------------------------------------------------------------------
// Delivery of one message to the form.

bool TForm::Deliver(const TMessage& msg) {
  // Every exception from OnMessage ends here, is shown in the error box, and turns into false
  // instead of leaving the message loop.
  try {
    OnMessage(msg);
    return true;
  } catch (...) {
    ShowCurrentException();
    return false;
  }
}

// ---------------------------------------------------------------------------

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600; any unpaired surrogate becomes U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    // Code points take one byte below 0x80, two below 0x800, three below 0x10000, and four
    // otherwise.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}
