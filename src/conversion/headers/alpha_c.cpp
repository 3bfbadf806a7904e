// The Alpha-C header: a block that states the number format and the units, after a heading.
//
//     Photoplot and Drill Format
//       2 INTEGER DIGITS
//       4 FRACTIONAL DIGITS
//       ABSOLUTE COORDINATES
//       MILS UNITS
//     SUPPRESS LEADING ZEROS
//
// An empty line ends the block. A list without the block leaves the units to the user.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

bool IsEmptyLine(const char* line) {
    return line[0] == '\n' || line[0] == '\0';
}

// One line of the format block; true when it states the units.
bool ReadAlphaCFormatLine(Conversion& c, const char* line) {
    GerberFormat& format = c.out.CurrentGerberFormat;
    if (std::strstr(line, "DIGITS") != nullptr) {
        unsigned digits = 0;
        if (Scan(line, " %u", digits) == 1) {
            if (std::strstr(line, "INTEGER") != nullptr)
                format.integerDigits = digits;
            if (std::strstr(line, "FRACTIONAL") != nullptr)
                format.decimalDigits = digits;
        }
    } else if (std::strstr(line, "ABSOLUTE") != nullptr) {
        format.flags |= GerberAbsolute;
    } else if (std::strstr(line, "INCREMENTAL") != nullptr) {
        format.flags &= static_cast<std::uint8_t>(~GerberAbsolute);
    } else if (std::strstr(line, "UNITS") != nullptr) {
        char word[81] = {};
        Scan(line, "%80s", word);
        SetUnitsFromWord(c, word);
        return true;
    } else {
        char word[81] = {};
        if (Scan(line, "SUPPRESS %80s", word) == 1)
            SetZeroSuppressionFromLetter(c, word[0]);
    }
    return false;
}

}  // namespace

bool ReadAlphaCHeader(Conversion& c, bool keepUnits, bool askUnits) {
    static constexpr const char heading[] = "Photoplot and Drill Format";
    LineInput& in = c.input;
    bool found = false;
    bool inBlock = false;
    while (!inBlock && ReadInputLine(in) == 0)
        inBlock = std::strncmp(in.InputLine, heading, sizeof heading - 1) == 0;
    while (inBlock && ReadInputLine(in) == 0 && !IsEmptyLine(in.InputLine)) {
        if (ReadAlphaCFormatLine(c, in.InputLine))
            found = true;
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
