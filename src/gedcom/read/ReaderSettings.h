// Settings of the GEDCOM reader that outlive a single read: the forced
// character set (GDF files are read with the IBM PC set from their CHAR line
// on, whatever that line says) and the switch that keeps problems as notes of
// the records concerned.
#pragma once

#include <cstdint>

struct TGedcomReaderSettings {
  bool ForcedCharSetOn = false;
  std::uint8_t ForcedCharSet = 0;  // character-set code of the line reader
  bool ProblemNotes = false;
};

// The one instance; never reset by a read.
TGedcomReaderSettings& GedcomReaderSettings();
