// The Proteus header: one line gives the number format, the units, the coordinate mode and the
// zero suppression.
//
//     Format: RS274X 2.4, IMPERIAL ABSOLUTE ZEROS LEADING
//
// Without it the list is taken to be in mils.

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/hpgerb_to_proteus.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadProteusHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    GerberFormat& format = c.out.CurrentGerberFormat;
    bool found = false;
    while (ReadInputLine(c.input) == 0) {
        unsigned integerDigits = 0;
        unsigned decimalDigits = 0;
        char units[81] = {};
        char mode[81] = {};
        char zeros[81] = {};
        if (Scan(c.input.InputLine, "Format: %*80s %u.%u, %s %s %*80s %s", integerDigits, decimalDigits,
                 units, mode, zeros) == 5) {
            SetUnitsFromWord(c, units);
            found = true;
            SetAbsoluteFromLetter(c, mode[0]);
            SetZeroSuppressionFromLetter(c, zeros[0]);
            format.integerDigits = integerDigits;
            format.decimalDigits = decimalDigits;
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
