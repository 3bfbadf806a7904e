// DAZIX: a wheel list by positions, a list by D codes under a "D-CODE" heading, or a drill report.
//
// Wheel positions (or D codes): a number, a type word, a quoted description and the rotation. The
// description gives the sizes and the shape; an unquoted row gives them as two words.
//
//     D-CODE   TYPE      Name/Width           Flash/Draw         Station(REF)
//     10 FLASH "60 60 RD" 0
//     11 FLASH "80 40 SL" 90
//     12 TRACE 0.010 INCH
//     13 FLASH 60X60 SQ 0
//     14 FLASH "FIDUCIAL 100" 0
//
// Sizes too large for the output unit are in thousandths. The drill report:
//
//     Station  Holesize  Units  Plated
//     1        0.035     INCH   YES

#include <cstring>
#include <string_view>
#include <utility>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/header.h"
#include "conversion/readers/layouts_and_columns.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

enum class DazixLayout { Positions, DCodes, DrillReport };

// A row may change the units scale for itself; the next row has the list's scale again.
class UnitsScaleKept {
  public:
    explicit UnitsScaleKept(Conversion& c) : c_(c), saved_(c.units.UnitsScale) {}
    ~UnitsScaleKept() { c_.units.UnitsScale = saved_; }
    UnitsScaleKept(const UnitsScaleKept&) = delete;
    UnitsScaleKept& operator=(const UnitsScaleKept&) = delete;
    double saved() const { return saved_; }

  private:
    Conversion& c_;
    double saved_;
};

bool BeginsWith(const char* text, std::string_view prefix) {
    return std::string_view(text).starts_with(prefix);
}

// Reads on to the "D-CODE" heading or the heading of a drill report; positions when there is none.
DazixLayout FindDazixLayout(Conversion& c) {
    while (ReadInputLine(c.input) == 0) {
        if (BeginsWith(c.input.InputLine, "D-CODE"))
            return DazixLayout::DCodes;
        if (IsDrillReportHeaderLine(c))
            return DazixLayout::DrillReport;
    }
    return DazixLayout::Positions;
}

// The rows of a drill report below its heading: tool, hole size, units and whether it is plated.
void ReadDazixDrillReport(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        unsigned tool = 0;
        char plated[81] = {};
        if (Scan(c.input.InputLine, "%u %lf %80s %80s", tool, a.x, a.word4, plated) != 4)
            continue;
        ParseUnitsToken(c, a.word4);
        if (tool <= 500) {
            ++c.out.RecognizedApertureCount;
            EmitTool(c, plated[0], tool);
        }
    }
}

// A TRACE or RECTANGLE row: a width and its unit, "12 TRACE 0.010 INCH".
void ReadDazixLineWidth(Conversion& c, bool trace) {
    Aperture& a = c.out.CurrentAperture;
    char units[81] = {};
    if (Scan(c.input.InputLine, "%*d %*s %lf %80s", a.x, units) != 2) {
        ReportSyntaxError(c);
        return;
    }
    const UnitsScaleKept kept(c);
    ParseUnitsToken(c, units);
    ++c.out.RecognizedApertureCount;
    EmitShape(c, trace ? ApertureShapeCode::Circle : ApertureShapeCode::Square);
}

// The sizes and the shape of a row: from the quoted description (word4), or, unquoted, from the
// size word (word4) and the shape word.
void EmitDazixShape(Conversion& c, int rotation, bool unquoted) {
    Aperture& a = c.out.CurrentAperture;
    LineInput& in = c.input;
    const bool fiducial = BeginsWith(a.word4, "FIDUCIAL");
    if (fiducial || BeginsWith(a.word4, "MOIRE")) {
        ++c.out.RecognizedApertureCount;
        in.NumberScanPointer = unquoted ? a.shapeWord : a.word4;
        a.x = NextNumber(in);
        if (!fiducial)
            a.x /= 1000;
        EmitTarget(c);
        return;
    }
    in.NumberScanPointer = a.word4;
    a.x = NextNumber(in);
    a.y = NextNumber(in);
    const UnitsScaleKept kept(c);
    if (OverSizeLimit(c, a.x * kept.saved()))
        c.units.UnitsScale = kept.saved() / 1000;
    if (a.word4[0] == '{')
        return;
    if (!unquoted) {
        double first = 0;
        double second = 0;
        if (Scan(a.word4, "%lf%lf %s", first, second, a.shapeWord) != 3 &&
            Scan(a.word4, "%*s %s", a.shapeWord) != 1)
            CopyWord(a.shapeWord, "REC");
    }
    const char* word = a.shapeWord;
    ApertureShapeCode code = ApertureShapeCode::Circle;
    bool turns = false;  // a rectangle or obround lies the other way at 90 and 270 degrees
    if (BeginsWith(word, "RD") || BeginsWith(word, "FI")) {
        code = ApertureShapeCode::Circle;
    } else if (BeginsWith(word, "SQ")) {
        code = ApertureShapeCode::Square;
    } else if (BeginsWith(word, "SM") || word[0] == 'X' || BeginsWith(word, "REC")) {
        code = ApertureShapeCode::Rectangle;
        turns = true;
    } else if (BeginsWith(word, "SL")) {
        code = ApertureShapeCode::Obround;
        turns = true;
    } else if (BeginsWith(word, "TH")) {
        ++c.out.RecognizedApertureCount;
        c.emit.SkipThermalGapRule = 0;
        a.y = 0.8 * a.x;
        EmitThermal(c, 0.1 * a.x, 45);
        return;
    } else if (BeginsWith(word, "PAD")) {
        // "60MIL PAD": the unit follows the size.
        ParseUnitsToken(c, SkipToLetter(a.word4));
        code = ApertureShapeCode::Circle;
    } else if (word[0] == '(') {
        // "(60 30 30)": a third number equal to the height makes it round.
        const double v = NextNumber(in);
        if (a.y != v) {
            code = ApertureShapeCode::Rectangle;
            turns = true;
        }
    } else {
        return;
    }
    if (turns && (rotation == 90 || rotation == 270))
        std::swap(a.x, a.y);
    ++c.out.RecognizedApertureCount;
    EmitShape(c, code);
}

void ReadDazixRow(Conversion& c, DazixLayout layout) {
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.shapeWord[0] = '\0';
    char type[81] = {};
    a.dcode = 0;
    int rotation = 0;
    int number = -1;
    const int n = Scan(line, "%d %80s \"%80[^\"]\" %d", number, type, a.word4, rotation);
    if (n < 2 || number < 0)
        return;
    const auto position = static_cast<unsigned>(number);
    a.dcode = layout == DazixLayout::DCodes ? position : AperturePositionToDCode(position);
    if (!ValidateDCode(c, true))
        return;
    bool unquoted = false;
    if (n == 2) {
        const std::string_view t(type);
        if (t == "TRACE" || t == "RECTANGLE") {
            ReadDazixLineWidth(c, t == "TRACE");
            return;
        }
        const int words = Scan(line, "%d %80s %80s %80s %d", number, type, a.word4, a.shapeWord, rotation);
        if (words < 4 || number < 1)
            return;
        unquoted = true;
    }
    EmitDazixShape(c, rotation, unquoted);
}

}  // namespace

bool ReadDAZIXLine(Conversion& c) {
    // The line the reader is called with is the list's title.
    const DazixLayout layout = FindDazixLayout(c);
    if (layout == DazixLayout::DrillReport) {
        ReadDazixDrillReport(c);
        return false;
    }
    RewindInput(c.input);
    while (ReadRow(c))
        ReadDazixRow(c, layout);
    return true;
}

}  // namespace kestrovane
