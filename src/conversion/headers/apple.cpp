// The Apple header: a block of layers and a block of the number format, both optional.
//
//     LAYERS
//     #1 TOP.GBR
//     #2 BOTTOM.GBR
//
//     # FORMAT:
//     #   IMPERIAL ABSOLUTE
//     #   Format: 2.4
//     #   Zero supression = Leading
//
// The layer block ends at an empty line, a '*' or the first aperture ('D'); the format block runs
// to the end of the file. Imperial sizes are in mils, metric ones in millimetres.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

void ReadAppleLayers(Conversion& c) {
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0) {
        const char first = in.InputLine[0];
        if (first == '\r' || first == '\n' || first == '*' || first == 'D')
            return;
        char name[31] = {};
        if (Scan(in.InputLine, "#%*u %30s", name) == 1)
            AppendLayer(c, name);
    }
}

void ReadAppleFormatLine(Conversion& c, const char* line) {
    GerberFormat& format = c.out.CurrentGerberFormat;
    if (std::strstr(line, "IMPERIAL") != nullptr) {
        format.flags &= static_cast<std::uint8_t>(~GerberMetric);
        c.units.UnitsScale = 0.001;
    }
    if (std::strstr(line, "METRIC") != nullptr) {
        format.flags |= GerberMetric;
        c.units.UnitsScale = 0.1;
    }
    if (std::strstr(line, "ABSOLUTE") != nullptr)
        format.flags |= GerberAbsolute;
    if (std::strstr(line, "INCREMENT") != nullptr)
        format.flags &= static_cast<std::uint8_t>(~GerberAbsolute);
    if (const char* at = std::strstr(line, "Format:"))
        ScanFormatDigits(c, at, "Format: %u.%u");
    if (const char* at = std::strstr(line, "Zero supression")) {
        char word[101] = {};
        if (Scan(at, "Zero supression = %100s", word) == 1)
            SetZeroSuppressionFromLetter(c, word[0]);
    }
}

}  // namespace

bool ReadAppleHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        if (!IsQuietMode(c) && std::strncmp(line, "LAYERS", 6) == 0) {
            ReadAppleLayers(c);
        } else if (std::strncmp(line, "# FORMAT:", 9) == 0) {
            while (ReadInputLine(in) == 0)
                ReadAppleFormatLine(c, in.InputLine);
        }
    }
    return true;
}

}  // namespace kestrovane
