// HPGerb: German lists of a D code, a shape word and two sizes.
//
//      10   Rund      0.500   0.500
//      11   Rund      0.800   0.400
//      12   Quadrat   0.600   0.600
//
// Only round apertures ("Rund") are known; a round one of two sizes keeps its second size (its
// hole). Every other word is an unrecognised shape.

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadHPGerbLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, " %u %80s %lf %lf", a.dcode, a.shapeWord, a.x, a.y) != 4)
        return false;
    if (std::string_view(a.shapeWord).starts_with("Rund")) {
        ++c.out.RecognizedApertureCount;
        CircleOfOneSize(c);
    } else {
        TakeUnknownPath(c);
    }
    return false;
}

}  // namespace kestrovane
