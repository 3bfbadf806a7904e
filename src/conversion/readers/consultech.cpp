// Consultech: rows of numbers only: D code, shape number, size X and size Y.
//
//     10 1 50 50
//     11 2 60 30
//     12 5 100 0
//      5 1 20 20
//
// D codes below 10 are drill tools. The shape numbers: 1 round, 2 rectangle (square when equal),
// 3 target, 4 and 6 obround, 5 thermal of the usual inner size, 7 rounded rectangle, 8 square,
// 10 target of kind 10, 11 and 12 thermals at 45 and 90 degrees, 13 octagon, 14 diamond.

#include <fmt/printf.h>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/environment_file.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

void ConsultechThermal(Conversion& c, std::uint32_t angle) {
    c.emit.SkipThermalGapRule = 0;
    EmitThermal(c, 0.1 * c.out.CurrentAperture.x, angle);
}

// A target of kind 10, a record that no shared emitter writes.
void ConsultechTarget10(Conversion& c) {
    if (IsQuietMode(c))
        return;
    Aperture& a = c.out.CurrentAperture;
    const double x = a.x * c.units.UnitsScale;
    if (OverSizeLimit(c, x)) {
        UncountRecognized(c);
        CopyWord(a.shapeWord, "Target");
        TakeUnknownPath(c);
        return;
    }
    WriteEnvironmentLine(c, "%u 6 %g 10\n", a.dcode, x);
}

}  // namespace

bool ReadConsultechLine(Conversion& c) {
    if (!IsNumericLine(c))
        return false;
    Aperture& a = c.out.CurrentAperture;
    unsigned shape = 0;
    if (Scan(c.input.InputLine, "%u %u %lf %lf", a.dcode, shape, a.x, a.y) != 4 || shape == 0)
        return false;
    if (a.dcode < 10) {
        EmitToolForDCode(c);
        return false;
    }
    if (!ValidateDCode(c, true))
        return false;
    if (shape == 9 || shape > 14) {
        ReportUnrecognizedShape(c);
        CopyWord(a.shapeWord, fmt::sprintf("%u", shape));
        EmitCustomByName(c);
        return false;
    }
    ++c.out.RecognizedApertureCount;
    switch (shape) {
        case 1:
            CircleOfOneSize(c);
            break;
        case 2:
            if (a.x != a.y) {
                RectangleKeepY(c);
            } else {
                a.y = 0;
                Square(c);
            }
            break;
        case 3:
            EmitTarget(c);
            break;
        case 4:
        case 6:
            ObroundKeepY(c);
            break;
        case 7:
            a.z = 0;
            EmitRoundedRectScaled(c);
            break;
        case 8:
            SquareKeepY(c);
            break;
        case 5:
            a.y = 0.8 * a.x;
            ConsultechThermal(c, 45);
            break;
        case 11:
            ConsultechThermal(c, 45);
            break;
        case 12:
            ConsultechThermal(c, 90);
            break;
        case 10:
            ConsultechTarget10(c);
            break;
        case 13:
            OctagonOfOneSize(c);
            break;
        default:  // 14
            DiamondOfOneSize(c);
            break;
    }
    return false;
}

}  // namespace kestrovane
