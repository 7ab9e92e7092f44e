// Place pass. Reads the places table (dbORT) and fills the dialog's
// PlaceNames by record number; a place that has a country, postal code,
// grid locator or remark also becomes a TLocation with its postal code,
// coordinates (from LOCATOR, replaced by GOK when that decodes), a
// "@LOCLAND@" note with country, territory, further postal code and
// abbreviation, and a note with the remark.
// Runs after the register pass; needs nothing of it. The subject-area pass
// needs PlaceNames.
#include <array>

#include "model/Location.h"
#include "model/Note.h"
#include "model/Source.h"
#include "stirpa/ImportPasses.h"
#include "stirpa/PassSupport.h"
#include "stirpa/PlaceCoordinates.h"
#include "stirpa/StirpaImportForm.h"

namespace {

enum TLocationField { lfLAND, lfPLZ, lfTER, lfZUSPLZ, lfLOCATOR, lfGOK, lfABK, lfBEMERKUNG, lfCount };
constexpr std::array<const char*, lfCount> LocationFieldNames{"LAND",    "PLZ", "TER", "ZUSPLZ",
                                                              "LOCATOR", "GOK", "ABK", "BEMERKUNG"};

void ConvertLocation(const std::array<const TVKDBFField*, lfCount>& fields, const std::string& name) {
  std::array<std::string, lfCount> v;
  for (int i = 0; i < lfCount; ++i)
    v[i] = i == lfBEMERKUNG ? std::string(TrimText(fields[i]->AsString())) : AnsiTrimmed(fields[i]->AsString());

  if (v[lfLAND].empty() && v[lfPLZ].empty() && v[lfLOCATOR].empty() && v[lfBEMERKUNG].empty()) return;

  auto* location = new TLocation("@New@");  // registers itself in CurrentTree.Locations
  location->PostalCode = v[lfPLZ];
  location->Name = name;
  if (CurrentTree) CurrentTree->Locations.KeysChanged();

  std::vector<std::string> lines;
  if (!v[lfLAND].empty()) lines.push_back("Land: " + v[lfLAND]);
  if (!v[lfTER].empty()) lines.push_back("Territorium: " + v[lfTER]);
  if (!v[lfZUSPLZ].empty()) lines.push_back("weitere PLZ: " + v[lfZUSPLZ]);
  if (!v[lfABK].empty()) lines.push_back("Abk\xFC" "rzung: " + v[lfABK]);
  if (!lines.empty()) {
    auto* note = new TNote("@LOCLAND@");
    note->Text = std::move(lines);
    location->AddNote(note);
  }

  if (!v[lfLOCATOR].empty()) DecodeLocator(v[lfLOCATOR], location->Longitude, location->Latitude);
  if (!v[lfGOK].empty()) DecodeGeoCoordinates(v[lfGOK], location->Latitude, location->Longitude);

  if (!v[lfBEMERKUNG].empty()) {
    auto* note = new TNote("@0@");
    note->Text = SplitLines(MemoText(std::move(v[lfBEMERKUNG])));
    location->AddNote(note);
  }
}

}  // namespace

void ImportPlaces(TStirpaImportForm& form, TFamTree&) {
  TVKDBFNTX& table = form.dbORT;
  if (!table.Active()) return;
  const int nameIndex = table.IndexOfField("ORT");
  std::array<const TVKDBFField*, lfCount> fields{};
  for (int i = 0; i < lfCount; ++i) fields[i] = table.FindField(LocationFieldNames[i]);

  for (table.First(); !table.Eof(); table.Next()) {
    const int recNo = table.RecNo();
    std::string& entry = EntryFor(form.PlaceNames, recNo);
    if (nameIndex < 0) throw EListError("List index out of bounds (-1)");
    entry = AnsiTrimmed(table.Fields(nameIndex).AsString());
    form.UpdateCounter(form.OrtCount, table);
    // A missing field stops the run with the reader's field-not-found error.
    for (int i = 0; i < lfCount; ++i)
      if (!fields[i]) table.FieldByName(LocationFieldNames[i]);
    ConvertLocation(fields, entry);
    form.LetMessagesBeProcessed();
  }
}
