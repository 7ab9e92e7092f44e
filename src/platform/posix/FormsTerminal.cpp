// The terminal view of a form (the command-line host's dialog).
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <ostream>
#include <iostream>
#include <string_view>

#include "platform/Forms.h"

// ---------------------------------------------------------------------------
// The terminal view.

namespace {

// Milliseconds on the steady clock, so the redraw interval is not upset when the wall clock is
// set.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int TerminalWidth() {
  winsize ws{};
  // The view writes to standard error, so that is the terminal asked for its width; 80 columns are
  // assumed when it is no terminal or reports zero columns.
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

// Number of characters (code points) in a UTF-8 text.
std::size_t Utf8Length(const std::string& s) {
  std::size_t n = 0;
  // Every byte that is not a continuation byte (10xxxxxx) starts a character: "né" is three bytes,
  // 0x6E 0xC3 0xA9, and counts 2.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The leading part of a UTF-8 text that has at most n characters.
std::string Utf8Prefix(const std::string& s, std::size_t n) {
  std::size_t chars = 0, i = 0;
  for (; i < s.size(); ++i) {
    // The loop stops on the lead byte of character n+1, so the continuation bytes of character n
    // are kept and no character is cut: "né!" with n = 2 stops at index 3 and gives "né".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == n) break;
      ++chars;
    }
  }
  return s.substr(0, i);
}

std::string ProgressText(const TProgressBar& bar, int lineWidth) {
  // One cell per 7 pixels, at least 10 and at most lineWidth - 8, which leaves room for "] 100%";
  // the max keeps the upper bound at or above 10, as std::clamp needs. Width 350 on an 80-column
  // line gives 50 cells, and width 700 is cut to 72.
  const int cells = std::clamp(bar.Width / 7, 10, std::max(10, lineWidth - 8));
  const double f = bar.Fraction();
  // Rounded to the nearest cell: a fraction of 0.25 on 50 cells gives 12.5 + 0.5, so 13 cells of
  // '#'.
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

bool StandardErrorIsLiveTerminal() {
  if (::isatty(STDERR_FILENO) != 1) return false;
  const char* term = std::getenv("TERM");
  // An unset TERM still counts as a live terminal; only "dumb" rules out the cursor movements Draw
  // writes.
  return term == nullptr || std::string_view(term) != "dumb";
}

int StandardErrorColumns() { return TerminalWidth(); }

TTerminalView::TTerminalView()
    : Clock(NowMs), Out(&std::cerr), IsEnabled(StandardErrorIsLiveTerminal()), LineWidth(TerminalWidth()) {}

TTerminalView::TTerminalView(std::ostream& out, bool enabled, int width)
    : Clock(NowMs), Out(&out), IsEnabled(enabled), LineWidth(std::max(width, 20)) {}

std::vector<std::string> TTerminalView::Render(const TForm& form) const {
  // One output line per distinct Top, and the map yields them in ascending order, top to bottom.
  std::map<int, std::vector<const TControl*>> rows;
  for (const TControl* c : form.Controls()) {
    if (!c->Visible()) continue;
    // A progress bar is kept without text of its own, since its text comes from ProgressText.
    if (dynamic_cast<const TProgressBar*>(c) == nullptr && c->ViewText().empty()) continue;
    rows[c->Top].push_back(c);
  }
  std::vector<std::string> lines;
  for (auto& [top, controls] : rows) {
    // A stable sort keeps controls with the same Left in the form's list order.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TControl* a, const TControl* b) { return a->Left < b->Left; });
    std::string line;
    std::size_t column = 0;
    for (const TControl* c : controls) {
      const auto* bar = dynamic_cast<const TProgressBar*>(c);
      const std::string text = bar != nullptr ? ProgressText(*bar, LineWidth) : c->ViewText();
      // A negative Left counts as column 0. When the line already reaches the wanted column, a
      // single space separates the texts; otherwise the line is padded to it. A label "Name" at
      // Left 0 ends at column 4, and a control at Left 60 then gets 6 spaces.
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
    // The last terminal column stays unused, so a full line does not wrap and make the cursor-up
    // count in Draw wrong.
    const std::size_t max = static_cast<std::size_t>(LineWidth - 1);
    lines.push_back(column > max ? Utf8Prefix(line, max) : line);
  }
  return lines;
}

void TTerminalView::Draw(const TForm& form) {
  const std::vector<std::string> lines = Render(form);
  std::ostream& out = *Out;
  // Moves the cursor back up over the previous drawing so that it is overwritten in place; ESC[K
  // clears what is left of each line.
  if (LinesDrawn > 0) out << "\x1b[" << LinesDrawn << 'A';
  for (const std::string& line : lines) out << '\r' << line << "\x1b[K\n";
  // Clear lines left over from a taller drawing.
  for (std::size_t i = lines.size(); i < LinesDrawn; ++i) out << "\r\x1b[K\n";
  // The cursor now stands below the cleared lines as well, so the next drawing must move up over
  // all of them.
  LinesDrawn = std::max(LinesDrawn, lines.size());
  out.flush();
  // Recorded for the throttling in Redraw.
  LastDrawMs = Clock ? Clock() : NowMs();
}

void TTerminalView::Shown(const TForm& form) {
  if (!IsEnabled) return;
  Released = false;
  // The first drawing starts at the cursor, without moving up over output that came before the
  // form.
  LinesDrawn = 0;
  Draw(form);
}

void TTerminalView::Redraw(const TForm& form) {
  if (!IsEnabled || Released) return;
  // The last state is drawn when the form is hidden.
  const std::int64_t now = Clock ? Clock() : NowMs();
  // A negative LastDrawMs lets the drawing through.
  if (LastDrawMs >= 0 && now - LastDrawMs < MinRedrawIntervalMs) return;
  Draw(form);
}

void TTerminalView::Hidden(const TForm& form) {
  if (!IsEnabled || Released) return;
  Draw(form);
  // Later output starts below the final drawing and does not overwrite it.
  LinesDrawn = 0;
}

void TTerminalView::Release(const TForm& form) {
  if (!IsEnabled || Released) return;
  Draw(form);
  LinesDrawn = 0;
  // Redraw and Hidden do nothing from now on, until Shown draws again.
  Released = true;
}

