#include "platform/Forms.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <stdexcept>

// ---------------------------------------------------------------------------
// Colours and the raster canvas.

TColor ColorToRGB(TColor color) {
  if ((color >> 24) == 0xFF) {
    switch (color & 0xFF) {
      case 0x0F: return BtnFaceRGB;  // button face
      case 0x05: return clWhite;     // window background
      case 0x08: return clBlack;     // window text
      default: return clBlack;
    }
  }
  return color & 0xFFFFFF;
}

TRasterCanvas::TRasterCanvas(int width, int height, int bitsPerPixel, TColor background)
    : W(std::max(width, 0)), H(std::max(height, 0)), Bpp(bitsPerPixel),
      Pixels(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), ColorToRGB(background)) {}

TColor TRasterCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= W || y >= H) throw std::out_of_range("pixel outside the canvas");
  return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x)];
}

void TRasterCanvas::SetPixel(int x, int y, TColor rgb) {
  if (x < 0 || y < 0 || x >= W || y >= H) return;  // drawing is clipped to the canvas
  Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x)] = rgb;
}

void TRasterCanvas::FillRect(const TRect& rect, TColor color) {
  const TColor rgb = ColorToRGB(color);
  const int left = std::max(rect.Left, 0), right = std::min(rect.Right, W);
  const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, H);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) SetPixel(x, y, rgb);
}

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

int TRasterCanvas::TextHeight(std::u16string_view) const {
  if (Font.Height < 0) return (-Font.Height * 8 * 2 + 7) / 14;
  return Font.Height;
}

void TRasterCanvas::DrawText(const TRect& rect, std::u16string_view text) {
  TextsDrawn.push_back({rect, std::u16string(text), Font});
}

// ---------------------------------------------------------------------------
// Error box.

namespace {

void DefaultErrorBox(const std::string& title, const std::string& message) {
  if (title.empty())
    std::cerr << message << std::endl;
  else
    std::cerr << title << ": " << message << std::endl;
}

TErrorBoxHandler& ErrorBoxHandler() {
  static TErrorBoxHandler handler = DefaultErrorBox;
  return handler;
}

std::string& TitleStore() {
  static std::string title;
  return title;
}

}  // namespace

TErrorBoxHandler SetErrorBoxHandler(TErrorBoxHandler handler) {
  TErrorBoxHandler previous = std::move(ErrorBoxHandler());
  ErrorBoxHandler() = handler ? std::move(handler) : TErrorBoxHandler(DefaultErrorBox);
  return previous;
}

void SetApplicationTitle(const std::string& title) { TitleStore() = title; }
const std::string& ApplicationTitle() { return TitleStore(); }

void ShowErrorBox(const std::string& message) { ErrorBoxHandler()(ApplicationTitle(), message); }

void ShowException(const std::exception& e) {
  std::string message = e.what();
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  ShowErrorBox(message);
}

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

TControl::~TControl() {
  auto& list = Owner->ControlList;
  const auto it = std::find(list.rbegin(), list.rend(), this);
  if (it != list.rend()) list.erase(std::next(it).base());
}

void TControl::Changed() { Owner->Changed(); }

void TControl::Repaint() { Owner->Repaint(); }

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

void TProgressBar::Clamp() {
  const int hi = std::max(High, Low);
  Pos = std::clamp(Pos, Low, hi);
}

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

double TProgressBar::Fraction() const {
  if (High <= Low) return 0;
  return (static_cast<double>(Pos) - Low) / (static_cast<double>(High) - Low);
}

// ---------------------------------------------------------------------------
// The form and its message loop.

TForm::~TForm() {
  // Controls are members of derived forms and are gone by now; anything
  // still listed belongs elsewhere and must not call back into this form.
  ControlList.clear();
}

void TForm::PostMessage(unsigned msg, std::intptr_t wParam, std::intptr_t lParam) {
  Queue.push_back({msg, wParam, lParam});
}

void TForm::Deliver(const TMessage& msg) {
  try {
    OnMessage(msg);
  } catch (...) {
    ShowCurrentException();
  }
}

void TForm::ProcessMessages() {
  for (std::size_t n = Queue.size(); n > 0 && !Queue.empty(); --n) {
    const TMessage msg = Queue.front();
    Queue.pop_front();
    Deliver(msg);
  }
  if (Dirty) Repaint();
}

void TForm::Repaint() {
  Dirty = false;
  if (IsShowing && View != nullptr) View->Redraw(*this);
}

void TForm::Close() {
  OnClose();
  if (ModalResult == mrNone) ModalResult = mrCancel;
  Closing = true;
}

int TForm::ShowModal() {
  if (IsShowing) throw std::logic_error("ShowModal: the form is already showing");
  ModalResult = mrNone;
  Closing = false;
  IsShowing = true;
  if (View != nullptr) View->Shown(*this);
  try {
    OnShow();
  } catch (...) {
    ShowCurrentException();
  }
  if (Dirty) Repaint();
  while (!Closing) {
    if (Queue.empty()) {
      // Nothing is left that could ever close the form: close it now.
      ModalResult = mrAbort;
      try {
        Close();
      } catch (...) {
        ShowCurrentException();
      }
      break;
    }
    const TMessage msg = Queue.front();
    Queue.pop_front();
    Deliver(msg);
    if (Dirty) Repaint();
  }
  Closing = false;
  Dirty = false;
  if (View != nullptr) View->Hidden(*this);
  IsShowing = false;
  return ModalResult;
}

// ---------------------------------------------------------------------------
// The terminal view.

namespace {

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int TerminalWidth() {
  winsize ws{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

// Number of characters (code points) in a UTF-8 text.
std::size_t Utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The leading part of a UTF-8 text that has at most n characters.
std::string Utf8Prefix(const std::string& s, std::size_t n) {
  std::size_t chars = 0, i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == n) break;
      ++chars;
    }
  }
  return s.substr(0, i);
}

std::string ProgressText(const TProgressBar& bar, int lineWidth) {
  const int cells = std::clamp(bar.Width / 7, 10, std::max(10, lineWidth - 8));
  const double f = bar.Fraction();
  const int filled = static_cast<int>(f * cells + 0.5);
  std::string s = "[";
  s.append(static_cast<std::size_t>(filled), '#');
  s.append(static_cast<std::size_t>(cells - filled), '.');
  s += "] ";
  s += std::to_string(static_cast<int>(f * 100 + 0.5));
  s += '%';
  return s;
}

// Pixels per character column when placing controls on a text line.
constexpr int PixelsPerColumn = 6;

}  // namespace

TTerminalView::TTerminalView()
    : Clock(NowMs), Out(&std::cerr), IsEnabled(::isatty(STDERR_FILENO) == 1), LineWidth(TerminalWidth()) {}

TTerminalView::TTerminalView(std::ostream& out, bool enabled, int width)
    : Clock(NowMs), Out(&out), IsEnabled(enabled), LineWidth(std::max(width, 20)) {}

std::vector<std::string> TTerminalView::Render(const TForm& form) const {
  std::map<int, std::vector<const TControl*>> rows;
  for (const TControl* c : form.Controls()) {
    if (!c->Visible()) continue;
    if (dynamic_cast<const TProgressBar*>(c) == nullptr && c->ViewText().empty()) continue;
    rows[c->Top].push_back(c);
  }
  std::vector<std::string> lines;
  for (auto& [top, controls] : rows) {
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TControl* a, const TControl* b) { return a->Left < b->Left; });
    std::string line;
    std::size_t column = 0;
    for (const TControl* c : controls) {
      const auto* bar = dynamic_cast<const TProgressBar*>(c);
      const std::string text = bar != nullptr ? ProgressText(*bar, LineWidth) : c->ViewText();
      const std::size_t want = static_cast<std::size_t>(std::max(c->Left, 0) / PixelsPerColumn);
      if (column > 0 && column >= want) {
        line += ' ';
        ++column;
      } else {
        line.append(want - column, ' ');
        column = want;
      }
      line += text;
      column += Utf8Length(text);
    }
    const std::size_t max = static_cast<std::size_t>(LineWidth - 1);
    lines.push_back(column > max ? Utf8Prefix(line, max) : line);
  }
  return lines;
}

void TTerminalView::Draw(const TForm& form) {
  const std::vector<std::string> lines = Render(form);
  std::ostream& out = *Out;
  if (LinesDrawn > 0) out << "\x1b[" << LinesDrawn << 'A';
  for (const std::string& line : lines) out << '\r' << line << "\x1b[K\n";
  // Clear lines left over from a taller drawing.
  for (std::size_t i = lines.size(); i < LinesDrawn; ++i) out << "\r\x1b[K\n";
  LinesDrawn = std::max(LinesDrawn, lines.size());
  out.flush();
  LastDrawMs = Clock ? Clock() : NowMs();
}

void TTerminalView::Shown(const TForm& form) {
  if (!IsEnabled) return;
  Released = false;
  LinesDrawn = 0;
  Draw(form);
}

void TTerminalView::Redraw(const TForm& form) {
  if (!IsEnabled || Released) return;
  // The last state is drawn when the form is hidden.
  const std::int64_t now = Clock ? Clock() : NowMs();
  if (LastDrawMs >= 0 && now - LastDrawMs < MinRedrawIntervalMs) return;
  Draw(form);
}

void TTerminalView::Hidden(const TForm& form) {
  if (!IsEnabled || Released) return;
  Draw(form);
  LinesDrawn = 0;
}

void TTerminalView::Release(const TForm& form) {
  if (!IsEnabled || Released) return;
  Draw(form);
  LinesDrawn = 0;
  Released = true;
}

// ---------------------------------------------------------------------------

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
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
