// The example GDF file of examples/family.gdf: the family of the example
// database (support/DatabaseContents.h) as the genealogy program exports it,
// with two more persons, in the IBM PC character set (code page 850) with
// CR LF line ends.
#pragma once

#include <iosfwd>
#include <string>

// Converts a UTF-8 text to code page 850 through the platform's code-page
// tables. Throws std::invalid_argument for a character that code page 850
// (or Windows-1252 on the way) does not have.
std::string Oem850FromUtf8(const std::string& text);

// The bytes of the example GDF file: persons with name parts, religion,
// facts of the subject areas with dates, status letters, places, values,
// remarks and sources, pictures, godparents and marriage witnesses; families
// with partners, children, marriage state, facts, notes and sources.
std::string MakeExampleGdf();

// A generated GDF file of about the given number of persons (families of
// five with births, deaths, occupations, christenings with godparents,
// marriages with witnesses, places with details, inline sources and notes),
// in the same dialect, character set and line ends as the example; the same
// for the same arguments. Written family by family, so that a file of a
// million persons needs no more memory than one family.
void WriteGeneratedGdf(std::ostream& out, int persons, unsigned seed = 1);
