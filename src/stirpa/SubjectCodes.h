// The subject areas of the database as both the table import and the reader
// of GDF files apply them: what a fact code stands for (an event of a kind,
// notes, a citation or pictures of the owner), the eight-digit dates, the
// status letters of the start and end dates and of a place, and the page of a
// register citation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Dates.h"
#include "model/SparseText.h"

// Sets kind from the fact-code table: the listed codes give their event kind,
// every code not in the table gives EVEN (the caller keeps the code as the
// event's value). The eight codes that make no event ("#000", "#900", "#901",
// "#906", "#910", "#911", "#QQQ", "#POR") leave kind as it was. The code is
// compared with all its characters exactly.
void EventKindOfSubjectCode(std::string_view code, std::uint8_t& kind);

// What a subject area of the code gives its owner: an event (every code with
// a kind, and every code not in the table), only the notes ("#000", "#900",
// "#901", "#906", "#910", "#911"), only the citation ("#QQQ") or only the
// pictures ("#POR"). Compared like EventKindOfSubjectCode.
enum class TSubjectHandling : std::uint8_t { Event, Notes, Citation, Pictures };
TSubjectHandling SubjectCodeHandling(std::string_view code);

// The value of an event whose code names no kind: the code, a blank and the
// text, trimmed ("#XYZ" and "Bauer" give "#XYZ Bauer").
std::string SubjectEventValue(std::string_view code, std::string_view text);

// A part of an eight-digit date (day, month or year), len characters from
// pos, read as a decimal number after trimming; a part that is blank, not a
// number, beyond the text or above 65535 is 0 (unknown).
std::uint16_t SubjectDatePart(std::string_view text, std::size_t pos, std::size_t len);

// The status letter of a status field: its first character, ASCII letters in
// lower case; the zero character when the field is empty (which leaves date
// and place as they are).
char SubjectStatusLetter(std::string_view field);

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

// Appends a part to the page of a register citation: the page, the label
// (" Pos. ", " Seite ", " Reg. ", " ") and the part, trimmed.
void AppendCitationPage(std::string& page, std::string_view label, std::string_view part);
void AppendCitationPage(TCompactText& page, std::string_view label, std::string_view part);
