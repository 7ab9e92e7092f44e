// Colours, fonts, texts and the error box of the Windows form library, and
// the canvas that paints on a device context.
#include <stdexcept>

#include "platform/FormsPlatform.h"
#include "platform/win32/FormsWin32.h"

namespace {

std::wstring ToWide(UINT codePage, DWORD flags, std::string_view text) {
  if (text.empty()) return {};
  // MultiByteToWideChar takes an int length, so a longer text is refused outright.
  if (text.size() > 0x7FFFFFFF) throw std::length_error("text too long for the system");
  const int size = static_cast<int>(text.size());
  // The first call only measures the result. A conversion that fails, such as invalid bytes under
  // MB_ERR_INVALID_CHARS, gives 0 and an empty result.
  const int n = ::MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), n);
  return wide;
}

// wchar_t is 16 bits on Windows, so the UTF-16 data can be passed as is. It need not end in a
// null, so the length is always passed with it.
const wchar_t* Wide(std::u16string_view text) { return reinterpret_cast<const wchar_t*>(text.data()); }

int WideLength(std::u16string_view text) {
  return text.size() > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(text.size());
}

// The base name of the module (DLL or program) that holds this code.
std::wstring ModuleName() {
  HMODULE module = nullptr;
  // Asking for the module that holds the address of this function finds the DLL or program the
  // code lives in; the reference count is left unchanged, so nothing has to be freed.
  if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&ModuleName), &module))
    return {};
  wchar_t path[MAX_PATH];
  const DWORD n = ::GetModuleFileNameW(module, path, MAX_PATH);
  // A path cut short at MAX_PATH gives no name.
  if (n == 0 || n >= MAX_PATH) return {};
  std::wstring name(path, n);
  const std::size_t slash = name.find_last_of(L"\\/:");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind(L'.');
  // Directory and extension are removed: "C:\x\plug.dll" gives "plug". A name whose only dot is
  // its first character, such as ".x", keeps it.
  if (dot != std::wstring::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, 0, text); }

std::wstring MessageTextToWide(std::string_view text) {
  if (text.empty()) return {};
  // MB_ERR_INVALID_CHARS makes invalid UTF-8 fail and come back empty, and the text is then read
  // in the ANSI code page.
  std::wstring wide = ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, text);
  return wide.empty() ? ToWide(CP_ACP, 0, text) : wide;
}

TColor ColorToRGB(TColor color) {
  // A high byte of 0xFF marks a system colour, and its low byte is the index GetSysColor takes.
  if ((color >> 24) == 0xFF) return static_cast<TColor>(::GetSysColor(static_cast<int>(color & 0xFF))) & 0xFFFFFF;
  return color & 0xFFFFFF;
}

COLORREF ColorToColorRef(TColor color) {
  const TColor rgb = ColorToRGB(color);
  // Red is in the low byte and blue in bits 16 to 23, as in COLORREF: 0x0000FF is red.
  const COLORREF plain = RGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  // A high byte of 0x02 marks a palette-relative colour, which PALETTERGB keeps as such.
  if ((color >> 24) == 0x02) return PALETTERGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  return plain;
}

HFONT CreateFontFor(const TFont& font) {
  return ::CreateFontW(font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic ? TRUE : FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Utf8ToWide(font.Name).c_str());
}

void SystemErrorBox(const std::string& title, const std::string& message) {
  // Without a title, the module's name is the caption. If that is empty too, a null caption leaves
  // the caption to the system.
  const std::wstring caption = title.empty() ? ModuleName() : MessageTextToWide(title);
  ::MessageBoxW(::GetActiveWindow(), MessageTextToWide(message).c_str(), caption.empty() ? nullptr : caption.c_str(),
                MB_OK | MB_ICONERROR);
}

// ---------------------------------------------------------------------------
// The canvas.

TGdiCanvas::TGdiCanvas(HDC dc) : Dc(dc) {}

TGdiCanvas::~TGdiCanvas() {
  // The device context's own font is put back before the canvas's font is deleted, so no deleted
  // font stays selected in the context.
  if (OriginalFont != nullptr) ::SelectObject(Dc, OriginalFont);
  if (FontHandle != nullptr) ::DeleteObject(FontHandle);
}

int TGdiCanvas::BitsPerPixel() const { return ::GetDeviceCaps(Dc, BITSPIXEL); }

void TGdiCanvas::FillRect(const TRect& rect, TColor color) {
  // Empty or inverted rectangles are not drawn.
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  // A brush is made for each fill and deleted after it; when no brush can be made, nothing is
  // drawn.
  HBRUSH brush = ::CreateSolidBrush(ColorToColorRef(color));
  if (brush == nullptr) return;
  ::FillRect(Dc, &r, brush);
  ::DeleteObject(brush);
}

void TGdiCanvas::DrawLine(int x0, int y0, int x1, int y1, TColor color) {
  HPEN pen = ::CreatePen(PS_SOLID, 1, ColorToColorRef(color));
  if (pen == nullptr) return;
  // The previous pen is selected again before this one is deleted.
  HGDIOBJ old = ::SelectObject(Dc, pen);
  // LineTo draws up to the end point, not the end point itself.
  ::MoveToEx(Dc, x0, y0, nullptr);
  ::LineTo(Dc, x1, y1);
  ::SelectObject(Dc, old);
  ::DeleteObject(pen);
}

void TGdiCanvas::SelectFont() const {
  // The font made last is reused while Font still equals the description it was made from.
  if (FontHandle != nullptr && FontMade == Font) return;
  HFONT made = CreateFontFor(Font);
  if (made == nullptr) return;
  HGDIOBJ previous = ::SelectObject(Dc, made);
  // Only the first selection records the previous font, so the destructor restores the context's
  // own font and not a font this canvas made.
  if (OriginalFont == nullptr) OriginalFont = previous;
  // The font made before is deleted only after the new one has replaced it in the context.
  if (FontHandle != nullptr) ::DeleteObject(FontHandle);
  FontHandle = made;
  FontMade = Font;
}

int TGdiCanvas::TextHeight(std::u16string_view text) const {
  SelectFont();
  SIZE size{};
  // The measured height of a non-empty text; otherwise the height of the font, or 0 when neither
  // can be had.
  if (!text.empty() && ::GetTextExtentPoint32W(Dc, Wide(text), WideLength(text), &size) && size.cy > 0) return size.cy;
  TEXTMETRICW metrics{};
  return ::GetTextMetricsW(Dc, &metrics) ? metrics.tmHeight : 0;
}

void TGdiCanvas::DrawText(const TRect& rect, std::u16string_view text) {
  SelectFont();
  RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  // Text is drawn without filling its background. The mode and colour are set back afterwards,
  // since the context belongs to the caller.
  const int oldMode = ::SetBkMode(Dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(Dc, ColorToColorRef(Font.Color));
  ::DrawTextW(Dc, Wide(text), WideLength(text), &r, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_SINGLELINE);
  ::SetTextColor(Dc, oldColor);
  ::SetBkMode(Dc, oldMode);
}
