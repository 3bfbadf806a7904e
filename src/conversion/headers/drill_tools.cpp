// Header steps of the drill reports and of the lists that carry drill tools.

#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/multi_line_and_drill_tools.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

void SetFlag(GerberFormat& format, std::uint8_t flag, bool on) {
    if (on) {
        format.flags |= flag;
    } else {
        format.flags &= static_cast<std::uint8_t>(~flag);
    }
}

}  // namespace

// Protel and TraxMaker lists state no units: mils are offered first.
bool ReadProtelHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

// "ORV501" states its units and number format in one of two forms:
//
//     APTUNITS INCH                          GERBER VIEWER TEXT REPORT
//     ABSOLUTE on                             Unit : INCH
//     CIRANG 360                              Format : 2.4
//     SUPPRESS LEADING
//     FORMAT 2.4
//
// CIRANG 360 means arcs of up to a full turn; anything else, quarter arcs.
bool ReadOrv501Header(Conversion& c, bool keepUnits, bool askUnits) {
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[101] = {};
        if (Scan(line, "APTUNITS %100s", word) == 1 || Scan(line, " Unit : %80s", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
        } else if (Scan(line, "ABSOLUTE %100s", word) == 1) {
            SetFlag(format, GerberAbsolute, word[0] != '\0' && word[1] == 'n');
        } else if (Scan(line, "CIRANG %100s", word) == 1) {
            SetFlag(format, Gerber360Arcs, word[0] == '3');
        } else if (Scan(line, "SUPPRESS %100s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
        } else if (ScanFormatDigits(c, line, "FORMAT %u.%u", 2) != 2) {
            ScanFormatDigits(c, line, " Format : %u.%u");
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

// Ulti gives its number format as a picture of the digits:
//
//     Coord format : NN.DDDD
//     Units : mm
//     (Absolute coordinates)
bool ReadUltiHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[81] = {};
        if (Scan(line, "Coord format : %80s", word) == 1) {
            // "NN.DDDD": the Ns are the integer digits, the Ds after them the decimals.
            std::size_t i = 0;
            while (word[i] == 'N')
                ++i;
            std::size_t j = i;
            while (word[j] == 'D' || word[j] == '.')
                ++j;
            std::size_t decimals = j - i;
            if (std::strchr(word, '.') != nullptr && decimals > 0)
                --decimals;
            format.integerDigits = static_cast<std::uint32_t>(i);
            format.decimalDigits = static_cast<std::uint32_t>(decimals);
        } else if (Scan(line, "Units : %80s", word) == 1) {
            SetUnitsFromWord(c, word);
        } else if (Scan(line, " (%80s", word) == 1) {
            std::string mode(word);
            MakeUpperInPlace(mode);
            if (mode.starts_with("ABSOLUTE")) {
                format.flags |= GerberAbsolute;
            } else if (mode.starts_with("INCREMENTAL")) {
                format.flags &= static_cast<std::uint8_t>(~GerberAbsolute);
            }
        }
    }
    return true;
}

// TAP gives the units of its hole sizes at the end of each hole line:
//
//     ;Holesize 1. = 0.020000 PLATED INCH
//     ;T2 Holesize 2. = 0.035000 Tolerance = 0.002 NONPLATED INCH
bool ReadTAPHeader(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    LineInput& in = c.input;
    bool found = false;
    while (!found && ReadInputLine(in) == 0) {
        char word[81] = {};
        if (Scan(in.InputLine, ";Holesize %*u. = %*lf %*s %80s", word) == 1 ||
            Scan(in.InputLine, ";T%*u Holesize %*u. = %*lf Tolerance = %*80s %*80s %80s", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
        }
    }
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

}  // namespace kestrovane
