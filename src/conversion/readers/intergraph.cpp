// Intergraph: fixed columns under a "D-Code" heading. A mark, the D code, the width, a separator
// and the height; the shape word stands from column 29, and a corner radius, when there is one,
// from column 61.
//
//     D-Code  Size              Shape                           Radius
//     !  10  0.0500               round
//     !  12  0.0600 X 0.0300      rectangle
//     !  14  0.0800 X 0.0400      rectangle                       0.0100
//
// Five letters of the word count; an ellipse is an obround. A row with a corner radius is a
// rounded rectangle whatever its word says (one of a single size is square).

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr std::size_t ShapeWordColumn = 28;     // the 29th character
constexpr std::size_t CornerRadiusColumn = 60;  // the 61st character

}  // namespace

bool ReadIntergraphLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"round", CircleKeepY},
        {"squar", SquareKeepY},
        {"recta", RectangleKeepY},
        {"ellip", ObroundKeepY},
    };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    if (Scan(line, "%*s %u %lf %*c %lf", a.dcode, a.x, a.y) < 2)
        return false;
    const std::size_t length = std::strlen(line);
    if (length <= ShapeWordColumn || Scan(line + ShapeWordColumn, "%14s", a.shapeWord) != 1)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    if (length > CornerRadiusColumn + 1 && IsAsciiDigit(line[CornerRadiusColumn])) {
        a.z = SafeStrtod(line + CornerRadiusColumn);
        if (a.y == 0)
            a.y = a.x;
        ++c.out.RecognizedApertureCount;
        EmitRoundedRectScaled(c);
        return false;
    }
    EmitByShapeWord(c, words, 5);
    return false;
}

}  // namespace kestrovane
