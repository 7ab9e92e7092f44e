// Individual records (INDI, and level-0 "_WITN" records).
#include "gedcom/read/ReaderCore.h"

// Until individuals are read, their records are passed over without a report.
void ReadIndividual(TGedcomReaderState& state, TSource* importSource) {
  static_cast<void>(importSource);
  PassOverBlock(state);
}
