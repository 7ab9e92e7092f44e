/*
 * Runs the table passes in the dialog's order, building each cross-reference index as soon as its
 * records exist.
 */
#include "model/FamTree.h"
#include "stirpa/ImportPasses.h"

void RunImportPassesInOrder(TStirpaImportForm& form, TFamTree& tree) {
  ImportRegisters(form, tree);
  ImportPlaces(form, tree);
  ImportPersons(form, tree);
  tree.Individuals.BuildXrefIndex();
  ImportFamilies(form, tree);
  tree.Families.BuildXrefIndex();
  // Needs both indexes built above, because it looks up persons and families by record number.
  ImportFamilyLinks(form, tree);
  ImportNames(form, tree);
  ImportSubjectAreas(form, tree);
  ImportWitnessLinks(form, tree);
}
