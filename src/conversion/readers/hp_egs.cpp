// HP EGS: a D code, two numbers that the conversion does not need, a shape word and two sizes,
// each written as a mantissa, 'L' and a power of ten.
//
//     10  1  FLASH  CIRCLE   5.0L-2  5.0L-2
//     11  2  FLASH  SQUARE   6.0L-2  6.0L-2
//     12  3  FLASH  RECTANH  2.0L-2  5.0L-2
//
// Six letters of the word count. A rectangle whose word ends in 'H' lies along X: its larger
// size is its width; any other lies along Y.

#include <cmath>
#include <cstring>
#include <utility>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

void HPEGSRectangle(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const std::size_t length = std::strlen(a.shapeWord);
    const bool alongX = length > 0 && a.shapeWord[length - 1] == 'H';
    if (alongX ? a.x < a.y : a.x > a.y)
        std::swap(a.x, a.y);
    Rectangle(c);
}

double WithExponent(double mantissa, int exponent) {
    return mantissa != 0 ? mantissa * std::pow(10.0, exponent) : mantissa;
}

}  // namespace

bool ReadHPEGSLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"CIRCLE", Circle},
        {"SQUARE", Square},
        {"RECTAN", HPEGSRectangle},
    };
    Aperture& a = c.out.CurrentAperture;
    int xExponent = 0;
    int yExponent = 0;
    if (Scan(c.input.InputLine, " %u %*u %*s %80s %lfL%d %lfL%d", a.dcode, a.shapeWord, a.x, xExponent, a.y,
             yExponent) != 6)
        return false;
    a.x = WithExponent(a.x, xExponent);
    a.y = WithExponent(a.y, yExponent);
    EmitByShapeWordDChecked(c, words, 6);
    return false;
}

}  // namespace kestrovane
