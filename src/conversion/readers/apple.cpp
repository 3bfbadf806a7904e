// Apple: a D code, a size text and a shape word a line.
//
//     D10 50 round
//     D11 60 square
//     D12 80/40 donut
//
// Only the first letter of the word counts, in lower case: 'd' is a donut (its second size the
// hole), 'r' round, 's' square.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadAppleLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    if (Scan(c.input.InputLine, "D%u %80s %80s", a.dcode, a.word2, a.shapeWord) != 3)
        return false;
    c.input.NumberScanPointer = a.word2;
    a.x = NextNumber(c.input);
    switch (a.shapeWord[0]) {
        case 'd':
            a.y = NextNumber(c.input);
            ++c.out.RecognizedApertureCount;
            CircleKeepY(c);
            break;
        case 'r':
            ++c.out.RecognizedApertureCount;
            CircleKeepY(c);
            break;
        case 's':
            ++c.out.RecognizedApertureCount;
            SquareKeepY(c);
            break;
        default:
            TakeUnknownPathWithNextNumber(c);
            break;
    }
    return false;
}

}  // namespace kestrovane
