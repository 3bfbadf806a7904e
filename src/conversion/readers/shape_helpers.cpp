/*
 * Turns the shape word and sizes of the current aperture into lines of the environment file, with
 * one routine for each list layout. The readers fill `c.out.CurrentAperture` first; a routine here
 * then matches the word against its table, or takes an index found by the caller, changes the
 * sizes in place and hands over to an emitter. Sizes must therefore be final before the emitter is
 * called. The recognised count, the unit scale and the thermal gap flag are shared through
 * `Conversion`, and the flag has to be set before each thermal is written.
 */
#include "conversion/readers/shape_helpers.h"

#include <cstring>
#include <utility>

#include "conversion/emitters.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

Aperture& Current(Conversion& c) {
    return c.out.CurrentAperture;
}

}  // namespace

// The row state is renewed only after a line has been read, so at the end of the input the last
// aperture stays as it was.
bool ReadRow(Conversion& c, RowCarryOver keep) {
    if (ReadInputLine(c.input) != 0)
        return false;
    StartRow(Current(c), keep);
    return true;
}

// Returns the position in the table, so the order of a table must match the cases or the enum of
// its caller. A match is counted here and a miss is reported here; callers do neither again.
int LookupShapeWord(Conversion& c, TextTable table, unsigned n) {
    const int index = FindStringNoCaseN(Current(c).shapeWord, table, n);
    if (index < 0) {
        ReportUnrecognizedShape(c);
        return -1;
    }
    ++c.out.RecognizedApertureCount;
    return index;
}

bool ScanTwoSizes(Conversion& c, const char* text, std::string_view pattern) {
    return Scan(text, pattern, Current(c).x, Current(c).y) >= 2;
}

void ReportSyntaxError(Conversion& c) {
    ++c.out.UnrecognizedApertureCount;
    ReportError(c, 5, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
}

// The rotation matters for a rectangle and for an unknown word, which becomes a custom aperture; a
// circle or donut ignores it.
void EmitMentorShape(Conversion& c, int rotation) {
    static constexpr const char* words[] = {"CIR", "DON", "REC"};
    Aperture& a = Current(c);
    const int index = LookupShapeWord(c, words, 3);
    if (index < 0) {
        EmitCustomByNameRotated(c, rotation);
        return;
    }
    if (index == 2) {  // REC
        ApplyRotationSwapInt(c, rotation);
        EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
        return;
    }
    // A circle, or a donut whose smaller size is its hole.
    if (a.x < a.y)
        std::swap(a.x, a.y);
    // Y now holds the smaller size: a donut read as 30 and 60 arrives here as X 60 with a hole of
    // 30.
    EmitShapeKeepY(c, ApertureShapeCode::Circle);
}

void EmitPadsShape(Conversion& c) {
    static constexpr const char* words[] = {"RND", "SQR", "REC", "OVA", "SQU", "THE",
                                            "MOR", "LIN", "ROU", "ANN", "ODD"};
    // Follows the order of the words above; a word added to one must be added at the same place in
    // the other.
    enum { RND, SQR, REC, OVA, SQU, THE, MOR, LIN, ROU, ANN, ODD };
    if (!ValidateDCode(c, true))
        return;
    Aperture& a = Current(c);
    const int index = FindStringNoCaseN(a.shapeWord, words, 3);
    // ODD is in the table but takes the same path as a word that is not, and both leave before the
    // recognised count is raised.
    if (index < 0 || index == ODD) {
        TakeUnknownPath(c);
        return;
    }
    ++c.out.RecognizedApertureCount;
    switch (index) {
        case RND:
        case LIN:
        case ROU:
        case ANN:
            EmitShapeKeepY(c, ApertureShapeCode::Circle);
            return;
        case SQR:
        case SQU:
            EmitShapeKeepY(c, ApertureShapeCode::Square);
            return;
        case REC:
            EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
            return;
        case OVA:
            EmitShapeKeepY(c, ApertureShapeCode::Obround);
            return;
        case MOR:
            EmitTarget(c);
            return;
        default:
            break;
    }
    // THE: a thermal whose values are scaled here. Its gap and spoke count follow the sizes in
    // word4 ("0.01/4"); a gap written with a point is already in the output unit.
    const double scale = c.units.UnitsScale;
    // This case writes its line directly, so it must scale for itself; the cases above pass their
    // sizes on unscaled.
    a.x *= scale;
    double gap = 0;
    std::uint32_t spokes = 4;
    // Without an inner size, both values come from the scaled X and need no scaling of their own:
    // X 100 at scale 0.001 gives 0.1, inner size 0.08 and gap 0.01.
    if (a.y == 0) {
        a.y = 0.8 * a.x;
        gap = 0.1 * a.x;
        c.emit.SkipThermalGapRule = 0;
    } else {
        a.y *= scale;
        c.input.NumberScanPointer = a.word4;
        gap = NextNumber(c.input);
        spokes = WholePart(NextNumber(c.input));
        // At scale 0.001, "10/4" gives a gap of 0.01 after scaling, while "0.01/4" keeps its 0.01.
        if (std::strchr(a.word4, '.') == nullptr)
            gap *= scale;
        if (spokes == 0)
            spokes = 4;
        // A zero gap falls back to a tenth of X. The flag is 1 only when the gap came from the
        // list, and it is set on both paths because it outlives this call.
        if (gap == 0) {
            gap = 0.1 * a.x;
            c.emit.SkipThermalGapRule = 0;
        } else {
            c.emit.SkipThermalGapRule = 1;
        }
    }
    // In quiet mode the aperture stays counted, but the limits are not tested and nothing is
    // written.
    if (IsQuietMode(c))
        return;
    if (OverSizeLimit(c, a.x) || OverSizeLimit(c, a.y) || OverSizeLimit(c, gap)) {
        // Takes back the count made before the switch, since the aperture now goes the way of the
        // unknown ones.
        UncountRecognized(c);
        std::strcpy(a.shapeWord, "Thermal");
        TakeUnknownPath(c);
        return;
    }
    // The fields are D code, 5, outer size, gap, inner size, spokes and angle, as in "12 5 0.1
    // 0.01 0.08 4 45".
    if (CheckThermalGap(c, gap, false))
        WriteEnvironmentLine(c, "%u 5 %g %g %g %u %u\n", a.dcode, a.x, gap, a.y, spokes, 45u);
}

void EmitPcadShape(Conversion& c, int rotation) {
    static constexpr const char* words[] = {"ROU", "SQU", "REC", "OVA", "THE", "TAR", "OBL"};
    enum { ROU, SQU, REC, OVA, THE, TAR, OBL };
    // Comes before the lookup, so a row with a refused D code is not counted as a recognised
    // shape.
    if (!ValidateDCode(c, true))
        return;
    Aperture& a = Current(c);
    const int index = LookupShapeWord(c, words, 3);
    if (index < 0) {
        EmitCustomByNameRotated(c, rotation);
        return;
    }
    switch (index) {
        case ROU:
            EmitShapeKeepY(c, ApertureShapeCode::Circle);
            break;
        case SQU:
            EmitShapeKeepY(c, ApertureShapeCode::Square);
            break;
        case REC:
            ApplyRotationSwapInt(c, rotation);
            EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
            break;
        case OVA:
        case OBL:
            ApplyRotationSwapInt(c, rotation);
            EmitShapeKeepY(c, ApertureShapeCode::Obround);
            break;
        case THE:
            if (a.y == 0)
                a.y = 0.8 * a.x;
            // The gap is derived even when the list gives an inner size, so the flag is always
            // cleared. X 80 without an inner size gives inner 64 and gap 8.
            c.emit.SkipThermalGapRule = 0;
            EmitThermal(c, 0.1 * a.x, 45);
            break;
        default:  // TAR
            EmitTarget(c);
            break;
    }
}

// The caller has already looked up the word, and the case numbers are positions in its table. The
// third size changes meaning with the shape: a hole, a corner radius or an angle.
void EmitProtelShape(Conversion& c, int index) {
    if (!ValidateDCode(c, true))
        return;
    Aperture& a = Current(c);
    switch (index) {
        case 0:   // circul
        case 8:   // round
        case 9:   // rounde
        case 10:  // draw
            // A round word with unequal sizes is an obround. With equal sizes Y says nothing new
            // and is free to carry the hole: 60, 60, 30 becomes a circle of 60 with Y 30.
            if (a.x != a.y) {
                EmitShapeKeepY(c, ApertureShapeCode::Obround);
            } else {
                a.y = a.z;  // the hole
                EmitShapeKeepY(c, ApertureShapeCode::Circle);
            }
            return;
        case 1:  // roundr: the third size is the corner radius
            EmitRoundedRectScaled(c);
            return;
        case 2:  // rectan
        case 3:  // square
            if (a.x != a.y) {
                EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
            } else {
                a.y = a.z;
                EmitShapeKeepY(c, ApertureShapeCode::Square);
            }
            return;
        case 4:  // relief
            // Equal sizes mean that no separate inner size was given: 80 and 80 become outer 80,
            // inner 64 and gap 8.
            if (a.x == a.y)
                a.y = 0.8 * a.x;
            c.emit.SkipThermalGapRule = 0;
            EmitThermal(c, 0.1 * a.x, 45);
            return;
        case 5:  // morie
        case 6:  // moire
        case 7:  // crossh
            EmitTarget(c);
            return;
        case 11:  // octago
            if (a.x == a.y) {
                // Cleared so that the repeated size is not passed on as a second value of the
                // octagon.
                a.y = 0;
                EmitShapeKeepY(c, ApertureShapeCode::Octagon);
            } else {
                EmitShapeKeepY(c, ApertureShapeCode::Obround);
            }
            return;
        default:
            // An unknown word (already reported): the third size is its angle.
            EmitCustomByNameRotated(c, RoundHalfAway(a.z));
            return;
    }
}

void EmitThedaShape(Conversion& c) {
    static constexpr const char* words[] = {"ROUN", "SQUA", "RECT", "DONU", "TARG", "THER",
                                            "POIN", "POEX", "OBRO", "OCTA", "DIAM"};
    enum { ROUN, SQUA, RECT, DONU, TARG, THER, POIN, POEX, OBRO, OCTA, DIAM };
    Aperture& a = Current(c);
    const int index = RecognizeShapeWord(c, words, 4);
    if (index < 0)
        return;
    switch (index) {
        case ROUN:
        case DONU:  // a donut keeps its inner size as Y
            CircleOfOneSize(c);
            return;
        case SQUA:
        case RECT:
            EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
            return;
        case TARG:
            EmitTarget(c);
            return;
        case THER:
            // Only a derived inner size clears the flag; with one from the list the flag keeps the
            // value it had.
            if (a.y == 0) {
                c.emit.SkipThermalGapRule = 0;
                a.y = 0.8 * a.x;
            }
            EmitThermal(c, 0.1 * a.x, 45);
            return;
        case POIN:
        case POEX: {
            // Point apertures are numbered across every conversion the module runs.
            const std::uint32_t point = c.emit.PointApertureCounter++;
            // The point number is already taken, so quiet runs and apertures over the limit use
            // one up too, and the written numbers can have gaps.
            if (IsQuietMode(c))
                return;
            if (OverSizeLimit(c, a.x)) {
                UncountRecognized(c);
                TakeUnknownPath(c);
                return;
            }
            // The size is not written; X serves only for the limit test above.
            WriteEnvironmentLine(c, "%u 11 %u 0\n", a.dcode, point);
            return;
        }
        case OBRO:
            EmitShapeKeepY(c, ApertureShapeCode::Obround);
            return;
        case OCTA:
            OctagonOfOneSize(c);
            return;
        default:  // DIAM
            DiamondOfOneSize(c);
            return;
    }
}

void EmitZukenShape(Conversion& c, int index, int angle) {
    Aperture& a = Current(c);
    switch (index) {
        case -1:
            EmitCustomByName(c);
            return;
        case 2:  // the
            c.emit.SkipThermalGapRule = 0;
            EmitThermal(c, 0.1 * a.x, 45);
            return;
        case 3:  // dou
        case 4:  // rou
        case 5:  // ann
            EmitShapeKeepY(c, ApertureShapeCode::Circle);
            return;
        case 6:  // dia
            EmitShapeKeepY(c, ApertureShapeCode::Diamond);
            return;
        case 7:  // obl
        case 9:  // rec
            // At angle 0, sizes 60 and 40 become X 40 and Y 60; at 90 or 270 they stay. Other
            // values, such as 450 or -90, count as not turned, so the caller must pass an angle
            // within one turn.
            if (angle != 90 && angle != 270)
                std::swap(a.x, a.y);
            EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
            return;
        case 8:  // sqr
            EmitShapeKeepY(c, ApertureShapeCode::Square);
            return;
        default:  // cir, squ: the index is the shape code
            // Indexes 0 and 1 are cast directly to shape codes, which ties the first two words of
            // the caller's table to that enum. A negative index other than -1 writes nothing.
            if (index >= 0)
                EmitShapeKeepY(c, static_cast<ApertureShapeCode>(index));
            return;
    }
}

void EmitApSource33Shape(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"Round", CircleOfOneSize},
        {"Squar", RectangleKeepY},
        {"Targe", EmitTarget},
        {"Therm", DefaultThermalKeepGapRule},
    };
    // Tested before the lookup, so that a column of dashes is not handled as a shape word.
    if (std::strncmp(Current(c).shapeWord, "---", 3) == 0)
        return;  // an empty column
    EmitByShapeWord(c, words, 5);
}

bool ScanApSource16Column(Conversion& c, const char* text) {
    Aperture& a = Current(c);
    // The second size is optional: "60" fills three fields and leaves this zero, "60x30" fills
    // four and sets Y to 30. The skipped fields do not count.
    a.y = 0;
    return Scan(text, " %*u %u %80s %*s %lfx%lf", a.dcode, a.shapeWord, a.x, a.y) >= 3;
}

void EmitApSource16Shape(Conversion& c) {
    static constexpr const char* words[] = {"ROUND", "SQUARE"};
    Aperture& a = Current(c);
    const int index = RecognizeShapeWord(c, words, 6);
    if (index < 0)
        return;
    // Only a round pad becomes a thermal; a square with a second size goes on to the plain square
    // below.
    if (index == 0 && a.y != 0) {
        // A round pad with an inner size is a thermal relief.
        ThermalOfReadInner(c);
        return;
    }
    EmitShape(c, index == 0 ? ApertureShapeCode::Circle : ApertureShapeCode::Square);
}

}  // namespace kestrovane
