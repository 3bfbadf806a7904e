// GAP aperture lists. The first line decides the layout:
//
//   a version head, then rows of a D code, a shape and named sizes (rows of the '!' layout below
//   are read as such):
//       ! GAPFile Version 3.0
//       10 Round d= 0.050
//       11 Rectangle w= 0.060 h= 0.040
//   a comment line ('!'), then rows with each size in inches and in millimetres, and a rotation:
//       ! Aperture list of board.gbr
//       D10 ROUND 0.0500 1.2700 0.0500 1.2700 0
//       D11 CUSTOM PADSTACK7 0.0600 1.5240 0.0400 1.0160 90
//   a wheel: the number of positions, then a shape number and two sizes per position:
//       3
//       1 0.050 0.050
//   anything else is a title, and the rows below it name D codes with a dash:
//        APERTURE LIST FOR PCGERBER
//        D-10 ROUND 0.050 x 0.050

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/report_and_column_lists.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

#include <fmt/printf.h>

namespace kestrovane {

namespace {

// The shapes of a GAP list, by their first five letters.
constexpr ShapeWord GapWords[] = {
    {"Round", CircleOfOneSize},  {"Squar", SquareOfOneSize}, {"Recta", RectangleKeepY},
    {"Oblon", ObroundKeepY},     {"Therm", DefaultThermal},  {"Targe", EmitTarget},
    {"Octog", OctagonOfOneSize}, {"Donut", CircleOfOneSize},
};

// The version head, whatever line end it has.
bool IsVersionHead(const char* line) {
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text == "! GAPFile Version 3.0";
}

// ---- The '!' layout ----

// D code, shape, size X in inches and metric, size Y in inches and metric, rotation; or the same
// for a named custom aperture. False when the line is neither.
bool ReadGapCustomRow(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    int rotation = 0;
    a.y = 0;
    double xInches = 0;
    double xMetric = 0;
    double yInches = 0;
    double yMetric = 0;
    const bool metric = c.out.CurrentGerberFormat.IsMetric();
    int fields = Scan(in.InputLine, "D%u %80s %lf %lf %lf %lf %d", a.dcode, a.shapeWord, xInches, xMetric,
                      yInches, yMetric, rotation);
    if (fields == 6 || fields == 7) {
        if (!ValidateDCode(c, true))
            return true;
        a.x = metric ? xMetric : xInches;
        a.y = metric ? yMetric : yInches;
        static constexpr const char* words[] = {"ROUND", "SQUAR", "RECTA", "OBLON",
                                                "THERM", "TARGE", "OCTAG", "DONUT"};
        enum { Round, Squar, Recta, Oblon, Therm, Targe, Octag, Donut };
        const int index = LookupShapeWord(c, words, 5);
        if (index < 0) {
            EmitCustomByNameRotated(c, rotation);
            return true;
        }
        switch (index) {
            case Recta:
            case Oblon:
                ApplyRotationSwapInt(c, rotation);
                EmitShapeKeepY(c, index == Recta ? ApertureShapeCode::Rectangle : ApertureShapeCode::Obround);
                break;
            case Octag:  // both sizes as the row gives them
                EmitShapeKeepY(c, ApertureShapeCode::Octagon);
                break;
            default:
                GapWords[index].action(c);
                break;
        }
        return true;
    }
    rotation = 0;
    yMetric = 0;
    fields = Scan(in.InputLine, "D%u CUSTOM %80s %lf %lf %lf %lf %d", a.dcode, a.shapeWord, xInches, xMetric,
                  yInches, yMetric, rotation);
    if (fields < 5 || fields > 7)
        return false;
    if (!ValidateDCode(c, true))
        return true;
    a.x = metric ? xMetric : xInches;
    a.y = metric ? yMetric : yInches;
    ReportUnrecognizedShape(c);
    EmitCustomByNameRotated(c, rotation);
    return true;
}

bool ReadGapCustomLine(Conversion& c) {
    while (ReadRow(c))
        ReadGapCustomRow(c);
    return true;
}

// ---- The version 3.0 layout ----

bool ReadGapVersion3List(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        char text[81] = {};
        if (Scan(in.InputLine, "%u %80s %[^0-9] %lf %[^0-9] %lf %[^0-9] %lf", a.dcode, a.shapeWord, text, a.x,
                 text, a.y, text, a.z) < 4) {
            ReadGapCustomRow(c);
            continue;
        }
        EmitByShapeWordDChecked(c, GapWords, 5);
    }
    return true;
}

// ---- The wheel ----

bool ReadGapWheel(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    unsigned positions = 0;
    Scan(in.InputLine, "%u", positions);
    for (unsigned p = 1; p <= positions && ReadRow(c); ++p) {
        unsigned shape = 0;
        if (Scan(in.InputLine, "%u %lf %lf", shape, a.x, a.y) != 3) {
            ReportSyntaxError(c);
            continue;
        }
        a.dcode = AperturePositionToDCode(p);
        if (!ValidateDCode(c, true))
            continue;
        switch (shape) {
            case 0:  // an empty position
                break;
            case 1:
            case 7:
                ++c.out.RecognizedApertureCount;
                CircleOfOneSize(c);
                break;
            case 2:
                ++c.out.RecognizedApertureCount;
                SquareOfOneSize(c);
                break;
            case 3:
                ++c.out.RecognizedApertureCount;
                EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
                break;
            case 4:
                ++c.out.RecognizedApertureCount;
                EmitTarget(c);
                break;
            case 5:
                ++c.out.RecognizedApertureCount;
                DefaultThermal(c);
                break;
            case 8:
                ++c.out.RecognizedApertureCount;
                OctagonOfOneSize(c);
                break;
            default:
                ReportUnrecognizedShape(c);
                CopyWord(a.shapeWord, fmt::sprintf("%u", shape));
                EmitCustomByName(c);
                break;
        }
    }
    // The wheel is the whole list.
    while (ReadInputLine(in) == 0) {
    }
    return true;
}

// ---- Rows under a title ----

bool ReadGapTitledList(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        if (Scan(in.InputLine, " D-%u %80s %lf x %lf", a.dcode, a.shapeWord, a.x, a.y) == 4)
            EmitByShapeWordDChecked(c, GapWords, 5);
    }
    return true;
}

}  // namespace

bool ReadGAPLine(Conversion& c) {
    const char* line = c.input.InputLine;
    if (IsVersionHead(line))
        return ReadGapVersion3List(c);
    if (line[0] == '!')
        return ReadGapCustomLine(c);
    if (IsAsciiDigit(line[0]))
        return ReadGapWheel(c);
    return ReadGapTitledList(c);
}

}  // namespace kestrovane
