// Hyper Edit: a D code, a shape word and two sizes.
//
//     10 ROUND 50 50
//     11 DONUT 60 30
//     12 SQUARE 60 30
//     13 THERMAL 80 60
//     14 THR 4-45 80 60
//
// Three letters of the word count. A donut keeps its hole, a "square" may have two sides, a
// rounded square (RND) has no corner radius of its own. "THR" is a thermal whose spoke count and
// angle stand before its outer and inner sizes.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

void HyperEditRound(Conversion& c) {
    c.out.CurrentAperture.y = 0;
    CircleKeepY(c);
}

void HyperEditDiamond(Conversion& c) {
    c.out.CurrentAperture.y = 0;
    DiamondKeepY(c);
}

void HyperEditSpokedThermal(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    unsigned spokes = 0;
    unsigned angle = 0;
    if (Scan(c.input.InputLine, " %u THR %u-%u %lf %lf", a.dcode, spokes, angle, a.x, a.y) == 5) {
        c.emit.SkipThermalGapRule = 0;
        EmitThermalSpokes(c, 0.1 * a.x, spokes, angle);
    } else {
        UncountRecognized(c);
        TakeUnknownPath(c);
    }
}

}  // namespace

bool ReadHyperEditLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"ROU", HyperEditRound},         {"DON", CircleKeepY},
        {"SQU", RectangleKeepY},         {"ELL", ObroundKeepY},
        {"RND", EmitRoundedRectScaled},  {"OCT", OctagonKeepY},
        {"THR", HyperEditSpokedThermal}, {"THE", DefaultThermal},
        {"DIA", HyperEditDiamond},       {"TAR", EmitTarget},
    };
    Aperture& a = c.out.CurrentAperture;
    a.z = 0;
    if (Scan(c.input.InputLine, " %u %80s %lf %lf", a.dcode, a.shapeWord, a.x, a.y) == 4)
        EmitByShapeWord(c, words, 3);
    return false;
}

}  // namespace kestrovane
