// The table passes of the database import. The run of the import dialog
// (TStirpaImportForm::StartClick) calls them in this order, each with the
// dialog and the tree being built (which is also CurrentTree):
//
//   ImportRegisters     dbREG   fills RegisterNames and RegisterOutputForms
//   ImportPlaces        dbORT   fills PlaceNames, creates locations
//   ImportPersons       PER     one individual per record (Xref = RecNo)
//     -- the run builds the individuals' cross-reference index --
//   ImportFamilies      FAM     one family per record (Xref = RecNo)
//     -- the run builds the families' cross-reference index --
//   ImportFamilyLinks   dbTAB2  husbands, wives and children ("Verknüpfungen I")
//   ImportNames         dbTAB1  surnames, given names and name variants
//   ImportSubjectAreas  dbDAT   events, notes, citations and pictures
//   ImportWitnessLinks  dbTAB2  marriage witnesses and godparents ("Verknüpfungen II")
//
// Each pass reads its table from the first record to the last. After every
// record it calls form.UpdateCounter with its counter label and table (every
// 500 records, every 100 in ImportSubjectAreas) and lets waiting messages be
// processed with form.LetMessagesBeProcessed where the pass does so: after
// every record in the register, place, person and family passes, at each
// counter update (UpdateCounter returned true) in the two link passes, never
// in the name and subject-area passes. The run sets the counter's final text
// (the record count alone) after the pass has returned.
//
// A pass reports a problem that stops the import (a missing field, an
// unreadable memo) by throwing; the dialog reports it and writes nothing.
#pragma once

class TStirpaImportForm;
class TFamTree;

void ImportRegisters(TStirpaImportForm& form, TFamTree& tree);
void ImportPlaces(TStirpaImportForm& form, TFamTree& tree);
void ImportPersons(TStirpaImportForm& form, TFamTree& tree);
void ImportFamilies(TStirpaImportForm& form, TFamTree& tree);
void ImportFamilyLinks(TStirpaImportForm& form, TFamTree& tree);
void ImportNames(TStirpaImportForm& form, TFamTree& tree);
void ImportSubjectAreas(TStirpaImportForm& form, TFamTree& tree);
void ImportWitnessLinks(TStirpaImportForm& form, TFamTree& tree);

// All passes in the order of the run, with the cross-reference indexes the
// later passes look persons and families up in, but without the dialog's
// counters and progress: for tests and benchmarks that convert tables directly.
void RunImportPassesInOrder(TStirpaImportForm& form, TFamTree& tree);
