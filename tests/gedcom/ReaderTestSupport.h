// Helpers of the reader tests: a GEDCOM text written to a temporary file and
// read into a fresh tree with the reader's settings of one test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/read/GedcomReader.h"
#include "gedcom/read/ReaderSettings.h"
#include "model/FamTree.h"
#include "model/Note.h"
#include "model/Records.h"
#include "support/TempDir.h"

namespace ReaderTest {

// The reader's settings for one test, restored afterwards.
struct TSettingsScope {
  TGedcomReaderSettings Saved = GedcomReaderSettings();
  TSettingsScope(bool problemNotes, bool forceIbmPc) {
    GedcomReaderSettings().ProblemNotes = problemNotes;
    GedcomReaderSettings().ForcedCharSetOn = forceIbmPc;
    GedcomReaderSettings().ForcedCharSet = forceIbmPc ? 5 : 0;
  }
  ~TSettingsScope() { GedcomReaderSettings() = Saved; }
};

// Lines joined with CR LF, the usual line end of the files read.
inline std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) text.append(l).append("\r\n");
  return text;
}

// A fresh current tree filled from text (bytes as they stand in the file).
// Problem notes are off unless asked for; no character set is forced unless
// asked for (a GDF import forces the IBM PC set).
struct TReadResult {
  TCurrentTreeScope Tree;
  bool Opened = false;
  std::vector<std::string> Log;
};
inline void ReadText(TReadResult& result, const std::string& text, bool problemNotes = false,
                     bool forceIbmPc = false) {
  TSettingsScope settings(problemNotes, forceIbmPc);
  TTempDir dir;
  const std::string path = dir.Write("input.ged", text);
  result.Opened = ReadGEDCOMFile(path, nullptr, false, nullptr);
  result.Log = GedcomProblemLog();
}

// The text of a file: a header naming the source program, the lines, a trailer.
inline std::string File(const std::vector<std::string>& lines, const char* source = "KINORA") {
  std::string text = "0 HEAD\r\n1 SOUR ";
  text += source;
  text += "\r\n";
  for (const std::string& l : lines) text.append(l).append("\r\n");
  text += "0 TRLR\r\n";
  return text;
}

// Lines joined by "|".
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) {
    if (!text.empty()) text += '|';
    text += l;
  }
  return text;
}

// The lines of every note of a record, one text per note, lines joined by "|".
inline std::vector<std::string> NoteTexts(const TRecordWithNotes& record) {
  std::vector<std::string> texts;
  for (int i = 0; i < record.NoteCount(); ++i) texts.push_back(Joined(record.NoteAt(i)->Text));
  return texts;
}

// The same as one text, the notes separated by " / ".
inline std::string NotesOf(const TRecordWithNotes* record) {
  if (!record) return "<no record>";
  std::string text;
  for (const std::string& note : NoteTexts(*record)) text += (text.empty() ? "" : " / ") + note;
  return text;
}

// Whether some line of the log begins with prefix.
inline bool LogHas(const std::vector<std::string>& log, const std::string& prefix) {
  for (const std::string& l : log)
    if (l.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

}  // namespace ReaderTest
