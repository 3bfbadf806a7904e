// The Hadco header: the format and the unit system of the Gerber data.
//
//     FMT 2.4
//     GERBER_UNIT_SYSTEM ENGLISH
//
// English and metric only preselect the units question (mils or centimetres); any other word names
// the units and ends the header.

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadHadcoHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    bool found = false;
    while (!found && ReadInputLine(c.input) == 0) {
        const char* line = c.input.InputLine;
        const std::string_view text(line);
        if (text.starts_with("FMT ")) {
            ScanFormatDigits(c, line, "FMT %u.%u");
        } else if (text.starts_with("GERBER_UNIT_SYSTEM ")) {
            char word[81] = {};
            if (Scan(line, "GERBER_UNIT_SYSTEM %80s", word) != 1)
                continue;
            const std::string_view units(word);
            if (units.starts_with("ENGLISH") || units.starts_with("INCHES")) {
                c.units.UnitsIndex = Mils;
            } else if (units.starts_with("METRIC")) {
                c.units.UnitsIndex = Centimetres;
            } else {
                SetUnitsFromWord(c, units);
                found = true;
            }
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
