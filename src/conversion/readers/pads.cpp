// Pads aperture and drill reports. A heading names the kind of rows that follow it:
//
//     Position  Width  Height  Shape
//     10        50     50      RND
//     11        60     40      REC
//     12        80     60      THE    10/4
//
//     TOOL  SIZE
//     1     35
//
// Lists written with both units give each size in both, the second behind a '/':
//
//     10        0.050 in/ 1.270 mm  0.050 in/ 1.270 mm  REC
//     11        0.050 in/ 1.270 mm  0      RND
//
// A row may be framed: it is read from its first character when that is a digit, else from its
// second.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/report_and_column_lists.h"
#include "conversion/readers/shape_helpers.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// Sizes given in both units: the values are already in inches and millimetres as the output
// needs them, so the list's own scale is set aside.
void ReadPadsDualUnitsLine(Conversion& c, const char* text) {
    Aperture& a = c.out.CurrentAperture;
    const bool metric = c.out.CurrentGerberFormat.IsMetric();
    c.units.UnitsScale = 1.0;
    double inchX = 0;
    double metricX = 0;
    double inchY = 0;
    double metricY = 0;
    const char* first = std::strchr(text, '/');
    if (std::strchr(first + 1, '/') != nullptr && Scan(text, "%u %lf%*s %lf%*s %lf%*s %lf%*s %80s", a.dcode,
                                                       inchX, metricX, inchY, metricY, a.shapeWord) == 6) {
        a.x = metric ? metricX : inchX;
        a.y = metric ? metricY : inchY;
        EmitPadsShape(c);
        return;
    }
    // One size in both units (the third number is not a size).
    double third = 0;
    if (Scan(text, "%u %lf%*s %lf%*s %lf %80s", a.dcode, inchX, metricX, third, a.shapeWord) == 5) {
        a.x = metric ? metricX : inchX;
        a.y = 0;
        EmitPadsShape(c);
    }
}

// D code, size X, size Y, shape word and, for a thermal, its gap and spoke count.
void ReadPadsApertureLine(Conversion& c, const char* text) {
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    a.word4[0] = '\0';
    if (std::strchr(text, '/') != nullptr) {
        ReadPadsDualUnitsLine(c, text);
        return;
    }
    const int fields = Scan(text, "%u %lf %lf %40s %100s", a.dcode, a.x, a.y, a.shapeWord, a.word4);
    if (fields == 4 || fields == 5)
        EmitPadsShape(c);
}

// A tool number and its size.
void ReadPadsToolLine(Conversion& c, const char* text) {
    unsigned tool = 0;
    const int fields = Scan(text, "%u %lf", tool, c.out.CurrentAperture.x);
    if (fields == 2) {
        EmitNumberedTool(c, tool);
    } else if (fields == 1) {
        ReportSyntaxError(c);
    }
}

}  // namespace

bool ReadPadsLine(Conversion& c) {
    LineInput& in = c.input;
    void (*rows)(Conversion&, const char*) = nullptr;
    do {
        if (rows == nullptr) {
            if (MatchLineKeyword(in, "POSITION") != nullptr || MatchLineKeyword(in, "DCode") != nullptr) {
                rows = ReadPadsApertureLine;
            } else if (MatchLineKeyword(in, "TOOL") != nullptr) {
                rows = ReadPadsToolLine;
            }
            continue;
        }
        const char* line = in.InputLine;
        rows(c, IsAsciiDigit(line[0]) || line[0] == '\0' ? line : line + 1);
    } while (ReadRow(c));
    return true;
}

}  // namespace kestrovane
