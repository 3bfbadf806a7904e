// Associated Designers: an aperture wheel printed in up to three columns. Each column is a wheel
// position, a size text and a shape word; a ditto mark stands for the shape of the aperture
// before it, also on the line above.
//
//     1  50      ROUND     2  60      "         3  50X30   RECT
//     4  80/60   THERMAL   5  40      LINE
//
// A position is turned into its D code; position 0 is an empty column.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadAssociatedDesignersLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"LINE", Circle},
        {"SQUA", Square},
        {"RECT", Rectangle},
        {"ROUN", Circle},
        {"THER", ThermalOfReadInner},
    };
    struct Column {
        unsigned position = 0;
        char size[81] = {};
        char shape[81] = {};
    } columns[3];
    if (Scan(c.input.InputLine, "%u %80s %80s %u %80s %80s %u %80s %80s", columns[0].position,
             columns[0].size, columns[0].shape, columns[1].position, columns[1].size, columns[1].shape,
             columns[2].position, columns[2].size, columns[2].shape) < 3)
        return false;
    Aperture& a = c.out.CurrentAperture;
    for (Column& column : columns) {
        if (column.position == 0)
            continue;
        a.dcode = AperturePositionToDCode(column.position);
        // A ditto mark keeps the shape word of the aperture before.
        if (column.shape[0] != '"')
            CopyWord(a.shapeWord, column.shape);
        SizesFromText(c, column.size);
        EmitByShapeWord(c, words, 4);
    }
    return false;
}

}  // namespace kestrovane
