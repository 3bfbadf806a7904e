// CAD3D: every aperture is round. A line holds a wheel position, the D code, the diameter and a
// count that the conversion does not need.
//
//      1   10   0.0500   12
//      2   11   0.0620    4

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadCAD3DLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    unsigned count = 0;
    if (Scan(c.input.InputLine, " %*u %u %lf %u", a.dcode, a.x, count) != 3)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    ++c.out.RecognizedApertureCount;
    Circle(c);
    return false;
}

}  // namespace kestrovane
