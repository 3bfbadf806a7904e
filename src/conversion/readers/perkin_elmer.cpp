// Perkin-Elmer: an index, the D code, a type, the shape word and the size, with the further sizes
// of an oblong or a thermal behind their keywords.
//
//      1  10  PAD  round         50
//      2  11  PAD  square        60
//      3  12  PAD  oblong        80  Height 40
//      4  13  PAD  heat_relief   80  Hollow 60 4 10
//      5  14  PAD  null
//
// A thermal without "Hollow" (inner size, spokes, gap) gets the usual proportions. An empty
// position ("null") is an unrecognised shape named by the word.

#include <cstdint>
#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

void PerkinElmerOblong(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    if (char* height = std::strstr(c.input.InputLine, "Height")) {
        c.input.NumberScanPointer = height;
        a.y = NextNumber(c.input);
    } else {
        a.y = a.x;
    }
    Obround(c);
}

void PerkinElmerThermal(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    double gap = 0;
    std::uint32_t spokes = 4;
    if (char* hollow = std::strstr(c.input.InputLine, "Hollow")) {
        c.input.NumberScanPointer = hollow;
        a.y = NextNumber(c.input);
        spokes = WholePart(NextNumber(c.input));
        gap = NextNumber(c.input);
        c.emit.SkipThermalGapRule = 1;
    } else {
        c.emit.SkipThermalGapRule = 0;
        gap = 0.1 * a.x;
        a.y = 0.8 * a.x;
    }
    EmitThermalSpokes(c, gap, spokes, 45);
}

}  // namespace

bool ReadPerkinElmerLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"round", Circle},
        {"squar", Square},
        {"oblon", PerkinElmerOblong},
        {"heat_", PerkinElmerThermal},
    };
    Aperture& a = c.out.CurrentAperture;
    const int n = Scan(c.input.InputLine, " %*u %u %*s %80s %lf", a.dcode, a.shapeWord, a.x);
    if (n == 2 && std::strcmp(a.shapeWord, "null") == 0)
        TakeUnknownPathNamed(c, a.shapeWord);
    else if (n == 3)
        EmitByShapeWord(c, words, 5);
    return false;
}

}  // namespace kestrovane
