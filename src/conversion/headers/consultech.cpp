// The Consultech header. A 'C' in the first line marks a list in mils; then come blocks of
// five lines, one per layer: its name, three lines that the conversion does not need and its
// colour. A block that begins with a blank gives the number format instead, and ends the header:
//
//     PARMFILE CONSULTECH.PRM
//     TOP
//     ...
//     ...
//     ...
//     2
//      2
//      4
//     L
//     A
//
// The number format is two lines of digits (integer, decimal, in the second column), the zero
// suppression letter and the coordinate letter.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/header.h"
#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// Lines of a layer block, and the place of the colour in it.
constexpr std::uint32_t BlockLines = 5;
constexpr int LinesBeforeColour = 3;

// The four lines of the number format; the first is the current line. A file that ends among
// them leaves the rest as it is.
void ReadConsultechFormat(Conversion& c) {
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    if (IsAsciiDigit(in.InputLine[1]))
        format.integerDigits = static_cast<std::uint32_t>(in.InputLine[1] - '0');
    if (ReadInputLine(in) != 0)
        return;
    if (IsAsciiDigit(in.InputLine[1]))
        format.decimalDigits = static_cast<std::uint32_t>(in.InputLine[1] - '0');
    if (ReadInputLine(in) != 0)
        return;
    SetZeroSuppressionFromLetter(c, in.InputLine[0]);
    if (ReadInputLine(in) != 0)
        return;
    SetAbsoluteFromLetter(c, in.InputLine[0]);
}

// The layer blocks from line 2 on. A file that ends inside a block ends the conversion.
void ReadConsultechLayers(Conversion& c) {
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0) {
        if ((in.InputLineNumber - 2) % BlockLines != 0)
            continue;
        const char* line = in.InputLine;
        if (line[0] == '\n' || line[0] == '\0')
            continue;
        if (line[0] == ' ' || line[0] == '\t') {
            if (c.units.LayerList.empty()) {
                ReportError(c, 8, c.out.ApertureFilePath);
                return;
            }
            ReadConsultechFormat(c);
            return;
        }
        char name[31] = {};
        if (Scan(line, "%30[^\n]", name) != 1)
            return;
        if (SkipInputLines(in, LinesBeforeColour) != 0 || ReadInputLine(in) != 0) {
            FreeLayerList(c);
            throw ConversionEndJump{};
        }
        unsigned colour = 0;
        if (Scan(in.InputLine, " %u", colour) != 1)
            return;
        AppendLayer(c, name);
        c.units.LayerList.back().colour = colour;
    }
}

}  // namespace

bool ReadConsultechHeader(Conversion& c, bool keepUnits, bool /*askUnits*/) {
    LineInput& in = c.input;
    if (ReadInputLine(in) != 0)
        return false;
    if (std::strchr(in.InputLine, 'C') == nullptr) {
        ReportError(c, 5, in.InputLineNumber, in.InputLine, c.out.ApertureFilePath);
        PreselectDefaultUnits(c, keepUnits, Mils);
        if (!AskApertureUnits(c))
            return false;
    } else {
        SetUnitsIndex(c, Mils);
    }
    if (!IsQuietMode(c))
        ReadConsultechLayers(c);
    return true;
}

}  // namespace kestrovane
