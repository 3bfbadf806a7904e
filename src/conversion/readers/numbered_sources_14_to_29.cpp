// One-line readers of "Ap Source 14" to "Ap Source 29" (but 17, 23, 24 and 25, which read several
// lines at once).

#include <cstdint>
#include <cstring>

#include "conversion/conversion.h"
#include "conversion/driver.h"
#include "conversion/emitters.h"
#include "conversion/readers/numbered_sources_1_to_52.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

// "Ap Source 14": D code, a shape letter glued to the first size, and the second size.
//
//     D010,R0.050
//     D011,S0.060
//     D012,C0.060,0.040
//     D013,F0.1,PAD13
//
// R is round, S square. C (a custom shape) and F (a flash of a named pad) have no shape here: they
// become custom apertures named "C-<x>X<y>", or by the text after the D code.
bool ReadApSource14Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    char letter = '\0';
    const int n = Scan(line, "D%u,%c%lf,%lf", a.dcode, letter, a.x, a.y);
    if (n != 3 && n != 4)
        return false;
    switch (letter) {
        case 'R':
            ++c.out.RecognizedApertureCount;
            Circle(c);
            return false;
        case 'S':
            ++c.out.RecognizedApertureCount;
            Square(c);
            return false;
        case 'C':
            CopyWord(a.shapeWord, FormatString("%c-%gX%g", letter, a.x, a.y));
            break;
        case 'F':
            Scan(line, "D%*u,%s", a.shapeWord);
            break;
        default:
            // The letter is the only name the line gives its shape.
            a.shapeWord[0] = letter;
            a.shapeWord[1] = '\0';
            TakeUnknownPath(c);
            return false;
    }
    ReportUnrecognizedShape(c);
    if (c.emit.MapUnrecognized != 0)
        EmitCustomNamed(c, a.shapeWord);
    return false;
}

// "Ap Source 15": shape word, D code and both sizes.
//
//                         APERTURE LIST
//
//     CIR    D10 0.050 0.050 0.000 0.000
//     REC    D11 0.060 0.040 0.000 0.000
bool ReadApSource15Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"CIR", Circle}, {"REC", Rectangle}};
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "%80s D%u %lf %lf", a.shapeWord, a.dcode, a.x, a.y) == 4)
        EmitByShapeWord(c, words, 3);
    return false;
}

namespace {

// The double vertical line of the IBM PC character set, which frames the columns of an
// "Ap Source 16" table.
constexpr char DoubleVerticalLine = '\xBA';

// One line of the table: two columns of position, D code, shape, type and "<x>x<y>".
void ReadApSource16Row(Conversion& c) {
    char* line = c.input.InputLine;
    char* first = std::strchr(line, DoubleVerticalLine);
    char* second = first != nullptr ? std::strchr(first + 1, DoubleVerticalLine) : nullptr;
    if (second == nullptr)
        return;
    // Frame characters (and anything else above 'z') are only in the way of the columns.
    for (char* p = line; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) > 'z')
            *p = ' ';
    }
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    if (Scan(line, " %*u %u %80s %*s %lfx%lf", a.dcode, a.shapeWord, a.x, a.y) >= 3)
        EmitApSource16Shape(c);
    if (ScanApSource16Column(c, second + 1))
        EmitApSource16Shape(c);
}

}  // namespace

// "Ap Source 16": a table of two columns drawn with the frame characters of a DOS screen.
//
//     ╔═════════════════════════════════╦═════════════════════════════════╗
//     ║ POS  D  SHAPE  TYPE  SIZE       ║ POS  D  SHAPE  TYPE  SIZE       ║
//     ║   1 10  ROUND  FLASH 50x0       ║   2 11  SQUARE FLASH 60x0       ║
//     ║   3 12  ROUND  FLASH 80x60      ║                                 ║
//     ╚═════════════════════════════════╩═════════════════════════════════╝
//
// (in the file, 0xBA and the other box bytes of code page 437). The plain line input drops those
// bytes, so the reader reads the list itself, keeping them, from its first line to its end (in a
// trial read, to the same 110-line limit as the driver), and then ends the list.
bool ReadApSource16Line(Conversion& c) {
    LineInput& in = c.input;
    const HighBytesKept keep(in);
    RewindInput(in);
    bool (*const nextLine)(Conversion&) = IsQuietMode(c) ? ReadGuessLine : ReadInputLineCallback;
    while (nextLine(c)) {
        if (in.InputLine[0] == '\n')
            continue;
        StartRow(c.out.CurrentAperture);
        ReadApSource16Row(c);
    }
    return true;
}

// "Ap Source 18": D code, three sizes and the shape word, separated by commas.
//
//     ,X,Y,CO,SHAPE
//     D10,0.050,0,0,CIRCLE
//     D11,0.060,0,0,SQUARE
//     D12,0.080,0,0.040,CIRCLE
//
// A third size (CO, a cut-out), where there is one, is a hole.
bool ReadApSource18Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"CIRCLE", CircleKeepY}, {"SQUARE", SquareKeepY}};
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    if (Scan(line, "D%u", a.dcode) != 1)
        return false;
    const char* comma = std::strchr(line, ',');
    if (comma == nullptr)
        return false;
    LineInput& in = c.input;
    in.NumberScanPointer = c.input.InputLine + (comma - line);
    a.x = NextNumber(in);
    a.y = NextNumber(in);
    a.z = NextNumber(in);
    if (a.z != 0)
        a.y = a.z;
    if (Scan(std::strrchr(line, ','), ",%s", a.shapeWord) == 1)
        EmitByShapeWord(c, words, 4);
    return false;
}

// "Ap Source 19": D code, shape word, size and the rest of the line, whose first number is the
// second size.
//
//                 FORMAT: 2.4 ABSOLUTE L
//                 DCODE       SHAPE        SIZE        TYPE
//                             (MILS)
//                 D10         ROUND        50          FLASH
//                 D11         SQUARE       60          FLASH
//
// Every line of the list is indented by twelve blanks.
bool ReadApSource19Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"ROUND",
         [](Conversion& conversion) {
             Aperture& a = conversion.out.CurrentAperture;
             conversion.input.NumberScanPointer = a.word2;
             a.y = NextNumber(conversion.input);
             Circle(conversion);
         }},
        {"SQUAR",
         [](Conversion& conversion) {
             Aperture& a = conversion.out.CurrentAperture;
             conversion.input.NumberScanPointer = a.word2;
             a.y = NextNumber(conversion.input);
             Square(conversion);
         }},
    };
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, " D%u %80s %lf %80[^\n]", a.dcode, a.shapeWord, a.x, a.word2) == 4)
        EmitByShapeWord(c, words, 5);
    return false;
}

// "Ap Source 20": D code, shape, type and sizes, separated by commas.
//
//     AP D10,CIRCLE,FLASH,1.27
//     AP D11,SQUARE,FLASH,1.5,1.5
//     AP D12,SQUARE,FLASH,1.5,1.0
//
// A SQUARE of two different sizes is a rectangle.
bool ReadApSource20Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"CI", Circle}, {"SQ", Rectangle}};
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    const int n = Scan(c.input.InputLine, "AP D%u,%80[^,],%*[^,],%lf,%lf", a.dcode, a.shapeWord, a.x, a.y);
    if (n == 3 || n == 4)
        EmitByShapeWord(c, words, 2);
    return false;
}

// "Ap Source 21": number, D code, size or sizes, and a shape word that counts by its first letter.
//
//     1 D10 0.050 ROUND
//     2 D11 0.060 x 0.040 FLASH OBLONG
//     3 D12 0.080 THERMAL
//
// B is blank, C a cross (a target); D, F, L and R are round (dot, flash, line, round).
bool ReadApSource21Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    if (Scan(line, "%*u D%d %lf x %lf %*s %80s", a.dcode, a.x, a.y, a.shapeWord) != 4 &&
        Scan(line, "%*u D%d %lf %80s", a.dcode, a.x, a.shapeWord) != 3)
        return false;
    ++c.out.RecognizedApertureCount;
    switch (a.shapeWord[0]) {
        case 'B':
            Blank(c);
            return false;
        case 'C':
            EmitTarget(c);
            return false;
        case 'D':
        case 'F':
        case 'L':
        case 'R':
            Circle(c);
            return false;
        case 'O':
            Obround(c);
            return false;
        case 'S':
            Square(c);
            return false;
        case 'T':
            if (std::strncmp(a.shapeWord, "THERMAL", 7) == 0) {
                DefaultThermal(c);
                return false;
            }
            if (std::strncmp(a.shapeWord, "TARGET", 6) == 0) {
                EmitTarget(c);
                return false;
            }
            break;
        default:
            break;
    }
    UncountRecognized(c);
    TakeUnknownPath(c);
    return false;
}

// "Ap Source 22": D code, a shape number and the sizes.
//
//     10 1 50
//     11 2 60 40
//     12 3 50
//
// 1 is round, 2 square or rectangular, 3 a target whose size is given in hundredths.
bool ReadApSource22Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    std::uint32_t shape = 0;
    const int n = Scan(c.input.InputLine, "%u %u %lf %lf", a.dcode, shape, a.x, a.y);
    if (n != 3 && n != 4)
        return false;
    ++c.out.RecognizedApertureCount;
    switch (shape) {
        case 1:
            Circle(c);
            break;
        case 2:
            Rectangle(c);
            break;
        case 3:
            a.x /= 100;
            EmitTarget(c);
            break;
        default:
            ReportUnrecognizedShape(c);
            CopyWord(a.shapeWord, FormatString("%u", shape));
            EmitCustomByName(c);
            UncountRecognized(c);
            break;
    }
    return false;
}

// "Ap Source 26": D code, shape word and both sizes; the sizes alone decide the shape.
//
//     D10 ROUND 0.050 0
//     D11 SQUARE 0.060 0.060
//     D12 RECT 0.060 0.040
bool ReadApSource26Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "D%u %*s %lf %lf", a.dcode, a.x, a.y) != 3)
        return false;
    ++c.out.RecognizedApertureCount;
    if (a.y == 0)
        Circle(c);
    else if (a.y == a.x)
        Square(c);
    else
        Rectangle(c);
    return false;
}

// "Ap Source 27": number, D code, one to three sizes joined by X, and the shape word.
//
//     1 D10 50 PAD
//     2 D11 60 X 60 SQUARE
//     3 D12 80 X 60 X 10 THERMAL
//     4 D13 60 X 30 DONUT
//
// A donut keeps its hole as the second size; a thermal's third size is its gap.
bool ReadApSource27Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"PA", CircleKeepY}, {"SQ", SquareKeepY},     {"DO", CircleKeepY},
        {"LI", CircleKeepY}, {"TH", ThermalWithGapZ},
    };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    a.z = 0;
    if (Scan(line, "%*u D%u %lf X %lf X %lf %80s", a.dcode, a.x, a.y, a.z, a.shapeWord) == 5 ||
        Scan(line, "%*u D%u %lf X %lf %80s", a.dcode, a.x, a.y, a.shapeWord) == 4 ||
        Scan(line, "%*u D%u %lf %80s", a.dcode, a.x, a.shapeWord) == 3)
        EmitByShapeWord(c, words, 2);
    return false;
}

// "Ap Source 28": D code, shape word and sizes, below a header of the plot's settings.
//
//     OUTPUT-UNITS INCH
//     FORMAT 2.4
//     APERTURE LIST
//      D10 CIRCLE 0.050
//      D11 RECT 0.060 0.040
bool ReadApSource28Line(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"CIRC", Circle},
        {"SQUA", Square},
        {"RECT", Rectangle},
        {"LINE", Circle},
    };
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    const int n = Scan(c.input.InputLine, " D%u %80s %lf %lf", a.dcode, a.shapeWord, a.x, a.y);
    if (n == 3 || n == 4)
        EmitByShapeWord(c, words, 4);
    return false;
}

// "Ap Source 29": D code, a number and a shape text whose first letter is the shape, followed by
// its sizes.
//
//     10, 1, c50
//     11, 2, r60x40
//     12, 3, b60x40
//
// b and x are rectangles with corners rounded to 0.008; k is a round aperture of one unit, c and d
// are round, r rectangular.
bool ReadApSource29Line(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    if (Scan(c.input.InputLine, "%u, %*u, %80s", a.dcode, a.shapeWord) != 2)
        return false;
    SizesFromText(c, a.shapeWord);
    switch (a.shapeWord[0]) {
        case 'b':
        case 'x':
            a.x *= c.units.UnitsScale;
            a.y *= c.units.UnitsScale;
            a.z = 0.008;
            ++c.out.RecognizedApertureCount;
            EmitRoundedRect(c);
            break;
        case 'k':
            a.x = 1.0;
            ++c.out.RecognizedApertureCount;
            CircleKeepY(c);
            break;
        case 'c':
        case 'd':
            ++c.out.RecognizedApertureCount;
            CircleKeepY(c);
            break;
        case 'r':
            ++c.out.RecognizedApertureCount;
            RectangleKeepY(c);
            break;
        default:
            TakeUnknownPathNamed(c, a.shapeWord);
            break;
    }
    return false;
}

}  // namespace kestrovane
