// What every GEDCOM file the writer produces must satisfy, whatever the
// input: each line ends in CR LF and holds no CR or LF of its own, no line is
// longer than 255 bytes with its CR LF, every record has a cross-reference of
// its own, and every pointer names a record of the file. Used by the tests of
// hostile inputs and by the fuzz targets.
#pragma once

#include <string>
#include <string_view>

// The first fault of the file, with the line it was found in; empty when there is none.
std::string WrittenGedcomFault(std::string_view file);
