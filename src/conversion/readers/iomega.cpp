// Iomega: wheel lists. A wheel position, a word in braces, the size in mils and a shape code.
//
//      1  {PAD}    50  RD
//      2  {PAD}    60  SQ
//      3  {LINE}   10  MI
//      4  {PAD}    80  TH
//
// The D code follows from the wheel position. A thermal's size is its inner diameter; its outer
// diameter is a quarter larger and its gap a tenth of the inner.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

void IomegaThermal(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    a.y = a.x;
    const double gap = a.x / 10;
    a.x = a.x * 10 * 0.125;
    c.emit.SkipThermalGapRule = 0;
    EmitThermal(c, gap, 45);
}

}  // namespace

bool ReadIomegaLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"RD", Circle},
        {"SQ", Square},
        {"MI", Circle},
        {"TH", IomegaThermal},
    };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    if (std::strchr(line, '{') == nullptr || std::strchr(line, '}') == nullptr)
        return false;
    unsigned position = 0;
    if (Scan(line, " %u %*s %lf %80s", position, a.x, a.shapeWord) != 3)
        return false;
    a.dcode = AperturePositionToDCode(position);
    EmitByShapeWord(c, words, 2);
    return false;
}

}  // namespace kestrovane
