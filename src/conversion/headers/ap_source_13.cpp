// The header of an "Ap Source 13" report: the Gerber files it describes, each with its number
// format and the units of its aperture sizes.

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/errors.h"
#include "conversion/header.h"
#include "conversion/headers/gerber_rewrite.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/paths.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr std::string_view FileHeading = "  PRINTING OF PARAMETERS AND APERTURES FOR GERBER FILE:";
constexpr const char* DataUnitsPattern = " THE APERTURE DATA FOR THIS FILE - VALUES IN %100s";
// A report names at most this many Gerber files.
constexpr std::size_t MaxGerberFiles = 100;

// The current line begins the lines of a Gerber file: the heading, whose second following line
// ends in the file's name behind a ':'. The name line is left in InputLine.
bool ReadFileHeading(LineInput& in) {
    if (!std::string_view(in.InputLine).starts_with(FileHeading))
        return false;
    if (SkipInputLines(in, 2) != 0)
        return false;
    const char* colon = std::strrchr(in.InputLine, ':');
    if (colon == nullptr)
        return false;
    char base[9] = {};
    char extension[4] = {};
    const int n = Scan(colon, ":%8[^.].%3[^.]", base, extension);
    return n == 1 || n == 2;
}

// The name of the Gerber file from the name line: only the file's own name, without folders, trimmed.
std::string FileNameFromLine(const char* line) {
    const char* colon = std::strrchr(line, ':');
    char base[253] = {};
    char extension[4] = {};
    const int n = Scan(colon, ":%252[^.].%3[^.]", base, extension);
    std::string name = base;
    if (n == 2) {
        name += '.';
        name += extension;
    }
    return TrimString(FileNamePart(TrimString(name)));
}

void SetRecordName(GerberFileRecord& record, const std::string& name) {
    const std::size_t n = std::min(name.size(), sizeof record.name - 1);
    std::memcpy(record.name, name.data(), n);
    record.name[n] = '\0';
}

// A trial only takes the units.
bool ReadApSource13Units(Conversion& c) {
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0) {
        char word[101] = {};
        if (Scan(in.InputLine, "UNITS: %100s", word) == 1) {
            SetUnitsFromWord(c, word);
        } else if (Scan(in.InputLine, DataUnitsPattern, word) == 1) {
            ParseUnitsToken(c, word);
        }
    }
    return true;
}

}  // namespace

// An "Ap Source 13" report gives, for each Gerber file, its name, its format and the units of its
// aperture values, then its apertures:
//
//       PRINTING OF PARAMETERS AND APERTURES FOR GERBER FILE:
//       -----------------------------------------------------
//       FILE NAME: C:\JOBS\TOP.GBR
//      MODE: ABSOLUTE
//     UNITS: INCH
//      ZERO SUPPRESS: LEADING
//      FORMAT: 2.4
//      THE APERTURE DATA FOR THIS FILE - VALUES IN MILS
//      D 10 - ROUND 50
//
// The first pass counts the files, the second fills one record per file. A file keeps the format
// that the lines before the next heading leave (settings carry over from file to file) and the
// scale of its values line; a file whose lines name no units has the scale 1.
bool ReadApSource13Header(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    if (IsQuietMode(c))
        return ReadApSource13Units(c);
    LineInput& in = c.input;
    std::vector<GerberFileRecord>& records = c.units.GerberFileRecords;
    records.clear();

    std::size_t count = 0;
    while (count < MaxGerberFiles && ReadInputLine(in) == 0) {
        if (ReadFileHeading(in))
            ++count;
    }
    try {
        records.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (GerberFileRecord& record : records)
        record.scale = 1.0;
    RewindInput(in);

    GerberFormat& format = c.out.CurrentGerberFormat;
    std::size_t filled = 0;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char word[101] = {};
        if (std::string_view(line).starts_with(FileHeading)) {
            if (!ReadFileHeading(in))
                continue;
            if (filled == records.size())
                break;
            if (filled > 0)
                records[filled - 1].format = format;
            SetRecordName(records[filled], FileNameFromLine(in.InputLine));
            ++filled;
        } else if (Scan(line, " MODE: %100s", word) == 1) {
            SetAbsoluteFromLetter(c, word[0]);
        } else if (Scan(line, "UNITS: %100s", word) == 1) {
            SetUnitsFromWord(c, word);
        } else if (Scan(line, " ZERO SUPPRESS: %100s", word) == 1) {
            SetZeroSuppressionFromLetter(c, word[0]);
        } else if (Scan(line, DataUnitsPattern, word) == 1) {
            ParseUnitsToken(c, word);
            if (filled == 0)
                ReportError(c, 15, in.InputLineNumber, in.InputLine, c.out.ApertureFilePath);
            records[filled - 1].scale = c.units.UnitsScale;
        } else {
            ScanFormatDigits(c, line, " FORMAT: %u.%u");
        }
    }
    if (filled > 0)
        records[filled - 1].format = format;
    return true;
}

}  // namespace kestrovane
