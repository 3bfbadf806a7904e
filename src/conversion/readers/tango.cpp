// Tango aperture tables. Pads may have a hole (the third size) and, in the layout whose heading
// names "Angle" and "Hole-Offset", an angle and a hole off the centre on the line below the pad.
//
//     Code  Shape      X      Y      Hole   Angle  Hole-Offset
//     D10   Round      0.060  0.060  0.030
//           0          0.005,0.000
//     D11   Thermal 4 Spoke/45 0.080 0.080 0.010
//
// The other layouts: drill tools, quoted fields, plain columns (the type word before the angle),
// or Gerber comments with the unit behind each size.
//
//     T1 0.035
//     "D12","Square","0.060","0.060","0.000"
//     D13   Rectangle  0.080  0.040  0.000  Flash  90
//     G04 D14 Round X0.050inch Y0.050inch H0.020inch 0

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/macros.h"
#include "conversion/readers/layouts_and_columns.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

bool HasHoleOffsetHeading(Conversion& c) {
    while (ReadInputLine(c.input) == 0) {
        const char* line = c.input.InputLine;
        if (std::strstr(line, "Angle") != nullptr && std::strstr(line, "Hole-Offset") != nullptr)
            return true;
    }
    return false;
}

void ReadTangoOffsetRow(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    LineInput& in = c.input;
    double angle = 0;
    a.z = 0;
    const int n = Scan(in.InputLine, "D%u %80s %lf %lf %lf", a.dcode, a.shapeWord, a.x, a.y, a.z);
    if (n == 5 || (n == 2 && Scan(in.InputLine, "D%*u %*s %*s %lf %lf %lf", a.x, a.y, a.z) == 3)) {
        // The angle and the hole's offset are on the next line.
        double offsetX = 0;
        double offsetY = 0;
        if (ReadInputLine(in) == 0 && Scan(in.InputLine, " %lf %lf,%lf", angle, offsetX, offsetY) == 3)
            EmitHoleOffsetMacro(c, angle, offsetX, offsetY, 0);
        return;
    }
    unsigned spokes = 0;
    if (Scan(in.InputLine, "D%u %80s %u Spoke/%lf %lf %lf %lf", a.dcode, a.shapeWord, spokes, angle, a.x, a.y,
             a.z) == 7)
        EmitHoleOffsetMacro(c, angle, 0, 0, spokes);
}

void ReadTangoRow(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    double angle = 0;
    a.z = 0;
    unsigned tool = 0;
    if (Scan(line, " T%u %lf", tool, a.x) == 2) {
        EmitNumberedTool(c, tool);
        return;
    }
    if (Scan(line, "\"D%u\",\"%80[^\"]\",\"%lf\",\"%lf\",\"%lf", a.dcode, a.shapeWord, a.x, a.y, a.z) == 5) {
        EmitHoleOffsetMacro(c, 0, 0, 0, 0);
        return;
    }
    if (Scan(line, " D%u %80s %lf %lf %lf %*s %lf", a.dcode, a.shapeWord, a.x, a.y, a.z, angle) >= 4) {
        EmitHoleOffsetMacro(c, angle, 0, 0, 0);
        return;
    }
    char units[81] = {};
    if (Scan(line, "G04 D%u %80s %*c%lf%80s %*c%lf%*s %*c%lf%*s %lf", a.dcode, a.shapeWord, a.x, units, a.y,
             a.z, angle) == 7) {
        ParseUnitsToken(c, units);
        EmitHoleOffsetMacro(c, angle, 0, 0, 0);
    }
}

}  // namespace

bool ReadTangoLine(Conversion& c) {
    // The line the reader is called with is the list's title.
    const bool holeOffsets = HasHoleOffsetHeading(c);
    RewindInput(c.input);
    while (ReadRow(c)) {
        if (holeOffsets)
            ReadTangoOffsetRow(c);
        else
            ReadTangoRow(c);
    }
    return true;
}

}  // namespace kestrovane
