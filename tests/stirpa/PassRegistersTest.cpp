/*
 * Checks that the register table fills Form.RegisterNames and Form.RegisterOutputForms, each
 * indexed by record number after an empty entry 0, and that a missing NAME field stops the run.
 */
#include <gtest/gtest.h>

#include "PassTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(PassTest, RegisterFillsBothListsByRecordNumber) {
  Db.AddRegister("M\x81ller  ", "  M\x81ller, Familie ");  // OEM code page 850
  Db.AddRegister("Taufbuch St. Marien", "");
  Db.AddRegister("Berg\xFF", "Berg");  // OEM no-break space at the end
  Import();
  // Names and output forms are trimmed and converted. An empty output form stays empty as long as
  // the field exists.
  EXPECT_EQ(Form.RegisterNames, (Strings{"", "M\xFCller", "Taufbuch St. Marien", "Berg"}));
  EXPECT_EQ(Form.RegisterOutputForms, (Strings{"", "M\xFCller, Familie", "", "Berg"}));
}

TEST_F(PassTest, RegisterWithoutOutputFormsTakesTheNames) {
  Db = TStirpaDatabase(/*withOutputForms=*/false);
  Db.AddRegister("Schmidt");
  Db.AddRegister(" Gro\xE1 ");
  Import();
  EXPECT_EQ(Form.RegisterNames, (Strings{"", "Schmidt", "Gro\xDF"}));
  // Without the output-form field, the second list is a copy of the names.
  EXPECT_EQ(Form.RegisterOutputForms, Form.RegisterNames);
}

TEST_F(PassTest, RegisterWithoutNameFieldStopsTheRun) {
  Db.Registers = TDbfFixture(0x03);
  Db.Registers.Field("NAMEN", 'C', 20);
  EXPECT_EQ(ImportError(), "dbREG: Field 'NAME' not found");
}

TEST_F(PassTest, EmptyTablesGiveAnEmptyTree) {
  Import();
  // Empty tables give empty lists, without the entry 0.
  EXPECT_TRUE(Form.RegisterNames.empty());
  EXPECT_TRUE(Form.PlaceNames.empty());
  EXPECT_EQ(Tree->Individuals.Count(), 0);
  EXPECT_EQ(Tree->Families.Count(), 0);
  EXPECT_EQ(Tree->Locations.Count(), 0);
}

}  // namespace
