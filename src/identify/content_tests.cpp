#include "identify/content_tests.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "conversion/input_files.h"
#include "identify/block_reader.h"
#include "identify/header_scan.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// How far the tests read.
constexpr int GerberBlocksExamined = 499;
constexpr int DrillLinesExamined = 499;
constexpr int BarcoLinesExamined = 400;
constexpr int Ipc2581LinesExamined = 3;
constexpr int GdsTextLinesExamined = 5;
// A Gerber block that runs on without its end is cut here.
constexpr std::size_t GerberBlockLimit = 500;

void Record(Conversion& c, IMPORT_SCAN_CONTEXT& context, CAM_FILE::TYPE type, TranslationMode mode) {
    // A copy: measuring the file may open it anew.
    const std::string path = c.out.ApertureFilePath;
    AnalyzeCamFile(c, context, type, NoApertureSource, path, mode);
}

// ---- The pieces of the expressions ----

// \d+ at pos: false when no digit is there; else pos moves behind the digits.
bool TakeDigits(std::string_view s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && IsAsciiDigit(s[pos]))
        ++pos;
    return pos > start;
}

void SkipDigits(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && IsAsciiDigit(s[pos]))
        ++pos;
}

bool At(std::string_view s, std::size_t pos, char c) {
    return pos < s.size() && s[pos] == c;
}

// [\*,$]
bool IsBlockEndClass(std::string_view s, std::size_t pos) {
    return pos < s.size() && (s[pos] == '*' || s[pos] == ',' || s[pos] == '$');
}

// [+,-]?\d+\.?\d* at pos. None of the characters that may follow it (Y, D, '*', ',' and '$')
// is a digit or a point, so taking the longest run is what the expression does.
bool TakeSignedNumber(std::string_view s, std::size_t& pos) {
    if (pos < s.size() && (s[pos] == '+' || s[pos] == ',' || s[pos] == '-'))
        ++pos;
    if (!TakeDigits(s, pos))
        return false;
    if (At(s, pos, '.'))
        ++pos;
    SkipDigits(s, pos);
    return true;
}

// D0{0,2}[1-3] at pos.
bool TakeDCode(std::string_view s, std::size_t& pos) {
    if (!At(s, pos, 'D'))
        return false;
    ++pos;
    for (int zeros = 0; zeros < 2 && At(s, pos, '0'); ++zeros)
        ++pos;
    if (pos < s.size() && s[pos] >= '1' && s[pos] <= '3') {
        ++pos;
        return true;
    }
    return false;
}

// X[+,-]?\d+\.?\d*Y[+,-]?\d+\.?\d* at pos.
bool TakeCoordinate(std::string_view s, std::size_t& pos) {
    if (!At(s, pos, 'X'))
        return false;
    ++pos;
    if (!TakeSignedNumber(s, pos) || !At(s, pos, 'Y'))
        return false;
    ++pos;
    return TakeSignedNumber(s, pos);
}

// Searches the block for a coordinate followed by the block's end, with its D code when withDCode.
bool FindCoordinate(std::string_view block, bool withDCode) {
    for (std::size_t x = block.find('X'); x != std::string_view::npos; x = block.find('X', x + 1)) {
        std::size_t pos = x;
        if (!TakeCoordinate(block, pos))
            continue;
        if (withDCode && !TakeDCode(block, pos))
            continue;
        if (IsBlockEndClass(block, pos))
            return true;
    }
    return false;
}

// ---- The lines of an Excellon file ----

bool IsM48(std::string_view line) {
    return line == "M48";
}

bool IsM15(std::string_view line) {
    return line == "M15";
}

bool IsG90OrG91(std::string_view line) {
    return line == "G90" || line == "G91";
}

// ^T\d+(C[0-9]*(\.[0-9]*)?)?(first\d+)?(second\d+)?$
bool IsToolLine(std::string_view s, char first, char second) {
    std::size_t pos = 0;
    if (!At(s, pos, 'T'))
        return false;
    ++pos;
    if (!TakeDigits(s, pos))
        return false;
    if (At(s, pos, 'C')) {
        ++pos;
        SkipDigits(s, pos);
        if (At(s, pos, '.')) {
            ++pos;
            SkipDigits(s, pos);
        }
    }
    for (const char letter : {first, second}) {
        if (At(s, pos, letter)) {
            ++pos;
            if (!TakeDigits(s, pos))
                return false;
        }
    }
    return pos == s.size();
}

bool IsToolLineFeedFirst(std::string_view line) {
    return IsToolLine(line, 'F', 'S');
}

bool IsToolLineSpeedFirst(std::string_view line) {
    return IsToolLine(line, 'S', 'F');
}

// ---- Gerber blocks ----

// The next block of the input as the Gerber test sees it: blanks dropped, ended with one '*' by
// its end-of-block character (or by a line end, in a file without star blocks), or cut after 500
// characters or at the end of the file. False at the end of the file with nothing read.
bool ReadSniffBlock(Conversion& c, InputStream& stream, TranslationMode mode, bool starBlocks,
                    std::string& block) {
    block.clear();
    for (;;) {
        const int ch = GetTranslatedChar(c.input, stream, mode);
        if (ch < 0) {
            if (stream.Failed())
                c.ReadFailed(c.input.InputLineNumber, c.out.ApertureFilePath);
            return !block.empty();
        }
        if (ch == '\0') {
            // A file of zeros is read here to its end: the NULs go at once.
            SkipBufferedNuls(c.input, stream, mode);
            continue;
        }
        if (ch == ' ' || ch == '\t')
            continue;
        const bool lineEnd = ch == '\r' || ch == '\n';
        const bool ends = starBlocks ? ch == '*' : lineEnd;
        if (ends) {
            // An end that would start an empty block is dropped.
            if (block.empty())
                continue;
            block += '*';
            // The '%' that closes a parameter block belongs to it, not to the block behind it:
            // "%FSLAX24Y24*%X1000Y2000D01*" is a parameter block and a coordinate.
            if (starBlocks && block.front() == '%') {
                const int next = GetTranslatedChar(c.input, stream, mode);
                if (next >= 0 && next != '%')
                    UngetTranslatedChar(c.input, static_cast<char>(next), stream, mode);
            }
            return true;
        }
        if (starBlocks ? lineEnd : ch == '*')
            continue;
        block += UpperAscii(static_cast<char>(ch));
        if (block.size() >= GerberBlockLimit)
            return true;
    }
}

// A parameter block names its parameter right behind its '%' characters.
bool IsParameterBlock(std::string_view block) {
    std::size_t pos = block.find('%');
    while (At(block, pos, '%'))
        ++pos;
    const std::string_view parameter = block.substr(pos);
    for (const char* name : {"FS", "MOMM", "MOIN", "ADD", "AM"}) {
        if (parameter.starts_with(name))
            return true;
    }
    return false;
}

// ---- Drill lines ----

// "M1X0100Y0200": every character behind the M, but for the first X and the first Y, is a digit,
// white space or '-'.
bool IsWesselDrillLine(std::string_view line) {
    if (!line.starts_with("M1"))
        return false;
    const std::size_t x = line.find('X');
    const std::size_t y = line.find('Y');
    if (x == std::string_view::npos || y == std::string_view::npos)
        return false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (i == x || i == y)
            continue;
        const char ch = line[i];
        if (!IsAsciiDigit(ch) && !IsBlankSpace(ch) && ch != '-')
            return false;
    }
    return true;
}

}  // namespace

const LinePattern ExcellonLinePatterns[5] = {
    {"^M48$", IsM48},
    {"^M15$", IsM15},
    {"^T\\d+(C[0-9]*(\\.[0-9]*)?)?(F\\d+)?(S\\d+)?$", IsToolLineFeedFirst},
    {"^T\\d+(C[0-9]*(\\.[0-9]*)?)?(S\\d+)?(F\\d+)?$", IsToolLineSpeedFirst},
    {"^G9[0-1]$", IsG90OrG91},
};

bool MatchesAnyPattern(std::string_view line, std::span<const LinePattern> patterns) {
    for (const LinePattern& pattern : patterns) {
        if (pattern.matches(line))
            return true;
    }
    return false;
}

bool IsDCodeOnlyBlock(std::string_view block) {
    std::size_t pos = 0;
    return TakeDCode(block, pos) && IsBlockEndClass(block, pos) && pos + 1 == block.size();
}

bool HasBareCoordinate(std::string_view block) {
    return FindCoordinate(block, false);
}

bool HasCoordinateWithDCode(std::string_view block) {
    return FindCoordinate(block, true);
}

bool SniffGerber(Conversion& c, IMPORT_SCAN_CONTEXT& context, TranslationMode mode) {
    LineInput& in = c.input;
    if (in.InputFile == nullptr)
        return false;
    const bool starBlocks = FindBlockEnd(c, mode);
    RewindInput(in);
    InputStream& stream = *in.InputFile;

    bool parameterSeen = false;
    bool codeOnlySeen = false;
    std::string block;
    block.reserve(GerberBlockLimit + 1);
    for (;;) {
        if (!ReadSniffBlock(c, stream, mode, starBlocks, block))
            return false;
        if (++in.InputLineNumber > GerberBlocksExamined)
            return false;
        if (IsDCodeOnlyBlock(block)) {
            codeOnlySeen = true;
            continue;
        }
        bool identified = false;
        if (block.find('%') == std::string::npos) {
            identified = (codeOnlySeen && HasBareCoordinate(block)) || HasCoordinateWithDCode(block);
        } else if (block == "G04%PAR.%*") {
            Record(c, context, CAM_FILE::Mda, mode);
            return true;
        } else if (IsParameterBlock(block)) {
            // The second parameter block settles it.
            identified = parameterSeen;
            parameterSeen = true;
        }
        if (identified) {
            Record(c, context, parameterSeen ? CAM_FILE::ExtendedGerber : CAM_FILE::BasicGerber, mode);
            return true;
        }
    }
}

bool SniffNcDrill(Conversion& c, IMPORT_SCAN_CONTEXT& context, TranslationMode mode) {
    LineInput& in = c.input;
    if (in.InputFile == nullptr)
        return false;
    RewindStream(in, *in.InputFile);
    for (int count = 0; count < DrillLinesExamined; ++count) {
        if (ReadStreamLine(in, *in.InputFile, c.out.ApertureFilePath, mode) < 0)
            return false;
        UpperCaseText(in.InputLine);
        const std::string_view line(in.InputLine);
        const std::string_view trimmed = TrimView(line);
        double x = 0;
        double y = 0;
        int tool = 0;
        if (Scan(trimmed, "X%lfY%lfT%d", x, y, tool) == 3) {
            Record(c, context, CAM_FILE::NcSiebMeyer, mode);
            return true;
        }
        if (IsWesselDrillLine(line)) {
            Record(c, context, CAM_FILE::NcWessel, mode);
            return true;
        }
        // The attribute comment that X2 drill files begin with: "; #@! TF.GenerationSoftware,...".
        const bool x2Attribute = trimmed.find("#@!") != std::string_view::npos &&
                                 trimmed.find("TF.GENERATIONSOFTWARE") != std::string_view::npos;
        if (x2Attribute || MatchesAnyPattern(trimmed, ExcellonLinePatterns)) {
            Record(c, context, CAM_FILE::NcExcellon, mode);
            return true;
        }
    }
    return false;
}

bool SniffGerberOrDrill(Conversion& c, IMPORT_SCAN_CONTEXT& context) {
    return SniffGerber(c, context, TranslationMode::Ascii) ||
           SniffNcDrill(c, context, TranslationMode::Ascii) ||
           SniffGerber(c, context, TranslationMode::Ebcdic) ||
           SniffNcDrill(c, context, TranslationMode::Ebcdic) ||
           SniffNcDrill(c, context, TranslationMode::Eia);
}

bool SniffBarcoDpf(Conversion& c, IMPORT_SCAN_CONTEXT& context) {
    LineInput& in = c.input;
    if (!SwitchInputFile(c, c.out.ApertureFilePath))
        return false;
    // From the units line on, the point lines "X1.25,Y3.5" tell the format as well.
    bool unitsSeen = false;
    for (int count = 0; count < BarcoLinesExamined; ++count) {
        if (ReadInputLine(in) < 0)
            return false;
        const std::string_view line(in.InputLine);
        bool found = line.find("Barco DPF") != std::string_view::npos;
        if (line.starts_with("U="))
            unitsSeen = true;
        if (!found && unitsSeen) {
            const std::size_t x = line.find('X');
            const std::size_t comma = x == std::string_view::npos ? x : line.find(',', x);
            found = comma != std::string_view::npos && line.find('Y', comma) != std::string_view::npos;
        }
        if (found) {
            Record(c, context, CAM_FILE::Dpf, TranslationMode::Ascii);
            return true;
        }
    }
    return false;
}

bool SniffIpc2581(Conversion& c, IMPORT_SCAN_CONTEXT& context) {
    LineInput& in = c.input;
    RewindInput(in);
    for (int count = 0; count < Ipc2581LinesExamined; ++count) {
        if (ReadInputLine(in) < 0)
            return false;
        if (std::strstr(in.InputLine, "<IPC-2581 ") != nullptr) {
            Record(c, context, CAM_FILE::Ipc2581, TranslationMode::Ascii);
            return true;
        }
    }
    return false;
}

bool SniffGdsText(Conversion& c, IMPORT_SCAN_CONTEXT& context) {
    LineInput& in = c.input;
    RewindInput(in);
    for (int count = 0; count < GdsTextLinesExamined; ++count) {
        if (ReadInputLine(in) < 0)
            return false;
        if (std::string_view(in.InputLine).starts_with("BGNLIB")) {
            Record(c, context, CAM_FILE::GdsText, TranslationMode::Ascii);
            return true;
        }
    }
    return false;
}

bool IsDxfFile(Conversion& c, const std::string& path) {
    const std::unique_ptr<InputStream> stream = InputStream::Open(path);
    if (stream == nullptr)
        return false;
    // A DXF file opens with its header section: group code 0, "SECTION", group code 2, "HEADER".
    static constexpr std::string_view head[] = {"0", "SECTION", "2", "HEADER"};
    std::size_t matched = 0;
    while (matched < std::size(head)) {
        if (ReadStreamLine(c.input, *stream, path, TranslationMode::Ascii) < 0)
            return false;
        const std::string_view line = TrimView(c.input.InputLine);
        if (line.empty())
            continue;
        if (line != head[matched])
            return false;
        ++matched;
    }
    return true;
}

}  // namespace kestrovane
