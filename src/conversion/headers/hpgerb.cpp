// The HPGerb header: German settings lines of a name, an arrow drawn with a DOS frame character
// (byte 0xC4 of code page 437) and a value:
//
//     Einheit ─> metrisch
//     Koordinaten ─> absolut
//     Format ─> 3.3
//     Vorhand Nullen ─> führend
//
// "metrisch" means millimetres, anything else inches; leading zeros ("führend", with the code page's
// byte 0x81 for the umlaut) are the ones left out. The lines are read with their bytes from 0x80
// up, which plain text otherwise drops.

#include <cstdint>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/hpgerb_to_proteus.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadHPGerbHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    LineInput& in = c.input;
    const HighBytesKept highBytes(in);
    std::uint8_t& flags = c.out.CurrentGerberFormat.flags;
    while (ReadInputLine(in) == 0) {
        char name[81] = {};
        char value[81] = {};
        if (Scan(in.InputLine, "%80s \xC4> %80s", name, value) == 2) {
            const std::string_view setting(name);
            if (setting.starts_with("Einheit")) {
                SetUnitsFromWord(c, std::string_view(value).starts_with("metrisch") ? "mm" : "inch");
            } else if (setting.starts_with("Koordinaten")) {
                SetAbsoluteFromLetter(c, value[0]);
            } else if (setting.starts_with("Format")) {
                ScanFormatDigits(c, value, "%u.%u");
            }
        } else if (Scan(in.InputLine, "Vorhand Nullen \xC4> %80s", value) == 1) {
            if (std::string_view(value).starts_with("f\x81hrend"))
                flags |= GerberLeadingZerosOmitted;
            else
                flags &= static_cast<std::uint8_t>(~GerberLeadingZerosOmitted);
        }
    }
    return true;
}

}  // namespace kestrovane
