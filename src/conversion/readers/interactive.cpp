// Interactive: a D code, '=', a shape letter and one or two sizes.
//
//     10=C,0.050
//     11=R,0.060
//     12=R,0.060X0.030
//     13=O,0.080X0.040
//
// A circle (C) of one size has no second size; a rectangle (R) of one size is a square. Every
// other letter is an unrecognised shape named by the letter.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadInteractiveLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    char letter = '\0';
    const int n = Scan(c.input.InputLine, "%d=%c,%lfX%lf", a.dcode, letter, a.x, a.y);
    if (n == 3)
        a.y = letter == 'C' ? 0 : a.x;
    else if (n != 4)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    if (letter == 'C') {
        ++c.out.RecognizedApertureCount;
        CircleKeepY(c);
    } else if (letter == 'R') {
        ++c.out.RecognizedApertureCount;
        RectangleKeepY(c);
    } else {
        ReportUnrecognizedShape(c);
        a.shapeWord[0] = letter;
        a.shapeWord[1] = '\0';
        EmitCustomByName(c);
    }
    return false;
}

}  // namespace kestrovane
