// EE Designer: one size a row and the D codes that use it, for lines, round flashes and square
// flashes. Three layouts; the first row that fits one decides.
//
//     SIZE     DCODE LINES    DCODE ROUND    DCODE SQUARE
//     0.050    D10                           D20            (A: size, line D code, square D code)
//     50       10             11             20             (B)
//     50,10,11,20                                           (C)
//
// The line aperture and the round flash are both round; a round flash with the line's D code is
// written once.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/errors.h"
#include "conversion/readers/layouts_and_columns.h"
#include "conversion/readers/shape_helpers.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

struct EEDesignerLayout {
    const char* pattern;
    int fields;        // a row of the layout gives this many
    bool roundColumn;  // the layout has the round-flash column (else: size, line and square only)
};

constexpr EEDesignerLayout EEDesignerLayouts[] = {
    {"%lf D%u D%u", 3, false},
    {"%lf %u %u %u", 4, true},
    {"%lf,%u,%u,%u", 4, true},
};

const EEDesignerLayout* EEDesignerLayoutOf(const char* line) {
    for (const EEDesignerLayout& layout : EEDesignerLayouts) {
        double size = 0;
        unsigned d1 = 0;
        unsigned d2 = 0;
        unsigned d3 = 0;
        const int n = layout.roundColumn ? Scan(line, layout.pattern, size, d1, d2, d3)
                                         : Scan(line, layout.pattern, size, d1, d3);
        if (n == layout.fields)
            return &layout;
    }
    return nullptr;
}

// One aperture of the row's size (already in the output unit) under D code d.
void EmitEEDesignerAperture(Conversion& c, unsigned d, ApertureShapeCode code) {
    c.out.CurrentAperture.dcode = d;
    if (!ValidateDCode(c, true))
        return;
    ++c.out.RecognizedApertureCount;
    EmitShapeUnscaled(c, code);
}

void ReadEEDesignerRow(Conversion& c, const EEDesignerLayout& layout) {
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    unsigned d1 = 0;
    unsigned d2 = 0;
    unsigned d3 = 0;
    const char* line = c.input.InputLine;
    const int n = layout.roundColumn ? Scan(line, layout.pattern, a.x, d1, d2, d3)
                                     : Scan(line, layout.pattern, a.x, d1, d3);
    if (n < 2 || n > 4 || (d1 == 0 && d2 == 0 && d3 == 0))
        return;
    a.x *= c.units.UnitsScale;
    EmitEEDesignerAperture(c, d1, ApertureShapeCode::Circle);
    if (d2 != 0 && d2 != d1)
        EmitEEDesignerAperture(c, d2, ApertureShapeCode::Circle);
    if (d3 != 0)
        EmitEEDesignerAperture(c, d3, ApertureShapeCode::Square);
}

}  // namespace

bool ReadEEDesignerLine(Conversion& c) {
    const EEDesignerLayout* layout = EEDesignerLayoutOf(c.input.InputLine);
    while (layout == nullptr) {
        if (ReadInputLine(c.input) != 0) {
            ReportError(c, 6, c.out.ApertureFilePath);
            return true;
        }
        layout = EEDesignerLayoutOf(c.input.InputLine);
    }
    do {
        ReadEEDesignerRow(c, *layout);
    } while (ReadRow(c));
    return true;
}

}  // namespace kestrovane
