// The IGI header: settings lines in full or short form, and the number of aperture wheels.
//
//     FORMAT = 2,4A        or  FO = 2,4A
//     OMIT ZEROS = LEADING or  OM = LEADING
//     UNITS INPUT = INCH   or  UN INPUT = INCH
//     NUMBER OF WHEELS = 1
//
// The letter behind the format's digits says absolute or incremental. Each of the first three
// kinds of line counts as a statement of the units, and so does a single wheel; a list for more
// than one wheel cannot be converted.

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/errors.h"
#include "conversion/header.h"
#include "conversion/headers/hpgerb_to_proteus.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadIGIHeader(Conversion& c, bool keepUnits, bool askUnits) {
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    // A new list starts without a D-code table.
    c.readers.IGIDCodes.count = 0;
    c.readers.IGIDCodes.lastLine = 0;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const std::string_view line(in.InputLine);
        char word[101] = {};
        unsigned number = 0;
        if (line.starts_with("FORMAT =") || line.starts_with("FO =")) {
            unsigned integerDigits = 0;
            unsigned decimalDigits = 0;
            char mode = '\0';
            const int n = Scan(line, "%*s = %u,%u%c", integerDigits, decimalDigits, mode);
            if (n >= 1)
                format.integerDigits = integerDigits;
            if (n >= 2)
                format.decimalDigits = decimalDigits;
            if (n >= 3)
                SetAbsoluteFromLetter(c, mode);
            found = true;
        } else if (Scan(line, "OMIT ZEROS = %100s", word) == 1 || Scan(line, "OM = %100s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
            found = true;
        } else if (line.starts_with("UNITS") || line.starts_with("UN ")) {
            char units[81] = {};
            if (Scan(line, "%*s INPUT = %s", units) == 1)
                SetUnitsFromWord(c, units);
            found = true;
        } else if (Scan(line, "NUMBER OF WHEELS = %u", number) == 1) {
            if (number != 1)
                ReportError(c, 13);
            found = true;
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
