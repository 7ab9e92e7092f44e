// The form as a real window of the system: a fixed-size dialog frame without
// system menu, minimise, maximise or close box; a STATIC child window per
// label, a progress bar control per progress bar, a push button per button;
// graphic controls painted in the form's own WM_PAINT. The form's messages
// are window messages posted to its window and handed to OnMessage by the
// window procedure; ShowModal runs a message loop of its own with the
// thread's other windows disabled.
//
// Nothing thrown in our code may unwind through the system's frames: every
// entry from the window procedure catches everything and reports it through
// the error box.
#include "platform/win32/FormsWin32.h"
// The progress bar class; after <windows.h>, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr wchar_t FormClassName[] = L"StirpaFormWindow";
constexpr UINT FirstOwnMessage = WM_USER;  // the private messages of a window class
constexpr UINT LastOwnMessage = 0xBFFF;    // the last of the application's messages

bool IsOwnMessage(UINT msg) { return msg >= FirstOwnMessage && msg <= LastOwnMessage; }

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

// Reports the exception in flight; the error box itself must not throw
// through the system's frames either.
void ReportCurrentException() noexcept {
  try {
    ShowCurrentException();
  } catch (...) {
  }
}

// The window class is registered while a form window exists and removed with
// the last one, so that a plug-in unloaded and loaded again at another
// address never finds a class whose procedure pointed into its old image.
int LiveWindows = 0;

bool RegisterFormClass(WNDPROC windowProc) {
  if (LiveWindows > 0) return true;
  static bool commonControls = false;
  if (!commonControls) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_PROGRESS_CLASS};
    commonControls = ::InitCommonControlsEx(&icc) != FALSE;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = windowProc;
  wc.hInstance = ThisModule();
  wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = FormClassName;
  return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The size of a label that has none of its own: its text in the form's font.
SIZE TextSize(HWND parent, HFONT font, const std::wstring& text) {
  SIZE size{0, 0};
  HDC dc = ::GetDC(parent);
  if (dc == nullptr) return size;
  HGDIOBJ old = ::SelectObject(dc, font);
  if (!text.empty()) ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  if (::GetTextMetricsW(dc, &metrics)) size.cy = metrics.tmHeight;
  ::SelectObject(dc, old);
  ::ReleaseDC(parent, dc);
  return size;
}

}  // namespace

// ---------------------------------------------------------------------------

struct TForm::TPlatformPart {
  // A control and what its child window shows now.
  struct TChild {
    TControl* Control = nullptr;
    HWND Handle = nullptr;  // null for graphic controls
    bool Stale = true;      // changed since the window last showed it
    std::wstring Text;
    bool Visible = false, Enabled = true;
    RECT Bounds{};
    int Min = 0, Max = 0, Position = 0;
  };

  HWND Window = nullptr;
  HFONT Font = nullptr;
  std::wstring Caption;
  std::vector<TChild> Children;
  // Own messages posted and delivered since the window was created; posted
  // messages of one window come out of the queue in the order they went in.
  unsigned long long Posted = 0, Delivered = 0;
  // An error box reported a failure while the form was shown modally.
  bool Failed = false;
  // A failure of Paint was reported; it is not reported at every repaint.
  bool PaintFailed = false;

  static TForm* FormOf(HWND hwnd) { return reinterpret_cast<TForm*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

  TChild* Find(const TControl& control) {
    for (TChild& c : Children)
      if (c.Control == &control) return &c;
    return nullptr;
  }

  // Creates the form's window (hidden) and its child windows.
  static HWND HandleNeeded(TForm& form);
  static void Destroy(TForm& form);
  // Brings the windows in line with the form and its controls.
  static void Sync(TForm& form);
  static void SyncChild(TForm& form, TChild& child);
  static void Paint(TForm& form, HDC dc, const RECT& area);
  static LRESULT Handle(TForm& form, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

LRESULT CALLBACK TForm::TPlatformPart::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  TForm* form = FormOf(hwnd);
  if (form == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  return Handle(*form, hwnd, msg, wParam, lParam);
}

HWND TForm::TPlatformPart::HandleNeeded(TForm& form) {
  TPlatformPart& p = *form.Platform;
  if (p.Window != nullptr) return p.Window;
  if (!RegisterFormClass(&WindowProc)) throw std::runtime_error("The window class of the form cannot be registered");

  const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME;
  RECT frame{0, 0, form.ClientWidth, form.ClientHeight};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  // The window belongs to the window that is active now (the host's), so
  // that it stays in front of it.
  HWND owner = ::GetActiveWindow();
  p.Caption = Utf8ToWide(form.Caption);
  ++LiveWindows;
  HWND hwnd = ::CreateWindowExW(exStyle, FormClassName, p.Caption.c_str(), style, form.Left, form.Top,
                                frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, ThisModule(),
                                &form);
  if (hwnd == nullptr) {
    if (--LiveWindows == 0) ::UnregisterClassW(FormClassName, ThisModule());
    throw std::runtime_error("The window of the form cannot be created");
  }
  p.Window = hwnd;
  p.Posted = p.Delivered = 0;
  p.Font = CreateFontFor(form.Font);
  p.Children.clear();
  Sync(form);
  return hwnd;
}

void TForm::TPlatformPart::Destroy(TForm& form) {
  TPlatformPart& p = *form.Platform;
  if (p.Window == nullptr) return;
  // Child windows go with their parent.
  ::DestroyWindow(p.Window);
  p.Window = nullptr;
  p.Children.clear();
  if (p.Font != nullptr) ::DeleteObject(p.Font);
  p.Font = nullptr;
  // Messages still waiting for the window are gone with it.
  p.Posted = p.Delivered = 0;
  if (--LiveWindows == 0) ::UnregisterClassW(FormClassName, ThisModule());
}

void TForm::TPlatformPart::SyncChild(TForm& form, TChild& child) {
  TPlatformPart& p = *form.Platform;
  TControl& control = *child.Control;
  child.Stale = false;
  const RECT wanted{control.Left, control.Top, control.Left + control.Width, control.Top + control.Height};

  if (dynamic_cast<TGraphicControl*>(&control) != nullptr) {
    // Painted by the form: repaint where it was and where it is now.
    if (child.Visible) ::InvalidateRect(p.Window, &child.Bounds, TRUE);
    child.Visible = control.Visible();
    child.Bounds = wanted;
    if (child.Visible) ::InvalidateRect(p.Window, &child.Bounds, TRUE);
    return;
  }

  auto* label = dynamic_cast<TLabel*>(&control);
  auto* button = dynamic_cast<TButton*>(&control);
  auto* bar = dynamic_cast<TProgressBar*>(&control);
  std::wstring text = label != nullptr ? Utf8ToWide(label->Caption())
                      : button != nullptr ? Utf8ToWide(button->Caption())
                                          : std::wstring();
  RECT bounds = wanted;
  if (label != nullptr && (control.Width <= 0 || control.Height <= 0)) {
    // A label without a size of its own is as large as its text.
    const SIZE size = TextSize(p.Window, p.Font, text);
    if (control.Width <= 0) bounds.right = bounds.left + size.cx;
    if (control.Height <= 0) bounds.bottom = bounds.top + size.cy;
  }

  if (child.Handle == nullptr) {
    if (label == nullptr && button == nullptr && bar == nullptr) return;  // a kind without a window
    const wchar_t* cls = label != nullptr ? L"STATIC" : button != nullptr ? L"BUTTON" : PROGRESS_CLASSW;
    DWORD style = WS_CHILD;
    if (label != nullptr) style |= SS_LEFT | SS_NOPREFIX;
    if (button != nullptr) style |= WS_TABSTOP | BS_PUSHBUTTON;
    const auto id = static_cast<INT_PTR>(&child - p.Children.data()) + 1;
    child.Handle = ::CreateWindowExW(0, cls, text.c_str(), style, bounds.left, bounds.top, bounds.right - bounds.left,
                                     bounds.bottom - bounds.top, p.Window, reinterpret_cast<HMENU>(id), ThisModule(),
                                     nullptr);
    if (child.Handle == nullptr) throw std::runtime_error("A control window of the form cannot be created");
    ::SendMessageW(child.Handle, WM_SETFONT, reinterpret_cast<WPARAM>(p.Font), FALSE);
    child.Text = text;
    child.Bounds = bounds;
    child.Visible = false;
    child.Min = child.Max = child.Position = -1;
  }

  if (text != child.Text) {
    ::SetWindowTextW(child.Handle, text.c_str());
    child.Text = std::move(text);
  }
  if (!::EqualRect(&bounds, &child.Bounds)) {
    ::SetWindowPos(child.Handle, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                   bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    child.Bounds = bounds;
  }
  if (bar != nullptr) {
    if (bar->Min() != child.Min || bar->Max() != child.Max) {
      ::SendMessageW(child.Handle, PBM_SETRANGE32, static_cast<WPARAM>(bar->Min()),
                     static_cast<LPARAM>(std::max(bar->Max(), bar->Min())));
      child.Min = bar->Min();
      child.Max = bar->Max();
      child.Position = -1;
    }
    if (bar->Position() != child.Position) {
      ::SendMessageW(child.Handle, PBM_SETPOS, static_cast<WPARAM>(bar->Position()), 0);
      child.Position = bar->Position();
    }
  }
  if (control.Enabled() != child.Enabled) {
    ::EnableWindow(child.Handle, control.Enabled() ? TRUE : FALSE);
    child.Enabled = control.Enabled();
  }
  if (control.Visible() != child.Visible) {
    ::ShowWindow(child.Handle, control.Visible() ? SW_SHOWNA : SW_HIDE);
    child.Visible = control.Visible();
  }
}

void TForm::TPlatformPart::Sync(TForm& form) {
  TPlatformPart& p = *form.Platform;
  if (p.Window == nullptr) return;
  std::wstring caption = Utf8ToWide(form.Caption);
  if (caption != p.Caption) {
    ::SetWindowTextW(p.Window, caption.c_str());
    p.Caption = std::move(caption);
  }
  // Controls created since the last time get their windows now.
  for (TControl* c : form.ControlList) {
    if (p.Find(*c) == nullptr) {
      p.Children.emplace_back();
      p.Children.back().Control = c;
    }
  }
  for (TChild& child : p.Children)
    if (child.Stale) SyncChild(form, child);
}

void TForm::TPlatformPart::Paint(TForm& form, HDC dc, const RECT& area) {
  TPlatformPart& p = *form.Platform;
  for (const TControl* c : form.ControlList) {
    auto* graphic = dynamic_cast<TGraphicControl*>(const_cast<TControl*>(c));
    if (graphic == nullptr || !graphic->Visible() || graphic->Width <= 0 || graphic->Height <= 0) continue;
    const RECT bounds{graphic->Left, graphic->Top, graphic->Left + graphic->Width, graphic->Top + graphic->Height};
    RECT overlap;
    if (!::IntersectRect(&overlap, &bounds, &area)) continue;
    const int saved = ::SaveDC(dc);
    // The control paints with its top left corner as the origin and
    // nothing outside its bounds.
    ::IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    ::SetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    try {
      TGdiCanvas canvas(dc);
      canvas.Font = graphic->Font;
      graphic->Paint(canvas);
    } catch (...) {
      if (!p.PaintFailed) {
        p.PaintFailed = true;
        ReportCurrentException();
      }
    }
    ::RestoreDC(dc, saved);
  }
}

LRESULT TForm::TPlatformPart::Handle(TForm& form, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TPlatformPart& p = *form.Platform;
  if (IsOwnMessage(msg)) {
    ++p.Delivered;
    if (!form.Deliver({msg, static_cast<std::intptr_t>(wParam), static_cast<std::intptr_t>(lParam)}))
      p.Failed = true;
    return 0;
  }
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      if (dc != nullptr) {
        Paint(form, dc, ps.rcPaint);
        ::EndPaint(hwnd, &ps);
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      // Labels on the colour of the form.
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        for (TChild& child : p.Children) {
          auto* button = dynamic_cast<TButton*>(child.Control);
          if (button == nullptr || child.Handle != reinterpret_cast<HWND>(lParam)) continue;
          try {
            button->Click();
          } catch (...) {
            ReportCurrentException();
            p.Failed = true;
          }
          break;
        }
      }
      return 0;
    case WM_CLOSE:
      // No close box, no system menu: the form closes through Close only,
      // never in the middle of its run (Alt+F4, the task bar).
      return 0;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// ---------------------------------------------------------------------------
// The form.

TForm::TForm() : Platform(std::make_unique<TPlatformPart>()) {}

TForm::~TForm() {
  // Controls are members of derived forms and are gone by now; anything
  // still listed belongs elsewhere and must not call back into this form.
  ControlList.clear();
  TPlatformPart::Destroy(*this);
}

void* TForm::WindowHandle() const { return Platform->Window; }

void TForm::ControlChanged(TControl& control) {
  Dirty = true;
  if (TPlatformPart::TChild* child = Platform->Find(control)) child->Stale = true;
}

void TForm::ControlRemoved(TControl& control) {
  TPlatformPart& p = *Platform;
  for (auto it = p.Children.begin(); it != p.Children.end(); ++it) {
    if (it->Control != &control) continue;
    if (it->Handle != nullptr) ::DestroyWindow(it->Handle);
    if (it->Handle == nullptr && it->Visible && p.Window != nullptr) ::InvalidateRect(p.Window, &it->Bounds, TRUE);
    p.Children.erase(it);
    return;
  }
}

void TForm::PostMessage(unsigned msg, std::intptr_t wParam, std::intptr_t lParam) {
  if (!IsOwnMessage(msg)) throw std::invalid_argument("PostMessage: not a private message number");
  HWND hwnd = TPlatformPart::HandleNeeded(*this);
  if (!::PostMessageW(hwnd, msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam)))
    throw std::runtime_error("PostMessage: the message queue is full");
  ++Platform->Posted;
}

std::size_t TForm::PendingMessages() const {
  return static_cast<std::size_t>(Platform->Posted - Platform->Delivered);
}

void TForm::ProcessMessages() {
  TPlatformPart& p = *Platform;
  // The form's own messages posted from now on wait for the next call, so
  // that a handler posting again cannot keep this call from returning.
  const unsigned long long postedBefore = p.Posted;
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (p.Window != nullptr && msg.hwnd == p.Window && IsOwnMessage(msg.message) && p.Delivered >= postedBefore)
      break;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      // For the loop that owns the thread.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  if (Dirty) Repaint();
}

void TForm::Repaint() {
  Dirty = false;
  if (Platform->Window != nullptr) {
    TPlatformPart::Sync(*this);
    ::RedrawWindow(Platform->Window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  if (IsShowing && View != nullptr) View->Redraw(*this);
}

void TForm::Close() {
  OnClose();
  if (ModalResult == mrNone) ModalResult = mrCancel;
  Closing = true;
  // Wakes the modal loop should it be waiting for a message.
  if (Platform->Window != nullptr) ::PostMessageW(Platform->Window, WM_NULL, 0, 0);
}

namespace {

// The thread's other windows, disabled while a modal form is shown.
struct TDisabledWindows {
  HWND Except;
  std::vector<HWND> Windows;

  explicit TDisabledWindows(HWND except) : Except(except) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
    for (HWND w : Windows) ::EnableWindow(w, FALSE);
  }
  ~TDisabledWindows() { Restore(); }
  TDisabledWindows(const TDisabledWindows&) = delete;
  TDisabledWindows& operator=(const TDisabledWindows&) = delete;

  void Restore() {
    for (auto it = Windows.rbegin(); it != Windows.rend(); ++it)
      if (::IsWindow(*it)) ::EnableWindow(*it, TRUE);
    Windows.clear();
  }

  static BOOL CALLBACK Collect(HWND hwnd, LPARAM self) {
    auto* me = reinterpret_cast<TDisabledWindows*>(self);
    if (hwnd != me->Except && ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd)) me->Windows.push_back(hwnd);
    return TRUE;
  }
};

}  // namespace

int TForm::ShowModal() {
  if (IsShowing) throw std::logic_error("ShowModal: the form is already showing");
  TPlatformPart& p = *Platform;
  ModalResult = mrNone;
  Closing = false;
  p.Failed = false;
  p.PaintFailed = false;
  HWND hwnd = TPlatformPart::HandleNeeded(*this);
  TDisabledWindows disabled(hwnd);

  TPlatformPart::Sync(*this);
  ::ShowWindow(hwnd, SW_SHOWNORMAL);
  ::RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  IsShowing = true;
  if (View != nullptr) View->Shown(*this);
  try {
    OnShow();
  } catch (...) {
    ReportCurrentException();
    p.Failed = true;
  }
  if (Dirty) Repaint();

  MSG msg;
  while (!Closing) {
    if (p.Failed && PendingMessages() == 0) {
      // The failure has been reported and nothing is left that would end
      // the dialog: it closes itself.
      ModalResult = mrAbort;
      try {
        Close();
      } catch (...) {
        ReportCurrentException();
      }
      break;
    }
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      // The thread is asked to end: the form closes and the request is
      // passed on to the loop that owns the thread.
      if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
      try {
        Close();
      } catch (...) {
        ReportCurrentException();
      }
      break;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    if (Dirty) Repaint();
  }

  Closing = false;
  Dirty = false;
  // The host's windows are enabled again before the form's window goes, so
  // that the system hands the activation back to them.
  disabled.Restore();
  if (View != nullptr) View->Hidden(*this);
  IsShowing = false;
  TPlatformPart::Destroy(*this);
  return ModalResult;
}
