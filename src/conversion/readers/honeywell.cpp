// Honeywell: a D code written "D-<n>", the sizes and a shape word, each row ending in a comma
// and a remark.
//
//     D-10 0.050 CIRCLE, FLASH
//     D-12 0.060 X 0.030 RECTANGLE, FLASH
//     D-14 SYMBOL, MOIRE
//     D-16 25 FIGURE, PLOTTER SYMBOL 25
//
// Two letters name the shape. A symbol without a size is a moire; a figure is an aperture that
// the host knows by its number.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

void HoneywellSymbol(Conversion& c) {
    if (c.out.CurrentAperture.x == 0) {
        EmitMoireTarget(c);
    } else {
        EmitTarget(c);
    }
}

bool ScanHoneywellLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    if (Scan(line, " D-%u %lf %*c %lf %80[^,]", a.dcode, a.x, a.y, a.shapeWord) == 4)
        return true;
    if (Scan(line, " D-%u %lf %80[^,]", a.dcode, a.x, a.shapeWord) == 3)
        return true;
    return Scan(line, " D-%u %80[^,], %80s", a.dcode, a.shapeWord, a.word2) == 3 &&
           std::strncmp(a.word2, "MOIRE", 5) == 0;
}

}  // namespace

bool ReadHoneywellLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"CI", Circle}, {"SQ", Square}, {"RE", Rectangle}, {"SY", HoneywellSymbol}, {"FI", EmitIntegerShape},
    };
    Aperture& a = c.out.CurrentAperture;
    a.x = 0;
    a.y = 0;
    if (!ScanHoneywellLine(c))
        return false;
    // A row without its comma runs to the line end, which does not belong to the word.
    a.shapeWord[std::strcspn(a.shapeWord, "\r\n")] = '\0';
    EmitByShapeWordDChecked(c, words, 2);
    return false;
}

}  // namespace kestrovane
