// The P-CAD header. The units stand on a "UNIT =" or "Units used =" line; a wheel list is marked
// by "V004" on its first line or by the line that counts its apertures:
//
//     V004
//     Units used = mils
//     #    24 apertures, 6 special shapes
//
// A wheel list asks which wheel it was written for (its own aperture count, or 24 positions),
// which sets the heading that the reader then looks for.

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/report_and_column_lists.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadPcadHeader(Conversion& c, bool keepUnits, bool askUnits) {
    // The count a wheel list shows when it states none: the wheel's own size.
    constexpr unsigned UnstatedApertureCount = 255;
    LineInput& in = c.input;
    bool found = false;
    bool wheelList = false;
    unsigned apertureCount = UnstatedApertureCount;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        if (in.InputLineNumber == 1 && std::string_view(line).starts_with("V004"))
            wheelList = true;
        char word[81] = {};
        if (Scan(line, "UNIT = %*s (%s)", word) == 1 || Scan(line, "Units used = %s", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
        }
        unsigned count = 0;
        unsigned shapeTexts = 0;
        if (Scan(line, "# %u apertures, %u special shapes", count, shapeTexts) == 2) {
            apertureCount = count;
            wheelList = true;
        }
    }
    if (!askUnits)
        return true;
    if (!found) {
        PreselectDefaultUnits(c, keepUnits, Mils);
        if (!AskApertureUnits(c))
            return false;
    }
    return !wheelList || AskWheelSize(c, apertureCount);
}

}  // namespace kestrovane
