// KLA: an index, the D code and a size text whose first letter names the shape.
//
//     1 10 c50
//     2 11 r60x30
//     3 12 r40x40
//     4 13 t80x60x10x4x45
//     5 14 d70x35
//
// c and d are circles (a donut keeps its hole), r a rectangle or square, t a thermal of outer and
// inner size, gap, spokes and angle. Any other size text is an unrecognised shape named by it.

#include <cstdint>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadKLALine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "%*d %u %80s", a.dcode, a.shapeWord) != 2)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    SizesFromText(c, a.shapeWord);
    switch (a.shapeWord[0]) {
        case 'c':
        case 'd':
            ++c.out.RecognizedApertureCount;
            CircleKeepY(c);
            break;
        case 'r':
            ++c.out.RecognizedApertureCount;
            RectangleKeepY(c);
            break;
        case 't': {
            const double gap = NextNumber(c.input);
            const std::uint32_t spokes = WholePart(NextNumber(c.input));
            const std::uint32_t angle = WholePart(NextNumber(c.input));
            c.emit.SkipThermalGapRule = 1;
            ++c.out.RecognizedApertureCount;
            EmitThermalSpokes(c, gap, spokes, angle);
            break;
        }
        default:
            TakeUnknownPathNamed(c, a.shapeWord);
            break;
    }
    return false;
}

}  // namespace kestrovane
