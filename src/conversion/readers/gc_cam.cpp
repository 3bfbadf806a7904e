// GC CAM aperture reports, in English or German, with or without the transformation column.
//
//     Pos Drl Trns R90 Code   Type      Dimensions
//       1   -    0   0 D10    ROUN      0.050 inch
//       2   -    0   0 D11    RECT      1.5mm x 0.8mm
//       3   -    0   0 D12    Cstm Thrm =TH,4,0.080,0.060,0.010,45
//       4   -    0   0 D13    Sonderbl. HEX70
//
//     Pos Drl R90 Code   Type      Dimensions
//       1   -   0 D10    ROUN      0.050 inch
//
// The German report ("Pos Bhr Trns R90 D-Code Form      Abmessungen") names its shapes in German;
// its thermal is "W\x84rmef." in code page 437, so the reader keeps the bytes from 128 up.
// Every row names the unit of its sizes, which then holds for the rows after it too.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/layouts_and_columns.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// The row patterns of one layout: a shape with its sizes and their unit, and a thermal.
struct GCCAMLayout {
    const char* shape;
    const char* thermal;
};

constexpr GCCAMLayout WithTransform = {
    " %*u %*s %*u %*u D%u %80s %lf %80s x %lf",
    " %*u %*s %*u %*u D%u Cstm Thrm =TH,%u,%lf,%lf,%lf,%u",
};
constexpr GCCAMLayout WithoutTransform = {
    " %*u %*s %*u D%u %80s %lf %80s x %lf",
    " %*u %*s %*u D%u Cstm Thrm =TH,%u,%lf,%lf,%lf,%u",
};
// A custom aperture ("Sonderblende"), named only; both layouts write it with the transformation
// column.
constexpr const char* NamedAperturePattern = " %*u %*s %*u %*u D%u Sonderbl. %80s";

// The headings that choose the layout; a heading is no row.
const GCCAMLayout* GCCAMLayoutOfHeading(const char* line) {
    if (std::strstr(line, "Pos Drl Trns R90 Code   Type      Dimensions") != nullptr ||
        std::strstr(line, "Pos Bhr Trns R90 D-Code Form      Abmessungen") != nullptr)
        return &WithTransform;
    if (std::strstr(line, "Pos Drl R90 Code   Type      Dimensions") != nullptr)
        return &WithoutTransform;
    return nullptr;
}

// A thermal with its inner diameter as read, under the gap rule the list had so far.
void GCCAMThermal(Conversion& c) {
    EmitThermal(c, 0.1 * c.out.CurrentAperture.x, 45);
}

void ReadGCCAMRow(Conversion& c, const GCCAMLayout& layout) {
    static constexpr ShapeWord words[] = {
        {"ROUN", CircleKeepY},        {"SQUA", SquareKeepY},     {"RECT", RectangleKeepY},
        {"OBLO", ObroundKeepY},       {"DRAW", CircleKeepY},     {"Linie", CircleKeepY},
        {"Rund", CircleKeepY},        {"Achteck", OctagonKeepY}, {"Quadrat", SquareKeepY},
        {"Rechteck", RectangleKeepY}, {"Oval", ObroundKeepY},    {"Ring", CircleKeepY},
        {"W\x84rmef.", GCCAMThermal}, {"Passmarke", EmitTarget},
    };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.x = 0;
    a.y = 0;
    char units[81] = {};
    const int n = Scan(line, layout.shape, a.dcode, a.shapeWord, a.x, units, a.y);
    if (n == 4 || n == 5) {
        ParseUnitsToken(c, units);
        EmitByShapeWord(c, words, 4);
        return;
    }
    unsigned spokes = 0;
    unsigned angle = 0;
    double gap = 0;
    if (Scan(line, layout.thermal, a.dcode, spokes, a.x, a.y, gap, angle) == 6) {
        ++c.out.RecognizedApertureCount;
        c.emit.SkipThermalGapRule = 1;
        EmitThermalSpokes(c, gap, spokes, angle);
        return;
    }
    if (Scan(line, NamedAperturePattern, a.dcode, a.shapeWord) == 2)
        TakeUnknownPath(c);
}

}  // namespace

bool ReadGCCAMLine(Conversion& c) {
    const HighBytesKept highBytes(c.input);
    // Rows before a heading are read as rows with the transformation column.
    const GCCAMLayout* layout = nullptr;
    while (ReadRow(c)) {
        if (layout == nullptr) {
            layout = GCCAMLayoutOfHeading(c.input.InputLine);
            if (layout != nullptr)
                continue;
        }
        ReadGCCAMRow(c, layout != nullptr ? *layout : WithTransform);
    }
    return true;
}

}  // namespace kestrovane
