// The Report File header: the units of the sizes and the Gerber format of the plotted files.
//
//     Units = mils
//     Gerber Format: 2.4, Leading zeros suppressed, Absolute, English
//     Format: 2.4 Leading Absolute English
//
// The words of the format line are a zero suppression, a coordinate mode and the output's units
// (English, or metric).

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/report_and_column_lists.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadReportFileHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[81] = {};
        if (Scan(line, "Units = %s", word) == 1)
            SetUnitsFromWord(c, word);
        unsigned integerDigits = 0;
        unsigned decimalDigits = 0;
        char zeros[101] = {};
        char mode[101] = {};
        char units[101] = {};
        // The words of the long form end at their commas.
        if (Scan(line, "Gerber Format: %u.%u, %100s zeros suppressed, %100[^,], %100[^,\n]", integerDigits,
                 decimalDigits, zeros, mode, units) == 5 ||
            Scan(line, "Format: %u.%u %100s %100s %100s", integerDigits, decimalDigits, zeros, mode, units) ==
                5) {
            format.integerDigits = integerDigits;
            format.decimalDigits = decimalDigits;
            SetZeroSuppressionFromLetter(c, zeros[0]);
            SetAbsoluteFromLetter(c, mode[0]);
            if (units[0] == 'E') {
                format.flags &= static_cast<std::uint8_t>(~GerberMetric);
            } else {
                format.flags |= GerberMetric;
            }
        }
    }
    return true;
}

}  // namespace kestrovane
