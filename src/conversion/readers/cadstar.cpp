// Cadstar and Racal Redac aperture reports.
//
// Below a head of job settings stands a table whose heading names the columns. The heading decides
// the layout of the rows; three occur:
//
//     DCODE   USAGE   SHAPE      SIZE1   SIZE2            layout U: shape words, two sizes
//     10      FLASH   CIRCULAR   0.05    0
//     12      X       SAME AS 10
//
//     # POSITION  SHAPE    USAGE    SIZE    ORIENT   LENGTH      layout S: shape codes
//       20        2        FLASH    50      0
//       21        0        FLASH    50      1        20
//
//     POSITION  SIZE  SHAPE  USAGE  ORIENT  LENGTH  COUNT       layout P
//     30        50    1      FLASH  0       0       12
//
// The codes of layouts S and P are digits or words of which only the first letter counts: 1 or
// C(ircle), 2 or S(quare), 6 or R(ectangle), 0 or F(inger: an obround), 5 or O(ctagon), 4 or
// D(iamond), 3 (a circle), 7 or B(ullet), A(nnulus). The orientation is a number of quarter turns,
// or degrees when it has a decimal point; a rectangle or finger at another angle becomes a macro.
// A Cadstar LENGTH is the straight stretch of a finger or pad, which the user may add to its size.

#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/errors.h"
#include "conversion/macros.h"
#include "conversion/readers/dcode_table.h"
#include "conversion/readers/multi_line_and_drill_tools.h"
#include "conversion/readers/own_recovery_point.h"
#include "conversion/readers/shape_helpers.h"
#include "platform/message_box.h"
#include "support/line_input.h"
#include "support/parameter_list.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

enum class CadstarLayout { U, S, P };

// An unknown shape word.
constexpr int UnknownShape = -1;

Aperture& Current(Conversion& c) {
    return c.out.CurrentAperture;
}

// A table heading begins (after anything that is no letter) with POSITION or DCODE; the column
// after it tells the layout. Not a heading: nullopt.
std::optional<CadstarLayout> HeadingLayout(const char* line) {
    const char* p = SkipToLetter(line);
    const char* q = MatchKeyword(p, "POSITION");
    if (q == nullptr)
        q = MatchKeyword(p, "DCODE");
    if (q == nullptr)
        return std::nullopt;
    if (MatchKeyword(q, "USAGE") != nullptr && std::strstr(line, "ORIENT") == nullptr)
        return CadstarLayout::U;
    if (MatchKeyword(q, "SHAPE") != nullptr)
        return CadstarLayout::S;
    return CadstarLayout::P;
}

// Layout U: D code, usage (not used), shape word, size X, size Y.
int ScanLayoutU(Conversion& c) {
    Aperture& a = Current(c);
    return Scan(c.input.InputLine, "%u %*s %40s %40s %40s", a.dcode, a.shapeWord, a.word2, a.word3);
}

// Layout S: D code, shape, usage (not used), size, orientation, length. The orientation goes to
// word6.
int ScanLayoutS(Conversion& c) {
    Aperture& a = Current(c);
    const int n = Scan(c.input.InputLine, "%u %40s %*s %40s %40s %40s", a.dcode, a.word2, a.shapeWord,
                       a.word6, a.word3);
    std::swap(a.shapeWord, a.word2);
    return n;
}

// Layout P: D code, size, shape, usage (not used), orientation, length.
int ScanLayoutP(Conversion& c) {
    Aperture& a = Current(c);
    return Scan(c.input.InputLine, "%u %40s %40s %*s %40s %40s", a.dcode, a.word2, a.shapeWord, a.word6,
                a.word3);
}

int ScanRow(Conversion& c, CadstarLayout layout) {
    switch (layout) {
        case CadstarLayout::U:
            return ScanLayoutU(c);
        case CadstarLayout::S:
            return ScanLayoutS(c);
        case CadstarLayout::P:
            return ScanLayoutP(c);
    }
    return 0;
}

// The orientation column: degrees when it holds a '.', else quarter turns (0 to 3; more is 0).
double OrientationDegrees(const char* text) {
    if (std::strchr(text, '.') != nullptr)
        return SafeStrtod(text);
    const int k = SafeAtoi(text);
    return k <= 3 ? 90.0 * k : 0.0;
}

// Layout U names its shapes: circular, square, rectangular, obround, annulus (a circle with its
// hole as size Y).
int ShapeOfWord(Conversion& c) {
    static constexpr const char* words[] = {"CIRCUL", "SQUARE", "RECTAN", "OBROUN", "ANNULU", nullptr};
    const int index = LookupShapeWord(c, words, 6);
    if (index < 0) {
        return UnknownShape;
    }
    return index == 4 ? 0 : index;
}

// Layouts S and P: a code, or a word of which the first letter counts.
int ShapeOfCode(Conversion& c) {
    static constexpr const char* codes[] = {"1",   "2",   "6",   "0",   "5",   "4",   "3",   "7",    "CIR",
                                            "SQU", "REC", "FIN", "ANN", "BUL", "DIA", "OCT", nullptr};
    const int index = LookupShapeWord(c, codes, 1);
    if (index < 0) {
        return UnknownShape;
    }
    return index;
}

// A rotation truncated toward zero, within the range of int.
int TruncatedDegrees(double rotation) {
    if (std::isnan(rotation))
        return 0;
    if (rotation >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rotation <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rotation);
}

// "12 X SAME AS 10": D12 is D10 again. The shape code of the D code referred to; nothing when the
// line is no such reference or refers to a D code that is not defined (error 18).
std::optional<int> ReadSameAs(Conversion& c, DCodeTable& table) {
    Aperture& a = Current(c);
    std::uint32_t referred = 0;
    if (Scan(c.input.InputLine, " %u %*c SAME AS %u", a.dcode, referred) != 2 || !DCodeTable::Covers(a.dcode))
        return std::nullopt;
    if (referred < 10 || referred > 9999 || table[referred].defined == 0) {
        ReportError(c, 18, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
        return std::nullopt;
    }
    DCodeRecord& record = table[a.dcode];
    const DCodeRecord& source = table[referred];
    if (record.defined != 0 &&
        (record.x != source.x || record.y != source.y || record.shapeCode != source.shapeCode) &&
        !IsQuietMode(c)) {
        ReportError(c, 17, a.dcode, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
    }
    record = source;
    record.defined = 1;
    a.x = source.x;
    a.y = source.y;
    ++c.out.RecognizedApertureCount;
    return static_cast<int>(source.shapeCode);
}

// A circle, or a moire target when the line says so.
void EmitCircleOrTarget(Conversion& c) {
    Aperture& a = Current(c);
    if (std::strstr(c.input.InputLine, "MOIRE") != nullptr) {
        a.x = SafeStrtod(a.word2);
        if (!IsQuietMode(c))
            EmitTarget(c);
        return;
    }
    EmitShapeKeepY(c, ApertureShapeCode::Circle);
}

// A rectangle or finger: its length added to its size when the user chose so; turned by quarter
// turns in the record itself, by any other angle in a macro.
void EmitWithLengthAndRotation(Conversion& c, ApertureShapeCode code, bool addLength) {
    Aperture& a = Current(c);
    if (addLength) {
        const double size = a.x;
        a.x = a.x + a.y;
        a.y = size;
    }
    if (ApplyRotationSwapDegrees(c, a.rotation)) {
        EmitShapeKeepY(c, code);
    } else if (code == ApertureShapeCode::Rectangle) {
        EmitRotatedRectangleMacro(c, a.rotation);
    } else {
        EmitRotatedObroundMacro(c, a.rotation);
    }
}

void EmitCadstarShape(Conversion& c, int code, int fields, bool addLength) {
    Aperture& a = Current(c);
    switch (code) {
        case 0:  // "1", circular, annulus
        case 6:  // "3"
        case 8:  // CIR
            EmitCircleOrTarget(c);
            return;
        case 12:  // ANN: the orientation column holds the hole
            if (fields == 4)
                a.y = a.rotation;
            EmitCircleOrTarget(c);
            return;
        case 1:  // "2", square
        case 9:  // SQU
            EmitShapeKeepY(c, ApertureShapeCode::Square);
            return;
        case 2:   // "6", rectangular
        case 10:  // REC
            EmitWithLengthAndRotation(c, ApertureShapeCode::Rectangle, addLength);
            return;
        case 3:   // "0", obround
        case 11:  // FIN
            EmitWithLengthAndRotation(c, ApertureShapeCode::Obround, addLength);
            return;
        case 4:   // "5"
        case 15:  // OCT
            EmitShapeKeepY(c, ApertureShapeCode::Octagon);
            return;
        case 5:   // "4"
        case 14:  // DIA
            EmitShapeKeepY(c, ApertureShapeCode::Diamond);
            return;
        case 7:   // "7"
        case 13:  // BUL
            if (!IsQuietMode(c))
                EmitBulletMacro(c, RoundHalfAway(a.rotation));
            return;
        default:
            EmitCustomByNameRotated(c, TruncatedDegrees(a.rotation));
            return;
    }
}

void ReadCadstarRow(Conversion& c, CadstarLayout layout, DCodeTable& table, bool addLength) {
    Aperture& a = Current(c);
    a.rotation = 0;
    a.word3[0] = '\0';
    a.word6[0] = '\0';
    const int fields = ScanRow(c, layout);
    if (fields < 3 || a.dcode < 10 || a.dcode > 9999)
        return;
    if (fields > 3)
        a.rotation = OrientationDegrees(a.word6);

    int code = UnknownShape;
    if (std::strncmp(a.shapeWord, "SAME", 4) == 0) {
        const std::optional<int> same = ReadSameAs(c, table);
        if (!same)
            return;
        code = *same;
    } else {
        a.x = SafeStrtod(a.word2);
        a.y = SafeStrtod(a.word3);
        code = layout == CadstarLayout::U ? ShapeOfWord(c) : ShapeOfCode(c);
        if (!CheckDuplicateDCode(c, table[a.dcode], static_cast<std::uint32_t>(code))) {
            TakeBackDefinitionCount(c, code);
            return;
        }
    }
    EmitCadstarShape(c, code, fields, addLength);
}

// Whether the length of a rectangle or finger is added to its size: the "AddLengthAndSize"
// parameter, or the user's answer, which goes into the result list. Never in a trial read.
bool AddLengthAndSize(Conversion& c) {
    if (IsQuietMode(c))
        return false;
    bool add = false;
    if (ParameterList(c.app.m_params).GetBool("AddLengthAndSize", add))
        return add;
    add = AskYesNo("Add length and size?", "AddLengthAndSize", MessageIcon::Question);
    ParameterList(c.app.m_result).SetBool("AddLengthAndSizeInCadstarFiles", add);
    return add;
}

}  // namespace

bool ReadCadstarLine(Conversion& c) {
    return WithOwnRecoveryPoint([&] {
        DCodeTable table;
        const bool addLength = AddLengthAndSize(c);
        CadstarLayout layout = CadstarLayout::U;
        // Every line up to the heading belongs to the head; from the heading on, every line is a
        // row (or is passed over).
        do {
            if (c.readers.CadstarHeadingSeen == 0) {
                if (const std::optional<CadstarLayout> heading = HeadingLayout(c.input.InputLine)) {
                    layout = *heading;
                    c.readers.CadstarHeadingSeen = 1;
                }
                continue;
            }
            ReadCadstarRow(c, layout, table, addLength);
        } while (ReadRow(c));
        return true;
    });
}

}  // namespace kestrovane
