// TLocation: a place with postal code and coordinates.
#pragma once

#include "model/Records.h"

class TLocation : public TRecordWithMMandNotesAndSources {
public:
  // Registers the location in CurrentTree.Locations.
  explicit TLocation(std::string xref = {});
  ~TLocation() override;

  std::string Name;
};
