// Second link pass ("Verknuepfungen II"). Reads the link table (dbTAB2: KZ,
// NR1, NR2) again for the witnesses: KZ "5" makes person NR2 a witness of
// the marriage of family NR1, "6" makes person NR1 a godparent at the
// christening of person NR2. The marriage (MARR) or christening (CHR) event
// is the owner's preferred or first one, created without date or place when
// there is none; the witness gets a mirror event that points to it.
// Runs last, after the subject-area pass, so that witnesses join the events
// imported from the subject areas.
#include <memory>

#include "stirpa/ImportPasses.h"
#include "stirpa/PassSupport.h"
#include "stirpa/StirpaImportForm.h"

namespace {

// The owner's event of the kind, created when there is none.
TEvent& EventOfKind(TEvents& events, std::uint8_t kind) {
  if (TEvent* event = FindEvent(&events, kind)) return *event;
  auto event = std::make_unique<TEvent>();
  event->Kind = kind;
  return *events.AddEvent(std::move(event));
}

}  // namespace

void ImportWitnessLinks(TStirpaImportForm& form, TFamTree& tree) {
  TVKDBFNTX& table = form.dbTAB2;
  for (table.First(); !table.Eof(); table.Next()) {
    const std::string kind = form.dbTAB2KZ.AsString();
    const char k = kind.empty() ? '\0' : kind[0];
    if (k == '5') {
      TFamily* family = FamilyOfRecord(tree, DecodeRecordRef(form.dbTAB2NR1.AsString()));
      TIndividual* witness = family ? PersonOfRecord(tree, DecodeRecordRef(form.dbTAB2NR2.AsString())) : nullptr;
      if (family && witness)
        EventOfKind(family->Events, ekMARR).AddWitness(witness, family, TWitnessRecord::wrWitnessOfMarriage);
    } else if (k == '6') {
      TIndividual* godparent = PersonOfRecord(tree, DecodeRecordRef(form.dbTAB2NR1.AsString()));
      TIndividual* child = godparent ? PersonOfRecord(tree, DecodeRecordRef(form.dbTAB2NR2.AsString())) : nullptr;
      if (godparent && child)
        EventOfKind(child->Events, ekCHR).AddWitness(godparent, child, TWitnessRecord::wrGodparent);
    }
    if (form.UpdateCounter(form.Tab2countPATEN, table)) form.LetMessagesBeProcessed();
  }
}
