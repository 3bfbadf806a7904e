// Plan Master aperture definitions: one "define" line per aperture, a shape number and its
// dimensions as keys, each with its unit:
//
//     define 10 s=1 d=0.050in
//     define 11 s=8 w=0.060in h=0.040in
//     define 12 s=6 d=0.080in g=0.010in c=0.060in
//     define 13 s=13 w=2mm h=1mm c=0.25mm
//
// The keys: d or w the size, g or h the second size (a thermal's gap), c or i the third (a
// thermal's inner size, a corner radius); f is passed over. A unit sets the scale for this key and
// the keys after it. The sizes are scaled as they are read.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/errors.h"
#include "conversion/readers/report_and_column_lists.h"
#include "conversion/readers/shape_helpers.h"
#include "support/line_input.h"
#include "support/numbers.h"
#include "support/scan.h"
#include "support/string_util.h"

#include <fmt/printf.h>

namespace kestrovane {

namespace {

// The unit letters behind a value: "in" (inches) or "mm".
void SetScaleFromUnit(Conversion& c, char unit) {
    const bool metric = c.out.CurrentGerberFormat.IsMetric();
    if (unit == 'i') {
        c.units.UnitsScale = metric ? 2.54 : 1.0;
    } else if (unit == 'm') {
        c.units.UnitsScale = metric ? 0.1 : 0.03937;
    }
}

// One key at the cursor ("d=0.050in"): its value, scaled, goes into the size that the key letter
// names. The cursor moves to the next key.
void ParseDimensionKey(Conversion& c, const char*& cursor) {
    Aperture& a = c.out.CurrentAperture;
    for (;;) {
        const char key = *cursor;
        const char* equals = std::strchr(cursor, '=');
        double v = 0;
        if (equals == nullptr || equals[1] == '\0') {
            ReportError(c, 5, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
            cursor += std::strlen(cursor);
        } else {
            const char* end = equals + 1;
            v = StrToD(equals + 1, &end);
            cursor = end;
            if (*cursor == 'i' || *cursor == 'm') {
                SetScaleFromUnit(c, *cursor);
                for (int i = 0; i < 2 && *cursor != '\0'; ++i)
                    ++cursor;
            }
        }
        cursor = SkipBlanks(cursor);
        const double scaled = v * c.units.UnitsScale;
        switch (key) {
            case 'd':
            case 'w':
                a.x = scaled;
                return;
            case 'g':
            case 'h':
                a.y = scaled;
                return;
            case 'c':
            case 'i':
                a.z = scaled;
                return;
            case 'f':
                // A key of no size: the next one counts in its place.
                continue;
            default:
                return;
        }
    }
}

// Shape numbers that are no shape of the list: reported, and named by their number and the first
// two numbers of the keys.
void EmitPlanMasterUnknown(Conversion& c, unsigned shape) {
    Aperture& a = c.out.CurrentAperture;
    ReportUnrecognizedShape(c);
    CopyWord(a.shapeWord, fmt::sprintf("%u", shape));
    c.input.NumberScanPointer = a.word2;
    a.x = NextNumber(c.input);
    a.y = NextNumber(c.input);
    EmitCustomByName(c);
}

// What each shape number reads behind its first key, and how it is written.
enum class PlanMasterWrite { Shape, ShapeWithHole, Thermal, RoundedRect };
struct PlanMasterShape {
    unsigned number;
    int furtherKeys;
    PlanMasterWrite write;
    ApertureShapeCode code;
};

constexpr PlanMasterShape PlanMasterShapes[] = {
    {1, 0, PlanMasterWrite::ShapeWithHole, ApertureShapeCode::Circle},
    {2, 1, PlanMasterWrite::ShapeWithHole, ApertureShapeCode::Circle},
    {3, 0, PlanMasterWrite::ShapeWithHole, ApertureShapeCode::Square},
    {4, 1, PlanMasterWrite::ShapeWithHole, ApertureShapeCode::Square},
    {5, 1, PlanMasterWrite::ShapeWithHole, ApertureShapeCode::Square},
    {6, 2, PlanMasterWrite::Thermal, ApertureShapeCode::Thermal},
    {7, 0, PlanMasterWrite::Shape, ApertureShapeCode::Diamond},
    {8, 1, PlanMasterWrite::Shape, ApertureShapeCode::Rectangle},
    {9, 1, PlanMasterWrite::Shape, ApertureShapeCode::Obround},
    {11, 0, PlanMasterWrite::Shape, ApertureShapeCode::Octagon},
    {13, 2, PlanMasterWrite::RoundedRect, ApertureShapeCode::RoundedRectangle},
};

void EmitPlanMasterShape(Conversion& c, unsigned number) {
    Aperture& a = c.out.CurrentAperture;
    const char* cursor = a.word2;
    a.y = 0;
    a.z = 0;
    ParseDimensionKey(c, cursor);
    const PlanMasterShape* shape = nullptr;
    for (const PlanMasterShape& s : PlanMasterShapes) {
        if (s.number == number)
            shape = &s;
    }
    if (shape == nullptr) {
        EmitPlanMasterUnknown(c, number);
        return;
    }
    for (int i = 0; i < shape->furtherKeys; ++i)
        ParseDimensionKey(c, cursor);
    ++c.out.RecognizedApertureCount;
    switch (shape->write) {
        case PlanMasterWrite::ShapeWithHole:
            a.y = a.z;
            EmitShapeUnscaledKeepY(c, shape->code);
            return;
        case PlanMasterWrite::Shape:
            EmitShapeUnscaledKeepY(c, shape->code);
            return;
        case PlanMasterWrite::Thermal: {
            // The second size is the gap, the third the inner size.
            const double gap = a.y;
            a.y = a.z;
            c.emit.SkipThermalGapRule = 1;
            EmitThermalUnscaled(c, gap, 45);
            return;
        }
        case PlanMasterWrite::RoundedRect:
            EmitRoundedRect(c);
            return;
    }
}

}  // namespace

bool ReadPlanMasterLine(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        unsigned shape = 0;
        if (Scan(in.InputLine, "define %u s=%u %80[^\n]", a.dcode, shape, a.word2) != 3 ||
            !ValidateDCode(c, true))
            continue;
        if (shape == 10) {
            EmitPlanMasterUnknown(c, shape);
        } else {
            EmitPlanMasterShape(c, shape);
        }
    }
    return true;
}

}  // namespace kestrovane
