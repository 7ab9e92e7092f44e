// The contents of the databases the project writes itself: the small
// example database of examples/ and the large generated databases of the
// benchmarks.
#pragma once

#include <string>

#include "support/StirpaDatabase.h"

// Converts the German letters (and é) of a UTF-8 text to the OEM code page
// 850 in which the database stores its texts; other text must be ASCII.
std::string OemFromUtf8(const std::string& text);

// A family of four generations: persons with name parts of every kind,
// families with children, marriage witnesses and godparents, facts of every
// fact code, places with postal codes, locators and coordinates, register
// sources with pages and quoted text, and pictures.
TStirpaDatabase MakeExampleDatabase();

// A database of about the given number of persons (families of five,
// name parts, links, witnesses, godparents, facts with places, sources and
// remarks), the same for the same arguments.
TStirpaDatabase MakeGeneratedDatabase(int persons, unsigned seed = 1);
