// Orcad and Gerbtool aperture lists. They come in three layouts; the first line that fits one of
// them decides, and that line and every line after it are read with that layout.
//
// Pads: size Y, size X, a shape letter (C circle, O oblong, L line, R rectangle) and the D code.
//
//     0.05, 0.05, C, D10
//     0.05, 0.03, O, D11
//
// D codes: D code, shape word, the two sizes, usage columns and, last, the rotation.
//
//     D10 ROUND 0.060 0.060 FLASH 12 0.000 PAD 0
//     D13 RECTANGLE 0.080 0.040 FLASH 4 0.000 PAD 90
//
// Apertures in parentheses; a thermal gives its inner and outer diameter, spokes, angle and gap.
//
//     (App (D10) (Shape ROUND) (Width 0.05))
//     (App (D12) (Shape RECTANGLE) (Width 0.06) (Height 0.03))
//     (App (D14) (Shape THERMAL)(ID 0.03)(OD 0.05)(N 4)(Angle 45)(Gap 0.01))

#include <utility>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/errors.h"
#include "conversion/readers/layouts_and_columns.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

using OrcadRowReader = void (*)(Conversion& c);

void ReadOrcadPadRow(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    char letter = 0;
    if (Scan(c.input.InputLine, " %lf, %lf, %c, D%u", a.y, a.x, letter, a.dcode) != 4 ||
        !ValidateDCode(c, true))
        return;
    switch (letter) {
        case 'C':
        case 'O':
            ++c.out.RecognizedApertureCount;
            EmitShape(c, a.x == a.y ? ApertureShapeCode::Circle : ApertureShapeCode::Obround);
            break;
        case 'L':
            ++c.out.RecognizedApertureCount;
            EmitShape(c, ApertureShapeCode::Circle);
            break;
        case 'R':
            ++c.out.RecognizedApertureCount;
            EmitShape(c, ApertureShapeCode::Rectangle);
            break;
        default:
            ReportUnrecognizedShape(c);
            a.shapeWord[0] = letter;
            a.shapeWord[1] = '\0';
            EmitCustomByName(c);
            break;
    }
}

void ReadOrcadDCodeRow(Conversion& c) {
    static constexpr const char* words[] = {"ROU", "SQU", "REC", "OBL", "DON", "THE", "TAR", "DIA"};
    enum { ROU, SQU, REC, OBL, DON, THE, TAR, DIA };
    Aperture& a = c.out.CurrentAperture;
    int rotation = 0;
    if (Scan(c.input.InputLine, "D%u %s %lf %lf %*s %*d %*lf %*s %u", a.dcode, a.shapeWord, a.x, a.y,
             rotation) != 5 ||
        !ValidateDCode(c, true))
        return;
    const int word = LookupShapeWord(c, words, 3);
    if (word < 0) {
        EmitCustomByNameRotated(c, rotation);
        return;
    }
    switch (word) {
        case ROU:
            a.y = 0;
            CircleKeepY(c);
            break;
        case SQU:
            a.y = 0;
            SquareKeepY(c);
            break;
        case REC:
            ApplyRotationSwapInt(c, rotation);
            RectangleKeepY(c);
            break;
        case OBL:
            ApplyRotationSwapInt(c, rotation);
            ObroundKeepY(c);
            break;
        case DON:
            // A donut keeps its hole, the smaller size, as Y.
            if (a.x < a.y)
                std::swap(a.x, a.y);
            CircleKeepY(c);
            break;
        case THE:
            if (a.x < a.y)
                std::swap(a.x, a.y);
            c.emit.SkipThermalGapRule = 0;
            EmitThermal(c, 0.1 * a.x, 45);
            break;
        case TAR:
            EmitTarget(c);
            break;
        default:  // DIA
            a.y = 0;
            DiamondKeepY(c);
            break;
    }
}

void ReadOrcadAppRow(Conversion& c) {
    static constexpr const char* words[] = {"ROUN", "SQUA", "RECT", "DRAW", "THER"};
    enum { ROUN, SQUA, RECT, DRAW, THER };
    Aperture& a = c.out.CurrentAperture;
    const char* line = c.input.InputLine;
    a.y = 0;
    double gap = 0;
    double spokes = 0;
    double angle = 45;
    const int n =
        Scan(line, "(App (D%u) (Shape %80[^)]) (Width %lf) (Height %lf)", a.dcode, a.shapeWord, a.x, a.y);
    if (n != 3 && n != 4 &&
        Scan(line, "(App (D%u) (Shape %80[^)])(ID %lf)(OD %lf)(N %lf)(Angle %lf)(Gap %lf", a.dcode,
             a.shapeWord, a.x, a.y, spokes, angle, gap) != 7)
        return;
    if (!ValidateDCode(c, true))
        return;
    const int word = RecognizeShapeWord(c, words, 4);
    if (word < 0)
        return;
    switch (word) {
        case ROUN:
        case DRAW:
            EmitShape(c, ApertureShapeCode::Circle);
            break;
        case SQUA:
            EmitShape(c, ApertureShapeCode::Square);
            break;
        case RECT:
            EmitShape(c, ApertureShapeCode::Rectangle);
            break;
        default:  // THER: the inner diameter came first
            std::swap(a.x, a.y);
            EmitThermalSpokes(c, gap, WholePart(spokes), WholePart(angle));
            break;
    }
}

// The reader of the layout that the line fits, or null.
OrcadRowReader OrcadLayoutOf(const char* line) {
    char letters[81] = {};
    char word[11] = {};
    int dcode = 0;
    unsigned appDCode = 0;
    double x = 0;
    double y = 0;
    if (Scan(line, "%*lf, %*lf, %[LOCR], D%d", letters, dcode) == 2)
        return ReadOrcadPadRow;
    if (Scan(line, "D%d %10s %lf %lf", dcode, word, x, y) == 4)
        return ReadOrcadDCodeRow;
    char shape[81] = {};
    if (Scan(line, "(App (D%u) (Shape %80[^)]) (Width %lf", appDCode, shape, x) == 3)
        return ReadOrcadAppRow;
    return nullptr;
}

}  // namespace

bool ReadOrcadLine(Conversion& c) {
    // The line the reader is called with is the list's title.
    OrcadRowReader readRow = nullptr;
    while (readRow == nullptr) {
        if (ReadInputLine(c.input) != 0) {
            ReportError(c, 6, c.out.ApertureFilePath);
            return true;
        }
        readRow = OrcadLayoutOf(c.input.InputLine);
    }
    do {
        readRow(c);
    } while (ReadRow(c));
    return true;
}

}  // namespace kestrovane
