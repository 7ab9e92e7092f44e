/*
 * Tests the form layer. A modal loop runs OnShow and then delivers posted messages one at a time
 * through OnMessage until Close ends it. Exceptions from handlers go to a replaceable error-box
 * handler. Control changes reach an attached view only while the form shows and messages are
 * processed. A terminal view renders controls as text rows and throttles its redraws, and a raster
 * canvas fills areas, draws lines and records text. TLogForm scripts the loop by message number
 * and logs each event, so each test compares the joined log with the exact expected order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Forms.h"

namespace {

// Collects what the error box shows.
class TErrorBoxCapture {
public:
  // Installs a handler that records only the message text and ignores the first string, and keeps
  // the handler it replaced.
  TErrorBoxCapture()
      : Previous(SetErrorBoxHandler([this](const std::string&, const std::string& m) { Messages.push_back(m); })) {}
  // Restoring the saved handler stops later tests from writing into this object after it is gone.
  ~TErrorBoxCapture() { SetErrorBoxHandler(Previous); }
  std::vector<std::string> Messages;

private:
  TErrorBoxHandler Previous;
};

// A form that logs its events; message 1 posts message 2, message 3 closes,
// message 4 throws, message 5 processes waiting messages from inside a handler.
class TLogForm : public TForm {
public:
  std::vector<std::string> Log;
  std::vector<unsigned> OnShowPosts;
  bool ThrowOnShow = false;
  TLabel Counter{*this};

protected:
  // All listed messages are posted before any throw, so a failing OnShow still leaves them queued.
  void OnShow() override {
    Log.push_back("show");
    for (unsigned m : OnShowPosts) PostMessage(m);
    if (ThrowOnShow) throw std::runtime_error("Open error \"x.dbf\"");
  }
  void OnClose() override { Log.push_back("close"); }
  void OnMessage(const TMessage& msg) override {
    Log.push_back("msg" + std::to_string(msg.Msg));
    if (msg.Msg == 1) PostMessage(2);
    if (msg.Msg == 3) Close();
    if (msg.Msg == 4) throw std::runtime_error("dbREG: Field 'NAME' not found");
    // The nested ProcessMessages call delivers what is waiting before "back" is logged, which
    // shows the nesting order.
    if (msg.Msg == 5) {
      ProcessMessages();
      Log.push_back("back");
    }
  }
};

// Joins the entries with single spaces, with no leading blank.
std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

TEST(Forms, PostedMessageIsDeliveredAfterShowAndCloseEndsTheLoop) {
  TLogForm form;
  form.OnShowPosts = {1, 3, 7};
  EXPECT_EQ(form.ShowModal(), mrCancel);
  // 3 closes the loop before 2 (posted by 1 behind 3) and 7 are delivered.
  EXPECT_EQ(Join(form.Log), "show msg1 msg3 close");
  EXPECT_FALSE(form.Showing());
  // Messages 7 and 2 stay queued after Close: ending the loop does not discard them.
  EXPECT_EQ(form.PendingMessages(), 2u);
}

// Only the messages waiting when ProcessMessages starts are delivered. Message 2, posted by
// message 1 during delivery, waits for the next call.
TEST(Forms, ProcessMessagesDeliversOnlyWaitingMessages) {
  TLogForm form;
  form.PostMessage(1);
  form.PostMessage(9);
  form.ProcessMessages();
  EXPECT_EQ(Join(form.Log), "msg1 msg9");
  EXPECT_EQ(form.PendingMessages(), 1u);  // message 2, posted during delivery
  form.ProcessMessages();
  EXPECT_EQ(Join(form.Log), "msg1 msg9 msg2");
}

// Trace: the queue is 5, 9, 3. Message 5 runs a nested pass that delivers 9 and then 3. Message 3
// closes the form inside that pass, so "close" comes before "back" and the outer loop ends.
TEST(Forms, NestedProcessMessagesInsideAHandler) {
  TLogForm form;
  form.OnShowPosts = {5, 9, 3};
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(Join(form.Log), "show msg5 msg9 msg3 close back");
}

// Message 4 throws. Its text ends in a letter, so the box shows it with a full stop added, and the
// loop still delivers message 3.
TEST(Forms, HandlerExceptionGoesToErrorBoxAndLoopGoesOn) {
  TErrorBoxCapture box;
  TLogForm form;
  form.OnShowPosts = {4, 3};
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(Join(form.Log), "show msg4 msg3 close");
  ASSERT_EQ(box.Messages.size(), 1u);
  EXPECT_EQ(box.Messages[0], "dbREG: Field 'NAME' not found.");
}

// When OnShow throws, OnClose still runs and ShowModal returns mrAbort instead of the mrCancel
// that Close gives.
TEST(Forms, FailedShowIsReportedAndIdleLoopClosesTheForm) {
  TErrorBoxCapture box;
  TLogForm form;
  form.ThrowOnShow = true;
  EXPECT_EQ(form.ShowModal(), mrAbort);
  EXPECT_EQ(Join(form.Log), "show close");
  // The message ends in a quote, which comes before '.' in the character set.
  EXPECT_EQ(box.Messages, std::vector<std::string>{"Open error \"x.dbf\""});
}

// A full stop is added after a final letter or digit, but not after a stop, a blank, '!' or empty
// text.
TEST(Forms, ErrorBoxFullStopRule) {
  TErrorBoxCapture box;
  for (const char* m : {"ends in a letter", "ends in 7", "ends in a stop.", "ends in a blank ", "", "ends in !"})
    ShowException(std::runtime_error(m));
  EXPECT_EQ(box.Messages, (std::vector<std::string>{"ends in a letter.", "ends in 7.", "ends in a stop.",
                                                     "ends in a blank ", "", "ends in !"}));
}

// Max starts at 100, and Position is clamped to 0..Max. Lowering Max pulls Position down with it,
// so 150 becomes 100 and then 40.
TEST(Forms, ProgressBarClampsPosition) {
  TForm form;
  TProgressBar bar(form);
  EXPECT_EQ(bar.Max(), 100);
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);
  bar.SetMax(40);
  EXPECT_EQ(bar.Position(), 40);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetMax(0);  // an empty run
  // With Max 0 the fraction is 0, not a division by zero.
  EXPECT_EQ(bar.Fraction(), 0);
  bar.SetMax(1000);
  bar.SetPosition(250);
  EXPECT_DOUBLE_EQ(bar.Fraction(), 0.25);
}

// Counts redraws and keeps the last rendering.
class TCountingView : public TFormView {
public:
  // Counts Redraw calls only, so showing and closing the form add nothing unless they trigger a
  // Redraw.
  int Redraws = 0;
  void Redraw(const TForm&) override { ++Redraws; }
};

// A change reaches the view at the next ProcessMessages, not at SetCaption. The two counted
// redraws are the first caption change and the explicit Repaint.
TEST(Forms, ViewRedrawsOnlyWhenStateChangedOrOnRepaint) {
  class TForm1 : public TForm {
  public:
    TLabel Label{*this};
    int Steps = 0;

  protected:
    void OnShow() override { PostMessage(1); }
    void OnMessage(const TMessage&) override {
      ProcessMessages();  // nothing changed: no redraw
      Label.SetCaption("1 / 2");
      ProcessMessages();  // one redraw
      Label.SetCaption("1 / 2");
      ProcessMessages();  // same text: no redraw
      Label.SetCaption("2");
      Label.Repaint();  // at once
      Close();
    }
  };
  TCountingView view;
  TForm1 form;
  form.SetView(&view);
  form.Label.SetCaption("0");  // not showing: no redraw
  form.ProcessMessages();
  EXPECT_EQ(view.Redraws, 0);
  form.ShowModal();
  EXPECT_EQ(view.Redraws, 2);
}

// Controls with the same Top form one row, ordered by Left, and a hidden label adds no row. The
// bar renders as cells with '#' for the filled share (5 of 10 at 50%) followed by the percentage.
TEST(Forms, TerminalViewRendersRowsInPlaceAndIsSilentWhenDisabled) {
  TForm form;
  TProgressBar bar(form);
  bar.Left = 16, bar.Top = 48, bar.Width = 70;
  TLabel a(form), b(form), c(form), hidden(form);
  a.Left = 16, a.Top = 72, a.SetCaption("Register:");
  b.Left = 72, b.Top = 72, b.SetCaption("500 / 1000");
  c.Left = 30, c.Top = 72, c.SetCaption("Verkn\xC3\xBCpfungen");  // overlaps: one blank between
  hidden.Top = 10, hidden.SetCaption("invisible"), hidden.Hide();
  bar.SetPosition(50);

  std::ostringstream out;
  TTerminalView view(out, true, 40);
  const auto lines = view.Render(form);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "  [#####.....] 50%");
  EXPECT_EQ(lines[1], "  Register: Verkn\xC3\xBCpfungen 500 / 1000");

  // The first drawing starts where the cursor stands. Only a later drawing moves up over the two
  // rows it drew, so ESC[2A appears exactly once.
  view.Shown(form);
  view.Hidden(form);
  const std::string drawn = out.str();
  EXPECT_EQ(drawn.find("\x1b[2A"), drawn.rfind("\x1b[2A"));  // the second drawing moves up once
  EXPECT_NE(drawn.find("\x1b[2A"), std::string::npos);

  // Built with the second argument false, the view writes nothing for Shown, Redraw or Hidden.
  std::ostringstream quiet;
  TTerminalView off(quiet, false);
  off.Shown(form);
  off.Redraw(form);
  off.Hidden(form);
  EXPECT_TRUE(quiet.str().empty());
}

TEST(Forms, TerminalViewRedrawsAtMostTenTimesASecondAndAlwaysShowsTheLastState) {
  TForm form;
  TLabel counter(form);
  counter.SetCaption("0");
  std::ostringstream out;
  TTerminalView view(out, true, 40);
  std::int64_t now = 1000;
  // An injected millisecond clock makes the throttling deterministic.
  view.Clock = [&now] { return now; };
  auto drawings = [&out] {
    const std::string s = out.str();
    std::size_t n = 0;
    // Each drawn row ends with ESC[K, clear to end of line, so counting them counts the rows
    // written.
    for (std::size_t at = s.find("\x1b[K"); at != std::string::npos; at = s.find("\x1b[K", at + 1)) ++n;
    return n;
  };

  view.Shown(form);
  // A drawing is a carriage return, the row text, a line clear and a newline.
  EXPECT_EQ(out.str(), "\r0\x1b[K\n");
  // 1000 changes within 99 ms: none is drawn.
  for (int i = 1; i <= 1000; ++i) {
    // Integer arithmetic keeps the clock within 1000..1099, so it stays under 100 ms after the
    // first drawing.
    now = 1000 + i * 99 / 1000;
    counter.SetCaption(std::to_string(i));
    view.Redraw(form);
  }
  EXPECT_EQ(drawings(), 1u);
  now = 1100;
  // 100 ms after the last drawing, the view moves up one row and redraws it with the latest
  // caption.
  view.Redraw(form);
  EXPECT_TRUE(out.str().ends_with("\x1b[1A\r1000\x1b[K\n")) << out.str();
  counter.SetCaption("1000 / 1000");
  view.Redraw(form);  // too soon
  EXPECT_FALSE(out.str().ends_with("1000 / 1000\x1b[K\n"));
  view.Hidden(form);  // the last state, whatever the interval
  EXPECT_TRUE(out.str().ends_with("\x1b[1A\r1000 / 1000\x1b[K\n")) << out.str();
}

TEST(Forms, ReleasedTerminalViewDrawsOnceMoreAndNothingOverTextThatFollows) {
  TForm form;
  TLabel counter(form);
  counter.SetCaption("Personen: 0");
  std::ostringstream out;
  TTerminalView view(out, true, 40);
  std::int64_t now = 0;
  view.Clock = [&now] { return now; };
  view.Shown(form);
  counter.SetCaption("Personen: 7");
  // Release draws the current state at once, then lets go of the rows. The later Redraw and Hidden
  // write nothing, so the cursor never moves up over the text printed after it.
  view.Release(form);  // drawn although the interval has not passed
  out << "error message\n";
  const std::string atRelease = out.str();
  EXPECT_TRUE(atRelease.ends_with("\x1b[1A\rPersonen: 7\x1b[K\nerror message\n")) << atRelease;
  now = 5000;
  view.Redraw(form);
  view.Hidden(form);
  EXPECT_EQ(out.str(), atRelease);
  // Shown again, it draws afresh below.
  view.Shown(form);
  // Being shown again starts a fresh drawing where the cursor is, with no move up.
  EXPECT_EQ(out.str(), atRelease + "\rPersonen: 7\x1b[K\n");
}

TEST(RasterCanvas, FillLinesAndPixels) {
  // The canvas is 10 by 6 at 24 bits per pixel. The clBtnFace background reads back as BtnFaceRGB,
  // an RGB value.
  TRasterCanvas canvas(10, 6, 24, clBtnFace);
  EXPECT_EQ(canvas.BitsPerPixel(), 24);
  EXPECT_EQ(canvas.Pixel(0, 0), BtnFaceRGB);
  // Rectangles are left, top, right, bottom: {2,1,5,3} covers x 2..4 and y 1..2.
  canvas.FillRect({2, 1, 5, 3}, clRed);
  EXPECT_EQ(canvas.Pixel(2, 1), clRed);
  EXPECT_EQ(canvas.Pixel(4, 2), clRed);
  EXPECT_EQ(canvas.Pixel(5, 2), BtnFaceRGB);  // right edge exclusive
  EXPECT_EQ(canvas.Pixel(4, 3), BtnFaceRGB);  // bottom edge exclusive
  canvas.FillRect({-5, -5, 100, 1}, clBlack);  // clipped
  EXPECT_EQ(canvas.Pixel(9, 0), clBlack);
  const TColor green = MakeColor(0, 200, 10);
  // A palette-relative colour is stored as the plain RGB value, so the pixels compare equal to
  // green.
  canvas.DrawLine(7, 1, 7, 6, PaletteRelative(green));
  for (int y = 1; y < 6; ++y) EXPECT_EQ(canvas.Pixel(7, y), green) << y;
  canvas.DrawLine(0, 5, 3, 5, clRed);
  EXPECT_EQ(canvas.Pixel(2, 5), clRed);
  EXPECT_EQ(canvas.Pixel(3, 5), BtnFaceRGB);  // end point excluded
  canvas.DrawLine(1, 4, 1, 4, clRed);         // a line of no length draws nothing
  EXPECT_EQ(canvas.Pixel(1, 4), BtnFaceRGB);
  // Reading a pixel outside the canvas throws, while drawing outside it is clipped.
  EXPECT_THROW(canvas.Pixel(10, 0), std::out_of_range);
  EXPECT_THROW(canvas.Pixel(0, -1), std::out_of_range);
}

TEST(RasterCanvas, RecordsTextWithFont) {
  TRasterCanvas canvas(50, 20, 8);
  canvas.Font.Name = "Arial";
  canvas.Font.Height = -14;
  EXPECT_EQ(canvas.TextHeight(u"A&B"), 16);
  // DrawText records the text, rectangle and font rather than rasterizing them. The '&' is kept
  // verbatim.
  canvas.DrawText({10, 0, 50, 20}, u"A&B \u00FC");
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_EQ(canvas.Texts()[0].Text, u"A&B \u00FC");
  EXPECT_EQ(canvas.Texts()[0].Rect, (TRect{10, 0, 50, 20}));
  EXPECT_EQ(canvas.Texts()[0].Font.Name, "Arial");
  // A surrogate pair becomes one 4-byte UTF-8 sequence.
  EXPECT_EQ(Utf16ToUtf8(u"A\u00FC\u20AC\U0001F600"), "A\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
  // A lone high surrogate becomes U+FFFD, the replacement character.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
