// The Optrotech header: plotter parameters, numbered or named, before the first aperture.
//
//     param #3 = ABSOLUTE
//     param #5 = MILS
//     param #6 = LEADING
//     param #7 = 2.4
//
//      Units : MILS
//      Aperture Units : mils
//
// The units of a parameter line count in thousandths: an aperture's size is written without its
// decimal point.

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/report_and_column_lists.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadOptrotechHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    LineInput& in = c.input;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        const std::string_view text(line);
        if (text.starts_with("CMD") || text.starts_with("DCODE") || text.starts_with("<<E.D_Code"))
            break;
        char word[101] = {};
        if (Scan(line, "param #3 = %100s", word) == 1 || Scan(line, "  Coordinates : %100s", word) == 1 ||
            Scan(line, "  COORDINATES : %100s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, "param #5 = %100s", word) == 1 || Scan(line, " Units : %100s", word) == 1 ||
                   Scan(line, " UNITS : %100s", word) == 1) {
            SetUnitsFromWord(c, word);
            c.units.UnitsScale /= 1000;
            found = true;
        } else if (Scan(line, " Aperture Units : %100s", word) == 1) {
            if (found) {
                ParseUnitsToken(c, word);
            } else {
                SetUnitsFromWord(c, word);
                found = true;
            }
        } else if (Scan(line, "param #6 = %100s", word) == 1 || Scan(line, " Zeros : %100s", word) == 1 ||
                   Scan(line, " ZEROS OMITTED : %100s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
        } else if (ScanFormatDigits(c, line, "param #7 = %u.%u") == 0 &&
                   ScanFormatDigits(c, line, " Number Format : %u.%u") == 0) {
            ScanFormatDigits(c, line, " NUMBER FORMAT : %u.%u");
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
