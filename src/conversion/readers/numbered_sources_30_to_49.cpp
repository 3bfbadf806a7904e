// One-line readers of "Ap Soouce 30" (so the format is named) to "Ap Source 49" (but 37, 39, 47
// and 50 to 52, which read several lines at once or columns).

#include <cstdint>
#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/macros.h"
#include "conversion/readers/numbered_sources_1_to_52.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

// "Ap Soouce 30": number, D code, shape word and both sizes.
//
//     1 D10 ROUND 0.050 x 0.050
//     2 D11 RECT 0.060 x 0.040
bool ReadApSource30Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"ROUN", Circle}, {"SQUA", Square}, {"RECT", Rectangle}};
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "%*u D%u %80s %lf x %lf", a.dcode, a.shapeWord, a.x, a.y) == 4)
        EmitByShapeWord(c, words, 4);
    return false;
}

// "Ap Source 31": shape word, size and D code.
//
//     CIRCLE 0.050 D10
//     SQUARE 0.060 D11
//     LINE 0.010 D12
bool ReadApSource31Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"CIRC", Circle}, {"SQUA", Square}, {"LINE", Circle}};
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "%80s %lf D%u", a.shapeWord, a.x, a.dcode) == 3)
        EmitByShapeWord(c, words, 4);
    return false;
}

// "Ap Source 32": D code and two sizes; every aperture is round.
//
//     D010 0.050 0.050 FILLED-CIRCLE
//     D011 0.010 0.010 NOT-SET
bool ReadApSource32Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "D%u %lf %lf", a.dcode, a.x, a.y) == 3) {
        ++c.out.RecognizedApertureCount;
        Circle(c);
    }
    return false;
}

namespace {

// One column of an "Ap Source 33" line: number, D code, shape word (or a bracketed shape text)
// and two sizes.
void ReadApSource33Column(Conversion& c, const char* text) {
    Aperture& a = c.out.CurrentAperture;
    if (Scan(text, " %*u %u %80s %lf %lf", a.dcode, a.shapeWord, a.x, a.y) == 4 ||
        Scan(text, " %*u %u [%80[^]]] %lf %lf", a.dcode, a.shapeWord, a.x, a.y) == 4)
        EmitApSource33Shape(c);
}

}  // namespace

// "Ap Source 33": two apertures a line, the second column from the 38th character on.
//
//     Aper  Dcode  Type    Size-X Size-Y      Aper  Dcode  Type    Size-X Size-Y
//        1   10 Round   50.0   50.0           2   11 Square  60.0   40.0
//        3   12 Therm   80.0   80.0           4   13 [--- ---] 0.0  0.0
//
// A shape text of more than one word stands in brackets; "---" marks an empty position.
bool ReadApSource33Line(Conversion& c) {
    const char* line = c.input.InputLine;
    ReadApSource33Column(c, line);
    ReadApSource33Column(c, std::strlen(line) > 37 ? line + 37 : "");
    return false;
}

// "Ap Source 34": D code, size and a shape word that counts by its first letter.
//
//      10 0.050 ROUND
//      11 0.060 SQUARE
//      12 0.050 X 0.030
//      13 0.800 MOIRE/4
//
// D is a diamond, O an octagon, R round, S square; X gives a second size. A moire's size is
// divided by the number behind its '/'.
bool ReadApSource34Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    if (Scan(line, " %u %lf %80s", a.dcode, a.x, a.shapeWord) != 3)
        return false;
    switch (a.shapeWord[0]) {
        case 'D':
            ++c.out.RecognizedApertureCount;
            DiamondKeepY(c);
            return false;
        case 'O':
            ++c.out.RecognizedApertureCount;
            OctagonKeepY(c);
            return false;
        case 'R':
            ++c.out.RecognizedApertureCount;
            CircleKeepY(c);
            return false;
        case 'S':
            ++c.out.RecognizedApertureCount;
            SquareKeepY(c);
            return false;
        case 'X':
            if (Scan(line, " %*u %*lf X %lf", a.y) == 1) {
                ++c.out.RecognizedApertureCount;
                CircleKeepY(c);
            } else {
                TakeUnknownPath(c);
            }
            return false;
        default:
            break;
    }
    if (std::strstr(line, "MOIRE") != nullptr) {
        if (const char* slash = std::strchr(line, '/')) {
            a.y = SafeStrtod(slash + 1);
            a.x /= a.y;
            ++c.out.RecognizedApertureCount;
            EmitTarget(c);
        } else {
            ReportSyntaxError(c);
        }
        return false;
    }
    TakeUnknownPath(c);
    return false;
}

// "Ap Source 35": a kind, the D code, the shape word and a size text.
//
//     Pad D10 circle 0.050
//     Pad D11 square 0.060
//     Pad D12 donut 0.080/0.040
//     Pad D13 thermal 0.080
//
// A donut gives both its sizes, in either order.
bool ReadApSource35Line(Conversion& c) {
    static constexpr const char* words[] = {"circl", "squar", "donut", "therm"};
    enum { Circl, Squar, Donut, Therm };
    Aperture& a = c.out.CurrentAperture;
    LineInput& in = c.input;
    if (Scan(in.InputLine, " %*s D%u %80s %80s", a.dcode, a.shapeWord, a.word2) != 3)
        return false;
    const int index =
        std::strchr(a.shapeWord, '+') != nullptr ? -1 : FindStringNoCaseN(a.shapeWord, words, 5);
    if (index < 0) {
        TakeUnknownPathNamed(c, FormatString("%s:%s", a.shapeWord, a.word2));
        return false;
    }
    in.NumberScanPointer = a.word2;
    a.x = NextNumber(in);
    a.y = 0;
    ++c.out.RecognizedApertureCount;
    switch (index) {
        case Circl:
            CircleKeepY(c);
            break;
        case Squar:
            SquareKeepY(c);
            break;
        case Donut: {
            const double n = NextNumber(in);
            if (a.x < n) {
                a.y = a.x;
                a.x = n;
            } else {
                a.y = n == a.x ? 0 : n;
            }
            CircleKeepY(c);
            break;
        }
        default: {  // therm
            char* thermal = std::strstr(in.InputLine, "thermal");
            if (thermal == nullptr) {
                UncountRecognized(c);
                break;
            }
            in.NumberScanPointer = thermal + std::strlen("thermal");
            a.x = NextNumber(in);
            DefaultThermal(c);
            break;
        }
    }
    return false;
}

// "Ap Source 36": shape word, D code and three sizes.
//
//     CIR D10 1.27 0 0
//     REC D11 1.5 1.5 0.8
//     REC D12 1.5 1.0 0
//     REC D13 1.5 1.0 0.6
//
// The third size of a square pad is its hole. A rectangle with a hole needs an aperture macro.
bool ReadApSource36Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"CIR", CircleKeepY},
        {"REC",
         [](Conversion& conversion) {
             Aperture& a = conversion.out.CurrentAperture;
             if (a.x == a.y) {
                 a.y = a.z;
                 SquareKeepY(conversion);
             } else if (a.z == 0) {
                 RectangleKeepY(conversion);
             } else if (!IsQuietMode(conversion) && !EmitRectangleWithHoleMacro(conversion, 0, 0, 0)) {
                 // A trial read writes no macro, yet counts the pad as a real read would.
                 UncountRecognized(conversion);
                 TakeUnknownPath(conversion);
             }
         }},
    };
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "%80s D%u %lf %lf %lf", a.shapeWord, a.dcode, a.x, a.y, a.z) == 5)
        EmitByShapeWord(c, words, 3);
    return false;
}

// "Ap Source 38": D code, size and the use of the aperture.
//
//      D10 0.050 FLASH
//      D11 0.010 LINE
//      D12 0.060 SQUARE
//      D13 TARGET
//
// An unknown use is reported, and its D code is still written as a circle of its size.
bool ReadApSource38Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"LINE", Circle},
        {"SQUA", Square},
        {"FLAS", Circle},
        {"BOTH", Circle},
    };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    if (Scan(line, " D%u %lf %80s", a.dcode, a.x, a.shapeWord) == 3) {
        if (EmitByShapeWord(c, words, 4) < 0)
            Circle(c);
    } else if (Scan(line, " D%u %80s", a.dcode, a.shapeWord) == 2 &&
               std::strncmp(a.shapeWord, "TARGET", 6) == 0) {
        ++c.out.RecognizedApertureCount;
        EmitMoireTarget(c);
    }
    return false;
}

// "Ap Source 40": number, D code, shape word and a size text "<x>x<y>".
//
//        1   10  ROUND      50x50
//        2   11  RECT       60x40
//        3   12  THERMAL    80
//        4   13  DONUT      80x40
bool ReadApSource40Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"ROUN", CircleOfOneSize}, {"SQUA", SquareOfOneSize}, {"RECT", RectangleKeepY},
        {"OBLO", ObroundKeepY},    {"TARG", EmitTarget},      {"THER", DefaultThermal},
        {"DONU", CircleOfOneSize},
    };
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, " %*u %u %80s %80s", a.dcode, a.shapeWord, a.word2) != 3)
        return false;
    SizesFromText(c, a.word2);
    EmitByShapeWord(c, words, 4);
    return false;
}

// "Ap Source 41": D code, shape and sizes joined by '-'.
//
//     D10-ROUND-0.050
//     D11-RECT-X=0.060 by Y=0.040
//     D12-DRAW-0.010
bool ReadApSource41Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"DRAW", Circle}, {"SQUA", Square}, {"RECT", Rectangle}, {"OBLO", Obround}, {"ROUN", Circle},
    };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    if (Scan(line, "D%u-%80[^-]-%lf", a.dcode, a.shapeWord, a.x) == 3 ||
        Scan(line, "D%u-%80[^-]-X=%lf by Y=%lf", a.dcode, a.shapeWord, a.x, a.y) == 4)
        EmitByShapeWord(c, words, 4);
    return false;
}

// "Ap Source 42": D code, use, shape word and size.
//
//      D10 FLASH ROUND 0.050
//      D11 FLASH MOIRE 0.200
bool ReadApSource42Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"ROUND", Circle}, {"MOIRE", EmitTarget}};
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, " D%u %*s %80s %lf", a.dcode, a.shapeWord, a.x) == 3)
        EmitByShapeWord(c, words, 5);
    return false;
}

// "Ap Source 43": D code, shape word and the sizes as "X=" and "Y=".
//
//     ;Format: RS-274X,2.4,MILS,ABSOLUTE,NONE,LEADING
//     D10 CIRCLE X=50 Y=50
//     D11 SQUARE X=60 Y=60
//     D12 DIL X=60 Y=40
//
// DIL, the pad of a dual-in-line package, is a rectangle.
bool ReadApSource43Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"CIR", Circle}, {"SQU", Square}, {"DIL", Rectangle}};
    Aperture& a = c.out.CurrentAperture;
    const int n = Scan(c.input.InputLine, "D%u %80s %*c=%lf %*c=%lf", a.dcode, a.shapeWord, a.x, a.y);
    if (n == 3 || n == 4)
        EmitByShapeWord(c, words, 3);
    return false;
}

// "Ap Source 44": apertures, and the tools of a drill, each size with its units glued to it.
//
//     D10 0.050inchx0.050inch Round
//     D11 1.27mm Square
//     T1 0.035in
//
// The units of a line hold for the rest of the list.
bool ReadApSource44Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"Round", Circle}, {"Squar", Square}, {"Recta", Rectangle}};
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    char units[81] = {};
    if (Scan(line, "D%u %lf%80[^ x]x%lf%*s %80s", a.dcode, a.x, units, a.y, a.shapeWord) == 5 ||
        Scan(line, "D%u %lf%80[^ ] %80s", a.dcode, a.x, units, a.shapeWord) == 4) {
        ParseUnitsToken(c, units);
        c.units.UnitsDefined = 1;
        EmitByShapeWord(c, words, 3);
        return false;
    }
    // The units of a tool end with its line.
    if (Scan(line, "T%u %lf%80[^ \r\n]", a.dcode, a.x, units) == 3 ||
        Scan(line, "T%u %lf", a.dcode, a.x) == 2) {
        if (units[0] != '\0') {
            ParseUnitsToken(c, units);
            c.units.UnitsDefined = 1;
        }
        EmitToolForDCode(c);
    }
    return false;
}

// "Ap Source 45": shape word, sizes and D code; or a round size with its units in parentheses.
//
//     ROUNDED 0.050 0.050 D10
//     RECTANGLE 0.060 0.040 D11
//      0.035 (inch) D12
bool ReadApSource45Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"ROUNDED", Circle}, {"RECTANG", Rectangle}};
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    if (Scan(line, "%80s %lf %lf D%u", a.shapeWord, a.x, a.y, a.dcode) == 4) {
        EmitByShapeWord(c, words, 7);
        return false;
    }
    char units[81] = {};
    if (Scan(line, " %lf (%80[^)]) D%u", a.x, units, a.dcode) == 3) {
        ParseUnitsToken(c, units);
        ++c.out.RecognizedApertureCount;
        Circle(c);
    }
    return false;
}

namespace {

// The angle of an "Ap Source 46" aperture, which the reader keeps in the third size.
int ApSource46Angle(const Conversion& c) {
    return RoundHalfAway(c.out.CurrentAperture.z);
}

void TurnApSource46Shape(Conversion& c) {
    ApplyRotationSwapDegrees(c, c.out.CurrentAperture.z);
}

}  // namespace

// "Ap Source 46": number, D code, kind, shape word and its named sizes.
//
//     Units: Inch
//     1 10 Flash round Width: 0.050
//     2 11 Flash rectangle Width: 0.060 Angle: 90 Height: 0.040
//     3 12 Flash heat_relief Width: 0.080 Angle: 45 Hollow: 0.060 Cuts: 4 Cut_width: 0.010
//
// A quarter turn exchanges width and height; other angles are not applied. An unknown shape is
// named with its angle.
bool ReadApSource46Line(Conversion& c) {
    static constexpr const char* words[] = {"round", "squar", "recta", "heat_", "ellip", "oblong"};
    enum { Round, Squar, Recta, Heat, Ellip, Oblong };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    a.z = 0;
    const int n =
        Scan(line, "%*d %u %*s %80s Width: %lf Angle: %lf Height: %lf", a.dcode, a.shapeWord, a.x, a.z, a.y);
    if (n < 3 || n > 5)
        return false;
    const int index = LookupShapeWord(c, words, 5);
    if (index < 0) {
        EmitCustomByNameRotated(c, ApSource46Angle(c));
        return false;
    }
    switch (index) {
        case Round:
            Circle(c);
            break;
        case Squar:
            TurnApSource46Shape(c);
            Square(c);
            break;
        case Recta:
            TurnApSource46Shape(c);
            Rectangle(c);
            break;
        case Ellip:
        case Oblong:
            TurnApSource46Shape(c);
            Obround(c);
            break;
        default: {  // heat_
            double gap = 0;
            std::uint32_t spokes = 0;
            if (Scan(line, "%*d %*u %*s %*80s Width: %*lf Angle: %*lf Hollow: %lf Cuts: %u Cut_width: %lf",
                     a.y, spokes, gap) == 3)
                EmitThermalSpokes(c, gap, spokes, WholePart(a.z));
            else
                EmitCustomByNameRotated(c, ApSource46Angle(c));
            break;
        }
    }
    return false;
}

// "Ap Source 48": a sentence per wheel position.
//
//     Position 1 is a 50X50 Round Flash Aperture Used Angle 0
//     Position 2 is a 60X40 Square Flash Aperture Used Angle 90
//
// The position stands for a D code by the wheel rule (1 is D10).
bool ReadApSource48Line(Conversion& c) {
    static constexpr const char* words[] = {"Round", "Squar"};
    Aperture& a = c.out.CurrentAperture;
    std::uint32_t position = 0;
    std::uint32_t angle = 0;
    if (Scan(c.input.InputLine, "Position %u is a %lfX%lf %80s %*s %*s %*s Angle %u", position, a.x, a.y,
             a.shapeWord, angle) != 5)
        return false;
    a.dcode = AperturePositionToDCode(position);
    const int turn = angle > 0x7fffffffU ? 0x7fffffff : static_cast<int>(angle);
    switch (FindStringNoCaseN(a.shapeWord, words, 5)) {
        case 0:
            ++c.out.RecognizedApertureCount;
            Circle(c);
            break;
        case 1:
            ++c.out.RecognizedApertureCount;
            ApplyRotationSwapInt(c, turn);
            Rectangle(c);
            break;
        default:
            ReportUnrecognizedShape(c);
            EmitCustomByNameRotated(c, turn);
            break;
    }
    return false;
}

// "Ap Source 49": number, D code, and sizes and shape in one of three ways.
//
//     1 D10 0.050 Rd
//     2 D11 0.060 x 0.040 Re
//     3 D12 0.060 ID x 0.080 OD Th
//
// Rd and Dr (a draw) are round, Sq square, Re rectangular, Ov obround, Th a thermal.
bool ReadApSource49Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"Rd", Circle},
        {"Sq", Square},
        {"Re", Rectangle},
        {"Ov", Obround},
        {"Dr", Circle},
        {"Th",
         [](Conversion& conversion) {
             EmitThermal(conversion, conversion.out.CurrentGerberFormat.IsMetric() ? 0.02032 : 0.008, 45);
         }},
    };
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "%*u D%u %80[^\r\n]", a.dcode, a.word2) != 2)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    if (Scan(a.word2, "%lf x %lf %80s", a.x, a.y, a.shapeWord) == 3 ||
        Scan(a.word2, "%lf ID x %lf OD %80s", a.y, a.x, a.shapeWord) == 3 ||
        Scan(a.word2, "%lf %80s", a.x, a.shapeWord) == 2)
        EmitByShapeWord(c, words, 2);
    return false;
}

}  // namespace kestrovane
