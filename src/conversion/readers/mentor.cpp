// Mentor aperture lists. A heading that names the Y size "(Y)" starts a table whose layout
// depends on where its D code column stands:
//
//   no D code column: DEFine lines of wheel positions (Y size before X size):
//       Pos  Shape  Height(Y)  Width(X)
//       DEFine APerture 1 CIRCLE FLASH 0.060 0.060
//   the D code column behind the sizes: one row per aperture, with a rotation and a thermal flag:
//       #  Shape   Type   Height(Y)  Width(X)  Rot  Use  Thermal  Dcode
//       1  CIRCLE  FLASH  0.060      0.060     0    12   false    10
//   the D code column before the sizes: a D code table whose thermals give their values in many
//   forms, and a drill table at its end:
//       #   Dcode  Shape    Type   Thermal  Size(X)  Size(Y)
//       1   10     CIRCLE   FLASH  false    0.060    0.060
//       2   11     THERMAL  FLASH  true     0.080/0.060/0.010
//        Drill Position  Drill Size     Upper Bound    Lower Bound     Plated   Symbol
//        1               0.035          0.037          0.033           YES      A
//
// Apart from these, aperture definitions of a design file define numbered apertures and their
// D codes, and power apertures that refer to them:
//       $$define_aperture( 5 @CIRCLE 0.06, 0, 12)
//       $$define_power_aperture( 5, 0.04, 0)
//
// Comment lines begin with '*' or '/'.

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/errors.h"
#include "conversion/readers/mentor_and_optrotech.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

void SwapSizes(Aperture& a) {
    std::swap(a.x, a.y);
}

// ---- The DEFine layout ----

void ReadMentorDefineLayout(Conversion& c, bool xFirst) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        unsigned position = 0;
        if (Scan(in.InputLine, "DEFine APerture %u %80s %*s %lf %lf", position, a.shapeWord, a.y, a.x) != 4)
            continue;
        a.dcode = AperturePositionToDCode(position);
        if (!ValidateDCode(c, true))
            continue;
        if (xFirst)
            SwapSizes(a);
        EmitMentorShape(c, 0);
    }
}

// ---- The column layout ----

// Shape, Y size, X size, rotation, thermal flag and D code of a row, with the columns that some
// rows leave out. False for a line that is no row.
bool ScanMentorColumnRow(Conversion& c, int& rotation, char (&thermal)[6]) {
    const char* line = c.input.InputLine;
    Aperture& a = c.out.CurrentAperture;
    rotation = 0;
    switch (Scan(line, "%*d%40s%*s%lf%lf%d%*s%5s%u", a.shapeWord, a.y, a.x, rotation, thermal, a.dcode)) {
        case 6:
            return true;
        case 1:
            // A row with one more word before the sizes.
            if (Scan(line, "%*d%*s%*s%*s%lf%lf%5s%u", a.y, a.x, thermal, a.dcode) == 4) {
                rotation = 0;
                return true;
            }
            return Scan(line, "%*d%*s%*s%*s%lf%lf%d%*s%5s%u", a.y, a.x, rotation, thermal, a.dcode) == 5;
        case 3:
            rotation = 0;
            return Scan(line, "%*d%*s%*s%*lf%*lf%5s%u", thermal, a.dcode) == 2;
        case 4:
            rotation = 0;
            return Scan(line, "%*d%*s%*s%*lf%*lf%u", a.dcode) == 1;
        default:
            return false;
    }
}

void ReadMentorColumnLayout(Conversion& c, bool xFirst) {
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        char thermal[6] = "false";
        int rotation = 0;
        if (!ScanMentorColumnRow(c, rotation, thermal) || !ValidateDCode(c, true))
            continue;
        if (xFirst)
            SwapSizes(a);
        if (!EqualNoCase(thermal, "true")) {
            EmitMentorShape(c, rotation);
            continue;
        }
        ++c.out.RecognizedApertureCount;
        if (a.x == 0)
            a.x = a.y;
        DefaultThermal(c);
    }
}

// ---- The D code table ----

// The values of one row of the D code table: the thermal flag (or the first size), the two size
// columns and what follows them.
struct MentorRow {
    char flag[81] = {};
    char tail[31] = {};
    const char* p = nullptr;  // the column that holds a thermal's values
};

int CountX(const char* text) {
    int n = 0;
    for (; *text != '\0'; ++text)
        n += *text == 'x' ? 1 : 0;
    return n;
}

struct ThermalValues {
    double gap = 0;
    std::uint32_t spokes = 4;
    std::uint32_t angle = 45;
};

void EmitMentorThermal(Conversion& c, const ThermalValues& v) {
    Aperture& a = c.out.CurrentAperture;
    if (a.x == a.y)
        a.y = 0.8 * a.y;
    ++c.out.RecognizedApertureCount;
    EmitThermalSpokes(c, v.gap, v.spokes, v.angle);
}

void EmitMentorDefaultThermal(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    ThermalValues v;
    v.gap = 0.1 * a.x;
    c.emit.SkipThermalGapRule = 0;
    EmitMentorThermal(c, v);
}

void SwapToLargerX(Aperture& a) {
    if (a.y > a.x)
        SwapSizes(a);
}

// A number that stands `offset` characters into a word; 0 when the word is shorter.
double NumberAt(const char* word, std::size_t offset) {
    return SafeStrtod(word + std::min(offset, std::strlen(word)));
}

// A thermal's values: "(ID=..." and "OD=..." columns with gap, spokes and angle behind them, a
// "power" column of values between slashes, values between slashes in one column, or sizes.
void EmitMentorTableThermal(Conversion& c, MentorRow& row) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    ThermalValues v;
    const char* p = row.p;
    if (a.word2[0] == '(') {
        a.x = NumberAt(a.word2, 4);
        a.y = NumberAt(a.word3, 3);
        double gap = 0;
        if (Scan(row.tail, "%lf, %uxBW @ %u", gap, v.spokes, v.angle) == 3) {
            v.gap = gap;
            c.emit.SkipThermalGapRule = 1;
            SwapToLargerX(a);
            EmitMentorThermal(c, v);
        } else if (std::string_view(a.word2).starts_with("(buried")) {
            in.NumberScanPointer = std::strstr(in.InputLine, "buried");
            a.x = NextNumber(in);
            a.y = 0.8 * a.x;
            EmitMentorDefaultThermal(c);
        } else {
            ReportSyntaxError(c);
        }
        return;
    }
    if (std::strcmp(p, "/") == 0) {
        const char* power = std::strstr(in.InputLine, "power");
        if (power == nullptr ||
            Scan(power, "power %lf / %lf / %u / %lf / %u", a.x, a.y, v.spokes, v.gap, v.angle) != 5) {
            ReportSyntaxError(c);
            return;
        }
        c.emit.SkipThermalGapRule = 1;
        SwapToLargerX(a);
        EmitMentorThermal(c, v);
        return;
    }
    if (std::strchr(p, '/') != nullptr) {
        // Fields between slashes: outer/inner/spokes/angle/gap, or inner/outer/gap.
        const char* fields[5] = {p, nullptr, nullptr, nullptr, nullptr};
        bool missing = false;
        auto field = [&](int i) -> const char* {
            if (i > 0 && fields[i] == nullptr && !missing) {
                const char* slash = fields[i - 1] != nullptr ? std::strchr(fields[i - 1], '/') : nullptr;
                if (slash != nullptr) {
                    fields[i] = slash + 1;
                } else {
                    missing = true;
                    ReportUnrecognizedShape(c);
                }
            }
            return fields[i];
        };
        auto number = [&](int i) { return field(i) != nullptr ? SafeStrtod(fields[i]) : 0.0; };
        auto whole = [&](int i) {
            return field(i) != nullptr ? static_cast<std::uint32_t>(SafeAtoi(fields[i])) : 0u;
        };
        a.x = number(0);
        a.y = number(1);
        if (a.x > a.y) {
            v.spokes = whole(2);
            v.angle = whole(3);
            v.gap = number(4);
        } else {
            SwapSizes(a);
            v.gap = number(2);
        }
        c.emit.SkipThermalGapRule = 1;
        EmitMentorThermal(c, v);
        return;
    }
    if (CountX(row.flag) >= 2) {
        // outer x inner x gap
        in.NumberScanPointer = row.flag;
        a.x = NextNumber(in);
        a.y = NextNumber(in);
        v.gap = NextNumber(in);
        EmitMentorThermal(c, v);
        return;
    }
    a.x = SafeStrtod(a.word2);
    a.y = SafeStrtod(a.word3);
    SwapToLargerX(a);
    if (a.y == 0)
        a.y = 0.8 * a.x;
    EmitMentorDefaultThermal(c);
}

void EmitMentorTableShape(Conversion& c, const MentorRow& row) {
    static constexpr const char* words[] = {"CIR", "DON", "REC"};
    Aperture& a = c.out.CurrentAperture;
    a.x = SafeStrtod(a.word2);
    a.y = SafeStrtod(a.word3);
    const int index = RecognizeShapeWord(c, words, 3);
    if (index < 0)
        return;
    if (index == 2) {
        EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
        return;
    }
    if (index == 1) {
        // A donut: its hole stands behind a slash, or in the other size column.
        if (const char* slash = std::strchr(row.p, '/')) {
            const double hole = SafeStrtod(slash + 1);
            (a.x == 0 ? a.x : a.y) = hole;
        }
    }
    if (std::strstr(c.input.InputLine, "target") != nullptr) {
        a.x = a.y;
        EmitTarget(c);
        return;
    }
    // A circle, or a donut with its hole, the smaller size, as Y.
    SwapToLargerX(a);
    EmitShapeKeepY(c, ApertureShapeCode::Circle);
}

void ReadMentorDrillTable(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        unsigned tool = 0;
        if (Scan(in.InputLine, " %u %lf %*lf %*lf %80s", tool, a.x, a.shapeWord) != 3)
            continue;
        ++c.out.RecognizedApertureCount;
        EmitTool(c, UpperAscii(a.shapeWord[0]), tool);
    }
}

void ReadMentorDcodeRow(Conversion& c, std::string_view pattern, bool swapSizes) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    MentorRow row;
    a.word2[0] = '\0';
    a.word3[0] = '\0';
    if (Scan(in.InputLine, pattern, a.dcode, a.shapeWord, row.flag, a.word3, a.word2, row.tail) < 3 ||
        !ValidateDCode(c, true))
        return;
    const bool thermal =
        EqualNoCase(row.flag, "power") || EqualNoCase(row.flag, "true") || CountX(row.flag) >= 2;
    if (!thermal && !EqualNoCase(row.flag, "false")) {
        // No flag column: the sizes stand one column to the left.
        CopyWord(a.word2, a.word3);
        CopyWord(a.word3, row.flag);
    }
    if (swapSizes) {
        char held[81] = {};
        CopyWord(held, a.word2);
        CopyWord(a.word2, a.word3);
        CopyWord(a.word3, held);
    }
    row.p = a.word3[0] != '\0' ? a.word3 : a.word2;
    if (thermal) {
        EmitMentorTableThermal(c, row);
    } else {
        EmitMentorTableShape(c, row);
    }
}

bool ReadMentorDcodeTable(Conversion& c, bool swapSizes) {
    LineInput& in = c.input;
    std::string_view pattern;
    for (;;) {
        if (ReadInputLine(in) != 0) {
            // A heading without a table: the list cannot be read.
            ReportError(c, 6, c.out.ApertureFilePath);
            return true;
        }
        int dcode = 0;
        if (Scan(in.InputLine, "%*d%d", dcode) == 1) {
            pattern = "%*d%d%40s%*s%80s%80s%80s%30[^\n]";
            break;
        }
        if (Scan(in.InputLine, "%*d D%d", dcode) == 1) {
            pattern = "%*d D%d%40s%*s%80s%80s%80s%30[^\n]";
            break;
        }
    }
    do {
        if (std::string_view(in.InputLine)
                .starts_with(
                    " Drill Position  Drill Size     Upper Bound    Lower Bound     Plated   Symbol")) {
            ReadMentorDrillTable(c);
            break;
        }
        ReadMentorDcodeRow(c, pattern, swapSizes);
    } while (ReadRow(c));
    return true;
}

// ---- Aperture definitions ----

// The table of numbered apertures that the definitions give.
struct MentorDefinition {
    double x = 0;
    std::uint32_t dcode = 0;
    std::uint8_t defined = 0;
};
constexpr int MentorDefinitionCount = 9990;

// The aperture number behind a definition's keyword; a number the table cannot hold is a syntax
// error (-1).
int DefinitionNumber(Conversion& c, const char* text) {
    const int n = SafeAtoi(text);
    if (n < 0 || n >= MentorDefinitionCount) {
        ReportSyntaxError(c);
        return -1;
    }
    return n;
}

void ReadMentorApertureDefinition(Conversion& c, std::vector<MentorDefinition>& table, const char* rest) {
    Aperture& a = c.out.CurrentAperture;
    const int n = DefinitionNumber(c, rest);
    if (n <= 0)
        return;
    const char* at = std::strchr(rest, '@');
    if (at == nullptr)
        return;
    Scan(at + 1, "%80s", a.shapeWord);
    const char* sizes = SkipToNumber(at[1] != '\0' ? at + 2 : at + 1);
    if (Scan(sizes, "%lf , %lf , %d", a.x, a.y, a.dcode) != 3 || !ValidateDCode(c, true))
        return;
    EmitMentorShape(c, 0);
    MentorDefinition& record = table[static_cast<std::size_t>(n)];
    if (record.defined == 0) {
        record = {a.x, a.dcode, 1};
    } else if (record.x != a.x || record.dcode != a.dcode) {
        ReportError(c, 17, record.dcode, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
    }
}

void ReadMentorPowerDefinition(Conversion& c, const std::vector<MentorDefinition>& table, char* rest) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    const int n = DefinitionNumber(c, rest);
    if (n <= 0)
        return;
    double outerOrInner = a.x;
    double gapOrZero = a.y;
    if (char* comma = std::strchr(rest, ',')) {
        in.NumberScanPointer = comma;
        outerOrInner = NextNumber(in);
        gapOrZero = NextNumber(in);
    }
    const MentorDefinition& record = table[static_cast<std::size_t>(n)];
    if (record.defined == 0) {
        ReportError(c, 20, n, in.InputLineNumber, in.InputLine, c.out.ApertureFilePath);
        return;
    }
    ++c.out.RecognizedApertureCount;
    double inner = outerOrInner;
    double gap = gapOrZero;
    if (gapOrZero == 0) {
        inner = 0.8 * outerOrInner;
        gap = 0.1 * outerOrInner;
    }
    a.dcode = record.dcode;
    a.x = record.x;
    a.y = inner;
    EmitThermal(c, gap, 45);
}

void ReadMentorDefinitions(Conversion& c) {
    LineInput& in = c.input;
    std::vector<MentorDefinition> table(MentorDefinitionCount);
    do {
        if (const char* rest = MatchLineKeyword(in, "$$define_aperture( ")) {
            ReadMentorApertureDefinition(c, table, rest);
        } else if (char* power = MatchLineKeyword(in, "$$define_power_aperture( ")) {
            ReadMentorPowerDefinition(c, table, power);
        }
        // A power aperture without sizes of its own takes those of the aperture before it.
    } while (ReadRow(c, RowCarryOver::Sizes));
}

}  // namespace

bool ReadMentorLine(Conversion& c) {
    LineInput& in = c.input;
    const char* line = in.InputLine;
    if (line[0] == '*' || line[0] == '/')
        return false;
    if (const char* yColumn = std::strstr(line, "(Y)")) {
        const bool xFirst = std::strstr(yColumn + 3, "(X)") == nullptr;
        const char* dcodeColumn = nullptr;
        for (const char* word : {"Dcode", "DCODE", "D_Code", "D Code"}) {
            if ((dcodeColumn = std::strstr(line, word)) != nullptr)
                break;
        }
        if (dcodeColumn == nullptr) {
            ReadMentorDefineLayout(c, xFirst);
        } else if (dcodeColumn > yColumn) {
            ReadMentorColumnLayout(c, xFirst);
        } else {
            ReadMentorDcodeTable(c, xFirst);
        }
    }
    if (std::strstr(in.InputLine, "$$") != nullptr)
        ReadMentorDefinitions(c);
    return false;
}

}  // namespace kestrovane
