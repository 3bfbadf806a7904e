// One-line readers of "Ap Source 1" to "Ap Source 12" (but 4, which no list is known as, 7, the
// model reader in numbered_sources.cpp, and the wheel lists of "Ap Source 13").

#include <cstdint>
#include <cstring>
#include <utility>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/numbered_sources_1_to_52.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

// "Ap Source 1": a wheel position, '=', and one word that carries the shape and its sizes: two
// letters, then "<x>x<y>", and for a thermal "s<gap>-<spokes>w-<angle>".
//
//     1=ci50
//     2=rc60x40
//     3=th60x40s10-4w-45
//
// The position stands for a D code by the wheel rule (1 is D10, 3 is D12, 11 is D70).
bool ReadApSource1Line(Conversion& c) {
    static constexpr const char* words[] = {"ci", "th", "rc"};
    Aperture& a = c.out.CurrentAperture;
    std::uint32_t position = 0;
    if (Scan(c.input.InputLine, "%u=%s", position, a.shapeWord) < 2)
        return false;
    a.dcode = AperturePositionToDCode(position);
    if (!ValidateDCode(c, true))
        return false;
    a.y = 0;
    double gap = 0;
    std::uint32_t spokes = 0;
    std::uint32_t angle = 0;
    Scan(SkipToNumber(a.shapeWord), "%lfx%lfs%lf-%uw-%u", a.x, a.y, gap, spokes, angle);
    switch (FindStringNoCaseN(a.shapeWord, words, 2)) {
        case 0:
            ++c.out.RecognizedApertureCount;
            CircleKeepY(c);
            break;
        case 1:
            ++c.out.RecognizedApertureCount;
            c.emit.SkipThermalGapRule = 1;
            EmitThermalSpokes(c, gap, spokes, angle);
            break;
        case 2:
            ++c.out.RecognizedApertureCount;
            RectangleKeepY(c);
            break;
        default:
            TakeUnknownPathNamed(c, a.shapeWord);
            break;
    }
    return false;
}

// "Ap Source 2": a report of one aperture per line. A thermal has no width and height; its sizes
// stand from the 36th character on.
//
//     | Units: Mils
//     Ap: 10 Shape: Round      Width: 50 Height: 50
//     Ap: 11 Shape: Rect       Width: 60 Height: 40
//     Ap: 12 Shape: Thermal  Outer:      80 Hollow: 60 Cut Size: 10 Cuts: 4 Angle: 45
//
// "Heat" is how the report names a square pad.
bool ReadApSource2Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"Roun", Circle}, {"Heat", Square}, {"Rect", Rectangle}};
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.shapeWord[0] = '\0';
    a.y = 0;
    const int n = Scan(line, "Ap: %u Shape: %80s Width: %lf Height: %lf", a.dcode, a.shapeWord, a.x, a.y);
    if (n >= 1 && !ValidateDCode(c, true))
        return false;
    if (n >= 3) {
        EmitByShapeWord(c, words, 4);
        return false;
    }
    const char* sizes = std::strlen(line) > 35 ? line + 35 : "";
    double gap = 0;
    std::uint32_t spokes = 0;
    std::uint32_t angle = 0;
    if (Scan(sizes, "%lf Hollow: %lf Cut Size: %lf Cuts: %u Angle: %u", a.x, a.y, gap, spokes, angle) == 5) {
        ++c.out.RecognizedApertureCount;
        c.emit.SkipThermalGapRule = 1;
        EmitThermalSpokes(c, gap, spokes, angle);
    } else if (n == 2) {
        TakeUnknownPath(c);
    }
    return false;
}

// "Ap Source 3": position, D code, shape, type and a size description; a thermal gives its gap,
// spoke count and angle behind an 's'.
//
//      Pos  Dcode  Shape   Type   Size in Mils
//        1    10   circ    flash  dia   50
//        2    11   rect    flash  box   60 x 40
//        3    12   ther    flash  dia   80 x 60 s 10 4way 45deg
bool ReadApSource3Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    a.x = 0;
    a.y = 0;
    double gap = 0;
    std::uint32_t spokes = 0;
    std::uint32_t angle = 0;
    if (Scan(c.input.InputLine, "%*u %u %80s %*s %*s %lf %*s %lf s %lf %uway %udeg", a.dcode, a.shapeWord,
             a.x, a.y, gap, spokes, angle) < 3)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    static constexpr const char* words[] = {"circ", "ther", "rect"};
    switch (FindStringNoCaseN(a.shapeWord, words, 4)) {
        case 0:
            ++c.out.RecognizedApertureCount;
            Circle(c);
            break;
        case 1:
            ++c.out.RecognizedApertureCount;
            c.emit.SkipThermalGapRule = 1;
            EmitThermalSpokes(c, gap, spokes, angle);
            break;
        case 2:
            ++c.out.RecognizedApertureCount;
            Rectangle(c);
            break;
        default:
            TakeUnknownPath(c);
            break;
    }
    return false;
}

// "Ap Source 5": the layers of the plot first, then one numbered aperture per line, read from
// its '-' on. Thermals and targets give no size where the others do.
//
//     TOP.GBR
//     BOTTOM.GBR
//
//       1 - D10* 0.050 INCH ROUND
//       2 - D11* 0.060 INCH SQUARE
//       3 - D12* THERMAL T/R:0.060 ID, 0.080 OD, 4 ARCS, 0.010
//       4 - D13* CUSTOM TARGET
//
// The shape words are compared as written, in capitals.
bool ReadApSource5Line(Conversion& c) {
    const char* line = c.input.InputLine;
    const char* dash = std::strchr(line, '-');
    if (dash == nullptr)
        return false;
    Aperture& a = c.out.CurrentAperture;
    const int n = Scan(dash, "- D%u* %lf %*s %80s", a.dcode, a.x, a.shapeWord);
    if (n <= 0)
        return false;
    if (n == 3) {
        if (std::strncmp(a.shapeWord, "ROUND", 5) == 0) {
            ++c.out.RecognizedApertureCount;
            Circle(c);
        } else if (std::strncmp(a.shapeWord, "SQUARE", 6) == 0) {
            ++c.out.RecognizedApertureCount;
            Square(c);
        } else {
            TakeUnknownPath(c);
        }
        return false;
    }
    if (std::strstr(line, "CUSTOM TARG") != nullptr) {
        ++c.out.RecognizedApertureCount;
        EmitMoireTarget(c);
    } else if (const char* ring = std::strstr(line, "T/R:")) {
        double gap = 0;
        std::uint32_t spokes = 0;
        if (Scan(ring, "T/R:%lf ID, %lf OD, %u ARCS, %lf", a.y, a.x, spokes, gap) == 4) {
            ++c.out.RecognizedApertureCount;
            c.emit.SkipThermalGapRule = 1;
            EmitThermalSpokes(c, gap, spokes, 45);
        } else {
            ReportSyntaxError(c);
        }
    } else {
        TakeUnknownPath(c);
    }
    return false;
}

// "Ap Source 6": D code, sizes and shape word.
//
//      D10 0.050 X 0.050 SQUARE
//      D11 0.060 X 0.040 RECT
//      D12 0.050 ROUND
//      D13 0.200 MOIRE
//
// A two-sized SQUARE is the list's diamond (a square turned by 45 degrees), any other two-sized
// word a rectangle; "IO" marks a pad this list cannot describe. One size is a circle or a target.
bool ReadApSource6Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    if (Scan(line, " D%u %lf X %lf %80s", a.dcode, a.x, a.y, a.shapeWord) == 4) {
        if (std::strcmp(a.shapeWord, "IO") == 0) {
            TakeUnknownPath(c);
        } else {
            ++c.out.RecognizedApertureCount;
            if (std::strcmp(a.shapeWord, "SQUARE") == 0)
                Diamond(c);
            else
                Rectangle(c);
        }
    } else if (Scan(line, " D%u %lf %80s", a.dcode, a.x, a.shapeWord) >= 3) {
        ++c.out.RecognizedApertureCount;
        if (std::strcmp(a.shapeWord, "MOIRE") == 0)
            EmitTarget(c);
        else
            Circle(c);
    }
    return false;
}

namespace {

// The rectangle or obround of "Ap Source 8", turned by the line's "rotation" and rounded by its
// "radiused" where it gives them.
void EmitApSource8Rectangle(Conversion& c, ApertureShapeCode code) {
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    const char* rotation = std::strstr(line, "rotation");
    const int angle = rotation != nullptr ? SafeAtoi(SkipToNumber(rotation + std::strlen("rotation"))) : 0;
    ApplyRotationSwapInt(c, angle);
    if (const char* radiused = std::strstr(line, "radiused");
        radiused != nullptr && Scan(radiused, "radiused %lf %80s", a.z, a.word2) == 2) {
        ParseUnitsToken(c, a.word2);
        EmitRoundedRectScaled(c);
        return;
    }
    EmitShape(c, code);
}

// "shp<half x>.<half y>", "shpo..." for an obround: the two halves of the sizes around a '.'.
void EmitApSource8HalfSizes(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const char* digits = a.shapeWord;
    while (*digits != '\0' && !IsAsciiDigit(*digits))
        ++digits;
    const char* dot = std::strchr(digits, '.');
    if (dot == nullptr) {
        ReportUnrecognizedShape(c);
        EmitCustomByName(c);
        return;
    }
    char half[81] = {};
    std::memcpy(half, digits, static_cast<std::size_t>(dot - digits));
    a.x = 2 * SafeStrtod(half);
    a.y = 2 * SafeStrtod(dot + 1);
    ++c.out.RecognizedApertureCount;
    EmitApSource8Rectangle(c,
                           a.shapeWord[3] == 'o' ? ApertureShapeCode::Obround : ApertureShapeCode::Rectangle);
}

}  // namespace

// "Ap Source 8": one sentence per aperture, each size with its units word.
//
//     APERTURE D10 is ROUND, width = 0.050 inch
//     APERTURE D11 is RECTANGLE, width = 0.060 inch, height = 0.040 inch, rotation 90
//     APERTURE D12 is RECTANGLE, width = 0.060 inch, height = 0.040 inch, radiused 0.010 inch
//     APERTURE D13 is shp10.20
//
// A "shp" word is a shape of its own that carries half its sizes, in the units last named.
bool ReadApSource8Line(Conversion& c) {
    static constexpr const char* words[] = {"DRAW", "SQUA", "RECT", "OVAL", "ROUN"};
    enum { DRAW, SQUA, RECT, OVAL, ROUN };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    if (Scan(line, "APERTURE D%u is %80s", a.dcode, a.shapeWord) < 2)
        return false;
    if (std::strncmp(a.shapeWord, "shp", 3) == 0) {
        EmitApSource8HalfSizes(c);
        return false;
    }
    // Every size needs its number and units word; the units of the last one count.
    const char* width = std::strstr(line, "width");
    const char* height = std::strstr(line, "height");
    const char* radiused = std::strstr(line, "radiused");
    int last = width != nullptr ? Scan(width, "width = %lf %80s", a.x, a.word2) : 0;
    bool wellFormed = last >= 1;
    if (wellFormed && height != nullptr) {
        last = Scan(height, "height = %lf %80s", a.y, a.word2);
        wellFormed = last >= 1;
    }
    if (wellFormed && radiused != nullptr) {
        last = Scan(radiused, "radiused %lf %80s", a.z, a.word2);
        wellFormed = last >= 2;
    }
    if (!wellFormed || last != 2) {
        ReportSyntaxError(c);
        return false;
    }
    ParseUnitsToken(c, a.word2);
    switch (LookupShapeWord(c, words, 4)) {
        case -1:
            EmitCustomByName(c);
            break;
        case ROUN:
        case DRAW:
            Circle(c);
            break;
        case SQUA:
            Square(c);
            break;
        case RECT:
            EmitApSource8Rectangle(c, ApertureShapeCode::Rectangle);
            break;
        case OVAL:
            EmitApSource8Rectangle(c, ApertureShapeCode::Obround);
            break;
        default:
            break;
    }
    return false;
}

// "Ap Source 9": number, D code, size and shape word. A thermal or target has no size of its own:
// its word carries it.
//
//        1   10   50  ROUND
//        2   11   60  SQUARE
//        3   12    0  60/80/10THERM
//        4   13    0  200 MOIRE
//        5   14    0  NOT USED
//
// A thermal word gives inner size, outer size and gap; "HORZ" in it turns the spokes to 90 degrees.
bool ReadApSource9Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"ROU", Circle}, {"SQU", Square}, {"NOT", nullptr, false}};
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    if (Scan(c.input.InputLine, "%*u %u %lf %80s", a.dcode, a.x, a.shapeWord) < 3)
        return false;
    if (!IsAsciiDigit(a.shapeWord[0])) {
        EmitByShapeWord(c, words, 3);
    } else if (std::strstr(a.shapeWord, "THERM") != nullptr) {
        c.input.NumberScanPointer = a.shapeWord;
        a.y = NextNumber(c.input);
        a.x = NextNumber(c.input);
        const double gap = NextNumber(c.input);
        c.emit.SkipThermalGapRule = 1;
        ++c.out.RecognizedApertureCount;
        EmitThermal(c, gap, std::strstr(a.shapeWord, "HORZ") != nullptr ? 90 : 45);
    } else if (std::strstr(c.input.InputLine, "MOIRE") != nullptr) {
        a.x = SafeStrtod(a.shapeWord);
        ++c.out.RecognizedApertureCount;
        EmitTarget(c);
    } else {
        TakeUnknownPath(c);
    }
    return false;
}

// "Ap Source 10": a record per line, lines and flashes apart.
//
//     .LINE.=1,TRACE,D20,0.010
//     .FLASH.=PAD,1,TOP,D10,.CIRCLE.,0.050
//     .FLASH.=PAD,2,TOP,D11,.RECTANGLE.,0.060,0.040
//     .FLASH.=PAD,3,TOP,D12,.ISOLATION.,0.060,0.080,0.010
//
// An isolation pad is a thermal given inner size first, then outer size and gap.
bool ReadApSource10Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"CIR", Circle},
        {"SQU", Square},
        {"REC", Rectangle},
        {"ISO",
         [](Conversion& conversion) {
             Aperture& a = conversion.out.CurrentAperture;
             std::swap(a.x, a.y);
             ThermalWithGapZ(conversion);
         }},
        {"TAR", EmitTarget},
    };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.z = 0;
    if (Scan(line, ".LINE.=%*u,%*[^,],D%u,%lf", a.dcode, a.x) == 2) {
        ++c.out.RecognizedApertureCount;
        Circle(c);
        return false;
    }
    const int n = Scan(line, ".FLASH.=%*[^,],%*u,%*[^,],D%u,.%80[^.,].,%lf,%lf,%lf", a.dcode, a.shapeWord,
                       a.x, a.y, a.z);
    if (n >= 3 && n <= 5)
        EmitByShapeWord(c, words, 3);
    return false;
}

// "Ap Source 11": D code, a number, and a word of a shape letter and its size.
//
//      10  1  C0.050
//      11  2  L0.010
//      12  3  M0.200
//
// C and L (a line) are round, M a target. Any other letter becomes a custom aperture named by the
// word, whether or not unrecognised shapes are mapped.
bool ReadApSource11Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, " %u %*u %80s", a.dcode, a.shapeWord) != 2)
        return false;
    a.x = SafeStrtod(a.shapeWord + 1);
    switch (a.shapeWord[0]) {
        case 'C':
        case 'L':
            ++c.out.RecognizedApertureCount;
            Circle(c);
            break;
        case 'M':
            ++c.out.RecognizedApertureCount;
            EmitTarget(c);
            break;
        default:
            ReportUnrecognizedShape(c);
            EmitCustomNamed(c, a.shapeWord);
            break;
    }
    return false;
}

// "Ap Source 12": the units as a fraction of a unit word, then the D code, the shape and its
// sizes in parentheses, with nothing between them.
//
//     Unit:1/1000inch
//     D10Round(50,50)
//     D11Rectangle(60,40)
//     D12Thermal(80,80)
bool ReadApSource12Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"Round", Circle},
        {"Squar", Square},
        {"Recta", Rectangle},
        {"Therm", DefaultThermalKeepGapRule},
    };
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    const int n = Scan(c.input.InputLine, "D%u%80[^(](%lf,%lf", a.dcode, a.shapeWord, a.x, a.y);
    if (n == 3 || n == 4)
        EmitByShapeWord(c, words, 5);
    return false;
}

}  // namespace kestrovane
