// Column readers of the numbered sources "Ap Source 23", "Ap Source 24", "Ap Source 37" and
// "Ap Source 50": tables with several apertures side by side, or rows under a heading that names
// their shape.

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/layouts_and_columns.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

bool BeginsWith(const char* text, std::string_view prefix) {
    return std::string_view(text).starts_with(prefix);
}

// ---- "Ap Source 23" ----

// Aperture number, D code, shape, type and the sizes joined by 'X': diameter or width, height, a
// third size and, for a thermal, the angle.
constexpr const char* ApSource23Pattern = "%*u D%u %80s %*s %lfX%lfX%lfX%u";

bool HasApSource23Rows(Conversion& c) {
    while (ReadInputLine(c.input) == 0) {
        unsigned dcode = 0;
        char word[81] = {};
        double x = 0;
        double y = 0;
        double z = 0;
        unsigned angle = 0;
        const int n = Scan(c.input.InputLine, ApSource23Pattern, dcode, word, x, y, z, angle);
        if (n == 3 || n == 6)
            return true;
    }
    return false;
}

void ReadApSource23Row(Conversion& c) {
    static constexpr const char* words[] = {"RO", "SQ", "TA", "TH", "RD"};
    enum { RO, SQ, TA, TH, RD };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    unsigned angle = 0;
    a.y = 0;
    double third = 0;
    const int n = Scan(line, ApSource23Pattern, a.dcode, a.shapeWord, a.x, a.y, third, angle);
    if (n == 3 || n == 6) {
        const int word = RecognizeShapeWord(c, words, 2);
        if (word < 0)
            return;
        switch (word) {
            case RO:
            case RD:
                EmitShape(c, ApertureShapeCode::Circle);
                break;
            case SQ:
                EmitShape(c, ApertureShapeCode::Square);
                break;
            case TA:
                EmitTarget(c);
                break;
            default:  // TH
                if (a.y == 0)
                    a.y = 0.8 * a.x;
                c.emit.SkipThermalGapRule = 0;
                EmitThermal(c, 0.1 * a.x, angle != 0 ? angle : 45);
                break;
        }
        return;
    }
    // A drill tool: number, size and whether it is plated.
    unsigned tool = 0;
    if (Scan(line, " %u %lf %80s", tool, a.x, a.shapeWord) == 3 &&
        (BeginsWith(a.shapeWord, "YES") || BeginsWith(a.shapeWord, "NO"))) {
        ++c.out.RecognizedApertureCount;
        EmitTool(c, a.shapeWord[0], tool);
    }
}

// ---- "Ap Source 24" ----

// One column: D code, size, then either a shape word or "x", the height and the shape word.
void ReadApSource24Column(Conversion& c, const char* text) {
    static constexpr const char* words[] = {"ROUN", "SQUA", "RECT", "TRAC", "BUTT", "FING", "(DON"};
    enum { ROUN, SQUA, RECT, TRAC, BUTT, FING, DON };
    Aperture& a = c.out.CurrentAperture;
    char* type = a.word4;
    a.y = 0;
    type[0] = '\0';
    a.word3[0] = '\0';
    a.shapeWord[0] = '\0';
    const int n = Scan(text, " D%u %80s %80s %80s %80s", a.dcode, a.word2, a.word4, a.word3, a.shapeWord);
    if (n < 2 || std::strcmp(a.word2, "(See") == 0)
        return;
    a.x = SafeStrtod(a.word2);
    if (type[0] != '\0' && UpperAscii(type[0]) == 'X' && type[1] == '\0')
        a.y = SafeStrtod(a.word3);
    else
        CopyWord(a.shapeWord, type);
    const int word = RecognizeShapeWord(c, words, 4);
    if (word < 0)
        return;
    switch (word) {
        case ROUN:
            CircleKeepY(c);
            break;
        case SQUA:
            a.y = 0;
            SquareKeepY(c);
            break;
        case RECT:
            RectangleKeepY(c);
            break;
        case DON:
            // "(DONUT": the size text is the outer and the inner diameter, "0.080/0.040".
            if (const char* slash = std::strchr(a.word2, '/'); slash != nullptr)
                a.y = SafeStrtod(slash + 1);
            CircleKeepY(c);
            break;
        default:  // TRAC, BUTT, FING
            a.y = 0;
            CircleKeepY(c);
            break;
    }
}

// ---- "Ap Source 37" ----

// One column: D code, a size word that ends in its shape letter (L line, R round, S square), or a
// size, "THERMAL", "X" and the gap.
void ReadApSource37Column(Conversion& c, const char* text) {
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    const int n = Scan(text, "%u %80s %80s X %lf", a.dcode, a.shapeWord, a.word4, a.z);
    if (n == 4) {
        if (!BeginsWith(a.word4, "THER"))
            return;
        a.x = SafeStrtod(a.shapeWord);
        if (a.x == 0) {
            ReportSyntaxError(c);
            return;
        }
        ++c.out.RecognizedApertureCount;
        c.emit.SkipThermalGapRule = 0;
        a.y = a.x - 2 * a.z;
        EmitThermal(c, a.z, 45);
        return;
    }
    if (n != 2 && n != 3)
        return;
    a.x = SafeStrtod(a.shapeWord);
    if (a.x == 0)
        return;
    switch (*SkipToLetter(a.shapeWord)) {
        case 'L':
        case 'R':
            ++c.out.RecognizedApertureCount;
            EmitShape(c, ApertureShapeCode::Circle);
            break;
        case 'S':
            ++c.out.RecognizedApertureCount;
            EmitShape(c, ApertureShapeCode::Square);
            break;
        default:
            TakeUnknownPathNamed(c, a.shapeWord);
            break;
    }
}

}  // namespace

// "Ap Source 23": apertures with their sizes joined by 'X', and drill tools.
//
//     NO. D#  SHAPE   TYPE  SIZE
//     1   D10 ROUND   FLASH 0.050
//     2   D11 SQUARE  FLASH 0.060X0.060X0.000X0
//     4   D13 THERMAL FLASH 0.080X0.060X0.000X45
//       1   0.035  YES
//
// A list without one such aperture is not read.
bool ReadApSource23Line(Conversion& c) {
    // The line the reader is called with is the list's title.
    if (!HasApSource23Rows(c))
        return true;
    RewindInput(c.input);
    while (ReadRow(c))
        ReadApSource23Row(c);
    return true;
}

// "Ap Source 24": three columns a line, at characters 0, 23 and 46.
//
//     D10 0.050 ROUND        D11 0.060 x 0.030 RECT D12 (See note)
//     D13 0.080/0.040 (DONUT D14 0.010 TRACE        D15 0.070 OCTAGON
bool ReadApSource24Line(Conversion& c) {
    static constexpr std::size_t columns[] = {0, 23, 46};
    while (ReadRow(c)) {
        const std::size_t length = std::strlen(c.input.InputLine);
        for (const std::size_t start : columns) {
            if (start <= length)
                ReadApSource24Column(c, c.input.InputLine + start);
        }
    }
    return true;
}

// "Ap Source 37": up to four columns under "DCODE  SIZE" headings; the size word ends in the
// shape's letter.
//
//     DCODE  SIZE         DCODE  SIZE         DCODE  SIZE
//     10     0.050R       11     0.060S       12     0.080 THERMAL X 0.010
bool ReadApSource37Line(Conversion& c) {
    static constexpr std::string_view heading = "DCODE  SIZE";
    LineInput& in = c.input;
    const char* found = nullptr;
    do {
        if (ReadInputLine(in) != 0)
            return true;
        found = std::strstr(in.InputLine, heading.data());
    } while (found == nullptr);
    // The first column starts at its heading, the others one character before theirs.
    std::array<std::size_t, 4> columns{};
    std::size_t count = 0;
    columns[count++] = static_cast<std::size_t>(found - in.InputLine);
    while (count < columns.size()) {
        found = std::strstr(found + 1, heading.data());
        if (found == nullptr)
            break;
        columns[count++] = static_cast<std::size_t>(found - in.InputLine) - 1;
    }
    while (ReadRow(c)) {
        const std::size_t length = std::strlen(in.InputLine);
        for (std::size_t i = 0; i < count && columns[i] <= length; ++i)
            ReadApSource37Column(c, in.InputLine + columns[i]);
    }
    return true;
}

// "Ap Source 50": rows of X, Y and D code under a heading that names their shape.
//
//     Round        :X      Y  ap#                Total
//      0.050  0.050  10     25
//     Squre        :X      Y  ap#                Total
//      0.060  0.060  11     12
bool ReadApSource50Line(Conversion& c) {
    static constexpr ShapeWord words[] = {{"Round", Circle}, {"Squre", Square}};
    Aperture& a = c.out.CurrentAperture;
    CopyWord(a.shapeWord, "Round");
    // The shape word of a heading stands for the rows below it.
    while (ReadRow(c, RowCarryOver::ShapeWord)) {
        const char* line = c.input.InputLine;
        if (std::strstr(line, ":X      Y  ap#                Total") != nullptr) {
            Scan(line, "%80s", a.shapeWord);
            continue;
        }
        if (Scan(line, " %lf %lf %u", a.x, a.y, a.dcode) == 3)
            EmitByShapeWordDChecked(c, words, 5);
    }
    return true;
}

}  // namespace kestrovane
