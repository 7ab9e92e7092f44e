// The frame of the pass tests: a database built in code, written into a
// temporary directory, opened in an import dialog and converted by the
// passes in the order of the import run into a tree of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "stirpa/ImportPasses.h"
#include "stirpa/StirpaImportForm.h"
#include "support/StirpaDatabase.h"
#include "support/TempDir.h"

class PassTest : public ::testing::Test {
protected:
  // Writes Db as the database "EX", opens its tables and runs every pass.
  void Import() {
    Db.Write(Dir.Path(), "EX");
    struct {
      TVKDBFNTX& Table;
      const char* Prefix;
    } tables[] = {{Form.dbREG, "REG__"}, {Form.dbDAT, "DAT__"}, {Form.ABK, "ABK__"},  {Form.dbORT, "ORT__"},
                  {Form.dbTAB1, "TAB1_"}, {Form.dbTAB2, "TAB2_"}, {Form.FAM, "FAM__"}, {Form.PER, "PER__"}};
    for (auto& t : tables) {
      t.Table.SetDBFFileName(Dir.File(std::string(t.Prefix) + "EX.DBF"));
      t.Table.Open();
    }
    TFamTree& tree = *Tree;
    RunImportPassesInOrder(Form, tree);
  }
  // The message of the exception Import throws; "" when it throws none.
  std::string ImportError() {
    try {
      Import();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  TIndividual* Person(int recordNumber) const { return Tree->Individuals.FindByXref(std::to_string(recordNumber)); }
  TFamily* Family(int recordNumber) const { return Tree->Families.FindByXref(std::to_string(recordNumber)); }

  TTempDir Dir;
  TCurrentTreeScope Tree;
  TStirpaImportForm Form;
  TStirpaDatabase Db;
};
