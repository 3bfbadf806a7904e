// Header steps of the numbered column sources "Ap Source 23", "Ap Source 24", "Ap Source 37" and
// "Ap Source 50".

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/driver.h"
#include "conversion/header.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

bool AskWhenAsked(Conversion& c, bool askUnits) {
    return !askUnits || AskApertureUnits(c);
}

}  // namespace

// "Ap Source 23" states its number format before the file listing:
//
//     ABSOLUTE
//     LEADING
//     FORMAT 2.4
//     FILE LISTING
//
// A conversion that settles the units asks them and reads nothing; otherwise (a trial read) the
// format lines among the first lines are read.
bool ReadApSource23Header(Conversion& c, bool keepUnits, bool askUnits) {
    if (askUnits)
        return PreselectDefaultUnitsAndAsk(c, keepUnits, true, Inches);
    std::uint8_t& flags = c.out.CurrentGerberFormat.flags;
    while (ReadGuessLine(c)) {
        const std::string_view line(c.input.InputLine);
        if (line.starts_with("ABSOLUTE")) {
            flags |= GerberAbsolute;
        } else if (line.starts_with("INCREMENTAL")) {
            flags &= static_cast<std::uint8_t>(~GerberAbsolute);
        } else if (line.starts_with("LEADING")) {
            flags |= GerberLeadingZerosOmitted;
        } else if (line.starts_with("TRAILING")) {
            flags &= static_cast<std::uint8_t>(~GerberLeadingZerosOmitted);
        } else if (line.starts_with("FILE LISTING")) {
            break;
        } else {
            ScanFormatDigits(c, c.input.InputLine, "FORMAT %u.%u");
        }
    }
    return true;
}

// "Ap Source 24": the data format, its digits and the coordinate mode.
//
//      DATA FORMAT =2/4 ABSOLUTE
bool ReadApSource24Header(Conversion& c, bool /*keepUnits*/, bool askUnits) {
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(c.input) == 0) {
        char mode[81] = {};
        unsigned integerDigits = 0;
        unsigned decimalDigits = 0;
        if (Scan(c.input.InputLine, " DATA FORMAT =%u/%u %80s", integerDigits, decimalDigits, mode) == 3) {
            format.integerDigits = integerDigits;
            format.decimalDigits = decimalDigits;
            SetAbsoluteFromLetter(c, mode[0]);
            break;
        }
    }
    return AskWhenAsked(c, askUnits);
}

// "Ap Source 37": coordinate mode, digits and zero suppression on one line; sizes in mils unless
// the user says otherwise.
//
//     FORMAT- GERBER - ABSOLUTE - 2.4 - LEADING
bool ReadApSource37Header(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(c.input) == 0) {
        char mode[81] = {};
        char zeros[81] = {};
        unsigned integerDigits = 0;
        unsigned decimalDigits = 0;
        if (Scan(c.input.InputLine, "FORMAT- %*s - %80s - %u.%u - %80s", mode, integerDigits, decimalDigits,
                 zeros) == 4) {
            SetAbsoluteFromLetter(c, mode[0]);
            format.integerDigits = integerDigits;
            format.decimalDigits = decimalDigits;
            SetZeroSuppressionFromLetter(c, zeros[0]);
            break;
        }
    }
    return AskWhenAsked(c, askUnits);
}

// "Ap Source 50": the output mode and the Gerber file's name; sizes in millimetres unless the
// user says otherwise.
//
//     Output : Gerber , Absolute
//     File name : Data = BOARD.GBR
bool ReadApSource50Header(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Millimetres);
    while (ReadInputLine(c.input) == 0) {
        char word[101] = {};
        char name[51] = {};
        if (Scan(c.input.InputLine, "Output : %*s , %100s", word) == 1)
            SetAbsoluteFromLetter(c, word[0]);
        else if (Scan(c.input.InputLine, "File name : Data = %50s", name) == 1)
            c.out.CurrentGerberFormat.gerberName = name;
    }
    return AskWhenAsked(c, askUnits);
}

}  // namespace kestrovane
