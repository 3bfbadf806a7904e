// The head of a Cadstar report, before its aperture table:
//
//     LAYOUT NAME :- BOARD1
//     COORDINATES  ABSOLUTE
//     ZEROS        TRAILING
//     PRECEEDING   2
//     SUCCEEDING   4
//
//     # POSITION  SHAPE           USAGE        SIZE    ORIENT   LENGTH
//
// The report states no units; mils are offered first. "ZEROS TRAILING" keeps the trailing zeros,
// so the leading ones are left out.

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/multi_line_and_drill_tools.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

bool BeginsWith(const char* text, std::string_view prefix) {
    return std::strncmp(text, prefix.data(), prefix.size()) == 0;
}

// The heading of the aperture table ends the head.
bool IsTableHeading(const char* line) {
    return BeginsWith(line, "# POSITION  SHAPE           USAGE        SIZE    ORIENT   LENGTH") ||
           BeginsWith(line, "POSITION") || BeginsWith(line, "DCODE");
}

}  // namespace

bool ReadCadstarHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    if (askUnits && !AskApertureUnits(c))
        return false;
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[101] = {};
        std::uint32_t digits = 0;
        if (BeginsWith(line, "LAYOUT NAME")) {
            char name[51] = {};
            if (Scan(line, "LAYOUT NAME :- %50s", name) == 1)
                format.gerberName = name;
        } else if (Scan(line, "COORDINATES  %100s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, "ZEROS %100s", word) == 1) {
            if (word[0] == 'T' || word[0] == 't') {
                format.flags |= GerberLeadingZerosOmitted;
            } else {
                format.flags &= static_cast<std::uint8_t>(~GerberLeadingZerosOmitted);
            }
        } else if (BeginsWith(line, "PRECEEDING")) {
            if (Scan(line, "PRECEEDING %u", digits) == 1)
                format.integerDigits = digits;
        } else if (BeginsWith(line, "SUCCEEDING")) {
            if (Scan(line, "SUCCEEDING %u", digits) == 1)
                format.decimalDigits = digits;
        } else if (IsTableHeading(line)) {
            break;
        } else {
            ScanFormatDigits(c, line, "NUMBER FORMAT: %u,%u");
        }
    }
    return true;
}

}  // namespace kestrovane
