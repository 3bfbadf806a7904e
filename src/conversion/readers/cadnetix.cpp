// Cadnetix: a wheel position, the D code and a description that begins with the shape and holds
// the sizes.
//
//     1  D10  circle 50
//     2  D11  SQUARE 60
//     3  D12  rectangle 60 X 30
//     4  D13  THERMAL 45 / 60 / 80 / 10
//
// The first two letters name the shape, in either case. A thermal gives its
// angle, inner size, outer size and gap, in that order. An unknown shape is named by what follows
// the last '/' of its description.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// The numbers of a thermal's description: angle, inner size, outer size, gap.
void CadnetixThermal(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    c.input.NumberScanPointer = a.shapeWord;
    const std::uint32_t angle = WholePart(NextNumber(c.input));
    a.y = NextNumber(c.input);
    a.x = NextNumber(c.input);
    const double gap = NextNumber(c.input);
    c.emit.SkipThermalGapRule = 1;
    EmitThermal(c, gap, angle);
}

// An unknown shape becomes a custom aperture named by the end of its description: trailing
// blanks dropped, blanks made '_', and only what follows its last '/'.
void CadnetixUnknownShape(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    ReportUnrecognizedShape(c);
    if (c.emit.MapUnrecognized == 0)
        return;
    char* word = a.shapeWord;
    std::size_t length = std::strcspn(word, "\r\n");
    while (length > 0 && IsBlankSpace(word[length - 1]))
        --length;
    word[length] = '\0';
    BlanksToUnderscores(word);
    char* slash = std::strrchr(word, '/');
    EmitCustomNamed(c, slash != nullptr ? slash + 1 : word);
}

}  // namespace

bool ReadCadnetixLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"ci", Circle},          {"SQ", Square},    {"rc", Rectangle},       {"OB", Obround},
        {"LI", Circle},          {"RD", Circle},    {"MO", EmitMoireTarget}, {"MI", CadnetixThermal},
        {"TH", CadnetixThermal}, {"re", Rectangle},
    };
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "%*d D%u %80[^\n]", a.dcode, a.shapeWord) != 2)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    SizesFromText(c, a.shapeWord);
    EmitByShapeWord(c, words, 2, CadnetixUnknownShape);
    return false;
}

}  // namespace kestrovane
