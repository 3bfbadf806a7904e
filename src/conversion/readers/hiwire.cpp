// Hiwire: a D code, three sizes each followed by its unit letter, and a shape word.
//
//     D10 0.050i x 0.050i x 0.000i ROUND
//     D11 1.27m x 1.27m x 0.0m SQUARE
//     D12 0.080i x 0.040i x 0.010i RECT
//
// The unit letter of the first size sets the units of the line ('i' inches, any other letter
// millimetres), and the lines after keep them. A RECT is a rectangle with rounded corners, the
// third size its radius.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadHiwireLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"ROUN", Circle},
        {"SQUA", Square},
        {"RECT", EmitRoundedRectScaled},
        {"OVAL", Obround},
    };
    Aperture& a = c.out.CurrentAperture;
    char unit = '\0';
    if (Scan(c.input.InputLine, " D%u %lf%c x %lf%*c x %lf%*c %80s", a.dcode, a.x, unit, a.y, a.z,
             a.shapeWord) != 6)
        return false;
    const bool metric = c.out.CurrentGerberFormat.IsMetric();
    if (unit == 'i') {
        c.units.UnitsScale = metric ? 2.54 : 1.0;
    } else {
        c.units.UnitsScale = metric ? 0.1 : 0.03937;
    }
    EmitByShapeWord(c, words, 4);
    return false;
}

}  // namespace kestrovane
