// Report File: the aperture table of a photoplot master report. The table follows a heading that
// names its columns, and a rule:
//
//     Code   Size     Size     Traces (Arcs)   Pads
//     ----   ------   ------   ------ ------   ----
//     10     C 0.0500 0.0500   12     (0)      40
//
// A row is a D code, a shape letter and two sizes; some shapes take further values from the
// columns from character 45 on (a thermal's inner size, spokes and angle; a custom aperture's
// name) or from a marked word of the line (a crosshair's "D", a tool's "T", a corner "radius").
// The first line that is no row ends the table.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/environment_file.h"
#include "conversion/readers/report_and_column_lists.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// Where the values behind the sizes begin.
constexpr std::size_t ExtraColumn = 45;

// The text of the line from character 45 on; the empty end of the line when it is shorter.
char* ExtraColumnText(LineInput& in) {
    const std::size_t length = std::strlen(in.InputLine);
    return in.InputLine + std::min(length, ExtraColumn);
}

// The heading: "Code", "Size", a second "Size", "Traces", "(Arcs)" and "Pads", in this order.
bool IsReportHeading(const char* line) {
    const char* p = std::strstr(line, "Code");
    if (p == nullptr || (p = std::strstr(p + 4, "Size")) == nullptr)
        return false;
    // The second "Size" may begin right behind the first one's first letter.
    if ((p = std::strstr(p + 1, "Size")) == nullptr)
        return false;
    for (const char* word : {"Traces", "(Arcs)", "Pads"}) {
        if ((p = std::strstr(p, word)) == nullptr)
            return false;
        p += std::strlen(word);
    }
    return true;
}

// D code, shape word, size X and size Y of a row; the number of fields read.
int ScanReportFileLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    return Scan(c.input.InputLine, "%u %s %lf %lf", a.dcode, a.shapeWord, a.x, a.y);
}

// The whole number right behind the first `marker` of the line, or a syntax error.
bool NumberBehind(Conversion& c, char marker, int& number) {
    const char* p = std::strchr(c.input.InputLine, marker);
    if (p == nullptr) {
        ReportSyntaxError(c);
        return false;
    }
    number = SafeAtoi(p + 1);
    return true;
}

void EmitReportThermal(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const double gap = a.y;
    c.input.NumberScanPointer = ExtraColumnText(c.input);
    a.y = NextNumber(c.input);
    const std::uint32_t spokes = WholePart(NextNumber(c.input));
    const std::uint32_t angle = WholePart(NextNumber(c.input));
    c.emit.SkipThermalGapRule = 1;
    EmitThermalSpokes(c, gap, spokes, angle);
}

// A crosshair of size X (as the report gives it) whose kind stands behind the line's first "D".
void EmitReportCrosshair(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    int kind = 0;
    if (!NumberBehind(c, 'D', kind) || IsQuietMode(c))
        return;
    if (OverSizeLimit(c, a.x)) {
        UncountRecognized(c);
        std::strcpy(a.shapeWord, "CrossHair");
        TakeUnknownPath(c);
        return;
    }
    WriteEnvironmentLine(c, "%u 13 %g %u\n", a.dcode, a.x, static_cast<unsigned>(kind));
}

// A custom aperture named by the first word from character 45 on.
void EmitReportCustom(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    char name[101] = {};
    Scan(ExtraColumnText(c.input), "%100s", name);
    CopyWord(a.shapeWord, name);
    const double scale = c.units.UnitsScale;
    const std::uint32_t number = c.out.NextCustomNumber++;
    WriteEnvironmentLine(c, "%u 14 %g %d %s %g %g \n", a.dcode, a.x * scale, static_cast<int>(number),
                         a.shapeWord, a.x * scale, a.y * scale);
}

// A drill tool whose number stands behind the line's first "T".
void EmitReportTool(Conversion& c) {
    int tool = 0;
    if (NumberBehind(c, 'T', tool) && tool >= 1 && tool <= 255)
        EmitTool(c, 'Y', static_cast<std::uint32_t>(tool));
}

// A rounded rectangle whose corner radius stands behind the word "radius" and one character.
void EmitReportRoundedRect(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    const char* radius = std::strstr(c.input.InputLine, "radius");
    if (radius == nullptr) {
        ReportSyntaxError(c);
        return;
    }
    const std::size_t rest = std::strlen(radius);
    a.z = SafeStrtod(radius + std::min<std::size_t>(7, rest));
    const double scale = c.units.UnitsScale;
    a.x *= scale;
    a.y *= scale;
    a.z *= scale;
    EmitRoundedRect(c);
}

void EmitReportShape(Conversion& c) {
    static constexpr const char* letters[] = {"C", "S", "R", "O", "X", "H", "T", "D",
                                              "B", "F", "Y", "M", "N", "E", "Q"};
    Aperture& a = c.out.CurrentAperture;
    const char letter[2] = {a.shapeWord[0], '\0'};
    const int index = FindStringNoCaseN(letter, letters, 1);
    if (index < 0) {
        TakeUnknownPath(c);
        return;
    }
    ++c.out.RecognizedApertureCount;
    switch (letters[index][0]) {
        case 'C':
        case 'S':
        case 'R':
        case 'O':
        case 'X':  // the drawn obround
            EmitShapeKeepY(c, static_cast<ApertureShapeCode>(index));
            return;
        case 'D':
            EmitShapeKeepY(c, ApertureShapeCode::Diamond);
            return;
        case 'B':
            EmitShapeKeepY(c, ApertureShapeCode::Blank);
            return;
        case 'E':
            EmitShapeKeepY(c, ApertureShapeCode::Octagon);
            return;
        case 'F':
            EmitIntegerShape(c);
            return;
        case 'T':
            EmitTargetKind(c);
            return;
        case 'H':
            EmitReportThermal(c);
            return;
        case 'Y':
            EmitReportCrosshair(c);
            return;
        case 'M':
            EmitReportCustom(c);
            return;
        case 'N':
            EmitReportTool(c);
            return;
        default:  // 'Q'
            EmitReportRoundedRect(c);
            return;
    }
}

}  // namespace

bool ReadReportFileLine(Conversion& c) {
    LineInput& in = c.input;
    do {
        if (ReadInputLine(in) != 0)
            return true;
    } while (!IsReportHeading(in.InputLine));
    // The rule under the heading.
    if (SkipInputLines(in, 1) != 0)
        return true;
    while (ReadRow(c)) {
        const int fields = ScanReportFileLine(c);
        if (fields != 3 && fields != 4)
            return true;
        EmitReportShape(c);
    }
    return true;
}

}  // namespace kestrovane
