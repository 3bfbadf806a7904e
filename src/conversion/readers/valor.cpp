// Valor: the D code after "dcode", a symbol name that carries its sizes, and the angle.
//
//     dcode10 r50 0
//     dcode11 s60 0
//     dcode12 rect60x30 90
//     dcode13 rect60x30xr10 0
//     dcode14 oval80x40 0
//     dcode15 di50x50 0
//     dcode16 oct60x60x20 0
//     dcode17 ths70x50x45x4x10 0
//
// The symbol's first letters name the shape: r round, s square, rect a rectangle ("xr" and the
// corner radius: rounded corners; "xc": round ends), oval an obround, di a diamond of equal
// sides, oct an octagon, ths a thermal of outer and inner size, angle, spokes and gap. Rectangles,
// ovals and octagons turn by quarter turns. Another symbol is an unrecognised shape named by the
// symbol and the angle.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/printf.h>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// Writes the symbol's aperture; false when the symbol names no shape.
bool EmitValorSymbol(Conversion& c, unsigned angle) {
    Aperture& a = c.out.CurrentAperture;
    LineInput& in = c.input;
    const std::string_view symbol(a.shapeWord);
    const int turn = static_cast<int>(std::min<unsigned>(angle, INT_MAX));
    const auto counted = [&c](ShapeAction emit) {
        ++c.out.RecognizedApertureCount;
        emit(c);
    };
    if (symbol.starts_with("di")) {
        if (NextNumber(in) != a.x)
            return false;
        counted(Diamond);
    } else if (symbol.starts_with("oval") && symbol.substr(4, 1) != "_") {
        a.y = NextNumber(in);
        ApplyRotationSwapInt(c, turn);
        counted(Obround);
    } else if (symbol.starts_with("oct")) {
        a.y = NextNumber(in);
        ApplyRotationSwapInt(c, turn);
        counted(OctagonOfOneSize);
    } else if (symbol.starts_with("re")) {
        a.y = NextNumber(in);
        ApplyRotationSwapInt(c, turn);
        if (in.NumberScanPointer[0] != 'x') {
            counted(Rectangle);
        } else if (in.NumberScanPointer[1] == 'c') {
            counted(Obround);
        } else {
            a.z = NextNumber(in);
            counted(EmitRoundedRectScaled);
        }
    } else if (symbol.starts_with("r")) {
        counted(Circle);
    } else if (symbol.starts_with("s")) {
        counted(Square);
    } else if (symbol.starts_with("ths")) {
        a.y = NextNumber(in);
        const std::uint32_t thermalAngle = WholePart(NextNumber(in));
        const std::uint32_t spokes = WholePart(NextNumber(in));
        const double gap = NextNumber(in);
        ++c.out.RecognizedApertureCount;
        EmitThermalSpokes(c, gap, spokes, thermalAngle);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool ReadValorLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    unsigned angle = 0;
    if (Scan(c.input.InputLine, "dcode%u %80s %u", a.dcode, a.shapeWord, angle) != 3)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    c.input.NumberScanPointer = a.shapeWord;
    a.x = NextNumber(c.input);
    a.y = 0;
    if (!EmitValorSymbol(c, angle)) {
        ReportUnrecognizedShape(c);
        if (c.emit.MapUnrecognized != 0)
            EmitCustomNamed(c, fmt::sprintf("%sR%u", a.shapeWord, angle));
    }
    return false;
}

}  // namespace kestrovane
