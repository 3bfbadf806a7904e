// The Eagle header: the plotfile information among the first lines of a photoplotter info file.
//
//      Plotfile             : BOARD.cmp
//      Coordinate Format    : 2.4
//      Coordinate Units     : Inch
//      Data Mode            : Absolute
//      Zero Suppression     : None
//     Apertures used:
//
// The aperture table ends the header.

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/driver.h"
#include "conversion/header.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadEagleHeader(Conversion& c, bool keepUnits, bool askUnits) {
    bool found = false;
    while (ReadGuessLine(c)) {
        const char* line = c.input.InputLine;
        const std::string_view text(line);
        char word[101] = {};
        if (text.starts_with(" Plotfile")) {
            char name[51] = {};
            if (Scan(line, " Plotfile : %50s", name) == 1)
                c.out.CurrentGerberFormat.gerberName = name;
        } else if (Scan(line, " Coordinate Units : %100s", word) == 1) {
            if (SetUnitsFromWord(c, word))
                found = true;
        } else if (Scan(line, " Data Mode : %100s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, " Zero Suppression : %100s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
        } else if (text.starts_with("Aperture")) {
            break;
        } else {
            ScanFormatDigits(c, line, " Coordinate Format : %u.%u");
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
