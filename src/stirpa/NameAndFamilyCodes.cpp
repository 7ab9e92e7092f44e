#include "stirpa/NameAndFamilyCodes.h"

#include "model/Family.h"
#include "model/Individual.h"
#include "model/StringTools.h"

void ApplyMarriedFlag(std::string_view flag, std::uint8_t& status) {
  if (flag == "J")
    status = fsMarried;
  else if (flag == "N")
    status = fsNotMarried;
}

void ApplyDivorcedFlag(std::string_view flag, std::uint8_t& status) {
  if (flag == "J") status = fsDivorced;
}

void AddFamilyNameVariant(TIndividual& person, std::string_view kind, const std::string& namePart) {
  std::uint8_t variant = nkVariation;  // "#S", "#1", "#U" and every other kind
  // A slash of the register's text ("M\xF6ller/Miller") would end the
  // surname of the variant's GEDCOM name early.
  std::string text = WithoutSlashes(namePart);
  if (kind == "#V")
    variant = nkMarriedName;
  else if (kind == "#G")
    variant = nkNickname;
  else if (kind == "#H")
    text = "aus dem Hause " + text;
  person.AddNameVariant(variant, "/" + text + "/");
}
