#include "stirpa/NameAndFamilyCodes.h"

#include "model/Family.h"
#include "model/Individual.h"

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
  std::string text = namePart;
  if (kind == "#V")
    variant = nkMarriedName;
  else if (kind == "#G")
    variant = nkNickname;
  else if (kind == "#H")
    text = "aus dem Hause " + namePart;
  person.AddNameVariant(variant, "/" + text + "/");
}
