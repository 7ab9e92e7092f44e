// The import dialog as a real window, run under the system (or Wine with a
// virtual display): its frame, size, place, controls and texts; the caption
// band painted into device-independent bitmaps and on the screen; message
// 4096 starting the run; messages processed during the run; the error box
// and the dialog closing itself after a failure; a dialog for a database
// import and none for a GDF import.
//
// The band is checked against the colour depth of the display, so the test
// is run once on a true-colour display and once on a display of 256 colours.
#include "platform/win32/FormsWin32.h"
// The progress bar messages; after <windows.h>, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "WinTestSupport.h"
#include "plugin/ImportDispatch.h"
#include "stirpa/BriskHeader.h"
#include "stirpa/StirpaImportForm.h"

namespace {

int ScreenBitsPerPixel() {
  HDC screen = ::GetDC(nullptr);
  const int bpp = ::GetDeviceCaps(screen, BITSPIXEL);
  ::ReleaseDC(nullptr, screen);
  return bpp;
}

// UTF-16 to UTF-8, for the checks' messages.
std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), s.data(), n, nullptr, nullptr);
  return s;
}

void Fail(const std::string& what, const char* file, int line) { WinTest::Check(false, what.c_str(), file, line); }

std::wstring WindowText(HWND hwnd) {
  wchar_t text[256];
  const int n = ::GetWindowTextW(hwnd, text, 256);
  return std::wstring(text, static_cast<std::size_t>(std::max(n, 0)));
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[128];
  const int n = ::GetClassNameW(hwnd, name, 128);
  std::wstring s(name, static_cast<std::size_t>(std::max(n, 0)));
  for (wchar_t& c : s) c = static_cast<wchar_t>(::towlower(c));
  return s;
}

// A child window as the dialog shows it, in client coordinates.
struct TChildWindow {
  std::wstring Class, Text;
  RECT Bounds;
  bool Visible;
  HWND Handle;
};

std::vector<TChildWindow> ChildWindows(HWND parent) {
  std::vector<TChildWindow> children;
  for (HWND c = ::GetWindow(parent, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    ::GetWindowRect(c, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    children.push_back({ClassOf(c), WindowText(c), r, ::IsWindowVisible(c) != FALSE, c});
  }
  return children;
}

const TChildWindow* FindChild(const std::vector<TChildWindow>& children, int left, int top) {
  for (const TChildWindow& c : children)
    if (c.Bounds.left == left && c.Bounds.top == top) return &c;
  return nullptr;
}

// A top-down device-independent bitmap selected into a memory context.
class TDib {
public:
  TDib(int width, int height, int bitsPerPixel) : W(width), H(height), Bpp(bitsPerPixel) {
    struct {
      BITMAPINFOHEADER Header;
      RGBQUAD Colors[256];
    } info{};
    info.Header.biSize = sizeof(BITMAPINFOHEADER);
    info.Header.biWidth = width;
    info.Header.biHeight = -height;
    info.Header.biPlanes = 1;
    info.Header.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.Header.biCompression = BI_RGB;
    if (bitsPerPixel == 8) {
      // A 6 x 6 x 6 colour cube (pure red, blue and black among them) and greys.
      for (int i = 0; i < 216; ++i)
        Palette[i] = RGB((i % 6) * 51, (i / 6 % 6) * 51, (i / 36) * 51);
      for (int i = 216; i < 256; ++i) Palette[i] = RGB((i - 216) * 6, (i - 216) * 6, (i - 216) * 6);
      for (int i = 0; i < 256; ++i)
        info.Colors[i] = {static_cast<BYTE>(GetBValue(Palette[i])), static_cast<BYTE>(GetGValue(Palette[i])),
                          static_cast<BYTE>(GetRValue(Palette[i])), 0};
      info.Header.biClrUsed = 256;
    }
    Dc = ::CreateCompatibleDC(nullptr);
    Bitmap = ::CreateDIBSection(Dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (Dc == nullptr || Bitmap == nullptr) throw std::runtime_error("no bitmap");
    Old = ::SelectObject(Dc, Bitmap);
  }
  ~TDib() {
    ::SelectObject(Dc, Old);
    ::DeleteObject(Bitmap);
    ::DeleteDC(Dc);
  }
  TDib(const TDib&) = delete;
  TDib& operator=(const TDib&) = delete;

  HDC Context() const { return Dc; }
  void Fill(COLORREF color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    const RECT r{0, 0, W, H};
    ::FillRect(Dc, &r, brush);
    ::DeleteObject(brush);
  }
  // The colour of a pixel as RGB (0x00BBGGRR).
  COLORREF Pixel(int x, int y) const {
    ::GdiFlush();
    const auto* bytes = static_cast<const unsigned char*>(Bits);
    const int stride = ((W * Bpp + 31) / 32) * 4;
    const unsigned char* p = bytes + static_cast<std::ptrdiff_t>(y) * stride;
    if (Bpp == 8) return Palette[p[x]];
    const unsigned char* px = p + x * (Bpp / 8);
    return RGB(px[2], px[1], px[0]);
  }

private:
  int W, H, Bpp;
  HDC Dc = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ Old = nullptr;
  void* Bits = nullptr;
  COLORREF Palette[256]{};
};

std::string ShowColor(COLORREF c) {
  return "(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c)) +
         ")";
}

bool Near(unsigned a, unsigned b, unsigned tolerance) { return (a > b ? a - b : b - a) <= tolerance; }

bool NearColor(COLORREF a, COLORREF b, unsigned tolerance) {
  return Near(GetRValue(a), GetRValue(b), tolerance) && Near(GetGValue(a), GetGValue(b), tolerance) &&
         Near(GetBValue(a), GetBValue(b), tolerance);
}

constexpr COLORREF PureRed = RGB(255, 0, 0);

COLORREF ButtonFace() { return ::GetSysColor(COLOR_BTNFACE); }

// Checks the band of a header of 273 x 25 pixels whose top left corner is at
// (left, top) of a picture: solid red at 8 bits per pixel or fewer, else red
// at the left edge fading to the button face at the right edge, one colour
// per column. tolerance allows for a display that reduces colours.
void CheckBand(const std::function<COLORREF(int, int)>& pixel, int left, int top, bool solid, unsigned tolerance) {
  for (int y = 14; y < 25; ++y) {
    const COLORREF first = pixel(left, top + y);
    if (!NearColor(first, PureRed, tolerance))
      Fail("band at column 0, row " + std::to_string(y) + ": " + ShowColor(first), __FILE__, __LINE__);
  }
  const COLORREF last = pixel(left + 272, top + 20);
  if (solid) {
    for (int x = 0; x < 273; x += 17) {
      const COLORREF c = pixel(left + x, top + 20);
      if (!NearColor(c, PureRed, tolerance))
        Fail("solid band at column " + std::to_string(x) + ": " + ShowColor(c), __FILE__, __LINE__);
    }
    return;
  }
  if (!NearColor(last, ButtonFace(), tolerance + 1))
    Fail("band at the right edge: " + ShowColor(last) + ", button face " + ShowColor(ButtonFace()), __FILE__, __LINE__);
  // Red falls and green rises from left to right; a column is one colour
  // from the band's top to the bottom of the control.
  for (int x = 1; x < 273; ++x) {
    const COLORREF c = pixel(left + x, top + 24), before = pixel(left + x - 1, top + 24);
    if (GetRValue(c) > GetRValue(before) + tolerance || GetGValue(c) + tolerance < GetGValue(before)) {
      Fail("no gradient at column " + std::to_string(x) + ": " + ShowColor(before) +
                                             " then " + ShowColor(c), __FILE__, __LINE__);
      break;
    }
    if (c != pixel(left + x, top + 17)) {
      Fail("column " + std::to_string(x) + " changes colour within the band", __FILE__, __LINE__);
      break;
    }
  }
  const COLORREF middle = pixel(left + 136, top + 20);
  CHECK(GetRValue(middle) > GetRValue(last) && GetGValue(middle) < GetGValue(last));
}

// A form with the controls of the import dialog: the dialog itself, with
// its show event replaced by a probe that runs while the window is shown.
class TProbeDialog : public TStirpaImportForm {
public:
  std::function<void(TProbeDialog&)> Probe;

protected:
  void OnShow() override {
    if (Probe) Probe(*this);
    ModalResult = mrOk;
    Close();
  }
};

// Collects what the error box shows, and whether the dialog was on the
// screen at that moment.
class TErrorBoxCapture {
public:
  explicit TErrorBoxCapture(const TForm* form = nullptr)
      : Previous(SetErrorBoxHandler([this, form](const std::string& title, const std::string& message) {
          Titles.push_back(title);
          Messages.push_back(message);
          DialogShown.push_back(form != nullptr && form->WindowHandle() != nullptr &&
                                ::IsWindowVisible(static_cast<HWND>(form->WindowHandle())));
        })) {}
  ~TErrorBoxCapture() { SetErrorBoxHandler(Previous); }
  TErrorBoxCapture(const TErrorBoxCapture&) = delete;
  TErrorBoxCapture& operator=(const TErrorBoxCapture&) = delete;
  std::vector<std::string> Titles, Messages;
  std::vector<bool> DialogShown;

private:
  TErrorBoxHandler Previous;
};

// A visible top-level window standing for the host's main window.
class THostWindow {
public:
  THostWindow() {
    Handle = ::CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                               nullptr, ::GetModuleHandleW(nullptr), nullptr);
  }
  ~THostWindow() { ::DestroyWindow(Handle); }
  THostWindow(const THostWindow&) = delete;
  THostWindow& operator=(const THostWindow&) = delete;
  HWND Handle;
};

void TestLayout() {
  THostWindow host;
  TProbeDialog dialog;
  bool probed = false;
  dialog.Probe = [&](TProbeDialog& d) {
    probed = true;
    const HWND hwnd = static_cast<HWND>(d.WindowHandle());
    CHECK(hwnd != nullptr);
    if (hwnd == nullptr) return;
    CHECK(::IsWindowVisible(hwnd));
    // The host's window is disabled while the dialog is shown.
    CHECK(!::IsWindowEnabled(host.Handle));

    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    CHECK((style & WS_CAPTION) == WS_CAPTION);
    CHECK((style & WS_POPUP) != 0);
    for (const DWORD absent : {DWORD(WS_SYSMENU), DWORD(WS_MINIMIZEBOX), DWORD(WS_MAXIMIZEBOX), DWORD(WS_THICKFRAME)})
      if ((style & absent) != 0) Fail("style bit present: " + std::to_string(absent), __FILE__, __LINE__);
    CHECK((exStyle & WS_EX_DLGMODALFRAME) != 0);

    RECT client, frame;
    ::GetClientRect(hwnd, &client);
    ::GetWindowRect(hwnd, &frame);
    CHECK_EQ(client.right - client.left, 315);
    CHECK_EQ(client.bottom - client.top, 188);
    CHECK_EQ(frame.left, 237);
    CHECK_EQ(frame.top, 150);
    CHECK_EQ(Narrow(WindowText(hwnd)), std::string("Kinora Stirpa Import "));

    const std::vector<TChildWindow> children = ChildWindows(hwnd);
    // 16 labels, the progress bar and the button; the header has no window.
    CHECK_EQ(children.size(), std::size_t{18});
    const struct {
      int Left, Top;
      const wchar_t* Class;
      const wchar_t* Text;
    } expected[] = {
        {16, 72, L"static", L"Register:"},  {72, 72, L"static", L"0"},
        {16, 88, L"static", L"Orte:"},      {72, 88, L"static", L"0"},
        {16, 104, L"static", L"Personen:"}, {72, 104, L"static", L"0"},
        {16, 120, L"static", L"Familien:"}, {72, 120, L"static", L"0"},
        {160, 72, L"static", L"Verkn\u00FCpfungen I"},  {248, 72, L"static", L"0"},
        {160, 88, L"static", L"Namen:"},                {248, 88, L"static", L"0"},
        {160, 104, L"static", L"Sachgebiete:"},         {248, 104, L"static", L"0"},
        {160, 120, L"static", L"Verkn\u00FCpfungen II"}, {248, 120, L"static", L"0"},
        {16, 48, L"msctls_progress32", L""},            {216, 136, L"button", L"Start"},
    };
    for (const auto& e : expected) {
      const TChildWindow* c = FindChild(children, e.Left, e.Top);
      if (c == nullptr) {
        Fail("no control at " + std::to_string(e.Left) + "," + std::to_string(e.Top), __FILE__, __LINE__);
        continue;
      }
      CHECK_EQ(Narrow(c->Class), Narrow(e.Class));
      CHECK_EQ(Narrow(c->Text), Narrow(e.Text));
      CHECK_EQ(c->Visible, c->Class != L"button");  // the Start button is hidden
      if (c->Class == L"static") {
        // A label is as large as its text in the dialog's font.
        CHECK(c->Bounds.right > c->Bounds.left && c->Bounds.bottom - c->Bounds.top >= 8);
        LOGFONTW font{};
        auto* handle = reinterpret_cast<HFONT>(::SendMessageW(c->Handle, WM_GETFONT, 0, 0));
        CHECK(handle != nullptr && ::GetObjectW(handle, sizeof(font), &font) == sizeof(font));
        CHECK_EQ(Narrow(font.lfFaceName), std::string("MS Sans Serif"));
        CHECK_EQ(font.lfHeight, -11);
      }
    }
    if (const TChildWindow* bar = FindChild(children, 16, 48)) {
      CHECK_EQ(bar->Bounds.right - bar->Bounds.left, 273);
      CHECK_EQ(bar->Bounds.bottom - bar->Bounds.top, 17);
      PBRANGE range{};
      ::SendMessageW(bar->Handle, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
      CHECK_EQ(range.iLow, 0);
      CHECK_EQ(range.iHigh, 100);
      // The bar follows the control, and a counter shows its text at once.
      d.ProgressBar1.SetMax(40);
      d.ProgressBar1.SetPosition(10);
      d.PERcount.SetCaption("500 / 2731");
      d.PERcount.Repaint();
      CHECK_EQ(static_cast<int>(::SendMessageW(bar->Handle, PBM_GETPOS, 0, 0)), 10);
      CHECK_EQ(static_cast<int>(::SendMessageW(bar->Handle, PBM_GETRANGE, FALSE, 0)), 40);
      if (const TChildWindow* counter = FindChild(children, 72, 104))
        CHECK_EQ(Narrow(WindowText(counter->Handle)), std::string("500 / 2731"));
    }
    if (const TChildWindow* start = FindChild(children, 216, 136)) {
      CHECK_EQ(start->Bounds.right - start->Bounds.left, 75);
      CHECK_EQ(start->Bounds.bottom - start->Bounds.top, 25);
    }

    // The caption band as the screen shows it.
    TDib shot(315, 188, 32);
    HDC windowDc = ::GetDC(hwnd);
    ::BitBlt(shot.Context(), 0, 0, 315, 188, windowDc, 0, 0, SRCCOPY);
    ::ReleaseDC(hwnd, windowDc);
    const bool solid = ScreenBitsPerPixel() <= 8;
    CheckBand([&shot](int x, int y) { return shot.Pixel(x, y); }, 16, 16, solid, solid ? 0 : 2);
    // Above the band, left of the caption: the dialog's colour (which a
    // display of 256 colours shows dithered).
    CHECK(!NearColor(shot.Pixel(17, 18), PureRed, 60));
    if (!solid) CHECK(NearColor(shot.Pixel(17, 18), ButtonFace(), 2));
  };
  CHECK_EQ(dialog.ShowModal(), int{mrOk});
  CHECK(probed);
  CHECK(dialog.WindowHandle() == nullptr);  // the window is gone
  CHECK(::IsWindowEnabled(host.Handle));
}

void TestBandInBitmaps() {
  TForm form;
  TBriskHeader header(form);
  header.Width = 273;
  header.Height = 25;
  header.Font.Name = "Arial";
  header.Font.Height = -14;
  header.Font.Bold = true;
  header.Font.Italic = true;
  header.SetCaption(u"Kinora Stirpa Import ");

  const bool solid = ScreenBitsPerPixel() <= 8;
  // A palette of 256 colours only where the display has them too.
  const std::vector<int> depths = solid ? std::vector<int>{8, 32} : std::vector<int>{24, 32};
  for (const int bpp : depths) {
    WinTest::Scope = "band in a bitmap of " + std::to_string(bpp) + " bits per pixel";
    TDib dib(273, 25, bpp);
    const COLORREF background = RGB(0, 0, 255);
    dib.Fill(background);
    int textHeight = 0;
    {
      TGdiCanvas canvas(dib.Context());
      CHECK_EQ(canvas.BitsPerPixel(), ScreenBitsPerPixel());
      header.Paint(canvas);
      textHeight = canvas.TextHeight(header.Caption());
    }
    CheckBand([&dib](int x, int y) { return dib.Pixel(x, y); }, 0, 0, solid, 0);
    // The caption in black above the band, starting (2 h) div 3 from the
    // left; nothing left of it.
    CHECK(textHeight >= 14 && textHeight <= 20);
    bool text = false;
    for (int y = 0; y < 14 && !text; ++y)
      for (int x = (2 * textHeight) / 3; x < 150 && !text; ++x) text = dib.Pixel(x, y) != background;
    CHECK(text);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < (2 * textHeight) / 3 - 3; ++x)
        if (dib.Pixel(x, y) != background) {
          Fail("drawn left of the caption at " + std::to_string(x) + "," + std::to_string(y), __FILE__, __LINE__);
          y = 14;
          break;
        }
  }
}

// Posts message 4096 from its show event as the dialog does, and records
// what it is given and when.
class TMessageForm : public TForm {
public:
  std::vector<std::string> Log;
  std::function<void(TMessageForm&, const TMessage&)> OnRun;
  int Reposts = 0;

protected:
  void OnShow() override {
    PostMessage(4096, 0, 0);
    Log.push_back("show");
  }
  void OnMessage(const TMessage& msg) override {
    const bool visible = ::IsWindowVisible(static_cast<HWND>(WindowHandle())) != FALSE;
    Log.push_back(std::to_string(msg.Msg) + (visible ? " visible" : " hidden"));
    if (msg.Msg == 4096 && OnRun) OnRun(*this, msg);
    if (msg.Msg == 4097 && Reposts-- > 0) PostMessage(4097);
  }
};

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " | ") + x;
  return s;
}

void TestMessage4096StartsTheRun() {
  TMessageForm form;
  form.OnRun = [](TMessageForm& f, const TMessage& msg) {
    CHECK_EQ(msg.WParam, std::intptr_t{0});
    CHECK_EQ(msg.LParam, std::intptr_t{0});
    f.ModalResult = mrOk;
    f.Close();
  };
  CHECK_EQ(form.ShowModal(), int{mrOk});
  // Posted, not sent: delivered by the loop after the show event, to the visible window.
  CHECK_EQ(Join(form.Log), std::string("show | 4096 visible"));

  // Only private message numbers may be posted to the form's window.
  for (const unsigned msg : {0u, 1u, 0x03FFu, 0xC000u}) {
    bool refused = false;
    try {
      form.PostMessage(msg);
    } catch (const std::invalid_argument&) {
      refused = true;
    }
    if (!refused) Fail("message accepted: " + std::to_string(msg), __FILE__, __LINE__);
  }
}

// A timer of the thread, counting its calls.
std::atomic<int> TimerCalls{0};
void CALLBACK CountTimer(HWND, UINT, UINT_PTR, DWORD) { ++TimerCalls; }

void TestMessagesDuringTheRun() {
  TMessageForm form;
  form.Reposts = 2;
  form.OnRun = [](TMessageForm& f, const TMessage&) {
    // A timer and a message posted during the run are delivered while the
    // run processes messages; a message that posts itself again waits for
    // the next call each time, so that a call always returns.
    TimerCalls = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &CountTimer);
    f.PostMessage(4097);
    f.ProcessMessages();
    CHECK_EQ(Join(f.Log), std::string("show | 4096 visible | 4097 visible"));
    CHECK_EQ(f.PendingMessages(), std::size_t{1});
    f.ProcessMessages();
    f.ProcessMessages();
    CHECK_EQ(Join(f.Log), std::string("show | 4096 visible | 4097 visible | 4097 visible | 4097 visible"));
    CHECK_EQ(f.PendingMessages(), std::size_t{0});
    const DWORD start = ::GetTickCount();
    while (TimerCalls == 0 && ::GetTickCount() - start < 10000) {
      f.ProcessMessages();
      ::Sleep(1);
    }
    ::KillTimer(nullptr, timer);
    CHECK(TimerCalls > 0);
    f.ModalResult = mrOk;
    f.Close();
  };
  CHECK_EQ(form.ShowModal(), int{mrOk});
}

// The dialog closes itself once the error box has reported a failure of its
// show event or of its run, after its own messages still waiting.
class TFailingForm : public TForm {
public:
  bool FailOnShow = false, FailOnRun = false, PostAfterRun = false;
  std::vector<std::string> Log;

protected:
  void OnShow() override {
    if (!FailOnShow) PostMessage(4096);
    if (PostAfterRun) PostMessage(4097);
    if (FailOnShow) throw std::runtime_error("Open error \"x.dbf\"");
  }
  void OnClose() override { Log.push_back("close"); }
  void OnMessage(const TMessage& msg) override {
    Log.push_back(std::to_string(msg.Msg));
    if (msg.Msg == 4096 && FailOnRun) throw std::runtime_error("dbREG: Field 'NAME' not found");
  }
};

void TestErrorBoxAndSelfClose() {
  const struct {
    bool FailOnShow, FailOnRun, PostAfterRun;
    const char* Message;
    const char* Log;
  } cases[] = {
      {true, false, false, "Open error \"x.dbf\"", "close"},
      {false, true, false, "dbREG: Field 'NAME' not found.", "4096 | close"},
      {false, true, true, "dbREG: Field 'NAME' not found.", "4096 | 4097 | close"},
      {true, false, true, "Open error \"x.dbf\"", "4097 | close"},
  };
  SetApplicationTitle("Stirpa Test");
  for (const auto& c : cases) {
    TFailingForm form;
    form.FailOnShow = c.FailOnShow;
    form.FailOnRun = c.FailOnRun;
    form.PostAfterRun = c.PostAfterRun;
    TErrorBoxCapture box(&form);
    CHECK_EQ(form.ShowModal(), int{mrAbort});
    CHECK_EQ(Join(form.Log), std::string(c.Log));
    CHECK_EQ(box.Messages.size(), std::size_t{1});
    if (box.Messages.size() != 1) continue;
    CHECK_EQ(box.Messages[0], std::string(c.Message));
    CHECK_EQ(box.Titles[0], std::string("Stirpa Test"));
    CHECK(box.DialogShown[0]);
  }
  SetApplicationTitle("");
}

// The default error box is a message box of the system: a helper thread
// reads it and presses its button.
void TestSystemMessageBox() {
  SetApplicationTitle("Stirpa Test");
  std::wstring title, texts;
  std::atomic<bool> found{false};
  std::thread reader([&] {
    const DWORD start = ::GetTickCount();
    while (!found && ::GetTickCount() - start < 20000) {
      ::Sleep(20);
      HWND box = nullptr;
      ::EnumWindows(
          [](HWND w, LPARAM out) -> BOOL {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(w, &pid);
            if (pid != ::GetCurrentProcessId() || ClassOf(w) != L"#32770" || !::IsWindowVisible(w)) return TRUE;
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&box));
      if (box == nullptr) continue;
      title = WindowText(box);
      for (const TChildWindow& c : ChildWindows(box)) texts += c.Text + L"|";
      found = true;
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  });
  ShowErrorBox("Verkn\xC3\xBCpfungen: Fehler.");
  reader.join();
  CHECK(found);
  CHECK_EQ(Narrow(title), std::string("Stirpa Test"));
  CHECK(texts.find(L"Verkn\u00FCpfungen: Fehler.") != std::wstring::npos);
  SetApplicationTitle("");
}

// Top-level windows of the form class created on this thread while it runs.
std::vector<std::wstring> FormWindowsCreated;
HHOOK CreationHook = nullptr;

LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    const HWND hwnd = reinterpret_cast<HWND>(wParam);
    if ((create->lpcs->style & WS_CHILD) == 0 && ClassOf(hwnd) == L"stirpaformwindow")
      FormWindowsCreated.push_back(create->lpcs->lpszName != nullptr ? create->lpcs->lpszName : L"");
  }
  return ::CallNextHookEx(CreationHook, code, wParam, lParam);
}

// A path of this machine as the system of the test sees it (Wine maps the
// root of the file system to drive Z:).
std::string SystemPath(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '/', '\\');
  return p.size() > 1 && p[1] == ':' ? p : "Z:" + p;
}

std::string TempDir() {
  char buffer[MAX_PATH];
  const DWORD n = ::GetTempPathA(MAX_PATH, buffer);
  std::string dir(buffer, n);
  dir += "stirpa-forms-" + std::to_string(::GetCurrentProcessId()) + "\\";
  ::CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

void TestDialogOnlyForDatabaseImport() {
  const std::string source = STIRPA_SOURCE_DIR;
  const std::string out = TempDir();
  TErrorBoxCapture box;
  const struct {
    std::string Source;
    std::size_t Dialogs;
  } cases[] = {
      {SystemPath(source + "/examples/family.gdf"), 0},
      {SystemPath(source + "/examples/database/PER__EX.DBF"), 1},
  };
  for (const auto& c : cases) {
    FormWindowsCreated.clear();
    CreationHook = ::SetWindowsHookExW(WH_CBT, &WatchCreation, nullptr, ::GetCurrentThreadId());
    CHECK(CreationHook != nullptr);
    const std::string dest = out + (c.Dialogs == 0 ? "gdf.ged" : "database.ged");
    bool done = false;
    try {
      done = StirpaImportPlugin::RunImport(c.Source, dest);
    } catch (const std::exception& e) {
      Fail(c.Source + ": " + e.what(), __FILE__, __LINE__);
    }
    ::UnhookWindowsHookEx(CreationHook);
    CHECK(done);
    CHECK_EQ(FormWindowsCreated.size(), c.Dialogs);
    if (c.Dialogs == 1 && !FormWindowsCreated.empty())
      CHECK_EQ(Narrow(FormWindowsCreated[0]), std::string("Kinora Stirpa Import "));
    CHECK(::GetFileAttributesA(dest.c_str()) != INVALID_FILE_ATTRIBUTES);
    ::DeleteFileA(dest.c_str());
  }
  for (const std::string& m : box.Messages) Fail("error box: " + m, __FILE__, __LINE__);

  // A database that is not there: the error box, no file, the dialog gone.
  TStirpaImportForm dialog;
  TErrorBoxCapture missing(&dialog);
  dialog.DatabaseDir = out;
  dialog.DatabaseSuffix = "XY";
  dialog.DestFileName = out + "missing.ged";
  CHECK_EQ(dialog.ShowModal(), int{mrAbort});
  CHECK(!dialog.Completed());
  CHECK_EQ(missing.Messages.size(), std::size_t{1});
  CHECK(missing.DialogShown.size() == 1 && missing.DialogShown[0]);
  CHECK(::GetFileAttributesA(dialog.DestFileName.c_str()) == INVALID_FILE_ATTRIBUTES);
  ::RemoveDirectoryA(out.c_str());
}

}  // namespace

int main() {
  std::printf("display: %d bits per pixel\n", ScreenBitsPerPixel());
  const struct {
    const char* Name;
    void (*Run)();
  } groups[] = {
      {"dialog layout", TestLayout},
      {"band in bitmaps", TestBandInBitmaps},
      {"message 4096 starts the run", TestMessage4096StartsTheRun},
      {"messages during the run", TestMessagesDuringTheRun},
      {"error box and self-close", TestErrorBoxAndSelfClose},
      {"system message box", TestSystemMessageBox},
      {"dialog only for a database import", TestDialogOnlyForDatabaseImport},
  };
  for (const auto& g : groups) {
    const DWORD start = ::GetTickCount();
    WinTest::Scope = g.Name;
    g.Run();
    std::printf("== %s (%lu ms)\n", g.Name, static_cast<unsigned long>(::GetTickCount() - start));
    std::fflush(stdout);
  }
  return WinTest::Finish("forms_dialog_test");
}
