#include <gtest/gtest.h>

#include <sstream>

#include "PassTestSupport.h"

namespace {

// A person's names in one text: "Given /Surname/" followed by "; kind:given/surname/" per variant.
std::string Names(const TIndividual* p) {
  if (!p) return "(no person)";
  std::ostringstream s;
  s << p->GivenNames << " /" << p->Surname << "/";
  for (int i = 0; i < p->NameCount(); ++i)
    s << "; " << int(p->NameAt(i)->Kind) << ":" << p->NameAt(i)->GivenNames << "/" << p->NameAt(i)->Surname << "/";
  return s.str();
}

TEST_F(PassTest, NamePartsOfEveryKind) {
  struct TPart {
    const char* Text;
    const char* Kind;
    const char* Type;
    const char* Title;
  };
  const struct {
    std::vector<TPart> Parts;
    const char* Expected;
  } cases[] = {
      {{{"von", "#0", "0", ""}, {"Berg", "#0", "0", ""}}, " /von Berg/"},
      {{{"Johann", "#0", "1", ""}, {"Georg", "#1", "1", ""}}, "Johann _Georg_ //"},
      {{{"Anna", "#3", "1", ""}, {"Maria", "#0", "1", ""}}, "Anna? Maria //"},
      {{{"Berg", "#0", "0", "7"}}, " /Berg, Graf/"},
      {{{"Schmidt", "#V", "0", "7"}}, " //; 2:/Schmidt, Graf/"},
      {{{"Habsburg", "#H", "0", ""}}, " //; 3:/aus dem Hause Habsburg/"},
      {{{"Hansi", "#G", "0", ""}, {"Schulz", "#S", "0", ""}, {"Schultz", "#1", "0", ""}, {"Scholz", "#U", "0", ""},
        {"Schol", "#X", "0", ""}},
       " //; 0:/Hansi/; 3:/Schulz/; 3:/Schultz/; 3:/Scholz/; 3:/Schol/"},
      {{{"Hans", "#2", "1", "7"}, {"Jan", "#4", "1", ""}, {"Hansel", "#G", "1", ""}, {"Johannes", "#9", "1", ""}},
       " //; 0:Hans//; 3:Jan//; 0:Hansel//; 3:Johannes//"},
      // A blank name type counts as a family-name part; other types are skipped.
      {{{"Berg", "#0", " ", ""}, {"Tal", "#0", "2", ""}, {"Feld", "#0", "x", ""}}, " /Berg/"},
      // Titles that name no register entry give none.
      {{{"Berg", "#0", "0", "0"}, {"Tal", "#0", "0", "99"}, {"Au", "#0", "0", "x"}}, " /Berg Tal Au/"},
      // The register text is converted from the OEM code page.
      {{{"M\x81ller", "#0", "0", ""}, {"J\x94rg", "#0", "1", ""}}, "J\xF6rg /M\xFCller/"},
      // A slash of the text would end a variant's surname early: it counts as a blank.
      {{{"Moller/Miller", "#S", "0", ""}, {"Ann/Marie", "#2", "1", ""}, {"Berg/Tal", "#H", "0", ""}},
       " //; 3:/Moller Miller/; 0:Ann Marie//; 3:/aus dem Hause Berg Tal/"},
  };
  for (int i = 1; i <= 6; ++i) Db.AddRegister("Entry " + std::to_string(i));
  Db.AddRegister("Graf");  // entry 7
  for (const auto& c : cases) {
    const int person = Db.AddPerson("M");
    for (const TPart& part : c.Parts)
      Db.AddNamePart(person, Db.AddRegister(part.Text), part.Kind, part.Type, part.Title);
  }
  Db.AddPerson("F");  // no name parts
  Import();
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Names(Person(int(i) + 1)), cases[i].Expected) << i;
  EXPECT_EQ(Names(Person(int(std::size(cases)) + 1)), " //");
}

TEST_F(PassTest, NamePartsWithoutPersonOrRegisterEntryAreSkipped) {
  const int name = Db.AddRegister("Berg");
  const int first = Db.AddPerson("M");
  const int second = Db.AddPerson("F");
  Db.AddNamePart(first, name, "#0", "0");
  Db.AddNamePart(7, name, "#0", "0");  // no person 7, twice in a row
  Db.AddNamePart(7, name, "#0", "1");
  Db.AddNamePart(0, name, "#0", "0");
  Db.AddNamePart(second, 0, "#0", "0");      // no register entry
  Db.AddNamePart(second, 2, "#0", "0");      // beyond the register
  Db.AddNamePart(second, name, "#0", "1");
  Db.AddNamePart(first, name, "#0", "1");  // the first person again after others
  Import();
  EXPECT_EQ(Names(Person(first)), "Berg /Berg/");
  EXPECT_EQ(Names(Person(second)), "Berg //");
  EXPECT_EQ(Tree->Individuals.Count(), 2);
}

}  // namespace
