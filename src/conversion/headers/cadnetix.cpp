// The Cadnetix header: the data format in words, and the coordinate mode.
//
//     Data Format : TWO digits for INCHES FOUR digits for fraction
//     Coordinates  : ABSOLUTE
//
// The sizes of the list are in thousandths of the unit that the data format names. An empty line
// after the data format ends the header.

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadCadnetixHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char integerWord[7] = {};
        char units[101] = {};
        char decimalWord[6] = {};
        char coordinates[81] = {};
        if (Scan(line, "Data Format : %6s digits for %100s %5s", integerWord, units, decimalWord) == 3) {
            format.integerDigits = static_cast<std::uint32_t>(NumberWordToInt(integerWord));
            format.decimalDigits = static_cast<std::uint32_t>(NumberWordToInt(decimalWord));
            SetUnitsFromWord(c, units);
            c.units.UnitsScale /= 1000;
            found = true;
        } else if (Scan(line, "Coordinates  : %s", coordinates) == 1) {
            SetAbsoluteFromLetter(c, coordinates[0]);
        } else if (found && (line[0] == '\n' || line[0] == '\0')) {
            break;
        }
    }
    RewindInput(in);
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
