// Excellon aperture lists: a D code, a shape word and a size text.
//
//     10 circle 50
//     11 rectangle 60x30
//     12 rectangle 40x40
//
// Six letters of the word count. A rectangle of equal sides is a square.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadExcellonLine(Conversion& c) {
    static constexpr ShapeWord words[] = {{"circle", Circle}, {"rectan", Rectangle}};
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, " %u %80s %80s", a.dcode, a.shapeWord, a.word2) != 3)
        return false;
    SizesFromText(c, a.word2);
    // An unknown shape is named by the first and third numbers of its size text.
    EmitByShapeWord(c, words, 6, TakeUnknownPathWithNextNumber);
    return false;
}

}  // namespace kestrovane
