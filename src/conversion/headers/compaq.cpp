// The Compaq header: the coordinate type, zero suppression and number format, one a line,
// anywhere in the line.
//
//     GERBER DATA TYPE: ABSOLUTE
//     ZERO SUPPRESSION: LEADING
//     FORMAT: 2.4
//
// The list does not state its units.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadCompaqHeader(Conversion& c, bool /*keepUnits*/, bool askUnits) {
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[101] = {};
        if (const char* type = std::strstr(line, "TYPE:")) {
            if (Scan(type, "TYPE: %100s", word) == 1)
                SetAbsoluteFromLetter(c, word[0]);
        } else if (const char* zeros = std::strstr(line, "ZERO SUPPRESSION:")) {
            if (Scan(zeros, "ZERO SUPPRESSION: %100s", word) == 1)
                SetZeroSuppressionFromLetter(c, word[0]);
        } else if (const char* format = std::strstr(line, "FORMAT:")) {
            ScanFormatDigits(c, format, "FORMAT: %u.%u");
        }
    }
    return !askUnits || AskApertureUnits(c);
}

}  // namespace kestrovane
