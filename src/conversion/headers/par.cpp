// The header of a "Par" list.

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/gerber_rewrite.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

// A "Par" list states the number format of its Gerber files anywhere in the file:
//
//     ENGLISH UNITS
//     PLOTMODE ABSOLUTE
//     NOZERO LEADING
//     FORMAT 2,4
//
// Its sizes are thousandths: of an inch, or, when the units line begins with METRIC, of a
// millimetre (the Gerber files are then metric). No question is asked.
bool ReadParHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[81] = {};
        if (std::strstr(line, "UNITS") != nullptr) {
            if (std::string_view(line).starts_with("METRIC")) {
                format.flags |= GerberMetric;
            } else {
                format.flags &= static_cast<std::uint8_t>(~GerberMetric);
            }
            c.units.UnitsScale = 0.001;
        } else if (Scan(line, "PLOTMODE %80s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, "NOZERO %80s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
        } else {
            ScanFormatDigits(c, line, "FORMAT %u,%u");
        }
    }
    return true;
}

}  // namespace kestrovane
