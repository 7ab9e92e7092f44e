#include "model/Location.h"

#include "model/FamTree.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/TransientBlocks.h"

TLocation::TLocation(std::string xref) : TRecordWithMMandNotesAndSources(std::move(xref)) {
  RegisterIn(&TFamTree::Locations, this);
}

TLocation::~TLocation() { UnregisterFrom(&TFamTree::Locations, this); }

bool TLocation::IsEmpty() const {
  return Latitude == NoCoordinate && Longitude == NoCoordinate && PostalCode.empty() &&
         TRecordWithMMandNotesAndSources::IsEmpty();
}

void TLocation::CreateXrefData() {
  const TTransientBlocks transient;
  XrefData = std::make_unique<TLocationXREF>();
}

void TLocation::ResolveXrefs() {
  ResolveCitationList(Citations(), this);
  if (!XrefData || CurrentTree == nullptr) return;
  for (std::string_view t : XrefData->NoteXrefs) AddNote(CurrentTree->Notes.FindByXref(t));
  for (std::string_view t : XrefData->MediaXrefs) AddMedia(CurrentTree->Multimedia.FindByXref(t));
}

void TLocation::FreeXrefData() {
  if (!Xref.empty()) {
    Xref.clear();
    if (CurrentTree) CurrentTree->Locations.KeysChanged();
  }
  XrefData.reset();
  FreeCitationListXrefData(Citations());
}

// --- the tree's location list ------------------------------------------------------

std::string_view TLocations::TNameKey::operator()(const TLocation& l) const { return l.Name; }
std::string_view TLocations::TXrefKey::operator()(const TLocation& l) const { return l.Xref; }

TLocation* TLocations::FindByName(std::string_view name) const { return ByName.Find(*this, name); }

TLocation* TLocations::FindByXref(std::string_view xref) const { return ByXref.Find(*this, xref); }

TLocation* TLocations::FindOrCreateByName(std::string_view name) {
  if (TLocation* found = FindByName(name)) return found;
  // The constructor registers the location in CurrentTree.Locations, which is
  // this list when this list belongs to the current tree; the name is set
  // before anything can have indexed the new entry.
  auto* location = new TLocation("@LOC@");
  location->Name = name;
  // When this list is not the current tree's, the location belongs here all
  // the same, so that it is found next time and freed with this list's tree.
  if (CurrentTree == nullptr || &CurrentTree->Locations != this) {
    if (CurrentTree != nullptr) CurrentTree->Locations.RemoveFromBack(location);
    Add(location);
  }
  return location;
}

void TLocations::KeysChanged() const {
  ByName.Invalidate();
  ByXref.Invalidate();
}

void TLocations::NameChanged(const TLocation* location) const {
  const int last = Count() - 1;
  if (last >= 0 && Items(last) == location && !ByName.Indexed(*this, last)) return;
  ByName.Invalidate();
}
