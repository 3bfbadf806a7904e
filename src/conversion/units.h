#pragma once

// Units of an aperture list and the letters and words of a header that set the number format.
//
// An aperture list gives its sizes in one of ten units. `UnitsIndex` names it, and `UnitsScale`
// turns a size of the list into the output unit: inches for the first five units, centimetres for
// the metric ones (the metric bit of `CurrentGerberFormat` says which the output is).

#include <array>
#include <string>
#include <string_view>

#include "conversion/conversion.h"

namespace kestrovane {

// "inches", "mils", "0.1 mils", "0.01 mils", "0.001 mils", "cm", "mm", "0.1 mm", "0.01 mm",
// "microns", then a null entry.
extern const std::array<const char*, 11> UnitsNames;
inline constexpr unsigned UnitsNameCount = 10;

// The units indexes, in the order of UnitsNames.
inline constexpr unsigned Inches = 0;
inline constexpr unsigned Mils = 1;
inline constexpr unsigned TenthMils = 2;
inline constexpr unsigned HundredthMils = 3;
inline constexpr unsigned ThousandthMils = 4;
inline constexpr unsigned Centimetres = 5;
inline constexpr unsigned Millimetres = 6;
inline constexpr unsigned TenthMillimetres = 7;
inline constexpr unsigned HundredthMillimetres = 8;
inline constexpr unsigned Microns = 9;
inline constexpr unsigned FirstMetricUnits = Centimetres;

// The name of a units index, or "" for an index that names none.
const char* UnitsName(unsigned index);
// The factor of a units index to its output unit (1.0 for an index that names none).
double UnitsIndexScale(unsigned index);

// UnitsIndex := index, the metric bit := index >= 5, UnitsScale := the factor of the index. An
// index above 9 leaves UnitsScale as it is.
void SetUnitsIndex(Conversion& c, unsigned index);

// The units question: a "Units" parameter answers it; in quiet mode, or with the quiet message
// mode, the units stay as they are. Otherwise the user picks them in the units dialog, and the
// answer goes into the result list. False when the user cancelled.
bool AskApertureUnits(Conversion& c);

// True without asking when the header found the units or the caller does not want them asked;
// otherwise (after preselecting defaultIndex unless the units are kept) the units question.
bool AskUnitsIfNeeded(Conversion& c, bool keepUnits, bool askUnits, bool unitsFound, unsigned defaultIndex);

// Units from a word of a header, by its beginning ("MM", "MILS", "Metric", ...). False, with
// inches set, for a word that names no units (every inch word among them).
bool SetUnitsFromWord(Conversion& c, std::string_view word);

// Units from the first word of a phrase ("mm, per side"), converted to the output system that the
// metric bit gives; the bit itself stays. A word that names no units asks the units question,
// once per conversion.
void ParseUnitsToken(Conversion& c, std::string_view text);

// A unit suffix of a size text: 1 for "in", else 3 for "mm", else 2 for "cm", else 4 for "mil",
// else 0 (case-sensitive, anywhere in the text, in that order).
int UnitsWordToCode(std::string_view text);

// 'I' (incremental) clears the absolute bit; any other letter sets it.
void SetAbsoluteFromLetter(Conversion& c, char letter);
// 'T' (trailing zeros omitted) clears the leading-zero bit; any other letter sets it.
void SetZeroSuppressionFromLetter(Conversion& c, char letter);

// A number written as a word, "ZERO" to "TEN" by prefix; 3 for anything else. The word is
// upper-cased in place.
int NumberWordToInt(char* word);

// Upper-cases the ASCII letters in place; other bytes stay.
void MakeUpperInPlace(std::string& text);

// ---- The wheel size of a wheel list ----

// "255" (the wheel holds the file's own apertures) and "24", then a null entry.
extern const std::array<const char*, 3> WheelSizeNames;

// The wheel question: a "Wheel" parameter answers it, else the wheel dialog, whose answer goes
// into the result list. Then `WheelListHeading` is set for the chosen wheel. False when the user
// cancelled.
bool AskWheelSize(Conversion& c, unsigned apertureCount);

}  // namespace kestrovane
