// The HP EGS header states the number format of the photoplot and nothing of the units:
//
//     PHOTOPLOT FORMAT: 2.4
//
// Reading stops at that line.

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/units.h"
#include "support/line_input.h"

namespace kestrovane {

bool ReadHPEGSHeader(Conversion& c, bool /*keepUnits*/, bool askUnits) {
    while (ReadInputLine(c.input) == 0) {
        if (ScanFormatDigits(c, c.input.InputLine, "PHOTOPLOT FORMAT: %u.%u", 2) == 2)
            break;
    }
    return !askUnits || AskApertureUnits(c);
}

}  // namespace kestrovane
