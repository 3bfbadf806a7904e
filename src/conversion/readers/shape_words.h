#pragma once

// The vocabulary of the one-line readers. Most aperture lists name a shape by a word, and a reader
// is then a pattern and a table that maps the beginning of the word to what is written:
//
//     // D10 ROUND 0.050
//     static constexpr ShapeWord words[] = {
//         {"ROUND", Circle}, {"SQUAR", Square}, {"THERM", DefaultThermal}, {"TARGE", EmitTarget},
//     };
//     EmitByShapeWord(c, words, 5);
//
// A word matches an entry when the two agree in their first n characters without regard to case,
// or up to an end they share before n: on 5 characters "SQUARE" matches SQUAR, "ROU" does not match
// ROUND, and an entry "C" matches only the word "C". The first matching entry wins.
//
// An action is any function of the conversion that writes the aperture: the shapes below, or an
// emitter such as EmitTarget, EmitMoireTarget or EmitRoundedRectScaled.

#include <cstddef>
#include <span>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "support/string_util.h"

namespace kestrovane {

using ShapeAction = void (*)(Conversion& c);

struct ShapeWord {
    const char* word;
    // null: the aperture is recognised and nothing is written.
    ShapeAction action;
    // The aperture counts as recognised before the action runs (false: a word that a list prints
    // for an empty position, which yields nothing and is not counted).
    bool counted = true;
};

// ---- Shapes (EmitShape with the list's units: size Y is written as 0 for a circle and a square;
// a rectangle with equal sides becomes a square) ----

void Circle(Conversion& c);
void Square(Conversion& c);
void Rectangle(Conversion& c);
void Obround(Conversion& c);
void Diamond(Conversion& c);
void Octagon(Conversion& c);
void Blank(Conversion& c);

// ---- The same shapes keeping Y (EmitShapeKeepY: size Y is written as it stands) ----

void CircleKeepY(Conversion& c);
void SquareKeepY(Conversion& c);
void RectangleKeepY(Conversion& c);
void ObroundKeepY(Conversion& c);
void DiamondKeepY(Conversion& c);
void OctagonKeepY(Conversion& c);
void BlankKeepY(Conversion& c);

// ---- Shapes of one size: size Y := 0 when it equals size X, then the shape keeping Y ----

void CircleOfOneSize(Conversion& c);
void SquareOfOneSize(Conversion& c);
void DiamondOfOneSize(Conversion& c);
void OctagonOfOneSize(Conversion& c);

// ---- Thermals (outer diameter size X, all at 45 degrees with 4 spokes) ----

// SkipThermalGapRule := 0, size Y := 0.8 x size X, then EmitThermal with the gap 0.1 x size X.
void DefaultThermal(Conversion& c);
// The same, leaving SkipThermalGapRule as it stands.
void DefaultThermalKeepGapRule(Conversion& c);
// SkipThermalGapRule := 0, EmitThermal with the gap 0.1 x size X and size Y as read.
void ThermalOfReadInner(Conversion& c);
// SkipThermalGapRule := 1, EmitThermal with the third size as the gap.
void ThermalWithGapZ(Conversion& c);

// ---- Lookup ----

// Index of the first entry that the word matches on n characters; -1 when none.
int FindShapeWord(const char* word, std::span<const ShapeWord> words, unsigned n);

// The rule of the one-line readers for CurrentAperture.shapeWord. Absent: the unknown path
// (ReportUnrecognizedShape, then EmitCustomByName). Present: counted (unless the entry says not)
// and the entry's action. The index of the entry, or -1.
int EmitByShapeWord(Conversion& c, std::span<const ShapeWord> words, unsigned n);
// The same for a list with an unknown path of its own: `unknown` runs for an absent word.
int EmitByShapeWord(Conversion& c, std::span<const ShapeWord> words, unsigned n, ShapeAction unknown);
// The same for a list whose D codes are checked: the D code must pass ValidateDCode first, or
// the line yields nothing (-2; the validator has reported it).
int EmitByShapeWordDChecked(Conversion& c, std::span<const ShapeWord> words, unsigned n);
inline constexpr int DCodeRefused = -2;

// For a reader whose words need values of its own line: the index of CurrentAperture.shapeWord in
// the table on n characters, counted as recognised; absent, the unknown path is taken and the
// result is -1.
int RecognizeShapeWord(Conversion& c, TextTable words, unsigned n);

// ---- Phrases that many lists share ----

// The unknown path: ReportUnrecognizedShape, then EmitCustomByName.
void TakeUnknownPath(Conversion& c);
// The unknown path of a list whose size text goes on: size Y := the next number of the size text
// (NextNumber), then ReportUnrecognizedShape and EmitCustomByName.
void TakeUnknownPathWithNextNumber(Conversion& c);
// ReportUnrecognizedShape, then, when MapUnrecognized is set, a custom record of the first 27
// characters of name.
void TakeUnknownPathNamed(Conversion& c, std::string_view name);
// Size X and size Y := the first two numbers of a size text (NumberScanPointer := text, then
// NextNumber twice; signs and other characters between the numbers are skipped).
void SizesFromText(Conversion& c, char* text);

}  // namespace kestrovane
