// The Plan Master header: the plotter settings before the first "define" line.
//
//      standard imperial
//      mode absolute
//      zero_suppress leading
//      format 2.4
//
// The sizes carry their own units, so nothing is asked.

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/report_and_column_lists.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadPlanMasterHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    LineInput& in = c.input;
    std::uint8_t& flags = c.out.CurrentGerberFormat.flags;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        if (std::string_view(line).starts_with("define"))
            break;
        char word[81] = {};
        if (Scan(line, " standard %s", word) == 1) {
            if (std::string_view(word).starts_with("imperial")) {
                flags &= static_cast<std::uint8_t>(~GerberMetric);
            } else {
                flags |= GerberMetric;
            }
        } else if (Scan(line, " mode %s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, " zero_suppress %s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
        } else {
            ScanFormatDigits(c, line, " format %u.%u");
        }
    }
    return true;
}

}  // namespace kestrovane
