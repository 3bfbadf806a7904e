// CAM-Bridge: comma-separated wheel rows of position, size X, size Y, three numbers that the
// conversion does not need, and a shape code.
//
//     1, 500, 500, 0, 0, 0, 1
//     2, 600, 300, 0, 0, 0, 2
//
// Shape 1 is round, 2 rectangular; the sizes are in tenths of a mil unless the user says otherwise.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadCAMBridgeLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    unsigned position = 0;
    if (Scan(c.input.InputLine, "%u, %lf, %lf, %*f, %*f, %*f, %s", position, a.x, a.y, a.shapeWord) != 4)
        return false;
    a.dcode = AperturePositionToDCode(position);
    if (!ValidateDCode(c, true))
        return false;
    switch (a.shapeWord[0]) {
        case '1':
            ++c.out.RecognizedApertureCount;
            Circle(c);
            break;
        case '2':
            ++c.out.RecognizedApertureCount;
            Rectangle(c);
            break;
        default:
            TakeUnknownPath(c);
            break;
    }
    return false;
}

}  // namespace kestrovane
