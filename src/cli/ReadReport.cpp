/*
 * Turns the model's Windows-1252 text into UTF-8 for the problem log, words the problem and write
 * counts as one line each, and draws the read's progress as a single terminal line. SetPosition,
 * Show and Repaint all draw through Draw, which skips a position already on screen. FittedLabel
 * fits the label into the terminal's width. Hide leaves the last state on its own line and forgets
 * what was drawn, so a later Show draws again.
 */
#include "cli/ReadReport.h"

#include <algorithm>

#include "platform/CodePages.h"

namespace StirpaHost {

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (const char c : ansi) {
    // Each byte becomes one code point, and it is encoded in one to three bytes; for example,
    // U+00E9 becomes C3 A9, and the euro sign U+20AC becomes E2 82 AC.
    const char32_t cp = AnsiToUnicode(static_cast<unsigned char>(c));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string ProblemLogText(const std::vector<std::string>& log) {
  std::string text;
  for (const std::string& line : log) {
    text += AnsiToUtf8(line);
    text += '\n';
  }
  return text;
}

std::string ProblemSummary(std::int64_t count, int highestSeverity, const std::string& logFile) {
  static constexpr const char* SeverityNames[] = {"information", "warning", "error"};
  std::string text;
  if (count == 0) {
    text = "no problems";
  } else {
    text = std::to_string(count) + (count == 1 ? " problem" : " problems");
    text += " (highest: ";
    // The clamp keeps any severity inside the table, so -1 reads as "information" and anything
    // above 2 as "error".
    text += SeverityNames[std::clamp(highestSeverity, 0, 2)];
    text += ')';
  }
  if (!logFile.empty()) text += "; log in " + logFile;
  return text;
}

std::string WrittenSummary(const TGedcomWriteCounts& counts, const std::string& dest) {
  const auto counted = [](long long n, const char* one, const char* many) {
    // Only a count of exactly one takes the singular, so zero reads "0 locations".
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
  };
  return "Wrote " + counted(counts.Persons, "person", "persons") + ", " +
         counted(counts.Families, "family", "families") + ", " + counted(counts.Events, "event", "events") + ", " +
         counted(counts.Sources, "source", "sources") + ", " + counted(counts.Notes, "note", "notes") + ", " +
         counted(counts.Objects, "object", "objects") + " and " +
         counted(counts.Locations, "location", "locations") + " to " + dest;
}

void TTerminalReadProgress::SetPosition(int position) {
  Position = std::clamp(position, 0, 100);
  if (Visible) Draw();
}

void TTerminalReadProgress::Show() {
  Visible = true;
  Draw();
}

void TTerminalReadProgress::Hide() {
  if (!Visible) return;
  // The last state is drawn before the line feed, so it stays on its own line and later output
  // starts below it.
  Draw();
  Out << '\n';
  Out.flush();
  Visible = false;
  // With Drawn reset, a later Show draws even when the position has not changed.
  Drawn = -1;
}

void TTerminalReadProgress::Repaint() {
  if (Visible) Draw();
}

std::string TTerminalReadProgress::FittedLabel() const {
  // The label, two blanks and "100%" fit into one column less than the
  // terminal has (a line that fills the last column wraps on some terminals).
  if (Columns <= 0) return Label;
  // For example, 80 columns leave room for 72 characters of label; with 8 columns or fewer there
  // is no room.
  const std::size_t room = Columns > 8 ? static_cast<std::size_t>(Columns - 8) : 0;
  std::size_t characters = 0;
  // Characters are counted, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped.
  for (unsigned char c : Label)
    if ((c & 0xC0) != 0x80) ++characters;
  if (characters <= room) return Label;
  // With three or fewer places, not even "..." and one character fit, so the label is dropped.
  if (room <= 3) return {};
  // The end of the label names the file: keep it, and "..." stands for the rest.
  std::size_t keep = room - 3, start = Label.size();
  // The loop walks back from the end, counting characters, so the cut never splits a UTF-8
  // sequence; with room 10 the last 7 characters stay behind "...".
  while (start > 0 && keep > 0) {
    --start;
    if ((static_cast<unsigned char>(Label[start]) & 0xC0) != 0x80) --keep;
  }
  return "..." + Label.substr(start);
}

void TTerminalReadProgress::Draw() {
  // The reader reports many positions a second; only a change is drawn.
  if (Drawn == Position) return;
  // A carriage return goes back to the line's start, and ESC [K clears what a longer earlier line
  // left to the right.
  Out << '\r' << FittedLabel() << "  " << Position << "%\x1b[K";
  Out.flush();
  Drawn = Position;
}

}  // namespace StirpaHost
