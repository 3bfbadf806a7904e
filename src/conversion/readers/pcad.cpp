// P-CAD aperture lists. P-CAD wrote its apertures in six layouts over its versions; the first line
// that one of them recognises decides how the rest of the file is read, and the lines before it
// (titles, the units, the wheel marker "V004") are passed over.
//
// The layouts, each with a line or two as P-CAD writes it:
//
//   a column table under its heading (the columns are cut where the headings stand):
//       P-CAD Aperture Definitions and Assignments
//       DCode  Shape          DimX     DimY     Diam     Type     Angle    Usage
//       D10    Ellipse        0.0600   0.0600   0.0000   Flash    0.0      12
//   a positional listing: one line per wheel position (position, size, shape, unused), then the
//   texts of the shapes that the wheel names by number:
//       1,50,6,0
//   a table under a "UNIT =" line (N stands for no value):
//       UNIT = MIL (mil)
//       1   10   ROUND      60.0   N      0.0   0   N
//   a table of sizes in both units:
//       #     #                English  Metric English  Metric     English  Metric
//       1     D10  ROUND       0.0600   1.5240 0.0600   1.5240     0.0000   0.0000  0
//   two wheel positions (or D codes) a line:
//       1    50     ROUND    FLASH          13   80    SQUARE   FLASH
//       1  D10   50  ROUND  FLASH       13  D22   80  SQUARE  FLASH
//   a wheel list under the heading that the header's wheel question settled:
//       #    24 apertures, 6 special shapes
//       1   50   ROUND

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/macros.h"
#include "conversion/readers/report_and_column_lists.h"
#include "conversion/readers/shape_helpers.h"
#include "support/column_field.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// One line of the shape texts of a positional listing.
using ShapeTextLine = std::array<char, InputLineCapacity + 1>;

bool BeginsWith(const char* line, std::string_view prefix) {
    return std::string_view(line).starts_with(prefix);
}

// text holds every word in order, each searched behind the end of the one before
// (case-sensitive).
bool HoldsInOrder(const char* text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        text = std::strstr(text, word);
        if (text == nullptr)
            return false;
        text += std::strlen(word);
    }
    return true;
}

// An angle brought below a full turn. A remainder, so that no angle keeps the reader turning.
double BelowFullTurn(double angle) {
    return angle >= 360 ? std::fmod(angle, 360.0) : angle;
}

// Puts the input back at the start of the line that followed `linesRead` lines.
void MoveToLine(LineInput& in, std::uint32_t linesRead) {
    RewindInput(in);
    SkipInputLines(in, static_cast<int>(std::min<std::uint32_t>(linesRead, 0x7fffffff)));
}

// One aperture of a wheel: `value` is a D code (isDCode) or a wheel position; code 0 and 2 are
// circles, 1 a square; any other code is a shape named by `text` (none: a syntax error).
void EmitPcadWheelAperture(Conversion& c, int value, int size, int code, const char* text, bool isDCode) {
    Aperture& a = c.out.CurrentAperture;
    const auto number = static_cast<std::uint32_t>(value);
    a.dcode = isDCode ? number : AperturePositionToDCode(number);
    if (!ValidateDCode(c, true))
        return;
    a.y = 0;
    a.x = size;
    if (code == 0 || code == 2 || code == 1) {
        ++c.out.RecognizedApertureCount;
        EmitShape(c, code == 1 ? ApertureShapeCode::Square : ApertureShapeCode::Circle);
        return;
    }
    if (text == nullptr) {
        ReportSyntaxError(c);
        return;
    }
    ReportUnrecognizedShape(c);
    std::string_view name(text);
    name = name.substr(0, name.find('\n'));
    CopyWord(a.shapeWord, name);
    BlanksToUnderscores(a.shapeWord);
    EmitCustomByName(c);
}

// ---- The column table ----

void EmitPcadColumnShape(Conversion& c) {
    static constexpr const char* words[] = {"Ellipse     ", "Rounded Rect", "Rectangle   ", "Oval        "};
    enum { Ellipse, RoundedRect, Rectangle, Oval };
    Aperture& a = c.out.CurrentAperture;
    const int index = LookupShapeWord(c, words, 12);
    if (index < 0) {
        BlanksToUnderscores(a.shapeWord);
        EmitCustomByNameRotated(c, RoundHalfAway(a.rotation));
        return;
    }
    switch (index) {
        case Ellipse:
            if (a.x == a.y) {
                a.y = 0;
                EmitShapeKeepY(c, ApertureShapeCode::Circle);
                return;
            }
            break;  // an ellipse of two sizes is an oval
        case RoundedRect:
            // A quarter turn exchanges the sizes; any other angle is written as a rotated macro.
            if (!ApplyRotationSwap(c, EmitRotatedRoundedRectMacro)) {
                a.z = 0;
                EmitRoundedRectScaled(c);
            }
            return;
        case Rectangle:
            if (!ApplyRotationSwap(c, EmitRotatedRectangleMacro))
                EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
            return;
        default:
            break;
    }
    if (!ApplyRotationSwap(c, EmitRotatedObroundMacro))
        EmitShapeKeepY(c, ApertureShapeCode::Obround);
}

bool ReadPcadColumnTable(Conversion& c) {
    LineInput& in = c.input;
    do {
        if (ReadInputLine(in) != 0)
            return true;
    } while (!HoldsInOrder(in.InputLine, {"DCode", "Shape", "DimX", "DimY", "Diam", "Type", "Angle"}));
    ColumnField dcode(in, "DCode");
    ColumnField shape(in, "Shape");
    ColumnField dimX(in, "DimX");
    ColumnField dimY(in, "DimY");
    ColumnField angle(in, "Angle");
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        in.FieldError = false;
        a.dcode = static_cast<std::uint32_t>(dcode.GetInt());
        CopyWord(a.shapeWord, shape.GetText());
        a.x = dimX.GetDouble();
        a.y = dimY.GetDouble();
        a.rotation = angle.GetDouble();
        if (in.FieldError || !ValidateDCode(c, true))
            continue;
        a.rotation = BelowFullTurn(a.rotation);
        EmitPcadColumnShape(c);
    }
    return true;
}

// ---- The positional listing ----

// position,size,shape,unused. A shape below the number of shape texts names the shape text
// of that line (an empty line, or one that begins with six blanks, names none); the shapes above
// count from 0 (circle), 1 (square) and 2 (circle).
bool ReadPcadPositionLine(Conversion& c, const std::vector<ShapeTextLine>& shapeTexts) {
    int position = 0;
    int size = 0;
    int shape = 0;
    int unused = 0;
    if (Scan(c.input.InputLine, "%d,%d,%d,%d", position, size, shape, unused) != 4)
        return false;
    const int n = static_cast<int>(shapeTexts.size());
    const char* text = nullptr;
    if (shape >= 0 && shape < n) {
        const char* line = shapeTexts[static_cast<std::size_t>(shape)].data();
        if (line[0] != '\0' && line[0] != '\n' && !BeginsWith(line, "      "))
            text = line;
    }
    EmitPcadWheelAperture(c, position, size, shape >= n ? shape - n : -1, text, false);
    return true;
}

// The first position line is the current one; `pos` is where the position lines are read from.
// A 24-position wheel has 6 shape texts behind its positions; a list of its own aperture count
// passes over 6 more lines, reads its positions from there and has 66 shape texts behind 255
// positions.
bool ReadPcadPositionalList(Conversion& c, std::uint32_t pos) {
    LineInput& in = c.input;
    SkipInputLines(in, 23);
    std::size_t n = 6;
    if (c.units.WheelSizeIndex == 0) {
        SkipInputLines(in, 6);
        pos = in.InputLineNumber;
        SkipInputLines(in, 255);
        n = 66;
    }
    std::vector<ShapeTextLine> shapeTexts(n, ShapeTextLine{});
    for (ShapeTextLine& line : shapeTexts) {
        if (ReadInputLine(in) != 0)
            break;
        std::memcpy(line.data(), in.InputLine, line.size());
        line.back() = '\0';
    }
    MoveToLine(in, pos);
    while (ReadRow(c) && ReadPcadPositionLine(c, shapeTexts)) {
    }
    while (ReadInputLine(in) == 0) {
    }
    return true;
}

// ---- The tables of shape words ----

// Each following line: unused number, D code, shape, size X, size Y (or N), third size, unused,
// rotation (or N).
bool ReadPcadUnitTable(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        a.word6[0] = '\0';
        a.word3[0] = '\0';
        a.extra = 0;
        if (Scan(in.InputLine, "%*d %u %40s %lf %80s %lf %lf %s", a.dcode, a.shapeWord, a.x, a.word3, a.z,
                 a.extra, a.word5) < 4)
            continue;
        a.y = a.word3[0] == 'N' ? 0 : SafeStrtod(a.word3);
        const int rotation = a.word5[0] == 'N' ? 0 : SafeAtoi(a.word5);
        EmitPcadShape(c, rotation);
    }
    return true;
}

// Each following line: unused number, D code, shape, size X in inches and metric, size Y in
// inches and metric, rotation. The pair of the output's unit is taken.
bool ReadPcadEnglishMetricTable(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        a.word6[0] = '\0';
        a.word3[0] = '\0';
        double xInches = 0;
        double xMetric = 0;
        double yInches = 0;
        double yMetric = 0;
        unsigned rotation = 0;
        if (Scan(in.InputLine, "%*d D%u %40s %lf %lf %lf %lf %u", a.dcode, a.shapeWord, xInches, xMetric,
                 yInches, yMetric, rotation) != 7)
            continue;
        const bool metric = c.out.CurrentGerberFormat.IsMetric();
        a.x = metric ? xMetric : xInches;
        a.y = metric ? yMetric : yInches;
        EmitPcadShape(c, static_cast<int>(rotation));
    }
    return true;
}

// ---- The wheel layouts ----

int RoundOrSquare(const char* word) {
    static constexpr const char* words[] = {"ROU", "SQU"};
    return FindStringNoCaseN(word, words, 3);
}

// From the current line on, every line that gives six fields with `pattern` holds two apertures:
// position (or D code), size and shape word each.
bool ReadPcadTwoColumnWheel(Conversion& c, std::string_view pattern, bool isDCode) {
    LineInput& in = c.input;
    do {
        int p1 = 0;
        int s1 = 0;
        int p2 = 0;
        int s2 = 0;
        char w1[81] = {};
        char w2[81] = {};
        if (Scan(in.InputLine, pattern, p1, s1, w1, p2, s2, w2) != 6)
            continue;
        EmitPcadWheelAperture(c, p1, s1, RoundOrSquare(w1), w1, isDCode);
        EmitPcadWheelAperture(c, p2, s2, RoundOrSquare(w2), w2, isDCode);
    } while (ReadRow(c));
    return true;
}

// From the heading on: position, size and shape word a line. Lines that begin with '#' are
// comments; any other line that is no row ends the list.
bool ReadPcadWheelList(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    do {
        int position = 0;
        int size = 0;
        if (Scan(in.InputLine, "%d%d%40s", position, size, a.shapeWord) != 3) {
            if (in.InputLine[0] == '#')
                continue;
            return true;
        }
        const int index = RoundOrSquare(a.shapeWord);
        a.dcode = AperturePositionToDCode(static_cast<std::uint32_t>(position));
        if (!ValidateDCode(c, true))
            continue;
        a.y = 0;
        a.x = size;
        if (index >= 0) {
            ++c.out.RecognizedApertureCount;
            EmitShape(c, index == 0 ? ApertureShapeCode::Circle : ApertureShapeCode::Square);
            continue;
        }
        ReportUnrecognizedShape(c);
        BlanksToUnderscores(a.shapeWord);
        if (char* end = std::strchr(a.shapeWord, '\n'))
            *end = '\0';
        EmitCustomByName(c);
    } while (ReadRow(c));
    return true;
}

}  // namespace

bool ReadPcadLine(Conversion& c) {
    LineInput& in = c.input;
    c.out.CurrentAperture.extra = 0;
    // Where the line tested next starts, as the number of lines before it: a positional listing
    // is read again from its first line once its shape texts are known.
    std::uint32_t pos = in.InputLineNumber > 0 ? in.InputLineNumber - 1 : 0;
    const std::string& wheelHeading = c.units.WheelListHeading;
    do {
        const char* line = in.InputLine;
        int n[4] = {};
        char word[81] = {};
        if (BeginsWith(line, "P-CAD Aperture Definitions and Assignments"))
            return ReadPcadColumnTable(c);
        if (Scan(line, "%d,%d,%d,%d", n[0], n[1], n[2], n[3]) == 4)
            return ReadPcadPositionalList(c, pos);
        if (BeginsWith(line, "UNIT ="))
            return ReadPcadUnitTable(c);
        if (BeginsWith(line, "#     #                English  Metric English  Metric     English  Metric"))
            return ReadPcadEnglishMetricTable(c);
        constexpr std::string_view positions = "%d%d%40s%*s%d%d%40s";
        constexpr std::string_view dcodes = "%*d D%d %d %40s %*s %*d D%d %d %40s";
        if (Scan(line, positions, n[0], n[1], word, n[2], n[3], word) == 6)
            return ReadPcadTwoColumnWheel(c, positions, false);
        if (Scan(line, dcodes, n[0], n[1], word, n[2], n[3], word) == 6)
            return ReadPcadTwoColumnWheel(c, dcodes, true);
        // The heading of a wheel list is known only once the wheel question has been answered;
        // without one no line is a wheel heading.
        if (!wheelHeading.empty() && std::strncmp(line, wheelHeading.c_str(), 35) == 0)
            return ReadPcadWheelList(c);
        pos = in.InputLineNumber;
    } while (ReadInputLine(in) == 0);
    return true;
}

}  // namespace kestrovane
