// The Hiwire header: the drawing's name, the number format and units in one sentence, and the
// files of the layers.
//
//     # Aperture definitions for drawing: BOARD1
//     2.4 format, leading zeros omitted, absolute inches
//     You should find the following files:
//     ------------------------------------
//     BOARD1.TOP
//     BOARD1.BOT
//
// The list of files runs to an empty line. The aperture lines state their own units.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadHiwireHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    static constexpr const char filesHeading[] = "You should find the following files:";
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        unsigned integerDigits = 0;
        unsigned decimalDigits = 0;
        char zeros[51] = {};
        char coordinates[51] = {};
        char units[51] = {};
        char name[51] = {};
        if (Scan(line, "%u.%u format, %50s zeros omitted, %50s %50s", integerDigits, decimalDigits, zeros,
                 coordinates, units) == 5) {
            format.integerDigits = integerDigits;
            format.decimalDigits = decimalDigits;
            SetZeroSuppressionFromLetter(c, zeros[0]);
            SetAbsoluteFromLetter(c, coordinates[0]);
            SetUnitsFromWord(c, units);
        } else if (!IsQuietMode(c) && std::strncmp(line, filesHeading, sizeof filesHeading - 1) == 0) {
            ReadLayerNameListAfterSkip(c);
        } else if (Scan(line, "# Aperture definitions for drawing: %50s", name) == 1) {
            format.gerberName = name;
        }
    }
    return true;
}

}  // namespace kestrovane
