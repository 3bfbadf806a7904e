// Cadence: a shape word, a size text, the height or the rotation, and the D code, in up to five
// words.
//
//     # Aperture list
//     CIRCLE 20 D10
//     SQUARE 30 D11
//     RECT 20 10 90 D12
//     OBLONG 40 20 0 D13
//     FLASH T60X48-4WAY 0 D14
//     FLASH DONUT60X30 0 D15
//
// A line without a rotation has its D code third. A flash carries its geometry in its size text:
// a donut or spot, a thermal ("T" and a digit, or "WAY", "DEG", "TH": spokes and angle follow the
// sizes), a thermal of the "C_" form (gap, spokes and angle), a blank or a diamond.

#include <cstring>
#include <utility>

#include <fmt/printf.h>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

enum CadenceShape { CIR, SQU, REC, OBL, FLA, LIN };

void LargerSizeAsX(Aperture& a) {
    if (a.x < a.y)
        std::swap(a.x, a.y);
}

// An angle in degrees reduced to 0 to 359.
int Degrees360(long long angle) {
    const long long r = angle % 360;
    return static_cast<int>(r < 0 ? r + 360 : r);
}

// A rectangle or obround turns by quarter turns only; any other angle makes it a custom aperture,
// and from then on every unrecognised shape of the conversion becomes one too: the question
// whether they should is settled, and is not asked.
void EmitCadenceRectangle(Conversion& c, ApertureShapeCode code) {
    Aperture& a = c.out.CurrentAperture;
    int r = SafeAtoi(a.word4);
    if (r < 0 || r % 90 != 0) {
        c.emit.MapUnrecognized = 1;
        c.emit.MapQuestionAsked = 1;
        CopyWord(a.shapeWord, "O");
        EmitCustomByNameRotatedU(c, static_cast<std::uint32_t>(r));
        return;
    }
    a.y = SafeStrtod(a.word3);
    r %= 360;
    if (r > 3)
        r /= 90;
    if (r == 1 || r == 3)
        std::swap(a.x, a.y);
    EmitShapeKeepY(c, code);
}

// A flash: its size text names its geometry and carries its numbers ("T60X48-4WAY",
// "C_60X48_10_4_45", "DONUT60X30", "BLANK20", "DIAMOND30X30"); the third word is its rotation.
void EmitCadenceFlash(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    LineInput& in = c.input;
    const char* text = a.word2;
    in.NumberScanPointer = a.word2;
    a.x = NextNumber(in);
    a.y = NextNumber(in);
    const int r = SafeAtoi(a.word3);
    LargerSizeAsX(a);
    if (std::strstr(text, "DONUT") != nullptr || std::strstr(text, "SPOT") != nullptr) {
        CircleKeepY(c);
        return;
    }
    const char* t = std::strchr(text, 'T');
    const bool tAndDigit = t != nullptr && IsAsciiDigit(t[1]);
    if (a.x != 0 && (tAndDigit || std::strstr(text, "WAY") != nullptr ||
                     std::strstr(text, "DEG") != nullptr || std::strstr(text, "TH") != nullptr)) {
        std::uint32_t spokes = 4;
        int angle = 45;
        double gap = 0;
        if (!tAndDigit && a.y != 0) {
            // Outer and inner sizes given: the gap follows them.
            angle = 0;
            gap = NextNumber(in);
            c.emit.SkipThermalGapRule = 1;
        } else {
            c.emit.SkipThermalGapRule = 0;
            a.y = 0.8 * a.x;
            gap = 0.1 * a.x;
        }
        if (std::strstr(text, "WAY") != nullptr)
            spokes = WholePart(NextNumber(in));
        if (std::strstr(text, "DEG") != nullptr)
            angle = static_cast<int>(WholePart(NextNumber(in)));
        const int turned = Degrees360(static_cast<long long>(angle) + r);
        LargerSizeAsX(a);
        EmitThermalSpokes(c, gap, spokes, turned == 90 || turned == 270 ? 90 : 45);
        return;
    }
    if (StartsWithNoCase("C_", text)) {
        LargerSizeAsX(a);
        double gap = NextNumber(in);
        if (gap == 0)
            gap = 0.1 * a.x;
        std::uint32_t spokes = WholePart(NextNumber(in));
        if (spokes == 0)
            spokes = 4;
        std::uint32_t angle = WholePart(NextNumber(in));
        if (angle == 0)
            angle = 45;
        EmitThermalSpokes(c, gap, spokes,
                          static_cast<std::uint32_t>(Degrees360(static_cast<long long>(angle) + r)));
        return;
    }
    if (StartsWithNoCase("BLANK", text) || StartsWithNoCase("NULL", text)) {
        BlankKeepY(c);
        return;
    }
    if (std::strncmp(text, "DIAMOND", 7) == 0) {
        DiamondKeepY(c);
        return;
    }
    UncountRecognized(c);
    ReportUnrecognizedShape(c);
    if (c.emit.MapUnrecognized != 0)
        EmitCustomNamed(c, fmt::sprintf("%sR%u", text, static_cast<unsigned>(r)));
}

}  // namespace

bool ReadCadenceLine(Conversion& c) {
    static constexpr const char* words[] = {"CIR", "SQU", "REC", "OBL", "FLA", "LIN"};
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    a.word4[0] = '\0';
    a.word5[0] = '\0';
    if (line[0] == '#')
        return false;
    if (Scan(line, "%80s %80s %80s %80s %80s", a.shapeWord, a.word2, a.word3, a.word4, a.word5) < 3)
        return false;
    // Without a rotation the D code stands third: it moves to the fourth place, and the rotation
    // is 0.
    if (a.word3[0] == 'D')
        ShiftWords(a.word4, a.word3, "0");
    const bool dcodeFourth = a.word4[0] == 'D';
    const char* dcodeWord = dcodeFourth ? a.word4 : a.word5;
    if (dcodeWord[0] != 'D')
        return false;
    a.dcode = static_cast<std::uint32_t>(SafeAtoi(dcodeWord + 1));
    if (!ValidateDCode(c, true))
        return false;
    a.x = SafeStrtod(a.word2);
    switch (LookupShapeWord(c, words, 3)) {
        case CIR:
        case LIN:
            CircleKeepY(c);
            break;
        case SQU:
            SquareKeepY(c);
            break;
        case REC:
            EmitCadenceRectangle(c, ApertureShapeCode::Rectangle);
            break;
        case OBL:
            EmitCadenceRectangle(c, ApertureShapeCode::Obround);
            break;
        case FLA:
            EmitCadenceFlash(c);
            break;
        default:
            // LookupShapeWord has reported the word.
            EmitCustomByNameRotatedU(c, dcodeFourth ? 0u : static_cast<std::uint32_t>(SafeAtoi(a.word4)));
            break;
    }
    return false;
}

}  // namespace kestrovane
