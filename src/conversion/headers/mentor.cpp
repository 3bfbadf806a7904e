// The Mentor header: the photoplotter's settings as the Mentor report states them, and the
// Gerber files it wrote.
//
//     Photoplotter supports inch units
//     Leading zeros are suppressed
//     Photoplotter coordinate mode is absolute
//     Data format 2.4
//     GERBER FILE NAME
//     ----------------
//     top.gbr

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/report_and_column_lists.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

#include <cstring>

namespace kestrovane {

bool ReadMentorHeader(Conversion& c, bool keepUnits, bool askUnits) {
    LineInput& in = c.input;
    std::uint8_t& flags = c.out.CurrentGerberFormat.flags;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        const std::string_view text(line);
        if (!IsQuietMode(c) && text.starts_with("GERBER FILE NAME")) {
            ReadLayerNameListAfterSkip(c);
            continue;
        }
        char word[101] = {};
        if (!found && std::strstr(line, "units") != nullptr &&
            Scan(line, "Photoplotter supports %100s", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
        } else if (text.starts_with("Trailing zeros are suppressed") ||
                   text.starts_with("Trailing zeros are absent")) {
            flags &= static_cast<std::uint8_t>(~GerberLeadingZerosOmitted);
        } else if (text.starts_with("Leading zeros are suppressed") ||
                   text.starts_with("Leading zeros are absent")) {
            flags |= GerberLeadingZerosOmitted;
        } else if (Scan(line, "Photoplotter coordinate mode is %100s", word) == 1 ||
                   Scan(line, "Photoplotter mode is %100s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (ScanFormatDigits(c, line, "Data format %u.%u", 2) != 2) {
            ScanFormatDigits(c, line, "Data format is: %u.%u");
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
