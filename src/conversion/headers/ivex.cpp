// The Ivex header names the units of the sizes:
//
//     Units: MILS
//
// Without such a line the list is taken to be in mils.

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/hpgerb_to_proteus.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadIvexHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    bool found = false;
    while (!found && ReadInputLine(c.input) == 0) {
        char word[81] = {};
        if (Scan(c.input.InputLine, "Units: %80s", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
