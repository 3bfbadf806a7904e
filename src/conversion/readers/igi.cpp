// IGI: aperture lines of a D code, a shape word and a size text, or of a symbol that names its D
// code by the index of a D-code table (or by "%D" and the code itself), a shape word after '-' and
// the sizes after '='.
//
//     DCODES = 10,11,20-22
//     1 10 ROUND 0.050
//     2 11 RECT 0.060 X 0.030
//     3 20 ROUND Thermal OD 0.080 0.060 4 x 0.010 @ 45
//     S1 # 4 - ROUND = 0.040
//     S2 # 5 %D99 - OVAL = 0.080 X 0.040
//
// The table line lists the D codes that the indexes 1, 2, 3, ... stand for; "20-22" stands for
// 20, 21 and 22. A symbol (SU) or figure (FI) is an unrecognised shape named by its size text,
// the text behind its last '\' when it has one.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/errors.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr std::string_view DCodeTableHeading = "DCODES = ";

// The digits at p as a whole number (the largest 32-bit value when it is larger); p moves behind.
std::uint32_t ReadWholeNumber(const char*& p) {
    std::uint64_t value = 0;
    for (; IsAsciiDigit(*p); ++p)
        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(*p - '0'), UINT32_MAX);
    return static_cast<std::uint32_t>(value);
}

// The table of a "DCODES = " line: numbers and ranges "a-b", one separator between them. More
// than the table holds is error 12, which ends the conversion.
void FillDCodeTable(Conversion& c) {
    IGIDCodeTable& table = c.readers.IGIDCodes;
    table.count = 0;
    const char* p = c.input.InputLine + DCodeTableHeading.size();
    while (IsAsciiDigit(*p)) {
        const std::uint32_t first = ReadWholeNumber(p);
        std::uint32_t last = first;
        if (*p == '-' && IsAsciiDigit(p[1])) {
            ++p;
            last = ReadWholeNumber(p);
        }
        for (std::uint64_t dcode = first; dcode <= last; ++dcode) {
            if (table.count == IGIDCodeTable::Capacity) {
                ReportError(c, 12, c.out.ApertureFilePath, static_cast<int>(IGIDCodeTable::Capacity));
                return;
            }
            table.dcodes[table.count++] = static_cast<std::uint32_t>(dcode);
        }
        if (*p == '\0' || *p == '\n')
            break;
        ++p;
        while (*p == ' ' || *p == '\t')
            ++p;
    }
}

// A symbol line: its D code, its shape word after the first '-', and its size text after the '='
// that follows; the sizes are read from that '=' on. False when the line yields no aperture.
bool ReadSymbolLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    char* line = c.input.InputLine;
    unsigned index = 0;
    unsigned dcode = 0;
    const int n = Scan(line, "S%*s # %u %%D%u", index, dcode);
    if (n < 1)
        return false;
    char* dash = std::strchr(line, '-');
    char* equals = dash != nullptr ? std::strchr(dash, '=') : nullptr;
    if (equals == nullptr || Scan(dash, "- %80s", a.shapeWord) != 1) {
        ReportSyntaxError(c);
        return false;
    }
    if (n == 1) {
        // An index that the current table does not hold names no D code.
        const IGIDCodeTable& table = c.readers.IGIDCodes;
        if (index == 0 || index > table.count) {
            ReportSyntaxError(c);
            return false;
        }
        a.dcode = table.dcodes[index - 1];
    } else {
        a.dcode = dcode;
    }
    a.word2[0] = '\0';
    Scan(equals, "= %80[^\n]", a.word2);
    c.input.NumberScanPointer = equals;
    return true;
}

// A round aperture whose size text describes a thermal: outer and inner size, spokes, gap, angle.
void IGIRound(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    unsigned spokes = 0;
    double gap = 0;
    double angle = 0;
    if (Scan(a.word2, "Thermal %*s %lf %lf %u x %lf @ %lf", a.x, a.y, spokes, gap, angle) == 5) {
        c.emit.SkipThermalGapRule = 1;
        EmitThermalSpokes(c, gap, spokes, WholePart(angle));
    } else {
        CircleKeepY(c);
    }
}

// A symbol or figure: named by its size text, from behind its last backslash on.
void IGISymbol(Conversion& c) {
    char* text = c.out.CurrentAperture.word2;
    char* backslash = std::strrchr(text, '\\');
    TakeUnknownPathNamed(c, backslash != nullptr ? backslash + 1 : text);
}

}  // namespace

bool ReadIGILine(Conversion& c) {
    static constexpr ShapeWord words[] = {
        {"RO", IGIRound},    {"SQ", SquareKeepY},      {"RE", RectangleKeepY},   {"OV", ObroundKeepY},
        {"LI", CircleKeepY}, {"SU", IGISymbol, false}, {"FI", IGISymbol, false},
    };
    IGIDCodeTable& table = c.readers.IGIDCodes;
    if (c.input.InputLineNumber <= table.lastLine)
        table.count = 0;
    table.lastLine = c.input.InputLineNumber;

    Aperture& a = c.out.CurrentAperture;
    if (std::string_view(c.input.InputLine).starts_with(DCodeTableHeading)) {
        FillDCodeTable(c);
        return false;
    }
    if (Scan(c.input.InputLine, "%*d %d %40s %80[^\n]", a.dcode, a.shapeWord, a.word2) == 3) {
        c.input.NumberScanPointer = a.word2;
    } else if (!ReadSymbolLine(c)) {
        return false;
    }
    if (!ValidateDCode(c, true))
        return false;
    a.x = NextNumber(c.input);
    a.y = NextNumber(c.input);
    EmitByShapeWord(c, words, 2);
    return false;
}

}  // namespace kestrovane
