// Ivex: comma-separated rows of the D code, a shape letter, two sizes and the rotation in degrees.
//
//     D10,C,50,50,0
//     D11,R,60,30,90
//     D12,O,80,40,30
//
// A circle of equal sizes has no second size. A rectangle turned by a quarter turn exchanges its
// sides (any other angle leaves them). Any other letter is an unrecognised shape named by the
// letter, the sizes and the rotation.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadIvexLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    char letter = '\0';
    if (Scan(c.input.InputLine, " D%u,%c,%lf,%lf,%lf", a.dcode, letter, a.x, a.y, a.rotation) != 5)
        return false;
    if (letter == 'C' || letter == 'c') {
        ++c.out.RecognizedApertureCount;
        CircleOfOneSize(c);
    } else if (letter == 'R' || letter == 'r') {
        ApplyRotationSwapDegrees(c, a.rotation);
        ++c.out.RecognizedApertureCount;
        RectangleKeepY(c);
    } else {
        a.shapeWord[0] = letter;
        a.shapeWord[1] = '\0';
        ReportUnrecognizedShape(c);
        EmitCustomByNameRotated(c, RoundHalfAway(a.rotation));
    }
    return false;
}

}  // namespace kestrovane
