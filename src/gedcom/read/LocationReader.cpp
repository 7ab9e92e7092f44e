// Location records (level-0 "_LOC", "PLAC" and "_PLAC_DEFN"): a place with
// its postal code, coordinates, notes, objects and citations.
#include "gedcom/Coordinates.h"
#include "gedcom/read/ReaderCore.h"
#include "model/FamTree.h"
#include "model/Location.h"
#include "model/Source.h"
#include "model/StringTools.h"

void ReadLocation(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);
  auto* location = new TLocation(line.Value);
  location->CreateXrefData();
  while (NextBlockLine(state, line, level)) {
    switch (line.TagCode) {
      case tagNAME:
      case tagPLAC:
      case tagTITL:
        location->Name.assign(TrimText(line.Value));
        CurrentTree->Locations.NameChanged(location);
        break;
      case tagPOST: location->PostalCode.assign(TrimText(line.Value)); break;
      case tagLATI: location->Latitude = static_cast<float>(ParseCoordinate(line.Value)); break;
      case tagLONG: location->Longitude = static_cast<float>(ParseCoordinate(line.Value)); break;
      case tagNOTE: location->XrefData->NoteXrefs.push_back(ReadNote(state, location)); break;
      case tagOBJE: location->XrefData->MediaXrefs.push_back(ReadObject(state)); break;
      case tagSOUR: location->AddCitation(ReadCitation(state)); break;
      default: break;  // other lines of place records carry nothing kept here
    }
  }
}
