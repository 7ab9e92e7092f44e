/*
 * Hands out one shared settings object for the GEDCOM reader, created on first call.
 */
#include "gedcom/ReaderSettings.h"

TGedcomReaderSettings& GedcomReaderSettings() {
  // Every caller gets this same instance, so changes are seen by all.
  static TGedcomReaderSettings settings;
  return settings;
}
