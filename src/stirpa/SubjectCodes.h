// The four mappings of the database's subject-area codes that both the table
// import and the reader of GDF files apply: fact code to event kind, the
// status letters of the start and end dates, and the status letter of a place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Dates.h"

// Sets kind from the fact-code table: the listed codes give their event kind,
// every code not in the table gives EVEN (the caller keeps the code as the
// event's value). The eight codes that make no event ("#000", "#900", "#901",
// "#906", "#910", "#911", "#QQQ", "#POR") leave kind as it was. The code is
// compared with all its characters exactly.
void EventKindOfSubjectCode(std::string_view code, std::uint8_t& kind);

// Sets the qualifier of date from the status letter of a start date (compared
// exactly; the caller passes lower case): v before, n after, u about, ?/g/w
// estimated, r calculated, a/s from, b to. Other characters, the zero
// character included, leave the date.
void ApplyStartDateStatus(char status, TDate& date);

// The status letter of an end date: o or z make the date a range (BET..AND),
// every other character a period (FROM..TO); the zero character leaves it.
void ApplyEndDateStatus(char status, TDate& date);

// The status letter of a place (compared exactly): "?" appends "?", r puts
// "Raum " in front, u puts "Umgebung von " in front, w appends
// " (wahrscheinlich)"; other characters leave the place.
void ApplyPlaceStatus(char status, std::string& place);
