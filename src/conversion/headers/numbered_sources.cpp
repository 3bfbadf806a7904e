// Header steps of the numbered sources ("Ap Source 1" to "Ap Source 52").

#include <cstring>

#include "conversion/header.h"
#include "conversion/headers/headers.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

bool IsEmptyLine(const char* line) {
    return line[0] == '\n' || line[0] == '\0';
}

}  // namespace

// "Ap Source 7" states its layers and its Gerber format in two blocks before the aperture table,
// whose heading names the units of the sizes:
//
//     Photoplot File Name
//     -------------------
//
//     TOP.GBR
//     BOTTOM.GBR
//
//     Gerber Data Format
//     ------------------
//
//      Coordinates : Absolute
//      Units : Inch
//      Suppress zeros : Leading
//      Number Format : 2.4
//
//     Aperture Table - Dimensions in Inches
//     D10 ROUND 0.050
//
// A block heading is followed by a rule and an empty line, which are passed over; an empty line
// ends the block.
bool ReadApSource7Header(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        if (std::strstr(line, "File Name") != nullptr) {
            if (SkipInputLines(in, 2) != 0)
                return true;
            char name[31] = {};
            while (ReadInputLine(in) == 0 && Scan(in.InputLine, " %30s", name) == 1) {
                if (!IsQuietMode(c))
                    AppendLayer(c, name);
            }
        } else if (std::strstr(line, "Gerber Data Format") != nullptr) {
            if (SkipInputLines(in, 2) != 0)
                return true;
            while (ReadInputLine(in) == 0 && !IsEmptyLine(in.InputLine)) {
                char word[101] = {};
                unsigned integerDigits = 0;
                unsigned decimalDigits = 0;
                if (Scan(in.InputLine, " Coordinates : %100s", word) == 1) {
                    SetAbsoluteFromLetter(c, word[0]);
                } else if (Scan(in.InputLine, " Units : %s", word) == 1) {
                    SetUnitsFromWord(c, word);
                } else if (Scan(in.InputLine, " Suppress zeros : %100s", word) == 1) {
                    SetZeroSuppressionFromLetter(c, word[0]);
                } else if (const int n =
                               Scan(in.InputLine, " Number Format : %u.%u", integerDigits, decimalDigits);
                           n >= 1) {
                    format.integerDigits = integerDigits;
                    if (n == 2)
                        format.decimalDigits = decimalDigits;
                }
            }
        } else {
            char word[81] = {};
            if (Scan(line, "Aperture Table - Dimensions in %s", word) == 1) {
                ParseUnitsToken(c, word);
                return true;
            }
        }
    }
    return true;
}

}  // namespace kestrovane
