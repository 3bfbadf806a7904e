#pragma once

// The aperture emitters. A reader fills `CurrentAperture` from one line (sizes in the list's own
// units) and calls one emitter, which checks the sizes against the limit of the output unit,
// applies `UnitsScale` and the thermal minimum-gap rule, and writes one record of the environment
// file. An aperture that cannot be written as such becomes an unrecognised shape: it is counted,
// reported as error 4, and, when the user chose so, written as a named custom aperture.
//
// Records written here (C formats; sizes in inches, or centimetres for metric output):
//
//     "%u %u %g %g"          circle 0, square 1, rectangle 2, obround 3, drawn obround 4,
//                            diamond 8, blank 9, octagon 16: D code, code, two sizes
//     "%u 0 0 0"             a thermal with no outer diameter
//     "%u 5 %g %g %g %u %u"  thermal: outer, gap, inner, spokes, angle
//     "%u 6 %g %u"           target: size, kind
//     "%u 11 %u 0"           aperture given by an integer
//     "%u 17 %g %g %g"       rounded rectangle: width, height, corner radius
//     "-1 15 %g %u %c"       drill tool: diameter, tool, '0' plated or '1'
//     "%u 14 0.1 %d <%s> 0.1 0.1 "   named custom aperture (name of at most 27 characters)
//
// None of them writes anything in quiet mode (a trial read only counts).

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/aperture.h"
#include "conversion/conversion.h"

namespace kestrovane {

// ---- Limits ----

// The largest size that a record can carry: 1000 inches, or 2540 centimetres for metric output.
double SizeLimit(const Conversion& c);
// A size, as it will be written, is over the limit: greater than it, or not a finite number.
bool OverSizeLimit(const Conversion& c, double size);
// The thermal minimum gap, 0.008 inch (0.02032 cm), and the smallest outer diameter it applies to,
// 0.016 inch (0.04064 cm), in the output unit.
double ThermalMinimumGap(const Conversion& c);
double ThermalGapRuleOuter(const Conversion& c);

// One recognised aperture less (never below 0): an emitter or reader takes its count back.
void UncountRecognized(Conversion& c);

// ---- Shapes of one record ----

// Code 2 with equal sizes becomes code 1 with size Y 0 (also in CurrentAperture). EmitShape and
// EmitShapeUnscaled write 0 as the second size of a circle or square; the KeepY forms write
// size Y for every code. The Unscaled forms take the sizes as they stand (the reader scaled them).
void EmitShape(Conversion& c, ApertureShapeCode code);
void EmitShapeUnscaled(Conversion& c, ApertureShapeCode code);
void EmitShapeKeepY(Conversion& c, ApertureShapeCode code);
void EmitShapeUnscaledKeepY(Conversion& c, ApertureShapeCode code);

// A thermal of outer diameter x, inner diameter y and the given gap (all in the list's units),
// with 4 spokes or the count given.
void EmitThermal(Conversion& c, double gap, std::uint32_t angle);
void EmitThermalSpokes(Conversion& c, double gap, std::uint32_t spokes, std::uint32_t angle);
// The same with sizes already in the output unit.
void EmitThermalUnscaled(Conversion& c, double gap, std::uint32_t angle);

// The gap rule. When x (as it stands) is below 1e-5 the empty record "%u 0 0 0" is written and the
// result is false. Otherwise (with scale: the gap is first multiplied by UnitsScale) a gap of 0
// becomes the minimum gap, and so does a smaller gap when SkipThermalGapRule is 0 and the outer
// diameter is at least the rule's outer size; true.
bool CheckThermalGap(Conversion& c, double& gap, bool scale);

// Target of size x, kind 6.
void EmitTarget(Conversion& c);
// Target of size x, kind = the whole part of y.
void EmitTargetKind(Conversion& c);
// Target of the fixed size 0.1 inch (0.254 cm), kind 6; no limit.
void EmitMoireTarget(Conversion& c);
// Rounded rectangle of x, y and corner radius z as they stand.
void EmitRoundedRect(Conversion& c);
// x, y and z of CurrentAperture are multiplied by UnitsScale, then EmitRoundedRect.
void EmitRoundedRectScaled(Conversion& c);
// "%u 11 %u 0" with the whole part of x.
void EmitIntegerShape(Conversion& c);
// Drill tool of diameter x: plated when `plated` is 'Y'.
void EmitTool(Conversion& c, char plated, std::uint32_t toolNumber);
// A tool number of 1 to 255 is a plated tool of that number and diameter x (counted); any other
// number counts one unrecognised aperture and writes nothing.
void EmitNumberedTool(Conversion& c, std::uint32_t tool);
// EmitNumberedTool with the D code as the tool number.
void EmitToolForDCode(Conversion& c);

// ---- Custom apertures ----

// When MapUnrecognized: a named custom aperture "<shape word>-<x>X<y>" (sizes unscaled). These
// three are also how a recognised shape that has no record of its own is written (a rectangle at
// an angle); when the read has not yet asked whether such shapes become custom apertures, they ask
// it first (MapsUnrecognizedShapes).
void EmitCustomByName(Conversion& c);
// When MapUnrecognized: "<shape word>-<x>X<y>R<angle>".
void EmitCustomByNameRotated(Conversion& c, int angle);
// When MapUnrecognized: "<shape word>-<word2>X<word3>R<angle>", the numbers of word2 and word3.
void EmitCustomByNameRotatedU(Conversion& c, std::uint32_t angle);
// Always: a named custom aperture of the first 27 characters of name. The char* form also cuts
// the caller's text to 27 characters.
void EmitCustomNamed(Conversion& c, char* name);
void EmitCustomNamed(Conversion& c, std::string_view name);

// ---- The unrecognised path ----

// Counts an unrecognised aperture; outside quiet mode asks once per read (unless the "Map"
// parameter answers) whether unrecognised shapes become custom apertures, and reports error 4.
void ReportUnrecognizedShape(Conversion& c);
// Whether shapes are written as named custom apertures (MapUnrecognized). Outside quiet mode, a
// read that has not asked yet asks now, or takes the answer of the "Map" parameter.
bool MapsUnrecognizedShapes(Conversion& c);
// The name of an unrecognised shape: the shape word when it holds 1 to 30 characters, else the
// name of the code ("Circle", "Square", ...), or its number.
std::string ShapeCodeName(const Conversion& c, ApertureShapeCode code);

// ---- D codes ----

// True for D10 to D9999, and for D4 to D9 when they are allowed. Otherwise (outside quiet mode
// and when `ask`) D4 to D9 ask once per call whether to allow them (Cancel ends the reading), and
// a refused code is error 16.
bool ValidateDCode(Conversion& c, bool ask);

// What a reader keeps for one D code to find a second definition of it.
struct DCodeRecord {
    double x = 0;
    double y = 0;
    std::uint32_t shapeCode = 0;
    std::uint8_t defined = 0;
};
// True for the first definition of a D code. A second one with the same sizes and shape is false
// without a report; one with other values is error 17 (outside quiet mode) and false.
bool CheckDuplicateDCode(Conversion& c, DCodeRecord& record, std::uint32_t shapeCode);

// The D code of an aperture-wheel position: 1 to 10 are D10 to D19, 11 and 12 D70 and D71, 13 to
// 22 D20 to D29, 23 and 24 D72 and D73, 25 to 64 D30 to D69, 65 to 9990 D74 to D9999; 0 and
// anything above 9990 D10.
std::uint32_t AperturePositionToDCode(std::uint32_t position);

// ---- Rotation by quarter turns (they exchange x and y of CurrentAperture) ----

// A writer of a rotated shape, given the rotation in degrees.
using RotatedShapeWriter = bool (*)(Conversion& c, double rotation);
// On CurrentAperture.rotation r: 0 and 180 give false; 90 and 270 exchange the sizes, false; any
// other r calls write(r), true.
bool ApplyRotationSwap(Conversion& c, RotatedShapeWriter write);
// a modulo 360 (sign dropped): 0 and 180 give true; 90 and 270 exchange the sizes, true; else false.
bool ApplyRotationSwapDegrees(Conversion& c, double angle);
// a reduced below 360: an odd number of quarter turns exchanges the sizes and gives 0; anything
// else gives the reduced angle.
int ApplyRotationSwapInt(Conversion& c, int angle);

// ---- Small helpers ----

// The number of text converted by a unit code of UnitsWordToCode (1 in, 2 cm, 3 mm, 4 mil) into
// the output unit; any other code leaves the number as it is.
double ParseSizeInUnits(const Conversion& c, const char* text, int unitCode);
// v + 0.5 truncated for v >= 0, v - 0.5 truncated below; saturates at the limits of int.
int RoundHalfAway(double v);
// The whole part of a number as an unsigned 32-bit number: 0 for a negative number or NaN, the
// largest value for one beyond it.
std::uint32_t WholePart(double v);
// InputLine, up to its first CR, LF or NUL, holds only digits and white space.
bool IsNumericLine(const Conversion& c);

// ---- The CBDS shape mapper ----

// The next number at NumberScanPointer with the implied decimal point of CurrentGerberFormat:
// with leading zeros omitted the digits are the decimal digits' count of hundredths ("12345" with
// 4 decimals is 1.2345); with trailing zeros omitted the integer digits come first ("12345" with 3
// integer digits is 123.45). Works in word4, where NumberScanPointer is left.
double ReadImpliedDecimal(Conversion& c);
// Maps a CBDS shape word ("CIR", "SQU", "REC", "EMP", "TAR", "DON", "ISO", after an optional
// prefix ending in '-') and reads its two sizes with implied decimals.
void EmitCbdsShape(Conversion& c);

}  // namespace kestrovane
