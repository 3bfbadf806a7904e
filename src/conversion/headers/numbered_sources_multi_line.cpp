// Header steps of "Ap Source 17", "Ap Source 25", "Ap Source 39" and "Ap Source 51".

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/multi_line_and_drill_tools.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

// "Ap Source 17" gives its unit on a line of the list itself, which its reader reads; its sizes
// are never metric.
bool ReadApSource17Header(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    c.out.CurrentGerberFormat.flags &= static_cast<std::uint8_t>(~GerberMetric);
    return true;
}

// "Ap Source 25" begins with the unit of its sizes:
//
//     DIMENSIONS IN INCHES
bool ReadApSource25Header(Conversion& c, bool keepUnits, bool askUnits) {
    LineInput& in = c.input;
    bool found = false;
    while (!found && ReadInputLine(in) == 0) {
        char word[81] = {};
        if (Scan(in.InputLine, "DIMENSIONS IN %80s", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

// "Ap Source 39" states no units: inches are offered first.
bool ReadApSource39Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

// "Ap Source 51" states its Gerber format and the files it belongs to, but not its units (mils
// are offered first):
//
//     ;APERTURE WHEEL
//     Data Mode : Absolute
//     Zero Suppression : Leading
//     Coordinate Format : 2.4
//     Filename        Description
//     --------        -----------
//
//     TOP.GBR         Top copper
//     BOTTOM.GBR      Bottom copper
bool ReadApSource51Header(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[81] = {};
        if (const char* p = std::strstr(line, "Data Mode")) {
            if (Scan(p, "Data Mode : %80s", word) == 1)
                SetAbsoluteFromLetter(c, word[0]);
        } else if (const char* z = std::strstr(line, "Zero Suppression")) {
            if (Scan(z, "Zero Suppression : %80s", word) == 1)
                SetZeroSuppressionFromLetter(c, word[0]);
        } else if (const char* f = std::strstr(line, "Filename");
                   f != nullptr && std::strstr(f, "Description") != nullptr) {
            // The heading is followed by a rule and an empty line.
            if (SkipInputLines(in, 1) == 0)
                ReadLayerNameListAfterSkip(c);
        } else if (const char* cf = std::strstr(line, "Coordinate Format")) {
            ScanFormatDigits(c, cf, "Coordinate Format : %u.%u");
        }
    }
    return !askUnits || AskApertureUnits(c);
}

}  // namespace kestrovane
