// One-line readers of the numbered sources ("Ap Source 1" to "Ap Source 52").

#include "conversion/conversion.h"
#include "conversion/readers/readers.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

// "Ap Source 7": a D code, a shape word and one or two sizes.
//
//     D10 ROUND 0.050
//     D11 RECTANGLE 0.06 0.04
//     D12 THERMAL 0.1
//
// Only the first five letters of the word count; a diamond of equal sides has no second size.
bool ReadApSource7Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"ROUND", Circle},         {"SQUAR", Square},     {"RECTA", Rectangle},          {"OBLON", Obround},
        {"THERM", DefaultThermal}, {"TARGE", EmitTarget}, {"DIAMOND", DiamondOfOneSize},
    };
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    if (Scan(c.input.InputLine, "D%u %80s %lf %lf", a.dcode, a.shapeWord, a.x, a.y) >= 3) {
        EmitByShapeWord(c, words, 5);
    }
    return false;
}

}  // namespace kestrovane
