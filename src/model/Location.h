// TLocation: a place record with postal code and coordinates. Events find
// their location by the place pointer or, failing that, by the place name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Records.h"
#include "model/TextList.h"

// Pointers collected by the location reader.
struct TLocationXREF {
  TTextList NoteXrefs;
  TTextList MediaXrefs;
};

class TLocation : public TRecordWithMMandNotesAndSources {
public:
  static constexpr float NoCoordinate = -1000;

  // Registers the location in CurrentTree.Locations. Code that changes Name or
  // Xref of a listed location calls CurrentTree->Locations.KeysChanged().
  explicit TLocation(std::string xref = {});
  ~TLocation() override;

  // True when the location has no coordinate, no postal code, no note, object
  // or citation; the name alone does not count.
  bool IsEmpty() const override;

  void CreateXrefData();
  // Resolves the citations (removing duplicates) and links notes and objects.
  void ResolveXrefs();
  // Clears Xref, frees the holder and the holders of the citations.
  void FreeXrefData();

  std::string Name;
  std::string PostalCode;
  float Latitude = NoCoordinate;   // degrees north
  float Longitude = NoCoordinate;  // degrees east
  std::unique_ptr<TLocationXREF> XrefData;
  bool Referenced = false;  // a written event names this place
  std::uint8_t Selected = 0;
};
