// Our own versions of the class-library routines that the text helpers and the SQL literals build on:
// number and date conversions between values and text, and the few plain text routines (Trim, UpperCase,
// QuotedStr, StringReplace) they share. They follow the class library's forms so that texts written by one
// and read by the other agree: reals in the general format with 15 significant digits, amounts without
// trailing zeros, dates as days since 30/12/1899 laid out by the short date format.
//
// Every routine reads the process format settings (FormatSettings()) unless given its own settings; they keep
// no state and may be called from any thread once the settings are set. A text that does not convert raises
// EConvertError with a French message naming the text; the Try forms return false instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/FormatSettings.h"
#include "foundation/KELTypes.h"

namespace kel {

// ---- Plain text routines -----------------------------------------------------------------------------

// The text without the leading and trailing blanks and control characters (every byte up to ' ').
std::string Trim(std::string_view s);
// The same part of s, without a copy.
std::string_view TrimVue(std::string_view s);
// Upper / lower case of the letters a to z only.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Upper case of a-z and of the lower-case letters that share their UTF-8 length with their capital (à to þ
// except ÷, œ, š, ž, ÿ); every byte keeps its offset, so a position found in the result is one in s.
std::string AnsiUpperCase(std::string_view s);
// The text between apostrophes, each apostrophe inside doubled.
std::string QuotedStr(std::string_view s);

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
using TReplaceFlags = unsigned;
// Replaces the first occurrence of ancien (every one with rfReplaceAll). With rfIgnoreCase both texts are
// compared through AnsiUpperCase. An empty ancien changes nothing.
std::string StringReplace(std::string_view s, std::string_view ancien, std::string_view nouveau,
                          TReplaceFlags flags);

// ---- Numbers ---------------------------------------------------------------------------------------

// General format with 15 significant digits and no trailing zeros: "1234,5", "0,0001", "-2". The exponent
// form is used when the number has more than 15 integer digits or when its first significant digit lies
// after the fourth decimal: "1,5E20", "1E-7", "1E15". Zero gives "0"; "NAN", "INF" and "-INF" for the
// special values.
std::string FloatToStr(long double valeur);
std::string FloatToStr(long double valeur, const TFormatSettings& reglages);
// Fixed layout with 15 significant digits and exactly `decimales` decimals (half up on those digits,
// completed with zeros); more than 15 integer digits keep the general form; no sign on a zero result.
std::string FloatToStrFixe(long double valeur, int decimales);

// The amount without thousands separator and without trailing zeros (up to 4 decimals): "12,5", "-0,05",
// "1234". Never in exponent form.
std::string CurrToStr(Currency valeur);
std::string CurrToStr(Currency valeur, const TFormatSettings& reglages);

// Reads a real: blanks around, an optional sign, digits with the settings' decimal separator, an optional
// exponent ("1,5E3"). Thousands separators are refused.
double StrToFloat(const std::string& s);
double StrToFloat(const std::string& s, const TFormatSettings& reglages);
bool TryStrToFloat(const std::string& s, double& valeur);
bool TryStrToFloat(const std::string& s, double& valeur, const TFormatSettings& reglages);

// Reads an amount with the same layout as StrToFloat, exactly, rounded half away from zero to 4 decimals.
Currency StrToCurr(const std::string& s);
Currency StrToCurr(const std::string& s, const TFormatSettings& reglages);
bool TryStrToCurr(const std::string& s, Currency& valeur);
bool TryStrToCurr(const std::string& s, Currency& valeur, const TFormatSettings& reglages);

// Reads a decimal integer: leading blanks, an optional sign, digits, nothing after. A value outside the
// type's range does not convert.
int32_t StrToInt(const std::string& s);
bool TryStrToInt(const std::string& s, int32_t& valeur);
int64_t StrToInt64(const std::string& s);
bool TryStrToInt64(const std::string& s, int64_t& valeur);

// ---- Dates and times -------------------------------------------------------------------------------
// A date-time is a number of days since 30/12/1899, the time of day as its fraction. For a date before
// that day the fraction still counts forward from midnight (-1.25 is 29/12/1899 06:00), as the class library
// does. Decoding rounds to the millisecond, a rounding to midnight carrying into the next day.

// Years 1 to 9999; an invalid date raises EConvertError.
TDateTime EncodeDate(int annee, int mois, int jour);
bool TryEncodeDate(int annee, int mois, int jour, TDateTime& valeur);
// Year, month and day; all three 0 for a value outside years 1 to 9999.
void DecodeDate(TDateTime valeur, int& annee, int& mois, int& jour);
// Hours 0-23, minutes and seconds 0-59, milliseconds 0-999; anything else raises EConvertError.
TDateTime EncodeTime(int heure, int minute, int seconde, int milliseconde);
bool TryEncodeTime(int heure, int minute, int seconde, int milliseconde, TDateTime& valeur);
void DecodeTime(TDateTime valeur, int& heure, int& minute, int& seconde, int& milliseconde);

// The current local date and time, to the millisecond.
TDateTime Now();
// A moment in seconds since 01/01/1970 (UTC), as a local date-time; 0 when it cannot be converted.
TDateTime DateHeureDepuisUnix(int64_t secondes);

// Reads a date in the order of the short date format (day, month, year for "dd/mm/yyyy"), the parts
// separated by the date separator, blanks allowed around them. The year may be left out (current year) or
// written on two digits (taken within 50 years of the current year). The whole text must be a date.
TDateTime StrToDate(const std::string& s);
TDateTime StrToDate(const std::string& s, const TFormatSettings& reglages);
bool TryStrToDate(const std::string& s, TDateTime& valeur);
bool TryStrToDate(const std::string& s, TDateTime& valeur, const TFormatSettings& reglages);
// A date optionally followed by a time hh:nn[:ss], or a time alone (the value is then below one day).
TDateTime StrToDateTime(const std::string& s);
TDateTime StrToDateTime(const std::string& s, const TFormatSettings& reglages);
bool TryStrToDateTime(const std::string& s, TDateTime& valeur);
bool TryStrToDateTime(const std::string& s, TDateTime& valeur, const TFormatSettings& reglages);

// The date in the short date format: "01/03/2024".
std::string DateToStr(TDateTime valeur);
// The date, then a blank and the time in the long time format unless the time is exactly midnight:
// "01/03/2024 14:05:00", "01/03/2024".
std::string DateTimeToStr(TDateTime valeur);

// Lays out a date-time. Letters are read without regard to case: d, dd (day), m, mm (month; minutes right
// after an hour), yy, yyyy (year), h, hh (hour), n, nn (minute), s, ss (second), z, zzz (milliseconds), c (the
// DateTimeToStr form); "/" and ":" write the settings' separators; text between double quotes or apostrophes
// is copied; any other character is copied. Day and month names are not supported: longer runs of d or m
// write the number on two digits.
std::string FormatDateTime(const std::string& format, TDateTime valeur);
std::string FormatDateTime(const std::string& format, TDateTime valeur, const TFormatSettings& reglages);

// Calendar routines. A month outside 1 to 12 raises ERangeError.
bool IsLeapYear(int annee);
int DaysInAMonth(int annee, int mois);
// 1 = Sunday .. 7 = Saturday; 0 for a value outside years 1 to 9999.
int DayOfWeek(TDateTime valeur);
// The date moved by nombreMois months, the day reduced to the length of the target month, the time of day
// kept; a result outside years 1 to 9999 raises EConvertError.
TDateTime IncMonth(TDateTime valeur, int nombreMois);
// Day and month names of the French settings: days 1 = Sunday .. 7 = Saturday ("dimanche", "dim."), months
// 1 to 12 ("janvier", "janv."); an empty text outside.
std::string LongDayName(int jour);
std::string ShortDayName(int jour);
std::string LongMonthName(int mois);
std::string ShortMonthName(int mois);

}  // namespace kel
