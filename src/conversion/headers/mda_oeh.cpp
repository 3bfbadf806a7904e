// The MDA OEH header: the photoplot settings, one a line, and a note that names the units of the
// pattern sizes.
//
//      Photoplot Units: INCH
//      Coordinate mode: ABSOLUTE
//      Leading zeros: SUPPRESSED
//      Trailing zeros: PRESERVED
//      Integer digits: 2
//      Decimal digits: 4
//      *NOTE* Pattern sizes are in MILS
//
// Only the note settles the units of the sizes; without it the list is taken to be in mils. The
// zero lines keep their established meaning for these lists: "Leading zeros: PRESERVED" and a
// trailing-zeros word other than "PRESERVED" set the leading-zero flag, any other leading-zeros
// word clears it.

#include <cstdint>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/hpgerb_to_proteus.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadMDAOEHHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    GerberFormat& format = c.out.CurrentGerberFormat;
    bool found = false;
    while (ReadInputLine(c.input) == 0) {
        const char* line = c.input.InputLine;
        char word[81] = {};
        unsigned digits = 0;
        if (Scan(line, " Photoplot Units: %80s", word) == 1) {
            SetUnitsFromWord(c, word);
        } else if (Scan(line, " Coordinate mode: %80s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, " Leading zeros: %80s", word) == 1) {
            if (std::string_view(word).starts_with("PRESERVED"))
                format.flags |= GerberLeadingZerosOmitted;
            else
                format.flags &= static_cast<std::uint8_t>(~GerberLeadingZerosOmitted);
        } else if (Scan(line, " Trailing zeros: %80s", word) == 1) {
            if (!std::string_view(word).starts_with("PRESERVED"))
                format.flags |= GerberLeadingZerosOmitted;
        } else if (Scan(line, " *NOTE* Pattern sizes are in %80s", word) == 1) {
            ParseUnitsToken(c, word);
            found = true;
        } else if (Scan(line, " Integer digits: %u", digits) == 1) {
            format.integerDigits = digits;
        } else if (Scan(line, " Decimal digits: %u", digits) == 1) {
            format.decimalDigits = digits;
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
