// Eagle: the apertures and drill tools of a photoplotter info file or a wheel file.
//
//      D10    round      0.0500inch
//      D11    square     1.2mm
//      D12    rectangle  0.060 x 0.030
//      D13    thermal    2.0mm x 1.5mm
//      T1     0.8mm
//
// A size names its unit ("in", "mm", "cm" or "mil" anywhere in it) or is in the list's units;
// without a unit, a list for metric output has the size that counts in the column behind the
// first, and the two are read the other way round. Shapes with two sizes give the second behind
// an 'x'.

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include <fmt/printf.h>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/layouts_and_columns.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// The text of a second size: the rest of the line without its leading blanks and 'x' characters.
const char* SecondSizeText(const char* rest) {
    while (*rest == 'x' || IsBlankSpace(*rest))
        ++rest;
    return rest;
}

// A size text in the output unit: by the unit it names, else in the list's units.
double EagleSize(const Conversion& c, const char* text) {
    const int unit = UnitsWordToCode(text);
    return unit == 0 ? SafeStrtod(text) * c.units.UnitsScale : ParseSizeInUnits(c, text, unit);
}

// " D%u %80s %80s %80[^\n]": D code, shape word, size and the rest of the line. False when the
// line is no aperture.
bool ReadEagleAperture(Conversion& c) {
    static constexpr const char* words[] = {"ro", "sq", "re", "or", "oc", "th", "dr", "an", "ov"};
    enum { ro, sq, re, orr, oc, th, dr, an, ov };
    Aperture& a = c.out.CurrentAperture;
    char* rest = a.word5;
    a.word3[0] = '\0';
    rest[0] = '\0';
    a.y = 0;
    const int n = Scan(c.input.InputLine, " D%u %80s %80s %80[^\n]s", a.dcode, a.shapeWord, a.word2, a.word5);
    if (n != 3 && n != 4)
        return false;
    if (!ValidateDCode(c, true))
        return true;
    const int unit = UnitsWordToCode(a.word2);
    if (unit != 0) {
        a.x = ParseSizeInUnits(c, a.word2, unit);
    } else {
        if (c.out.CurrentGerberFormat.IsMetric())
            std::swap(a.word2, a.word5);
        a.x = SafeStrtod(a.word2) * c.units.UnitsScale;
    }

    const int word = FindStringNoCaseN(a.shapeWord, words, 2);
    if (word < 0) {
        ReportUnrecognizedShape(c);
        if (c.emit.MapUnrecognized != 0) {
            EmitCustomNamed(c, n == 4 ? fmt::sprintf("%s-%sX%s", a.shapeWord, a.word2, SecondSizeText(rest))
                                      : fmt::sprintf("%s-%s", a.shapeWord, a.word2));
        }
        return true;
    }
    ApertureShapeCode code = ApertureShapeCode::Circle;
    switch (word) {
        case ro:
        case dr:
        case an:
            code = ApertureShapeCode::Circle;
            break;
        case sq:
            code = ApertureShapeCode::Square;
            break;
        case oc:
            code = ApertureShapeCode::Octagon;
            break;
        case re:
            code = ApertureShapeCode::Rectangle;
            break;
        case th:  // a thermal, below
            break;
        default:  // or, ov
            code = ApertureShapeCode::Obround;
            break;
    }
    const bool twoSizes = word == re || word == orr || word == th || word == an || word == ov;
    if (twoSizes) {
        if (n == 3) {
            // The second size is missing: a syntax error, and the aperture is not recognised.
            ReportSyntaxError(c);
            return true;
        }
        CopyWord(a.word3, SecondSizeText(rest));
        a.y = EagleSize(c, a.word3);
    }
    ++c.out.RecognizedApertureCount;
    if (word == th) {
        c.emit.SkipThermalGapRule = 0;
        EmitThermalUnscaled(c, 0.1 * a.x, 45);
    } else {
        EmitShapeUnscaledKeepY(c, code);
    }
    return true;
}

// " T%u %80s": a drill tool and its size. False when the line is no tool.
bool ReadEagleTool(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    unsigned tool = 0;
    if (Scan(c.input.InputLine, " T%u %80s", tool, a.shapeWord) != 2)
        return false;
    const int unit = UnitsWordToCode(a.shapeWord);
    a.x = ParseSizeInUnits(c, a.shapeWord, unit);
    // A size with its unit is in the output unit already, and the tool emitter scales again.
    if (unit != 0)
        a.x /= c.units.UnitsScale;
    EmitNumberedTool(c, tool);
    return true;
}

}  // namespace

bool ReadEagleLine(Conversion& c) {
    do {
        if (!ReadEagleAperture(c))
            ReadEagleTool(c);
    } while (ReadRow(c));
    return true;
}

}  // namespace kestrovane
