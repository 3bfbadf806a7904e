// The Cadence header: parameter lines of the photoplot output among the first lines of the list.
//
//     INPUT-UNITS ENGLISH
//     SUPPRESS-LEAD-ZEROES YES
//     SUPPRESS-TRAIL-ZEROES NO
//     FORMAT 2.4
//
// An English list gives its sizes in mils. Reading stops once the units, the zeros and the
// format have been seen.

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/driver.h"
#include "conversion/header.h"
#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/units.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadCadenceHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    std::uint8_t& flags = c.out.CurrentGerberFormat.flags;
    bool found = false;
    bool unitsSeen = false;
    bool zerosSeen = false;
    bool formatSeen = false;
    while (!(unitsSeen && zerosSeen && formatSeen) && ReadGuessLine(c)) {
        const char* line = c.input.InputLine;
        char word[101] = {};
        if (Scan(line, "INPUT-UNITS %100s", word) == 1) {
            unitsSeen = true;
            const std::string_view units(word);
            if (units.starts_with("ENGLISH") || units.starts_with("INCHES")) {
                SetUnitsIndex(c, Mils);
                found = true;
            } else {
                found = SetUnitsFromWord(c, units);
            }
        } else if (Scan(line, "SUPPRESS-LEAD-ZEROES %80s", word) == 1) {
            zerosSeen = true;
            if (std::strcmp(word, "YES") == 0)
                flags |= GerberLeadingZerosOmitted;
        } else if (Scan(line, "SUPPRESS-TRAIL-ZEROES %80s", word) == 1) {
            zerosSeen = true;
            if (std::strcmp(word, "YES") == 0)
                flags &= static_cast<std::uint8_t>(~GerberLeadingZerosOmitted);
        } else if (ScanFormatDigits(c, line, "FORMAT %u.%u", 2) == 2) {
            formatSeen = true;
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
