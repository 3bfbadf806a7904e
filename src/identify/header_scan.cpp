/*
 * Builds the record of one identified file and reads what its header states about units, digits,
 * omitted zeros and coordinate mode. AnalyzeCamFile picks the reader by file type and appends the
 * finished record to the context's results. The m_stated bits keep what the file itself says apart
 * from defaults and guesses. Where a drill scan has to work out the numbers, it first collects
 * coordinate tokens in a CoordinateScanState, then chooses the zero mode and only then measures.
 * These passes share one input stream, so it is rewound between them.
 */
#include "identify/header_scan.h"

#include <cstring>
#include <set>

#include "identify/block_reader.h"
#include "identify/board_size.h"
#include "identify/excellon_extents.h"
#include "identify/file_type_guesser.h"
#include "identify/gerber_extents.h"
#include "identify/number_format.h"
#include "services/dot_net_wrapper.h"
#include "support/layer_kinds.h"
#include "support/line_input.h"
#include "support/numbers.h"
#include "support/scan.h"
#include "support/separated_list.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// A digit count that a format statement may give. No coordinate has more digits than a number
// token holds; a statement of more (a damaged file) states nothing, and the digits are measured.
bool IsStatedDigitCount(int digits) {
    // Zero digits are allowed on either side of the point. Negative counts are refused because
    // "%d" also reads signed numbers.
    return digits >= 0 && digits <= static_cast<int>(NumberToken::Capacity);
}

// The header of an extended Gerber file is looked for in its first blocks, a Sieb & Meyer code in
// its first lines.
constexpr int GerberHeaderBlocks = 399;
constexpr int SiebMeyerCodeLines = 49;

// Every line of a drill file is tried against a few prefixes, and most differ at their first
// character: compared here, without a call.
bool StartsWith(const char* text, const char* prefix) {
    // A text shorter than the prefix differs at its terminating null, so nothing behind its end is
    // read.
    for (; *prefix != '\0'; ++prefix, ++text) {
        if (*text != *prefix)
            return false;
    }
    return true;
}

// True only when all of the given bits are set. A test for at least one of several bits compares
// the masked value with zero instead, as ScanGerberHeader does.
bool HasBits(const CFileInfo& record, std::uint8_t bits) {
    return (record.m_stated & bits) == bits;
}

TranslationMode ModeOf(const CFileInfo& record) {
    return static_cast<TranslationMode>(record.m_translationMode);
}

// Leaves the line in c.input.InputLine and gives a negative number when no line is left. The
// stream is dereferenced here, so callers test InputFile for null first.
int ReadLine(Conversion& c, const CFileInfo& record) {
    return ReadStreamLine(c.input, *c.input.InputFile, c.out.ApertureFilePath, ModeOf(record));
}

// The text of a path behind its last folder separator.
std::string FileNameOf(const std::string& path) {
    // Both separators count, whichever platform wrote the path: "jobs\top.gbr" and "jobs/top.gbr"
    // both give "top.gbr". A path without a separator is already the name.
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An aperture macro's body runs to the '%' that closes its parameter block.
void SkipMacroBody(Conversion& c, TranslationMode mode) {
    InputStream& stream = *c.input.InputFile;
    for (;;) {
        const int ch = GetTranslatedChar(c.input, stream, mode);
        // A negative result stops the loop as well, so a macro that is never closed ends with the
        // input.
        if (ch < 0 || ch == '%')
            return;
    }
}

// What an NC-drill header line states, taken into the record; stated zeros go into the state's
// leading-zero flag, from which the zero mode is chosen once the coordinates are read.
void ApplyNumberFormat(const NCNumberFormat& format, CFileInfo& record, CoordinateScanState& state) {
    // Zero means that the line says nothing about units, and the record keeps what it had.
    if (format.units != 0) {
        record.m_english = format.units == 1;
        record.m_stated |= CFileInfo::StatedUnits;
    }
    if (format.zeros != 0) {
        // In NCNumberFormat, 1 stands for omitted leading zeros and 2 for omitted trailing ones.
        // The flag is therefore set when the leading zeros are present in the file.
        state.leadingZero = format.zeros == 2;
        record.m_stated |= CFileInfo::StatedZeroMode;
    }
    // A format without integer digits is not taken over, so "FILE_FORMAT=0:5" leaves the record's
    // digits alone.
    if (format.digitsKnown && format.intDigits >= 1) {
        record.m_intDigits = format.intDigits;
        record.m_decDigits = format.decDigits;
        record.m_stated |= CFileInfo::StatedNumberFormat;
        // Digits alone do not place the decimal point when zeros are omitted, so the format counts
        // as given only once the zeros are stated too. They may come from an earlier line, since
        // the bits add up over the header.
        if (HasBits(record, CFileInfo::StatedNumberFormat | CFileInfo::StatedZeroMode))
            record.m_formatInFile = true;
    }
}

// The start of every NC-drill scan.
void BeginDrillScan(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record,
                    CoordinateScanState& state) {
    state.Clear();
    ResetExtents(record);
    // Only the default from the user's settings: no StatedUnits bit is set, so a header line or a
    // tool size can still change it.
    record.m_english = context.m_settings.m_drillUnits == 0;
    RewindInput(c.input);
}

// ---- The header of an Excellon file ----

// "T01C0.0150": a tool and its diameter, which tells the units of a file that does not state them.
void ReadToolLine(const char* line, CFileInfo& record) {
    const char* diameter = std::strchr(line, 'C');
    if (diameter == nullptr)
        return;
    record.m_toolSizesInFile = true;
    // Units that the file states outweigh a guess from tool sizes. A diameter without a decimal
    // point is not used, since its scale is not written in it.
    if ((record.m_stated & CFileInfo::StatedUnits) != 0 || std::strchr(diameter + 1, '.') == nullptr)
        return;
    const double size = AtoF(diameter + 1);
    // A drill of 1.0 or more is taken as millimetres and one of up to 0.02 as inches: "T01C0.0150"
    // gives inches, "T01C1.2" millimetres. Sizes between, such as 0.5, fit either unit and change
    // nothing. The units stay unstated, so a later tool or header line can still decide.
    if (size >= 1.0)
        record.m_english = false;
    else if (size != 0 && size <= 0.02)
        record.m_english = true;
}

}  // namespace

// ---- The record of one file ----

void AnalyzeCamFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, CAM_FILE::TYPE type,
                    std::uint8_t apertureSource, const std::string& path, TranslationMode mode) {
    // Filled in step by step and appended only at the end, so a return or an exception on the way
    // leaves no half-made record in the results.
    CFileInfo record;
    record.m_fileName = FileNameOf(path);
    record.m_path = path;
    record.m_type = type;
    record.m_apertureSource = apertureSource;
    record.m_translationMode = static_cast<std::int32_t>(mode);
    const bool gerberEnglish = context.m_settings.m_gerberUnits == 0;
    switch (type) {
        case CAM_FILE::BasicGerber:
            // The block delimiter has to be known before measuring, because the block reader
            // splits the input by it.
            record.m_starBlocks = FindBlockEnd(c, mode);
            record.m_english = gerberEnglish;
            MeasureBasicGerber(c, context, record);
            break;
        case CAM_FILE::Mda:
            ScanMdaHeader(c, record);
            break;
        case CAM_FILE::ExtendedGerber: {
            record.m_starBlocks = FindBlockEnd(c, mode);
            record.m_stated |= CFileInfo::StatedBlockDelimiter;
            record.m_english = gerberEnglish;
            ScanGerberHeader(c, record);
            // With a format from the header the coordinates can be scaled at once. Without one,
            // the raw pass collects the numbers as written and guesses the coordinate mode.
            CoordinateScanState state;
            ScanGerberCoordinates(c, context, state, record,
                                  record.IsFormatDefinedInFile() ? ScaledPass : RawPass);
            break;
        }
        case CAM_FILE::NcExcellon:
        case CAM_FILE::NcTapDrill:
            ScanExcellonHeader(c, context, record);
            break;
        case CAM_FILE::NcWessel:
            ScanWesselFile(c, context, record);
            break;
        case CAM_FILE::NcSiebMeyer:
            ScanSiebMeyerFile(c, context, record);
            break;
        case CAM_FILE::Zip:
            // The extension only showed a ZIP file. Its content decides whether the record becomes
            // an ODB++ job, and for that the archive is unpacked.
            if (IsOdbArchive(path))
                record.m_type = CAM_FILE::OdbPlusPlus;
            break;
        case CAM_FILE::GerberJobFile: {
            // A job that names no layer file is no job to import.
            const DotNetWrapper::GbrJob job = DotNetWrapper::GetGbrJob(path);
            // Returning before the push leaves the results unchanged, so WalkFolder lists the file
            // among the unmatched names.
            if (job.files.empty())
                return;
            // A width of 0 means that the job gives no board size, and then the units are left
            // alone too. Otherwise the size is recorded in millimetres.
            if (job.width != 0) {
                record.m_english = false;
                record.SetBoardSize(job.width, job.height);
            }
            break;
        }
        default:
            break;
    }
    // Types without a case of their own are recorded with just name, path, type, aperture source
    // and character code.
    context.m_results.push_back(std::move(record));
}

// ---- MDA ----

void ScanMdaHeader(Conversion& c, CFileInfo& record) {
    // Once all four statements have been found, the loop below stops without reading further
    // blocks.
    constexpr std::uint8_t all = CFileInfo::StatedNumberFormat | CFileInfo::StatedUnits |
                                 CFileInfo::StatedCoordinateMode | CFileInfo::StatedZeroMode;
    LineInput& in = c.input;
    RewindInput(in);
    record.m_stated |= CFileInfo::StatedBlockDelimiter;
    // The blocks of this format end at '*', so the delimiter is set here instead of being looked
    // for.
    record.m_starBlocks = true;
    if (in.InputFile == nullptr)
        return;
    // G04%FORM:3.4*   G04%UNIT=M*   G04%MODE=A*   G04%ZERO=L*
    while (!HasBits(record, all) && ReadDataBlock(c, ModeOf(record), true) &&
           StartsWith(in.InputLine, "G04%")) {
        const char* block = in.InputLine;
        // The value stands behind "G04%", a four-letter keyword and one separator, which is 4 + 4
        // + 1 = 9 characters: "G04%FORM:3.4" gives "3.4". A shorter block gets an empty value, so
        // nothing is read past its end.
        const char* value = std::strlen(block) >= 9 ? block + 9 : "";
        if (std::strncmp(block + 4, "FORM", 4) == 0) {
            int intDigits = 0;
            int decDigits = 0;
            if (Scan(value, "%d.%d", intDigits, decDigits) == 2 && IsStatedDigitCount(intDigits) &&
                IsStatedDigitCount(decDigits)) {
                record.m_intDigits = intDigits;
                record.m_decDigits = decDigits;
                record.m_formatInFile = true;
                record.m_stated |= CFileInfo::StatedNumberFormat;
            }
        } else if (std::strncmp(block + 4, "UNIT", 4) == 0) {
            // Anything but 'M', an empty value included, is read as inches. MODE and ZERO below
            // likewise test for one letter and take the other meaning for the rest.
            record.m_english = value[0] != 'M';
            record.m_stated |= CFileInfo::StatedUnits;
        } else if (std::strncmp(block + 4, "MODE", 4) == 0) {
            record.m_absolute = value[0] == 'A';
            record.m_stated |= CFileInfo::StatedCoordinateMode;
        } else if (std::strncmp(block + 4, "ZERO", 4) == 0) {
            record.m_zeroMode =
                value[0] == 'L' ? CFileInfo::LeadingZerosOmitted : CFileInfo::TrailingZerosOmitted;
            record.m_stated |= CFileInfo::StatedZeroMode;
        }
    }
    // The header reading has moved the stream, so it is put back for whoever reads the file next.
    RewindInput(in);
}

// ---- Extended Gerber ----

void ScanGerberHeader(Conversion& c, CFileInfo& record) {
    LineInput& in = c.input;
    RewindInput(in);
    if (in.InputFile == nullptr)
        return;
    const TranslationMode mode = ModeOf(record);
    // The limit keeps a long file with few statements from being read to its end just for its
    // header.
    for (int count = 0; count < GerberHeaderBlocks && ReadDataBlock(c, mode, record.m_starBlocks); ++count) {
        const char* block = in.InputLine;
        const char* p = block;
        // Skips control characters, blanks, the '%' that opens a parameter block and bytes outside
        // ASCII, so that "%FSLAX24Y24" and "FSLAX24Y24" are matched alike.
        while (*p != '\0' && (static_cast<unsigned char>(*p) <= '%' || static_cast<unsigned char>(*p) >= 128))
            ++p;
        if (StartsWithNoCase("FS", p)) {
            // FSLAX24Y24: leading zeros omitted, absolute, 2.4 digits in X (and Y).
            const char* rest = p + 2;
            // The letters are searched for anywhere behind "FS", so their order does not matter.
            // When neither letter of a pair is there, the record keeps its value and the bit stays
            // clear.
            if (std::strchr(rest, 'A') != nullptr) {
                record.m_absolute = true;
                record.m_stated |= CFileInfo::StatedCoordinateMode;
            } else if (std::strchr(rest, 'I') != nullptr) {
                record.m_absolute = false;
                record.m_stated |= CFileInfo::StatedCoordinateMode;
            }
            if (std::strchr(rest, 'L') != nullptr) {
                record.m_zeroMode = CFileInfo::LeadingZerosOmitted;
                record.m_stated |= CFileInfo::StatedZeroMode;
            } else if (std::strchr(rest, 'T') != nullptr) {
                record.m_zeroMode = CFileInfo::TrailingZerosOmitted;
                record.m_stated |= CFileInfo::StatedZeroMode;
            }
            if (const char* x = std::strchr(rest, 'X')) {
                int intDigits = 0;
                int decDigits = 0;
                // Each field takes exactly one digit, so "X24" is read as 2 and 4, not as 24. The
                // digits given for Y are not read: the record holds one format for both axes.
                if (Scan(x, "X%1d%1d", intDigits, decDigits) == 2) {
                    record.m_intDigits = intDigits;
                    record.m_decDigits = decDigits;
                    record.m_formatInFile = true;
                    record.m_stated |= CFileInfo::StatedNumberFormat;
                }
            }
        } else if (StartsWithNoCase("MOIN", p)) {
            record.m_english = true;
            record.m_stated |= CFileInfo::StatedUnits;
        } else if (StartsWithNoCase("MOMM", p)) {
            record.m_english = false;
            record.m_stated |= CFileInfo::StatedUnits;
        } else if (StartsWithNoCase("TF.FileFunction", p)) {
            // Skips "TF." and hands over the text from "FileFunction" on.
            const FileFunctionLayer layer = ReadFileFunction(p + 3);
            record.m_layerOrder = layer.layerNumber;
            record.m_layerKind = layer.kind;
            record.m_stated |= CFileInfo::StatedFileFunction;
        } else {
            // G70 and G71: the units of RS-274-D.
            char units = 0;
            // G74 and G75, the arc modes, match this pattern too, but their last digit is neither
            // 0 nor 1, so they leave the units alone.
            if (Scan(p, "G7%c", units) == 1) {
                if (units == '0') {
                    record.m_english = true;
                    record.m_stated |= CFileInfo::StatedUnits;
                } else if (units == '1') {
                    record.m_english = false;
                    record.m_stated |= CFileInfo::StatedUnits;
                }
            }
        }
        // The stars inside a macro would otherwise be taken for block ends, and its primitives
        // would use up the block count.
        if (StartsWith(block, "AM") || StartsWith(block, "%AM"))
            SkipMacroBody(c, mode);
        // Stops early once file function, units and at least one part of the FS statement are
        // known. A file without a file function is read up to the block limit or its end.
        if (HasBits(record, CFileInfo::StatedFileFunction | CFileInfo::StatedUnits) &&
            (record.m_stated & (CFileInfo::StatedNumberFormat | CFileInfo::StatedCoordinateMode |
                                CFileInfo::StatedZeroMode)) != 0)
            break;
    }
    RewindInput(in);
}

// ---- NC drill ----

void ScanExcellonHeader(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record) {
    LineInput& in = c.input;
    CoordinateScanState state;
    // Must come before the settings for a drill report's tape, since it resets the state and sets
    // the default units.
    BeginDrillScan(c, context, record, state);
    if (record.m_type == CAM_FILE::NcTapDrill) {
        // A drill report's tape: inches, absolute, 2.3 digits, blocks at line ends.
        state.trailingZero = true;
        record.m_english = true;
        record.m_absolute = true;
        record.m_intDigits = 2;
        record.m_decDigits = 3;
        record.m_starBlocks = false;
    }
    if (in.InputFile != nullptr) {
        while (ReadLine(c, record) >= 0) {
            const char* line = in.InputLine;
            if (StartsWith(line, "METRIC") || StartsWith(line, "INCH")) {
                ApplyNumberFormat(ParseNCNumberFormat(line), record, state);
            } else if (line[0] == ';') {
                ApplyNumberFormat(ScanDrillHeaderFormat(line), record, state);
            } else if (StartsWith(line, "G9")) {
                // The shared prefix is tested first, so that most lines cost one comparison
                // instead of two.
                if (StartsWith(line, "G90")) {
                    record.m_absolute = true;
                    record.m_stated |= CFileInfo::StatedCoordinateMode;
                } else if (StartsWith(line, "G91")) {
                    record.m_absolute = false;
                    record.m_stated |= CFileInfo::StatedCoordinateMode;
                }
            } else if (line[0] == 'M') {
                // M72 (and M70) inches, M71 millimetres.
                if (line[1] == '7') {
                    if (line[2] == '0' || line[2] == '2') {
                        record.m_english = true;
                        record.m_stated |= CFileInfo::StatedUnits;
                        // Inches without a stated format get 2.4 digits. The StatedNumberFormat
                        // bit stays clear, so a format line further down still replaces them.
                        if ((record.m_stated & CFileInfo::StatedNumberFormat) == 0) {
                            record.m_intDigits = 2;
                            record.m_decDigits = 4;
                        }
                    } else if (line[2] == '1') {
                        record.m_english = false;
                        record.m_stated |= CFileInfo::StatedUnits;
                    }
                }
            } else if (line[0] == 'T') {
                ReadToolLine(line, record);
            } else if (line[0] == 'Z') {
                // Skipped so that the numbers of such a line are not collected as coordinates.
                continue;
            } else {
                // Lines that no branch above has taken, such as "X1000Y2000", supply the tokens
                // from which zero mode and digit counts are worked out.
                CollectAxisToken(in, state, 0, record);
                CollectAxisToken(in, state, 1, record);
            }
        }
    }
    RewindInput(in);
    // Both need the tokens of the whole file, so they wait until the last line has been read.
    GuessCoordinateMode(record, state);
    ChooseZeroMode(record, state);
    if (record.m_type == CAM_FILE::NcTapDrill) {
        // Fits the digits to the longest number in the tape. With 3 decimals, a longest number of
        // 5 digits gives 2.3 and one of 6 gives 3.3. One of only 2 digits gives 0.2, because the
        // subtraction would make the integer digits negative.
        if (state.longest <= record.m_decDigits) {
            record.m_intDigits = 0;
            record.m_decDigits = state.longest;
        } else {
            record.m_intDigits = state.longest - record.m_decDigits;
        }
    }
    // Scaling relies on the zero mode and digits settled above, so measuring comes last.
    ScanExcellonCoordinates(c, record, state.longest);
    FinishFileRecord(context, record, state.longest, true);
}

void ScanSiebMeyerFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record) {
    LineInput& in = c.input;
    CoordinateScanState state;
    BeginDrillScan(c, context, record, state);
    if (in.InputFile == nullptr)
        return;
    // "%%3000": millimetres, 3.3 digits, leading zeros omitted.
    for (int count = 0; count < SiebMeyerCodeLines && ReadLine(c, record) >= 0; ++count) {
        const char* line = in.InputLine;
        if (StartsWith(line, "%%") && (line[2] == '1' || line[2] == '3' || line[2] == '5')) {
            // "%%3000" is passed on as 3000. A code that gives a format settles the record, and
            // the coordinates are not read. A code below 1000 gives none, so the search stops and
            // the numbers are worked out from the file.
            if (ApplySiebMeyerFormatCode(record, AtoI(line + 2)))
                return;
            break;
        }
    }
    // The search for the code has used up the first lines, which may already hold coordinates.
    RewindInput(in);
    while (ReadLine(c, record) >= 0) {
        CollectAxisToken(in, state, 0, record);
        CollectAxisToken(in, state, 1, record);
    }
    ChooseZeroMode(record, state);
    RewindInput(in);
    // Measuring starts from clean extents, whatever collecting the tokens has left in the record.
    ResetExtents(record);
    ScanSiebMeyerCoordinates(c, context, record, state.longest, true);
}

void ScanWesselFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record) {
    LineInput& in = c.input;
    CoordinateScanState state;
    BeginDrillScan(c, context, record, state);
    if (in.InputFile == nullptr)
        return;
    while (ReadLine(c, record) >= 0) {
        int code = 0;
        // Only lines that begin with 'M' and a number are commands here; the others are passed
        // over.
        if (Scan(in.InputLine, "M%d", code) != 1)
            continue;
        // Moves, drills and offsets carry coordinates.
        const bool coordinates = code == 0 || code == 1 || (code >= 4 && code <= 10) || code == 13 ||
                                 code == 15 || code == 19 || code == 42;
        // Numbers on other commands are no positions and would distort the longest token and the
        // choice of zero mode.
        if (coordinates) {
            CollectAxisToken(in, state, 0, record);
            CollectAxisToken(in, state, 1, record);
        }
    }
    GuessCoordinateMode(record, state);
    ChooseZeroMode(record, state);
    RewindInput(in);
    ResetExtents(record);
    ScanWesselCoordinates(c, context, record, state.longest, true);
}

// ---- Header lines ----

NCNumberFormat ParseNCNumberFormat(std::string_view line) {
    NCNumberFormat format;
    // -1 marks digits that the line does not give; digitsKnown tells callers whether to use them.
    format.intDigits = -1;
    format.decDigits = -1;
    SeparatedList tokens;
    tokens.separator = ",";
    tokens.text = TrimString(line);
    std::string token;
    // "INCH,LZ,00.0000" is taken apart as units 1, zeros 2 and 2.4 digits. A line with another
    // first word comes back without units, zeros or digits.
    tokens.NextTokenUpper(token);
    if (token.starts_with("MET"))
        format.units = 2;
    else if (token.starts_with("INC"))
        format.units = 1;
    else
        return format;
    tokens.NextTokenUpper(token);
    if (token == "LZ" || token == "TZ") {
        // Excellon names the zeros that are kept: LZ keeps the leading ones, so the trailing ones
        // are omitted.
        format.zeros = token == "LZ" ? 2 : 1;
        // Moves on to the digits only when a zero word was there. In "METRIC,000.000" the second
        // token is already the digits and is kept for the switch.
        tokens.NextTokenUpper(token);
    }
    if (token.empty())
        return format;
    // The first character decides: 1, 2 and 3 are short codes for a fixed format, while 0 begins a
    // pattern that is counted.
    switch (token.front()) {
        case '1':
            format.intDigits = 3;
            format.decDigits = 2;
            format.digitsKnown = true;
            break;
        case '2':
            format.intDigits = 4;
            format.decDigits = 2;
            format.digitsKnown = true;
            break;
        case '3':
            format.intDigits = 3;
            format.decDigits = 3;
            format.digitsKnown = true;
            break;
        case '0': {
            // "000.000": a zero for each digit.
            std::size_t i = 0;
            while (i < token.size() && token[i] == '0')
                ++i;
            format.intDigits = static_cast<std::int32_t>(i);
            format.decDigits = 0;
            if (i < token.size() && token[i] == '.') {
                std::size_t j = i + 1;
                while (j < token.size() && token[j] == '0')
                    ++j;
                // j stands behind the last zero and i on the point, so the point itself is
                // subtracted: for "00.0000", 7 - 2 - 1 = 4 decimals.
                format.decDigits = static_cast<std::int32_t>(j - i - 1);
            }
            format.digitsKnown = true;
            break;
        }
        default:
            break;
    }
    return format;
}

NCNumberFormat ScanDrillHeaderFormat(std::string_view line) {
    NCNumberFormat format;
    std::size_t start = 0;
    // Leaves the text behind the comment signs and blanks, since the pattern below must match from
    // its first character.
    while (start < line.size() && (line[start] == ';' || IsSpace(line[start])))
        ++start;
    const std::string rest(line.substr(start));
    int intDigits = 0;
    int decDigits = 0;
    if (Scan(rest, "FILE_FORMAT=%d:%d", intDigits, decDigits) == 2 && IsStatedDigitCount(intDigits) &&
        IsStatedDigitCount(decDigits)) {
        // This form gives digits only, as in ";FILE_FORMAT=2:5". Units and zeros stay 0, so
        // ApplyNumberFormat leaves them as they were.
        format.intDigits = intDigits;
        format.decDigits = decDigits;
        format.digitsKnown = true;
        return format;
    }
    // "; Format: 2.4 / leading / inch": the words in any order.
    std::set<std::string> words;
    std::string word;
    for (const char ch : rest) {
        // The point is no separator, so "2.4" stays one word. The example line gives "2.4",
        // "format", "inch" and "leading".
        if (ch == ';' || ch == ':' || ch == '/' || IsSpace(ch)) {
            if (!word.empty())
                words.insert(word);
            word.clear();
        } else {
            // Lower case lets the lookups below match "Format" and "INCH" as well.
            word += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        }
    }
    if (!word.empty())
        words.insert(word);
    // Without this word the line is an ordinary comment, even if it mentions "inch" or a number.
    if (words.count("format") == 0)
        return format;
    // Here the word names the zeros that are omitted, so "leading" gives 1, the value that TZ
    // gives in ParseNCNumberFormat.
    if (words.count("leading") != 0)
        format.zeros = 1;
    else if (words.count("trailing") != 0)
        format.zeros = 2;
    if (words.count("mm") != 0)
        format.units = 2;
    else if (words.count("inch") != 0)
        format.units = 1;
    for (const std::string& w : words) {
        // The set holds no empty words, so front() always has a character to look at.
        if (IsDigit(w.front())) {
            if (Scan(w, "%d.%d", intDigits, decDigits) == 2 && IsStatedDigitCount(intDigits) &&
                IsStatedDigitCount(decDigits)) {
                format.intDigits = intDigits;
                format.decDigits = decDigits;
                format.digitsKnown = true;
            }
            // Only the first word that starts with a digit, in sorted order, is tried, whether or
            // not it reads as a format.
            break;
        }
    }
    return format;
}

bool ApplySiebMeyerFormatCode(CFileInfo& record, int code) {
    // Too small to be a format code: the record is left untouched, and the caller goes on to
    // measure the file.
    if (code < 1000)
        return false;
    struct Row {
        bool english;
        CFileInfo::ZeroMode zeros;
        int intDigits;
        int decDigits;
    };
    constexpr auto leading = CFileInfo::LeadingZerosOmitted;
    constexpr auto trailing = CFileInfo::TrailingZerosOmitted;
    // By the code's last digit; a last digit 0 is inches 2.4 unless the code is a whole
    // thousand, which is millimetres.
    static constexpr Row byLastDigit[] = {
        {true, trailing, 2, 4},  {false, leading, 4, 2},  {false, leading, 3, 3},  {false, trailing, 3, 2},
        {false, trailing, 4, 2}, {false, trailing, 3, 3}, {false, trailing, 4, 3}, {true, leading, 3, 3},
        {true, leading, 2, 4},   {true, trailing, 2, 3},
    };
    // For 1001 the last digit 1 gives millimetres, 4.2 digits and leading zeros omitted; 1010 ends
    // in 0 and gives inches 2.4.
    Row row = byLastDigit[code % 10];
    // Whole thousands replace the row just chosen: 1000 gives 3.2 digits, 3000 and 5000 give 3.3.
    if (code % 1000 == 0)
        row = code < 3000 ? Row{false, leading, 3, 2} : Row{false, leading, 3, 3};
    record.m_english = row.english;
    // Every code means absolute coordinates, so the table has no column for the mode.
    record.m_absolute = true;
    record.m_zeroMode = row.zeros;
    record.m_intDigits = row.intDigits;
    record.m_decDigits = row.decDigits;
    record.m_stated |= CFileInfo::StatedZeroMode;
    record.m_formatInFile = true;
    return true;
}

}  // namespace kestrovane
