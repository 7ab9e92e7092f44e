// What stirpa-import tells about a GEDCOM or GDF read: the reader's progress
// as one line redrawn in place on a terminal, the problem log saved as UTF-8
// text, and the one line that sums the problems up.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/LineReader.h"
#include "gedcom/write/GedcomWriter.h"

namespace StirpaHost {

// The model's Windows-1252 text as UTF-8.
std::string AnsiToUtf8(std::string_view ansi);

// The problem log, one line each with a line feed, as UTF-8.
std::string ProblemLogText(const std::vector<std::string>& log);

// "no problems", "1 problem (highest: warning)", "12 problems (highest:
// error)"; with a log file "; log in FILE" follows. highestSeverity is that
// of the problems counted (-1 or anything when there are none).
std::string ProblemSummary(std::int64_t count, int highestSeverity, const std::string& logFile = {});

// The line that ends a successful import: "Wrote 1 person, 2 families, ...
// and 0 locations to DEST", each count with its noun in singular or plural.
std::string WrittenSummary(const TGedcomWriteCounts& counts, const std::string& dest);

// The progress bar of a read drawn as one line ("Reading NAME  45%") on a
// terminal. Nothing is drawn until the reader shows the bar (it does so once
// a read takes noticeably long); when the reader hides it, the last state
// stays on its own line.
class TTerminalReadProgress final : public TReadProgress {
public:
  // columns: the terminal's width (0: not known); a label too long for it is
  // shortened at its start, so that the line never wraps.
  TTerminalReadProgress(std::ostream& out, std::string label, int columns = 0)
      : Out(out), Label(std::move(label)), Columns(columns) {}
  void SetPosition(int position) override;
  void Show() override;
  void Hide() override;
  void Repaint() override;

private:
  std::string FittedLabel() const;
  void Draw();
  std::ostream& Out;
  std::string Label;
  int Columns;
  int Position = 0;
  int Drawn = -1;  // the position on the screen, -1 when nothing is drawn
  bool Visible = false;
};

}  // namespace StirpaHost
