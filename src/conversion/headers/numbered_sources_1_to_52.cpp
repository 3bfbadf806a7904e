// Header steps of the numbered sources that are read one line at a time.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/errors.h"
#include "conversion/header.h"
#include "conversion/headers/numbered_sources_1_to_52.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

// The question at the end of a header that may have named the units.
bool AskUnlessFound(Conversion& c, bool keepUnits, bool askUnits, bool found) {
    return AskUnitsIfNeeded(c, keepUnits, askUnits, found, c.units.UnitsIndex);
}

// Error 5 (a syntax error) for the current line.
void ReportHeaderSyntaxError(Conversion& c) {
    ReportError(c, 5, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
}

// A units line among the first lines of the list ("Ap Source 2" and "Ap Source 3"): its word gives
// the units. Without one in the first 49 lines, the units are asked; a shorter list without one
// keeps them.
bool ReadUnitsAmongFirstLines(Conversion& c, bool keepUnits, bool askUnits, std::string_view pattern,
                              unsigned defaultIndex) {
    LineInput& in = c.input;
    in.InputLineNumber = 1;
    while (in.InputLineNumber < 50) {
        if (ReadInputLine(in) != 0)
            return true;
        char word[81] = {};
        if (Scan(in.InputLine, pattern, word) == 1) {
            SetUnitsFromWord(c, word);
            return true;
        }
    }
    if (!askUnits)
        return true;
    PreselectDefaultUnits(c, keepUnits, defaultIndex);
    return AskApertureUnits(c);
}

// "OUTPUT-UNITS" and the plot's settings before the aperture list ("Ap Source 28" and
// "Ap Source 31"); thousandths: the units word names a unit a thousand times the list's.
bool ReadOutputUnitsHeader(Conversion& c, bool keepUnits, bool askUnits, bool thousandths) {
    static constexpr std::string_view columns = "    TYPE          SIZE/FLASHNAME        ROTATION    STATION";
    LineInput& in = c.input;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const std::string_view line = in.InputLine;
        char word[81] = {};
        char answer[81] = {};
        if (Scan(line, "OUTPUT-UNITS %80s", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
            if (thousandths)
                c.units.UnitsScale /= 1000;
        } else if (Scan(line, "COORDINATES %80s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, "SUPPRESS-%80[^-]-ZEROES %80s", word, answer) == 2) {
            if (std::strcmp(answer, "YES") == 0)
                SetZeroSuppressionFromLetter(c, word[0]);
        } else if (line.starts_with("APERTURE LIST") || line.starts_with(columns)) {
            break;
        } else {
            ScanFormatDigits(c, in.InputLine, "FORMAT %u.%u");
        }
    }
    return AskUnlessFound(c, keepUnits, askUnits, found);
}

}  // namespace

// ---- Lists that say nothing of their units ----

bool ReadApSource1Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource6Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadApSource10Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource11Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource14Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource15Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadApSource16Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource18Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Centimetres);
}

bool ReadApSource20Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Millimetres);
}

bool ReadApSource21Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadApSource22Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource27Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadApSource29Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource30Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadApSource32Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadApSource33Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource34Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadApSource35Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Millimetres);
}

bool ReadApSource36Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Millimetres);
}

bool ReadApSource40Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource41Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadApSource42Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

// Its lines carry their units, but not every line does: the units are always asked (a "Units"
// parameter answers), whatever the caller has settled.
bool ReadApSource44Header(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    return AskApertureUnits(c);
}

bool ReadApSource45Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadApSource48Header(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

// ---- Lists whose head states units, number format or layers ----

// "Ap Source 2": a units line within the first lines of the report.
//
//     | Aperture Report
//     | Units: Mils
bool ReadApSource2Header(Conversion& c, bool keepUnits, bool askUnits) {
    return ReadUnitsAmongFirstLines(c, keepUnits, askUnits, "| Units: %s", Mils);
}

// "Ap Source 3": the table's heading names the units.
//
//      Pos  Dcode  Shape   Type   Size in Mils
bool ReadApSource3Header(Conversion& c, bool keepUnits, bool askUnits) {
    return ReadUnitsAmongFirstLines(c, keepUnits, askUnits, " Pos  Dcode  Shape   Type   Size in %s", Inches);
}

// "Ap Source 5": the layers, one name a line up to an empty line, then the apertures, each with
// the units of its size.
//
//     TOP.GBR
//     BOTTOM.GBR
//
//       1 - D10* 0.050 INCH ROUND
bool ReadApSource5Header(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    LineInput& in = c.input;
    if (!IsQuietMode(c)) {
        std::size_t layers = 0;
        char name[31] = {};
        while (ReadInputLine(in) == 0 && Scan(in.InputLine, "%30s", name) == 1) {
            AppendLayer(c, name);
            ++layers;
        }
        if (layers == 0)
            ReportError(c, 8, c.out.ApertureFilePath);
    }
    while (ReadInputLine(in) == 0) {
        char word[101] = {};
        if (Scan(in.InputLine, "%*u - D%*u* %*lf %100s", word) == 1)
            SetUnitsFromWord(c, word);
    }
    return true;
}

// "Ap Source 9": a table of the plot's files drawn with the frame characters of a DOS screen (the
// box bytes of code page 437), before the aperture list.
//
//     ┌─────┬───────────────┬─────┬──────────────────────────────────┬───────────┐
//     │FILE#│   FILE NAME   │IMAGE│                                  │MERGE WITH │
//     │     │   .GBR        │     │                                  │           │
//     ├─────┼───────────────┼─────┼──────────────────────────────────┼───────────┤
//     ├─────┼───────────────┼─────┼──────────────────────────────────┼───────────┤
//     │00001│   TOP         │P    │                                  │           │
//     │00002│   GND         │N    │                                  │           │
//     └─────┴───────────────┴─────┴──────────────────────────────────┴───────────┘
//
// The row under the heading gives the extension of every file name; a file whose image is not P
// (positive) is a negative layer.
bool ReadApSource9Header(Conversion& c, bool keepUnits, bool askUnits) {
    static constexpr std::string_view heading =
        "\xB3"
        "FILE#"
        "\xB3"
        "   FILE NAME   "
        "\xB3"
        "IMAGE"
        "\xB3"
        "                                  "
        "\xB3"
        "MERGE WITH "
        "\xB3";
    static_assert(heading.size() == 76);
    constexpr char bottomLeftCorner = '\xC0';
    constexpr std::uint32_t negativeLayer = 3;

    PreselectDefaultUnits(c, keepUnits, Mils);
    if (askUnits && !AskApertureUnits(c))
        return false;
    if (IsQuietMode(c))
        return true;
    LineInput& in = c.input;
    const HighBytesKept keep(in);
    bool found = false;
    while (!found && ReadInputLine(in) == 0)
        found = std::string_view(in.InputLine).starts_with(heading);
    if (!found)
        return true;
    char suffix[5] = {};
    if (ReadInputLine(in) != 0 || Scan(in.InputLine, "\xB3 \xB3 %4s", suffix) != 1 ||
        SkipInputLines(in, 2) != 0) {
        ReportHeaderSyntaxError(c);
        return true;
    }
    while (ReadInputLine(in) == 0 && in.InputLine[0] != bottomLeftCorner) {
        char name[31] = {};
        char image = '\0';
        if (Scan(in.InputLine, "%*s %30s %*c %c", name, image) != 2) {
            ReportHeaderSyntaxError(c);
            c.units.LayerList.clear();
            return true;
        }
        AppendLayer(c, std::string(name) + suffix);
        if (image != 'P')
            c.units.LayerList.back().type = negativeLayer;
    }
    return true;
}

// "Ap Source 12": the units as a fraction of a unit word.
//
//     Unit:1/1000inch
bool ReadApSource12Header(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, ThousandthMils);
    LineInput& in = c.input;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        int numerator = 0;
        int denominator = 0;
        char word[81] = {};
        if (Scan(in.InputLine, "Unit:%d/%d%80s", numerator, denominator, word) == 3) {
            SetUnitsFromWord(c, word);
            found = true;
            c.units.UnitsScale *= numerator;
            c.units.UnitsScale /= denominator;
        }
    }
    return AskUnlessFound(c, keepUnits, askUnits, found);
}

// "Ap Source 19": the number format, the Gerber files, and the units under the table's heading.
//
//      FORMAT: 2.4 ABSOLUTE L
//      GERBER FILENAME
//      ---------------
//      TOP.GBR + BOTTOM.GBR
//      /
//      DCODE       SHAPE        SIZE        TYPE
//                  (MILS)
//
// A line of the file list may name two files joined by '+'.
bool ReadApSource19Header(Conversion& c, bool keepUnits, bool askUnits) {
    static constexpr const char* columns = "DCODE       SHAPE        SIZE        TYPE";
    PreselectDefaultUnits(c, keepUnits, Mils);
    LineInput& in = c.input;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        unsigned integerDigits = 0;
        unsigned decimalDigits = 0;
        char word[81] = {};
        char zeros = '\0';
        if (Scan(line, " FORMAT: %u.%u %80s %c", integerDigits, decimalDigits, word, zeros) == 4) {
            c.out.CurrentGerberFormat.integerDigits = integerDigits;
            c.out.CurrentGerberFormat.decimalDigits = decimalDigits;
            SetAbsoluteFromLetter(c, word[0]);
            SetZeroSuppressionFromLetter(c, zeros);
        } else if (std::strstr(line, columns) != nullptr) {
            if (ReadInputLine(in) == 0 && Scan(in.InputLine, " (%80[^)]", word) == 1) {
                SetUnitsFromWord(c, word);
                found = true;
            }
        } else if (!IsQuietMode(c) && std::strstr(line, "GERBER FILENAME") != nullptr) {
            if (SkipInputLines(in, 1) != 0)
                break;
            while (ReadInputLine(in) == 0) {
                const char* row = in.InputLine;
                char name[31] = {};
                if (row[0] == '/' || row[0] == '*' || Scan(row, " %30[^+ \n]", name) != 1)
                    break;
                AppendLayer(c, name);
                if (const char* plus = std::strchr(row, '+');
                    plus != nullptr && Scan(plus, "+ %30s", name) == 1)
                    AppendLayer(c, name);
            }
        }
    }
    return AskUnlessFound(c, keepUnits, askUnits, found);
}

// "Ap Source 26": the plot's settings, each anywhere in a line.
//
//     FORMAT : 2,4    UNITS : INCH
//     ZERO SUP. : LEADING    MODE : ABSOLUTE
bool ReadApSource26Header(Conversion& c, bool keepUnits, bool askUnits) {
    LineInput& in = c.input;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[81] = {};
        if (const char* p = std::strstr(line, "FORMAT :"))
            ScanFormatDigits(c, p, "FORMAT : %u,%u");
        if (const char* p = std::strstr(line, "UNITS :");
            p != nullptr && Scan(p, "UNITS : %80s", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
        }
        if (const char* p = std::strstr(line, "ZERO SUP. :");
            p != nullptr && Scan(p, "ZERO SUP. : %80s", word) == 1)
            SetZeroSuppressionFromLetter(c, word[0]);
        if (const char* p = std::strstr(line, "MODE :"); p != nullptr && Scan(p, "MODE : %80s", word) == 1)
            SetAbsoluteFromLetter(c, word[0]);
    }
    return AskUnlessFound(c, keepUnits, askUnits, found);
}

// "Ap Source 28": the plot's settings up to the aperture list.
//
//     OUTPUT-UNITS INCH
//     COORDINATES ABSOLUTE
//     SUPPRESS-LEAD-ZEROES YES
//     FORMAT 2.4
//     APERTURE LIST
bool ReadApSource28Header(Conversion& c, bool keepUnits, bool askUnits) {
    return ReadOutputUnitsHeader(c, keepUnits, askUnits, false);
}

// "Ap Source 31": as "Ap Source 28", but the sizes are in thousandths of the units named
// ("OUTPUT-UNITS INCH" lists its sizes in mils).
bool ReadApSource31Header(Conversion& c, bool keepUnits, bool askUnits) {
    return ReadOutputUnitsHeader(c, keepUnits, askUnits, true);
}

// "Ap Source 38": the plot's settings, each anywhere in a line.
//
//     Units : Inch      Format : 2.4
//     Coord. Data : Absolute      Zero Suppression : Leading
bool ReadApSource38Header(Conversion& c, bool keepUnits, bool askUnits) {
    LineInput& in = c.input;
    bool found = false;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[81] = {};
        if (const char* p = std::strstr(line, "Units"); p != nullptr && Scan(p, "Units : %80s", word) == 1) {
            SetUnitsFromWord(c, word);
            found = true;
        }
        if (const char* p = std::strstr(line, "Format"))
            ScanFormatDigits(c, p, "Format : %u.%u");
        if (const char* p = std::strstr(line, "Coord. Data");
            p != nullptr && Scan(p, "Coord. Data : %80s", word) == 1)
            SetAbsoluteFromLetter(c, word[0]);
        if (const char* p = std::strstr(line, "Zero Suppression")) {
            const char* colon = std::strchr(p + std::strlen("Zero Suppression"), ':');
            if (colon != nullptr && Scan(colon, ": %80s", word) == 1)
                SetZeroSuppressionFromLetter(c, word[0]);
        }
    }
    return AskUnlessFound(c, keepUnits, askUnits, found);
}

// "Ap Source 43": one line of the plot's format.
//
//     ;Format: RS-274X,2.4,MILS,ABSOLUTE,NONE,LEADING
bool ReadApSource43Header(Conversion& c, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Mils);
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0) {
        unsigned integerDigits = 0;
        unsigned decimalDigits = 0;
        char coordinates[81] = {};
        char zeros[81] = {};
        if (Scan(in.InputLine, ";Format: %*[^,],%u.%u,%*[^,],%[^,],%*[^,],%[^,]", integerDigits,
                 decimalDigits, coordinates, zeros) == 4) {
            c.out.CurrentGerberFormat.integerDigits = integerDigits;
            c.out.CurrentGerberFormat.decimalDigits = decimalDigits;
            SetAbsoluteFromLetter(c, coordinates[0]);
            SetZeroSuppressionFromLetter(c, zeros[0]);
            break;
        }
    }
    return !askUnits || AskApertureUnits(c);
}

// "Ap Source 49": the Gerber files and the number format.
//
//     Files -
//     TOP.GBR
//     BOTTOM.GBR
//     /
//      Zero Suppression: Leading
//      Reference: Absolute
//      #Int digits: 2
//      #Frac digits: 4
//
// The list of files ends the header.
bool ReadApSource49Header(Conversion& c, bool /*keepUnits*/, bool askUnits) {
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[101] = {};
        unsigned digits = 0;
        if (!IsQuietMode(c) && std::string_view(line).starts_with("Files -")) {
            char name[31] = {};
            if (ReadInputLine(in) == 0 && in.InputLine[0] != '/' && in.InputLine[0] != '*' &&
                Scan(in.InputLine, " %30s", name) == 1) {
                ReadLayerNameList(c, name);
                break;
            }
        } else if (Scan(line, " Zero Suppression: %100s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
        } else if (Scan(line, " Reference: %100s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, " #Int digits: %u", digits) == 1) {
            format.integerDigits = digits;
        } else if (Scan(line, " #Frac digits: %u", digits) == 1) {
            format.decimalDigits = digits;
        }
    }
    return !askUnits || AskApertureUnits(c);
}

}  // namespace kestrovane
