// Family records (FAM).
#include "gedcom/read/ReaderCore.h"

// Until families are read, their records are passed over without a report.
void ReadFamily(TGedcomReaderState& state, TSource* importSource) {
  static_cast<void>(importSource);
  PassOverBlock(state);
}
