// MDA OEH: an index, the D code and a pattern name with its size.
//
//      1  D10  RO_FL   50
//      2  D11  SQ_FL   60
//      3  D12  TRACE   10
//
// Round flashes and traces are circles, square flashes squares.

#include "conversion/conversion.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadMDAOEHLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"RO_FL", Circle},
        {"SQ_FL", Square},
        {"TRACE", Circle},
    };
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    if (Scan(c.input.InputLine, " %*d D %u %80s %lf", a.dcode, a.shapeWord, a.x) == 3)
        EmitByShapeWord(c, words, 5);
    return false;
}

}  // namespace kestrovane
