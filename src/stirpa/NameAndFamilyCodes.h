// The codes of name parts and family states that the database import and the
// reader of GDF files share: a family's married and divorced flags, and the
// kinds of family-name parts that make name variants.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TIndividual;

// The married flag of a family (compared exactly): "J" married, "N" not
// married; every other text leaves status as it is.
void ApplyMarriedFlag(std::string_view flag, std::uint8_t& status);

// The divorced flag of a family (compared exactly): "J" makes the family
// divorced, whatever its marriage state; every other text leaves status.
void ApplyDivorcedFlag(std::string_view flag, std::uint8_t& status);

// Adds a family-name part of a kind other than "#0" (the part of the main
// surname) as a name variant of the person: "#V" a married name, "#G" a
// nickname, "#H" a variation "aus dem Hause" and the name, every other kind a
// variation. The kind is compared exactly.
void AddFamilyNameVariant(TIndividual& person, std::string_view kind, const std::string& namePart);
