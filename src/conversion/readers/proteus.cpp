// Proteus: the D code, a shape word and its sizes as letter=size with a unit ("th" thousandths
// of an inch, "in" inches), or a drill tool and its diameter.
//
//     D10 CIRCLE D=50th  USED 12
//     D11 SQUARE W=60th  USED 4
//     D12 RECT W=80th H=40th  USED 2
//     D13 RECT H=0.04in W=0.08in  USED 2
//     D14 SMT W=60th H=30th  USED 24
//     T01 35th
//
// Sizes are read in thousandths. A height given before the width is put in its place. A row of
// one size counts only with the column that follows it; a row that ends behind its size is passed
// over.

#include <string_view>
#include <utility>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

void InThousandths(double& size, const char* unit) {
    if (std::string_view(unit).starts_with("in"))
        size *= 1000;
}

}  // namespace

bool ReadProteusLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"CIR", CircleKeepY},
        {"SQU", SquareKeepY},
        {"REC", RectangleKeepY},
        {"SMT", RectangleKeepY},
    };
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    char first = '\0';
    char second = '\0';
    const int n = Scan(c.input.InputLine, "D%u %80s %c=%lf%s %c=%lf%s", a.dcode, a.shapeWord, first, a.x,
                       a.word2, second, a.y, a.word3);
    if (n == 6 || n == 8) {
        if (!ValidateDCode(c, true))
            return false;
        InThousandths(a.x, a.word2);
        if (n == 8)
            InThousandths(a.y, a.word3);
        if (first == 'H' && second == 'W')
            std::swap(a.x, a.y);
        EmitByShapeWord(c, words, 3);
        return false;
    }
    if (Scan(c.input.InputLine, "T%u %lf%s", a.dcode, a.x, a.word2) == 3) {
        InThousandths(a.x, a.word2);
        EmitToolForDCode(c);
    }
    return false;
}

}  // namespace kestrovane
