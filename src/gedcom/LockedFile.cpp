#include "gedcom/LockedFile.h"

namespace {

struct TLockedFileSlot {
  TGedcomReaderState State;
  std::string FileName;
};

// A function-local static: created on first use, and its file is closed when
// the program (or the plug-in) is unloaded.
TLockedFileSlot& Slot() {
  static TLockedFileSlot slot;
  return slot;
}

}  // namespace

bool IsFileLocked() {
  const TLockedFileSlot& slot = Slot();
  return !slot.FileName.empty() && slot.State.PercentRead != 0;
}

void CloseLockedFile() {
  if (!IsFileLocked()) return;
  TLockedFileSlot& slot = Slot();
  // The slot is freed even when the close fails, so that a failed close is
  // not retried on a descriptor that is already gone.
  slot.FileName.clear();
  slot.State.PercentRead = 0;
  slot.State.File.Close();
}

void LockFile(TGedcomReaderState&& state, const std::string& fileName) {
  TLockedFileSlot& slot = Slot();
  slot.State = std::move(state);  // the file held before is closed by the move
  slot.FileName = fileName;
  slot.State.Progress = nullptr;  // the bar belonged to the read, not to the slot
}

const std::string& LockedFileName() { return Slot().FileName; }

TGedcomReaderState& LockedFileState() { return Slot().State; }
