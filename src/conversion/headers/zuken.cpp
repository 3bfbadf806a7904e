// The Zuken header: the parameter lines of the photoplot output, up to a rule of equals signs.
//
//      Mm / inch : inch
//      Inc. / abs.    : Absolute
//      Zero suppress : Leading
//      Coordinate format : X##V####Y
//     Filename : TOP.GBR
//     BOTTOM.GBR
//
// The number format is drawn: as many characters stand between X and V as the integer digits,
// and between V and Y as the decimal digits. A symbol table gives its sizes in mils; without
// units the sizes are 0.001 mils.

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/report_and_column_lists.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadZukenHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, ThousandthMils);
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        const std::string_view text(line);
        if (text.starts_with("================"))
            break;
        char word[101] = {};
        char integerPart[81] = {};
        char decimalPart[81] = {};
        if (Scan(line, " Mm / inch : %s", word) == 1 || Scan(line, " mm / inch : %s", word) == 1 ||
            Scan(line, "\ttype size (%80[^)]", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
        } else if (Scan(line, " Inc. / abs.    : %100s", word) == 1 ||
                   Scan(line, " Inc./abs.    : %100s", word) == 1 ||
                   Scan(line, " Coordinate expression : %100s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, " Zero suppress : %100s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
        } else if (Scan(line, " Coordinate format : X%[^V]V%[^Y]", integerPart, decimalPart) == 2) {
            format.integerDigits = static_cast<std::uint32_t>(std::strlen(integerPart));
            format.decimalDigits = static_cast<std::uint32_t>(std::strlen(decimalPart));
        } else if (char name[31] = {}; Scan(line, "Filename : %30s", name) == 1) {
            ReadLayerNameList(c, name);
        } else if (text.starts_with(
                       "Symbol  Size  Aux   Shape          Start  Angle  Mirror Usage      Count")) {
            c.units.UnitsIndex = Mils;
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
