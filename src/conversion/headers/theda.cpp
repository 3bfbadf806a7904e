// The Theda header: comment lines of the plot settings.
//
//     ! PLOT_MODE := ABSOLUTE
//     ! ZERO_SUPPRESS := LEADING
//     ! FORMAT := ( 2,4 )
//     !  INCH
//
// "!  INCH" and "!  MM" give the units of the sizes and the output system; nothing is asked.

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/hpgerb_to_proteus.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadThedaHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    while (ReadInputLine(c.input) == 0) {
        const std::string_view line(c.input.InputLine);
        char word[101] = {};
        if (Scan(line, "! PLOT_MODE := %100s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (line.starts_with("!  INCH")) {
            SetUnitsIndex(c, Inches);
        } else if (line.starts_with("!  MM")) {
            SetUnitsIndex(c, Millimetres);
        } else if (Scan(line, "! ZERO_SUPPRESS := %100s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
        } else {
            ScanFormatDigits(c, c.input.InputLine, "! FORMAT := ( %u,%u");
        }
    }
    return true;
}

}  // namespace kestrovane
