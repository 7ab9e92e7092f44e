// A small form library: a modal form with a message queue, labels, a
// progress bar, a button, windowless painted controls, canvases to paint on,
// and views that show a form's state (a terminal view for the command line).
//
// Two implementations share this interface, chosen at build time:
// - POSIX (posix/): there is no window system and no user input. A modal
//   form runs its own message queue until it is closed; when the queue runs
//   empty while the form is still open, nothing could ever wake it again, so
//   the loop closes the form itself (result mrAbort). That is what ends a
//   modal dialog whose run failed and was reported through the error box.
//   Views (the terminal view) show the form's state.
// - Win32 (win32/): the form is a real top-level window with a child window
//   per label, progress bar and button; graphic controls are painted in the
//   form's own paint message. Messages are real window messages posted to
//   the form's window. A modal form closes itself (result mrAbort) once an
//   error box has reported a failure of its show event or of a message
//   handler and none of its own messages is left waiting: the dialog has no
//   close box and no visible button, so nothing else could end it.
//
// Texts of controls are UTF-8; the wide captions of painted controls are
// UTF-16, as the canvas draws wide-character text.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------
// Colours: 0x00BBGGRR. The top byte marks special values: 0x02 a
// palette-relative RGB colour (drawn as its RGB value on a true-colour
// device), 0xFF a system colour whose low byte is the system colour index.
using TColor = std::uint32_t;

constexpr TColor MakeColor(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr unsigned GetRValue(TColor c) { return c & 0xFF; }
constexpr unsigned GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor PaletteRelative(TColor rgb) { return (rgb & 0xFFFFFF) | 0x02000000; }

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBtnFace = 0xFF00000F;  // system colour: faces of buttons and dialogs
// The RGB value the POSIX layer gives the button-face system colour (the
// usual setting of the system); on Windows ColorToRGB asks the system.
constexpr TColor BtnFaceRGB = MakeColor(240, 240, 240);

// The RGB value of any colour: system colours resolved (on Windows through
// the system's colour settings), flag byte removed.
TColor ColorToRGB(TColor color);

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom are exclusive
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

struct TFont {
  std::string Name = "MS Sans Serif";
  // Negative: the character height in pixels; positive: the cell height.
  int Height = -11;
  bool Bold = false;
  bool Italic = false;
  TColor Color = clBlack;
  bool operator==(const TFont&) const = default;
};

// ---------------------------------------------------------------------------
// Canvases.
class TCanvas {
public:
  virtual ~TCanvas() = default;
  TFont Font;  // the font of TextHeight and DrawText

  // Colour depth of the device, as bits per pixel.
  virtual int BitsPerPixel() const = 0;
  // Fills the rectangle with a colour, drawing no outline.
  virtual void FillRect(const TRect& rect, TColor color) = 0;
  // A one-pixel line from (x0, y0) to (x1, y1), the end point excluded.
  virtual void DrawLine(int x0, int y0, int x1, int y1, TColor color) = 0;
  // The cell height of a line of text in the current font.
  virtual int TextHeight(std::u16string_view text) const = 0;
  // Draws text into the rectangle: left and top aligned, one line, transparent
  // background, no prefix processing ('&' is drawn as it stands).
  virtual void DrawText(const TRect& rect, std::u16string_view text) = 0;
};

// One text drawn on a raster canvas.
struct TTextOut {
  TRect Rect;
  std::u16string Text;
  TFont Font;
};

// A canvas in memory with a chosen colour depth. Pixels hold the RGB values
// drawn (no reduction to the colour depth); texts are recorded, not rendered.
class TRasterCanvas : public TCanvas {
public:
  TRasterCanvas(int width, int height, int bitsPerPixel, TColor background = clWhite);

  int Width() const { return W; }
  int Height() const { return H; }
  // The RGB value of a pixel; std::out_of_range outside the canvas.
  TColor Pixel(int x, int y) const;
  const std::vector<TTextOut>& Texts() const { return TextsDrawn; }

  int BitsPerPixel() const override { return Bpp; }
  void FillRect(const TRect& rect, TColor color) override;
  void DrawLine(int x0, int y0, int x1, int y1, TColor color) override;
  // Character height × 8 / 7, rounded, for a negative font height (the usual
  // proportion of cell to character height); the height itself otherwise.
  int TextHeight(std::u16string_view text) const override;
  void DrawText(const TRect& rect, std::u16string_view text) override;

private:
  void SetPixel(int x, int y, TColor rgb);
  int W, H, Bpp;
  std::vector<TColor> Pixels;
  std::vector<TTextOut> TextsDrawn;
};

// ---------------------------------------------------------------------------
// Error box: shows the message of an exception that an event handler let out.
// The handler gets the application title and the message. The default writes
// "title: message" (or the message alone) and a line end to standard error;
// on Windows it is a message box with the error icon under the title (or,
// when no title is set, the name of the module that holds this code).
using TErrorBoxHandler = std::function<void(const std::string& title, const std::string& message)>;
// Installs a handler (an empty one restores the default); returns the previous one.
TErrorBoxHandler SetErrorBoxHandler(TErrorBoxHandler handler);
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();
// Shows a message through the error box as it stands.
void ShowErrorBox(const std::string& message);
// Shows an exception: its message, with a full stop appended when the last
// byte comes after '.' in the character set (letters and digits do).
void ShowException(const std::exception& e);
// Shows the exception in flight (call inside a catch block); exceptions not
// derived from std::exception show as "Unknown exception".
void ShowCurrentException();

// ---------------------------------------------------------------------------
// Forms and controls.
class TForm;

class TControl {
public:
  // The control registers itself with its form (which does not own it) and
  // must not outlive it; controls are usually members of the form.
  explicit TControl(TForm& parent);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TForm& Parent() const { return *Owner; }
  int Left = 0, Top = 0, Width = 0, Height = 0;
  TRect ClientRect() const { return {0, 0, Width, Height}; }
  bool Visible() const { return IsVisible; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool enabled);
  // Redraws the form now.
  void Repaint();
  // The text a text view shows for the control; empty for none.
  virtual std::string ViewText() const { return {}; }

protected:
  // Tells the form that what it shows has changed.
  void Changed();

private:
  TForm* Owner;
  bool IsVisible = true;
  bool IsEnabled = true;
};

class TLabel : public TControl {
public:
  using TControl::TControl;
  const std::string& Caption() const { return Text; }
  void SetCaption(const std::string& caption);
  std::string ViewText() const override { return Text; }

private:
  std::string Text;
};

class TButton : public TControl {
public:
  using TControl::TControl;
  const std::string& Caption() const { return Text; }
  void SetCaption(const std::string& caption);
  std::function<void()> OnClick;
  // Runs OnClick when the button is enabled.
  void Click();

private:
  std::string Text;
};

// A progress bar: Position stays within [Min, Max] (Max taken as Min when smaller).
class TProgressBar : public TControl {
public:
  using TControl::TControl;
  int Min() const { return Low; }
  int Max() const { return High; }
  int Position() const { return Pos; }
  void SetMin(int min);
  void SetMax(int max);
  void SetPosition(int position);
  // Position as a share of the range, 0 to 1 (0 for an empty range).
  double Fraction() const;

private:
  void Clamp();
  int Low = 0, High = 100, Pos = 0;
};

// A windowless control that paints itself on a canvas.
class TGraphicControl : public TControl {
public:
  using TControl::TControl;
  TFont Font;
  // Paints the control on a canvas whose origin is the control's top left corner.
  virtual void Paint(TCanvas& canvas) = 0;
};

// Shows the state of a form; the form calls it whenever what it shows changed.
class TFormView {
public:
  virtual ~TFormView() = default;
  virtual void Shown(const TForm&) {}
  virtual void Redraw(const TForm& form) = 0;
  virtual void Hidden(const TForm&) {}
};

struct TMessage {
  unsigned Msg = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
};

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3 };

class TForm {
public:
  TForm();
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  std::string Caption;
  int Left = 0, Top = 0, ClientWidth = 0, ClientHeight = 0;
  TFont Font;

  // The view that shows this form (not owned; may be null).
  void SetView(TFormView* view) { View = view; }
  TFormView* GetView() const { return View; }
  // The controls in the order they were created.
  const std::vector<TControl*>& Controls() const { return ControlList; }

  // Appends a message to the queue; it is delivered by the modal loop or by
  // ProcessMessages. On Windows it is posted to the form's window (created
  // when needed) and must be a private message number, from 0x0400 to
  // 0xBFFF (std::invalid_argument otherwise); the form's messages still
  // waiting when its window is destroyed at the end of ShowModal are dropped.
  void PostMessage(unsigned msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
  // The messages posted to this form and not yet delivered.
  std::size_t PendingMessages() const;
  // Delivers the messages waiting now (messages they post wait for the next
  // call), then redraws the view if anything changed. An exception of a
  // handler goes to the error box and delivery goes on. On Windows every
  // waiting message of the thread is dispatched (paint, timers, other
  // windows), except the form's own messages posted during the call.
  void ProcessMessages();
  // Shows the form and runs its message loop until it is closed: calls
  // OnShow, then delivers messages one by one. Exceptions of OnShow and of
  // message handlers go to the error box and the loop goes on. Returns the
  // modal result: as set before Close, mrCancel for a plain Close, mrAbort
  // when the form closed itself (see the top of this file). On Windows the
  // other windows of the thread are disabled while the form is shown and its
  // window is destroyed when the loop ends.
  int ShowModal();
  // Runs OnClose and ends the modal loop (the form is then hidden).
  void Close();
  // The form's window while it exists (a window handle on Windows); null
  // before it is needed, after ShowModal and on systems without windows.
  void* WindowHandle() const;
  bool Showing() const { return IsShowing; }
  int ModalResult = mrNone;

  // Marks the form changed: the view redraws at the next ProcessMessages.
  void Changed() { Dirty = true; }
  // Redraws the view now, when the form is showing.
  void Repaint();

protected:
  virtual void OnShow() {}
  virtual void OnClose() {}
  virtual void OnMessage(const TMessage&) {}

private:
  friend class TControl;
  // What the system's implementation keeps per form (the message queue, or
  // the window and its child windows).
  struct TPlatformPart;
  friend struct TPlatformPart;
  // Runs OnMessage; an exception goes to the error box. Returns false after a failure.
  bool Deliver(const TMessage& msg);
  // Called by a control whose state changed, and by one being destroyed.
  void ControlChanged(TControl& control);
  void ControlRemoved(TControl& control);
  std::vector<TControl*> ControlList;
  std::unique_ptr<TPlatformPart> Platform;
  TFormView* View = nullptr;
  bool IsShowing = false;
  bool Closing = false;
  bool Dirty = false;
};

// ---------------------------------------------------------------------------
// A text view: draws the form's caption, its visible text controls and its
// progress bars as lines of text, rows ordered by their top edge and controls
// within a row by their left edge, and redraws them in place. It draws only
// on a terminal; otherwise it stays silent. (POSIX build only: on Windows the
// form shows itself.)
//
// Redraw draws at most MinRedrawIntervalMs apart (a run changes its counters
// far more often than anyone can read); Shown and Hidden always draw, so the
// last state is on the screen when the form closes.
class TTerminalView : public TFormView {
public:
  // Draws on standard error when it is a terminal.
  TTerminalView();
  // Draws on out when enabled (for tests and other hosts); width is the line width.
  TTerminalView(std::ostream& out, bool enabled, int width = 80);

  static constexpr std::int64_t MinRedrawIntervalMs = 100;

  void Shown(const TForm& form) override;
  void Redraw(const TForm& form) override;
  void Hidden(const TForm& form) override;
  bool Enabled() const { return IsEnabled; }

  // Before other text goes to the same terminal (an error message): draws
  // the form's present state once more and stops drawing in place, so that
  // the text that follows is not drawn over. The view draws again from the
  // next Shown on.
  void Release(const TForm& form);

  // The lines that show the form (what Redraw writes), without control sequences.
  std::vector<std::string> Render(const TForm& form) const;

  // Milliseconds of a steady clock, for the redraw interval; tests set their own.
  std::function<std::int64_t()> Clock;

private:
  void Draw(const TForm& form);
  std::ostream* Out;
  bool IsEnabled;
  int LineWidth;
  bool Released = false;
  std::size_t LinesDrawn = 0;
  std::int64_t LastDrawMs = -1;
};

// Whether standard error is a terminal that can redraw a line in place: a
// terminal whose TERM is not "dumb". (POSIX build only.)
bool StandardErrorIsLiveTerminal();
// The columns of the terminal on standard error; 80 when it tells none.
int StandardErrorColumns();

// UTF-16 to UTF-8 (unpaired surrogates become U+FFFD).
std::string Utf16ToUtf8(std::u16string_view text);
