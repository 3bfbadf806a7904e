// HNS: a name, the D code and the sizes, then, from the 46th column on, the shape word; a
// thermal there also gives its inner size, spoke angle and gap.
//
//     PAD     10   0.0500 X 0.0500               CIRCLE
//     PAD     11   0.0800 X 0.0800               THERMAL  0.0600  45  0.0100
//     PAD     12   0.0800 X 0.0600               THERM GAP=0.012
//
// A thermal without its own columns takes its gap from the first number from the 51st column on.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// The column of the shape word and the column from which a thermal's gap is read (0-based).
constexpr std::size_t ShapeColumn = 45;
constexpr std::size_t GapColumn = 50;

void HNSThermal(Conversion& c) {
    LineInput& in = c.input;
    char empty[1] = {};
    in.NumberScanPointer = std::strlen(in.InputLine) >= GapColumn ? in.InputLine + GapColumn : empty;
    const double gap = NextNumber(in);
    in.NumberScanPointer = nullptr;
    c.emit.SkipThermalGapRule = 0;
    EmitThermal(c, gap, 45);
}

}  // namespace

bool ReadHNSLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"CIRCL", Circle},
        {"SQUAR", Square},
        {"RECTA", Rectangle},
        {"THERM", HNSThermal},
    };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    if (Scan(line, "%*s %u %lf %*c %lf", a.dcode, a.x, a.y) < 2)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    const char* columns = std::strlen(line) >= ShapeColumn ? line + ShapeColumn : "";
    double gap = 0;
    int angle = 0;
    if (Scan(columns, "%14s %lf %d %lf", a.shapeWord, a.y, angle, gap) == 4) {
        ++c.out.RecognizedApertureCount;
        c.emit.SkipThermalGapRule = 1;
        EmitThermal(c, gap, static_cast<std::uint32_t>(angle));
        return false;
    }
    EmitByShapeWord(c, words, 5);
    return false;
}

}  // namespace kestrovane
