// Daystar: a wheel position, the D code, a size text and a shape word; donuts and thermals
// describe their relief after it.
//
//       1  D10  .050     CIRCLE
//       3  D12  60X30    OBLONG
//       4  D13  .080     DONUT    RELIEF I.D.-.040 O.D.-.080
//       5  D14  .100     THERMAL  RELIEF I.D.-.080 O.D.-.100 .015 X SPOKE
//
// A size text of the form "<x>X<y>" is in thousandths of the list's units.

#include <cstring>
#include <utility>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// The size of a shape from its size text.
void DaystarSizes(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    c.input.NumberScanPointer = a.word2;
    a.x = NextNumber(c.input);
    if (std::strchr(a.word2, 'X') != nullptr) {
        a.x /= 1000;
        a.y = NextNumber(c.input) / 1000;
    } else {
        a.y = 0;
    }
}

template <ShapeAction emit>
void DaystarSized(Conversion& c) {
    DaystarSizes(c);
    emit(c);
}

// A donut's relief gives its sizes: the larger is the outer one.
void DaystarDonut(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    if (a.x < a.y)
        std::swap(a.x, a.y);
    CircleKeepY(c);
}

}  // namespace

bool ReadDaystarLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    double gap = 0;
    const int n = Scan(c.input.InputLine, "%*u D%u %80s %80s RELIEF I.D.-%lf O.D.-%lf %lf X SPOKE", a.dcode,
                       a.word2, a.shapeWord, a.x, a.y, gap);
    if (n < 3)
        return false;
    // The thermal's gap is read from the line; the table's actions cannot see it, so it is
    // handled here.
    static constexpr ShapeWord words[] = {
        {"CIRC", DaystarSized<CircleKeepY>},
        {"SQUA", DaystarSized<SquareKeepY>},
        {"LINE", DaystarSized<CircleKeepY>},
        {"OBLONG", DaystarSized<ObroundKeepY>},
        {"MOIRE", DaystarSized<EmitTarget>},
        {"DONU", DaystarDonut},
        {"THER", nullptr},
    };
    if (EmitByShapeWord(c, words, 4) == 6) {
        if (a.x < a.y)
            std::swap(a.x, a.y);
        c.emit.SkipThermalGapRule = 1;
        EmitThermal(c, gap, 45);
    }
    return false;
}

}  // namespace kestrovane
