// TNote: a note record. A note with an empty Xref is an ordinary shared note;
// "@TEMPORARY@" marks an inline note made for one record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"

class TNote : public TRecord {
public:
  // Registers the note in CurrentTree.Notes.
  explicit TNote(std::string xref = {});
  ~TNote() override;

  // "TEXT" replaces the whole text by value as its only line (line breaks
  // inside value stay in that line); other names are ignored.
  void SetProperty(std::string_view path, std::string_view value);

  std::vector<std::string> Text;  // the note's lines
  bool LeadingTilde = false;      // the first line began with "~" in the file read
  std::uint8_t Selected = 0;      // the writer's selection mark
};
