// The EE Designer header: the units of the sizes, named among the first 50 lines, either below
// the heading of the size columns or on a line of their own.
//
//     SIZE:               Round               Square
//     MILS
//
//     SIZE IN MILS
//     n, = Size in MILS

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/errors.h"
#include "conversion/header.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadEEDesignerHeader(Conversion& c, bool keepUnits, bool askUnits) {
    LineInput& in = c.input;
    while (in.InputLineNumber < 50 && ReadInputLine(in) == 0) {
        char word[101] = {};
        bool known = false;
        if (std::strstr(in.InputLine, "SIZE:               Round               Square") != nullptr) {
            if (ReadInputLine(in) != 0) {
                ReportError(c, 6, c.out.ApertureFilePath);
                return false;
            }
            if (Scan(in.InputLine, "%s", word) == 1)
                known = SetUnitsFromWord(c, word);
        } else if (Scan(in.InputLine, "SIZE IN %100s", word) == 1 ||
                   Scan(in.InputLine, "n, = Size in %100s", word) == 1) {
            known = SetUnitsFromWord(c, word);
        }
        if (known)
            return true;
    }
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

}  // namespace kestrovane
