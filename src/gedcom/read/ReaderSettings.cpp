/*
 * Returns the single settings object, made on its first call.
 */
#include "gedcom/read/ReaderSettings.h"

TGedcomReaderSettings& GedcomReaderSettings() {
  static TGedcomReaderSettings settings;
  return settings;
}
