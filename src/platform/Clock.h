// The current date and time as a date-time value, conversions between
// calendar dates and date-time values, and the fixed number and date
// settings that stand in for the user's regional settings.
//
// Regional settings: on Windows they are the user's settings of the system
// (the decimal separator and the short-date format of the user's locale,
// read once). Elsewhere this system does not follow the process locale:
// numbers use '.' as decimal separator and dates the short format
// "dd.mm.yyyy" (day, month, year separated by '.'), the settings of the
// German systems the databases come from, fixed so that a conversion gives
// the same result on every machine.
#pragma once

#include <string>
#include <string_view>

#include "model/Dates.h"

// Now in local time: days since 30 December 1899, the fraction is the time of day.
TDateTime NowDateTime();

// The date-time value of a Gregorian date at midnight; false for years outside
// 1..9999 or a day that the month does not have.
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
// The time of day as a fraction of a day; false for values out of range.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value);
// The calendar date of a date-time value: the day is floor(value), the time of
// day value - floor(value), also before 30 December 1899, so that a date plus a
// time (as NowDateTime, the GEDCOM date-time parser and the DBF reader form
// them) decodes to that date and that time.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
// The time of day of a date-time value, rounded to the nearest millisecond.
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

// The regional settings (the values of the fixed ones in the comments). The
// short-date format writes the day as d, the month as m and the year as y
// (Windows: the locale's picture with its month letters M in lower case); the
// date separator is its first character that is not one of these letters.
char DecimalSeparator();                   // '.'
const std::string& ShortDateFormat();      // "dd.mm.yyyy"
char DateSeparator();                      // '.'

// A decimal number with DecimalSeparator(): optional blanks around it, an
// optional sign, digits with at most one separator, an optional exponent
// (e or E, optional sign, digits). False when the text is not such a number.
bool TryStrToFloat(std::string_view text, double& value);
// A date in the order of ShortDateFormat() (the order in which its d, m and y
// first appear): day, month and year separated by DateSeparator(), with
// optional blanks around it. A missing year is the
// current one; a year of one or two digits is taken within the 50 years either
// side of the current year
// (from 50 years before it to 49 after it). False when the text is not a valid date.
bool TryStrToDate(std::string_view text, TDateTime& value);
