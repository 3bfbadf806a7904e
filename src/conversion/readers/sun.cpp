// Sun: the D code, a position and a shape word that carries its sizes.
//
//     D10 1 ci50
//     D11 2 rc60x30
//     D12 3 ov80x40
//     D13 4 do80x40
//     D14 5 th4x80x60x10x45
//     D15 6 hr60x40x20
//     D16 7 br60x40x10
//
// Two letters name the shape: circle, rectangle, oval, donut (with its hole), thermal (spokes,
// outer and inner size, gap and angle), a rectangle with a round hole in its centre, and a
// rectangle with rounded corners (the radius last). Another word is an unrecognised shape named
// by the word.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/macros.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// The numbers of the word again from its start: spokes, outer size, inner size, the gap (whole
// units only) and the angle.
void SunThermal(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    c.input.NumberScanPointer = a.shapeWord;
    const std::uint32_t spokes = WholePart(NextNumber(c.input));
    a.x = NextNumber(c.input);
    a.y = NextNumber(c.input);
    const double gap = std::trunc(NextNumber(c.input));
    const std::uint32_t angle = WholePart(NextNumber(c.input));
    c.emit.SkipThermalGapRule = 1;
    EmitThermalSpokes(c, gap, spokes, angle);
}

// The third number is the hole. A square keeps the hole as its second size; a rectangle with a
// hole needs a macro.
void SunRectangleWithHole(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    a.z = NextNumber(c.input);
    if (a.x == a.y) {
        a.y = a.z;
        SquareKeepY(c);
    } else if (a.z != 0) {
        // A trial read writes no macro; it counts the aperture as a real read would.
        if (!EmitRectangleWithHoleMacro(c, 0, 0, 0) && !IsQuietMode(c)) {
            UncountRecognized(c);
            TakeUnknownPath(c);
        }
    } else {
        RectangleKeepY(c);
    }
}

void SunRoundedRectangle(Conversion& c) {
    c.out.CurrentAperture.z = NextNumber(c.input);
    EmitRoundedRectScaled(c);
}

}  // namespace

bool ReadSunLine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"ci", CircleKeepY}, {"th", SunThermal},           {"rc", RectangleKeepY},      {"ov", ObroundKeepY},
        {"do", CircleKeepY}, {"hr", SunRectangleWithHole}, {"br", SunRoundedRectangle},
    };
    Aperture& a = c.out.CurrentAperture;
    a.z = 0;
    if (Scan(c.input.InputLine, "D%u %*d %80s", a.dcode, a.shapeWord) != 2)
        return false;
    SizesFromText(c, a.shapeWord);
    EmitByShapeWord(c, words, 2, [](Conversion& conversion) {
        TakeUnknownPathNamed(conversion, conversion.out.CurrentAperture.shapeWord);
    });
    return false;
}

}  // namespace kestrovane
