// The CBDS header: the format statement and the units code of the Gerber data that the table
// belongs to.
//
//     *%FSLAX24Y24*%
//     G70*
//
// G70 and G20 are inches, the other codes (G71, G21) millimetres. Reading stops once both have
// been seen.

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadCBDSHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    GerberFormat& format = c.out.CurrentGerberFormat;
    bool formatSeen = false;
    bool unitsSeen = false;
    while (!(formatSeen && unitsSeen) && ReadInputLine(c.input) == 0) {
        const std::string_view line(c.input.InputLine);
        char zeros = 0;
        char mode = 0;
        unsigned integerDigits = 0;
        unsigned decimalDigits = 0;
        if (Scan(line, "*%%FS%c%cX%1d%1d", zeros, mode, integerDigits, decimalDigits) == 4) {
            SetZeroSuppressionFromLetter(c, zeros);
            SetAbsoluteFromLetter(c, mode);
            format.integerDigits = integerDigits;
            format.decimalDigits = decimalDigits;
            formatSeen = true;
        } else if (line.starts_with("G2") || line.starts_with("G7")) {
            SetUnitsFromWord(c, line.size() > 2 && line[2] == '0' ? "inch" : "mm");
            unitsSeen = true;
        }
    }
    return true;
}

}  // namespace kestrovane
