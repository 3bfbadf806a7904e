// EZBoard: a round aperture is a number, its size and its D code; any other shape is named
// before its two sizes.
//
//     1  0.050  D10
//     2  Rectangle  0.060  0.030  D11
//     3  Rounded    0.060  0.060  D12
//     4  Elipse     0.080  0.040  D13
//
// Six letters of the word count.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// Rounded and elliptic shapes: round when both sizes agree.
void EZBoardEllipse(Conversion& c) {
    const Aperture& a = c.out.CurrentAperture;
    if (a.x == a.y) {
        Circle(c);
    } else {
        Obround(c);
    }
}

}  // namespace

bool ReadEZBoardLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"Rounde", Circle},
        {"Elipse", EZBoardEllipse},
        {"Rectan", Rectangle},
    };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    if (Scan(line, " %*u %lf D%u", a.x, a.dcode) == 2) {
        ++c.out.RecognizedApertureCount;
        Circle(c);
        return false;
    }
    if (Scan(line, " %*u %80s %lf %lf D%u", a.shapeWord, a.x, a.y, a.dcode) == 4)
        EmitByShapeWord(c, words, 6);
    return false;
}

}  // namespace kestrovane
