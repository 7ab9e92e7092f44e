// The locked-file slot: a GEDCOM file that a read keeps open, with writing by
// others denied, so that the writer can later replace exactly that file
// (and that the writer reopens after writing). One slot for the whole program.
#pragma once

#include <string>

#include "gedcom/LineReader.h"

// True when the slot holds a file: its name is not empty and its percent-read
// byte is not 0.
bool IsFileLocked();

// When IsFileLocked: closes the slot's file (a close error raises
// EInOutError), empties the file name and sets the percent-read byte to 0.
void CloseLockedFile();

// Puts an open reader state into the slot under fileName. A file the slot
// still held is closed first without raising.
void LockFile(TGedcomReaderState&& state, const std::string& fileName);

// The slot's file name (empty when the slot is free) and its state.
const std::string& LockedFileName();
TGedcomReaderState& LockedFileState();
