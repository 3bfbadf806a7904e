// The Tango header: the format options that the Gerber output prints as comments, and the units.
//
//     G04  Format Options:*
//     G04  Absolute Positioning*
//     G04  Trailing-Zero Suppression*
//     G04  Inch Units*
//     G04  Numeric Format: 2.4*
//     Units used = MILS
//
// The block of options is the ten lines after its first line.

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

bool Contains(const char* line, const char* text) {
    return std::strstr(line, text) != nullptr;
}

// One line of the block of format options; true when it gave the units.
bool ReadTangoFormatOption(Conversion& c, const char* line) {
    std::uint8_t& flags = c.out.CurrentGerberFormat.flags;
    if (Contains(line, "Absolute Positioning")) {
        flags |= GerberAbsolute;
    } else if (Contains(line, "Incremental Positioning")) {
        flags &= static_cast<std::uint8_t>(~GerberAbsolute);
    } else if (Contains(line, "Leaading-Zero Suppression")) {
        flags |= GerberLeadingZerosOmitted;
    } else if (Contains(line, "Trailing-Zero Suppression")) {
        flags &= static_cast<std::uint8_t>(~GerberLeadingZerosOmitted);
    } else if (Contains(line, "Units*")) {
        char word[81] = {};
        if (Scan(line, "G04 %80s", word) == 1) {
            SetUnitsFromWord(c, word);
            return true;
        }
    } else {
        ScanFormatDigits(c, line, "G04 Numeric Format: %u.%u");
    }
    return false;
}

}  // namespace

bool ReadTangoHeader(Conversion& c, bool keepUnits, bool askUnits) {
    constexpr int OptionLines = 10;
    PreselectDefaultUnits(c, keepUnits, Mils);
    bool found = false;
    int optionsLeft = 0;
    while (ReadInputLine(c.input) == 0) {
        const char* line = c.input.InputLine;
        const bool option = optionsLeft > 0;
        if (option) {
            --optionsLeft;
            if (ReadTangoFormatOption(c, line))
                found = true;
        }
        if (!option || optionsLeft == 0) {
            char word[81] = {};
            if (Scan(line, "Units used = %80s", word) == 1) {
                SetUnitsFromWord(c, word);
                found = true;
            }
        }
        if (!option && std::string_view(line).starts_with("G04  Format Options:"))
            optionsLeft = OptionLines;
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
