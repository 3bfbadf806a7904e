#include "identify/file_type_guesser.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/guess.h"
#include "conversion/input_files.h"
#include "identify/content_tests.h"
#include "identify/header_scan.h"
#include "platform/files.h"
#include "platform/input_stream.h"
#include "services/archives.h"
#include "services/netlists.h"
#include "services/odb_jobs.h"
#include "services/viewer_formats.h"
#include "support/file_names.h"
#include "support/folders.h"
#include "support/line_input.h"
#include "support/paths.h"
#include "support/scan.h"
#include "support/string_util.h"
#include "support/temp_files.h"

namespace kestrovane {

namespace {

// How far the tests read.
constexpr int SkipTestDsnLines = 50;
constexpr int SkipTestPdfLines = 5;
constexpr int DrillReportCountLines = 25;
constexpr int DrillReportTypeLines = 399;
constexpr std::size_t HpglHeadBytes = 399;
// More pen commands than this in the head make a file HPGL.
constexpr int HpglPenCommandsNeeded = 5;
constexpr int CtrlZ = 0x1A;

// Closes the input when a test that opened it ends, however it ends.
void Record(Conversion& c, IMPORT_SCAN_CONTEXT& context, CAM_FILE::TYPE type, const std::string& path,
            ApertureSourceId source = NoApertureSource) {
    AnalyzeCamFile(c, context, type, source, path, TranslationMode::Ascii);
}

// ---- Files to pass over ----

// Office documents and the error files of CAM programs lie beside the CAM data.
constexpr std::array<std::string_view, 7> SkipExtensions = {"ERR", "HTS",  "XLS", "XLSX",
                                                            "DOC", "DOCX", "PPT"};

// A GerbTool design names its program on one of its first lines.
bool IsGerbToolDesign(Conversion& c, const std::string& path) {
    for (int count = 0; count < SkipTestDsnLines; ++count) {
        if (ReadStreamLine(c.input, *c.input.InputFile, path, TranslationMode::Ascii) < 0)
            return false;
        const char* g = std::strchr(c.input.InputLine, 'G');
        if (g != nullptr && std::strncmp(g, "GerbTool", 8) == 0)
            return true;
    }
    return false;
}

// "%PDF-1.4": PDF files, and Illustrator files, which are PDF inside.
bool IsPdfDocument(Conversion& c, const std::string& path) {
    for (int count = 0; count < SkipTestPdfLines; ++count) {
        if (ReadStreamLine(c.input, *c.input.InputFile, path, TranslationMode::Ascii) < 0)
            return false;
        const char* percent = std::strchr(c.input.InputLine, '%');
        if (percent != nullptr && std::strncmp(percent + 1, "PDF", 3) == 0)
            return true;
    }
    return false;
}

// A report that begins "PCB LAYOUT ..." describes a board; it holds no CAM data.
bool IsLayoutReport(Conversion& c, const std::string& path) {
    if (ReadStreamLine(c.input, *c.input.InputFile, path, TranslationMode::Ascii) < 0)
        return false;
    const std::string_view line(c.input.InputLine);
    // The first 11 characters of a line at least that long, its line end counted.
    return line.size() >= 11 && line.substr(0, 11).find("PCB LAYOUT") != std::string_view::npos;
}

// ---- Extensions ----

struct ExtensionType {
    std::string_view extension;
    CAM_FILE::TYPE type;
};
// Archives, a Brightcheck job, IPC-D-356 (F02), F04, a compressed ODB++ job and Gerber job files.
constexpr ExtensionType ExtensionTypeTable[] = {
    {"ZIP", CAM_FILE::Zip}, {"PAK", CAM_FILE::Pak},         {"ARJ", CAM_FILE::Arj},
    {"LZH", CAM_FILE::Lzh}, {"JWB", CAM_FILE::Brightcheck}, {"F02", CAM_FILE::IpcD356},
    {"F04", CAM_FILE::F04}, {"TGZ", CAM_FILE::OdbPlusPlus}, {"GBRJOB", CAM_FILE::GerberJobFile},
};

// ---- Signatures ----

// The first four bytes, little-endian, of the viewer's job files.
constexpr std::array<std::uint32_t, 7> JobFileSignatures = {
    0x05995981, 0x38571A38, 0x3ADE6DFE, 0x05E2FA12, 0x00BC71B4, 0x05EA29E8, 0x0BE44CF7,
};

bool HasJobFileSignature(InputStream& stream) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const int byte = stream.Get();
        if (byte < 0)
            return false;
        value |= static_cast<std::uint32_t>(byte) << (8 * i);
    }
    for (const std::uint32_t signature : JobFileSignatures) {
        if (value == signature)
            return true;
    }
    return false;
}

// ---- Drill tool reports ----

// ";LEADER: 12" or a "Holesize" column: a line of a drill tool report.
int CountDrillReportLines(Conversion& c) {
    LineInput& in = c.input;
    int counted = 0;
    for (int count = 0; count < DrillReportCountLines && counted < 2; ++count) {
        if (ReadInputLine(in) < 0)
            break;
        unsigned leader = 0;
        if (Scan(in.InputLine, ";LEADER: %u", leader) == 1 ||
            std::strstr(in.InputLine, "Holesize") != nullptr)
            ++counted;
    }
    RewindStream(in, in.InputFile.get());
    return counted;
}

// What a drill tool report holds besides its tools: "T1C0.032" tools with their sizes, or holes,
// make it drill data itself; "T1 0.032" tools alone a TAP drill file; neither an aperture list.
CAM_FILE::TYPE DrillReportType(Conversion& c) {
    LineInput& in = c.input;
    CAM_FILE::TYPE type = CAM_FILE::Aperture;
    for (int count = 0; count < DrillReportTypeLines; ++count) {
        if (ReadInputLine(in) < 0)
            break;
        UpperCaseText(in.InputLine);
        const char* line = SkipBlanks(in.InputLine);
        double first = 0;
        double second = 0;
        if (Scan(line, "T%lfC%lf", first, second) == 2)
            return CAM_FILE::NcExcellon;
        if (Scan(line, "T%lf", first) == 1) {
            type = CAM_FILE::NcTapDrill;
            continue;
        }
        if (Scan(line, "X%lfY%lf", first, second) >= 1 || Scan(line, "Y%lf", first) == 1 ||
            std::strncmp(line, "M00", 3) == 0) {
            return CAM_FILE::NcExcellon;
        }
    }
    return type;
}

// ---- The other content ----

bool IsBitmap(Conversion& c, const std::string& path) {
    if (!HasFileExtension(path, "BMP") || c.input.InputFile == nullptr)
        return false;
    InputStream& stream = *c.input.InputFile;
    RewindStream(c.input, stream);
    return stream.Get() == 'B' && stream.Get() == 'M';
}

// The saved wizard layouts first, then the built-in formats.
bool GuessApertureList(Conversion& c, const std::string& path, CamFileGuess& guess) {
    guess.isWizardLayout = false;
    bool found = false;
    const std::string title = guess.findWizardLayout ? guess.findWizardLayout(c, path) : std::string();
    if (!title.empty()) {
        guess.isWizardLayout = true;
        guess.layoutName = title;
        found = true;
    } else {
        CloseConversionFiles(c);
        ApertureSourceId source = NoApertureSource;
        found = GuessAndValidateApertureSource(c, path, source);
        if (found)
            guess.apertureSource = source;
    }
    CloseConversionFiles(c);
    return found;
}

}  // namespace

bool IsFileToSkip(Conversion& c, const std::string& path) {
    const std::string name = UpperCased(FileNamePart(std::string_view(path)));
    if (name == "THUMBS.DB" || name == "TRANSCODE REPORT.TXT")
        return true;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string_view extension = std::string_view(name).substr(dot + 1);
    for (const std::string_view skipped : SkipExtensions) {
        if (extension == skipped)
            return true;
    }
    if (!SwitchInputFile(c, path))
        return true;
    const InputCloser closer(c);
    if (extension == "DSN")
        return IsGerbToolDesign(c, path);
    if (extension == "PDF" || extension == "AI")
        return IsPdfDocument(c, path);
    return IsLayoutReport(c, path);
}

bool GuessTypeByExtension(Conversion& c, IMPORT_SCAN_CONTEXT& context, const std::string& path) {
    const std::string extension = UpperCased(GetFileExtension(path));
    for (const ExtensionType& row : ExtensionTypeTable) {
        if (row.extension == extension) {
            Record(c, context, row.type, path);
            return true;
        }
    }
    return false;
}

bool CheckFileSignature(Conversion& c, IMPORT_SCAN_CONTEXT& context, bool scanData) {
    LineInput& in = c.input;
    if (in.InputFile == nullptr)
        return false;
    // A copy: measuring the file may open it anew.
    const std::string path = c.out.ApertureFilePath;

    // A program file (a self-extracting archive among them) is told by its name, not its folders.
    const std::string_view name = FileNamePart(std::string_view(path));
    if (name.find(".exe") != std::string_view::npos || name.find(".EXE") != std::string_view::npos) {
        if (ReadInputLine(in) < 0)
            return true;
        if (std::string_view(in.InputLine).starts_with("PK"))
            Record(c, context, CAM_FILE::Zip, path);
        else if (std::strstr(in.InputLine, "LHA") != nullptr)
            Record(c, context, CAM_FILE::Lzh, path);
        return true;
    }

    if (HasJobFileSignature(*in.InputFile)) {
        Record(c, context, CAM_FILE::Job, path);
        return true;
    }
    RewindInput(in);
    if (ReadInputLine(in) < 0)
        return false;
    const std::string_view line(in.InputLine);
    if (line.starts_with("Orvenda Technology V2001 JOB")) {
        Record(c, context, CAM_FILE::Bin, path);
        return true;
    }
    // The error file of a conversion: "Quandrivel - KestroVane Error File -".
    if (line.starts_with("Quandrivel") && line.find("KestroVane") != std::string_view::npos)
        return true;
    if (line.starts_with("C$4")) {
        Record(c, context, CAM_FILE::F04, path);
        return true;
    }
    if (!scanData)
        return false;
    // A Sieb & Meyer program that states its format code on its first line.
    if (line.starts_with("%%3000") || line.starts_with("%%1000")) {
        Record(c, context, CAM_FILE::NcSiebMeyer, path);
        return true;
    }
    return false;
}

bool IsHpglFile(const std::string& path) {
    // Pen commands follow one another: "IN;SP1;PU0,0;PD100,0;PD100,100;...". Line ends and blanks
    // between them do not count.
    std::string head;
    if (const std::unique_ptr<InputStream> stream = InputStream::Open(path)) {
        for (std::size_t count = 0; count < HpglHeadBytes; ++count) {
            const int byte = stream->Get();
            if (byte < 0 || byte == CtrlZ)
                break;
            if (byte != '\r' && byte != '\n' && byte != ' ')
                head += static_cast<char>(byte);
        }
    }
    int penCommands = 0;
    for (std::size_t semicolon = head.find(';'); semicolon != std::string::npos;
         semicolon = head.find(';', semicolon + 1)) {
        const std::string_view pen =
            semicolon + 2 < head.size() ? std::string_view(head).substr(semicolon + 1, 2) : "";
        if (pen == "PA" || pen == "PD" || pen == "PR" || pen == "PU") {
            ++penCommands;
            semicolon += 2;
        }
    }
    if (penCommands > HpglPenCommandsNeeded)
        return true;
    const std::string_view extension = GetFileExtension(path);
    const bool hpExtension =
        extension.size() >= 2 && UpperAscii(extension[0]) == 'H' && UpperAscii(extension[1]) == 'P';
    if (hpExtension || HasAnyFileExtension(path, "plt", "dat"))
        return tbGlanceGetFileFormat(path.c_str()) == ViewerFormatHpgl;
    return false;
}

bool IsOdbFolder(const std::string& folder) {
    // The job's folders are named in lower case; a search finds "MATRIX" as well.
    std::error_code error;
    for (const FoundFile& found : FindFiles(JoinPath(folder, "matrix"), error)) {
        if (found.isFolder)
            return true;
    }
    return false;
}

bool FindOdbFolder(const std::string& folder) {
    if (IsOdbFolder(folder))
        return true;
    for (const std::string& name : ListSubfolderNames(folder)) {
        if (IsOdbFolder(JoinPath(folder, name)))
            return true;
    }
    return false;
}

bool IsOdbArchive(const std::string& archive) {
    const std::string folder = UnzipFileRaw(archive.c_str());
    if (folder.empty())
        return false;
    bool found = false;
    try {
        found = FindOdbFolder(folder);
    } catch (...) {
        RemoveTempTree(folder);
        throw;
    }
    try {
        RemoveTempTree(folder);
    } catch (const std::filesystem::filesystem_error&) {
        // What cannot be removed now stays in the program temp folder; the answer stands.
    }
    return found;
}

bool GuessCamFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, const std::string& path, CamFileGuess& guess) {
    guess.apertureSource = NoApertureSource;
    // A device, a pipe or a folder is no CAM file, and reading one may never end.
    if (!IsRegularFile(path))
        return false;
    if (IsFileToSkip(c, path))
        return false;
    if (GuessTypeByExtension(c, context, path))
        return false;
    if (!OpenApertureFile(c, path))
        return false;
    if (CheckFileSignature(c, context, guess.scanData))
        return false;
    c.input.InputFile.reset();

    if (guess.scanData) {
        if (IsODBFile(path.c_str()) != 0) {
            Record(c, context, CAM_FILE::OdbPlusPlus, path);
            return false;
        }
        if (!SwitchInputFile(c, path))
            return false;
        if (CountDrillReportLines(c) >= 2) {
            const CAM_FILE::TYPE type = DrillReportType(c);
            Record(c, context, type, path);
            return type == CAM_FILE::Aperture;
        }
        if (SniffGerberOrDrill(c, context))
            return false;
        c.input.InputFile.reset();
        if (IsDxfFile(c, path)) {
            Record(c, context, CAM_FILE::Dxf, path);
            return false;
        }
        if (IsHpglFile(path)) {
            Record(c, context, CAM_FILE::Hpgl, path);
            return false;
        }
        if (SniffBarcoDpf(c, context) || SniffIpc2581(c, context) || SniffGdsText(c, context))
            return false;
        if (IsBitmap(c, path)) {
            Record(c, context, CAM_FILE::Bmp, path);
            return false;
        }
        c.input.InputFile.reset();
    }

    if (guess.scanNetlists) {
        const CAM_FILE::TYPE netlist = GuessNetFormat(path.c_str(), true);
        if (netlist != CAM_FILE::NetUnknown && netlist != CAM_FILE::NetError) {
            Record(c, context, netlist, path);
            return true;
        }
    }
    if (!guess.scanApertures)
        return false;
    if (!GuessApertureList(c, path, guess))
        return false;
    Record(c, context, CAM_FILE::Aperture, path, guess.apertureSource);
    return true;
}

bool GuessCamFileGuarded(Conversion& c, IMPORT_SCAN_CONTEXT& context, const std::string& path,
                         CamFileGuess& guess) {
    // The conversion's files are closed however the guess ends.
    struct FilesCloser {
        Conversion& c;
        ~FilesCloser() { CloseConversionFiles(c); }
    } closer{c};
    try {
        return GuessCamFile(c, context, path, guess);
    } catch (const ConversionAbortJump&) {
        return false;
    } catch (const ConversionEndJump&) {
        return false;
    }
}

}  // namespace kestrovane
