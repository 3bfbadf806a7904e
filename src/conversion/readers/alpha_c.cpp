// Alpha-C: an aperture table of one or two apertures a line, then a drill table.
//
//     D10 0.050 ROUND FLASH   D11 0.060 SQUARE FLASH
//     D12 0.080 THERMAL       D13 0.250 TARGET
//       5 0.035 DIA.  2 Y
//
// An aperture is a D code, its size and a shape word, of which the first five letters count; a
// word may follow each. A drill row is a tool number, its diameter, "DIA.", a count and the
// plating letter.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// The thermal of an Alpha-C list has a fixed gap of 0.015 in the output unit, whatever units the
// list's sizes are in; the gap rule does not widen it.
void AlphaCThermal(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    a.x *= c.units.UnitsScale;
    c.emit.SkipThermalGapRule = 1;
    a.y = 0.8 * a.x;
    EmitThermalUnscaled(c, 0.015, 45);
}

void EmitAlphaCAperture(Conversion& c, unsigned dcode, double size, const char* word) {
    static constexpr ShapeWord words[] = {
        {"round", Circle},
        {"squar", Square},
        {"therm", AlphaCThermal},
        {"targe", EmitTarget},
    };
    Aperture& a = c.out.CurrentAperture;
    // The second aperture of a line takes nothing over from the first.
    StartRow(a);
    a.dcode = dcode;
    a.x = size;
    CopyWord(a.shapeWord, word);
    EmitByShapeWord(c, words, 5);
}

}  // namespace

bool ReadAlphaCLine(Conversion& c) {
    const char* line = c.input.InputLine;
    unsigned d1 = 0;
    unsigned d2 = 0;
    double x1 = 0;
    double x2 = 0;
    char w1[81] = {};
    char w2[81] = {};
    int n = Scan(line, " D%u %lf %80s %*s D%u %lf %80s", d1, x1, w1, d2, x2, w2);
    if (n == 3)
        n = Scan(line, " D%u %lf %80s D%u %lf %80s", d1, x1, w1, d2, x2, w2);
    if (n == 6 || n == 3) {
        EmitAlphaCAperture(c, d1, x1, w1);
        if (n == 6)
            EmitAlphaCAperture(c, d2, x2, w2);
        return false;
    }
    unsigned tool = 0;
    char plating[81] = {};
    Aperture& a = c.out.CurrentAperture;
    if (Scan(line, " %u %lf DIA. %*u %80s", tool, a.x, plating) == 3) {
        ++c.out.RecognizedApertureCount;
        EmitTool(c, plating[0], tool);
    }
    return false;
}

}  // namespace kestrovane
