#include "conversion/driver.h"

#include <fmt/printf.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

#include "conversion/dialogs/dlg_report_errors.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/header.h"
#include "conversion/source_table.h"
#include "conversion/units.h"
#include "platform/ascii_case.h"
#include "platform/files.h"
#include "platform/gui.h"
#include "platform/message_box.h"
#include "platform/native_path.h"
#include "support/line_input.h"
#include "support/messages.h"
#include "support/parameter_list.h"
#include "support/temp_files.h"

namespace kestrovane {

namespace {

// Buffers of the aperture file and of the environment file.
constexpr std::size_t StreamBufferSize = 102400;

// The first line of every error file (38 bytes as written). Every error block adds more than four
// bytes to it, so a file of more than 42 bytes holds at least one error.
constexpr const char* ErrorFileHeading = "Quandrivel - KestroVane Error File -\n";
constexpr std::uint64_t ErrorFileEmptySize = 42;

// An environment file of fewer bytes holds no aperture: a header and a trailer alone are shorter.
constexpr std::uint64_t EnvironmentFileMinimumSize = 80;

constexpr const char* EnvironmentFileName = "__wtmp__.env";

// An absolute path with '/' separators, as the operating system spells it.
std::string AbsolutePath(const std::string& path) {
    std::filesystem::path native(NativePath(path));
    std::error_code error;
    if (native.is_relative()) {
        const std::filesystem::path absolute = std::filesystem::absolute(native, error);
        if (!error)
            native = absolute;
    }
    return native.generic_string();
}

std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The two names are one file (also through links); false when either does not exist.
bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(NativePath(a), NativePath(b), error) && !error;
}

// Why the aperture list at `path` could not be opened; `error` is the errno of the attempt.
std::string WhyListCannotBeOpened(const std::string& path, int error) {
    const std::optional<FileAttributes> attributes = GetFileAttributes(path);
    if (!attributes)
        return path + ": no such file";
    if (attributes->isFolder)
        return path + " is a folder, not an aperture list";
    if (!IsRegularFile(path))
        return path + " is no regular file, not an aperture list";
    return path + " cannot be read: " + std::strerror(error);
}

void RemoveErrorFile(Conversion& c) {
    if (!c.errors.ErrorFilePath.empty())
        RemoveFile(c.errors.ErrorFilePath);
}

// Error 9 while the conversion ends: the 200-errors question may still come, and its No has
// nothing left to end.
void ReportDiskFull(Conversion& c) {
    try {
        ReportError(c, 9);
    } catch (const ConversionEndJump&) {
    }
}

// The settings of the conversion, appended to an error file that holds errors, so that a report
// that reaches support tells how the list was read.
void WriteSettingsDump(Conversion& c, OutputFile& file) {
    const char* format = ApertureSourceName(c.CurrentApertureSource);
    file.Write(fmt::sprintf("\nFormat = %s\n", format));
    file.Write(fmt::sprintf("Choose units = %s\n", UnitsName(c.units.UnitsIndex)));
    file.Write(fmt::sprintf("All aperture files use same units (Wildcard) = %s\n",
                            c.units.SameUnits != 0 ? "True" : "False"));
    file.Write(
        fmt::sprintf("Units for aperture list defined = %s\n", c.units.UnitsDefined == 1 ? "True" : "False"));
    const std::string& params = c.app.m_params;
    if (params.empty()) {
        file.Write("Macro running = False\n");
        return;
    }
    file.Write("Macro running = True\n");
    std::string units;
    if (ParameterList(c.app.m_params).GetValue("Units", units)) {
        file.Write(fmt::sprintf("Macro units = %s\n", units));
    } else {
        file.Write("Macro units not defined in file\n");
    }
    file.Write(fmt::sprintf("Macro record string dump:\n%s\n", params));
}

// Frees the layer list however the read ends.
class LayerListRelease {
  public:
    explicit LayerListRelease(Conversion& c) : c_(c) {}
    ~LayerListRelease() { FreeLayerList(c_); }
    LayerListRelease(const LayerListRelease&) = delete;
    LayerListRelease& operator=(const LayerListRelease&) = delete;

  private:
    Conversion& c_;
};

}  // namespace

void SetApertureFilePaths(Conversion& c, const std::string& path) {
    SetQuietMode(c, false);
    // The path is made absolute before the current directory changes; messages show it in
    // capitals, and the file is opened as it is spelled.
    const std::string real = AbsolutePath(path);
    c.out.ApertureFileRealPath = real;
    c.out.ApertureFilePath = UpperCased(real);
    const std::string folder = FolderPart(real);
    SetCurrentDirectory(folder.empty() ? std::string("/") : folder);
    c.out.EnvironmentFilePath = folder + "/" + EnvironmentFileName;
}

bool ConvertBuiltInApertureFile(Conversion& c, const std::string& path, bool wildcardImport,
                                const IMPORT_APERTURE_INFO& info) {
    SetApertureFilePaths(c, path);
    try {
        c.errors.ErrorFilePath = MakeTempFileName("err");
    } catch (const std::filesystem::filesystem_error& e) {
        // The private temp folder cannot be made (or is not private): the folder itself is
        // named, and opening it as the error file fails with error 2. The error file cannot say
        // so, and in quiet mode nothing else would.
        PrintNotice(std::string("no error file can be written: ") + e.what());
        c.errors.ErrorFilePath = GetProgramTempFolder().generic_string();
        c.errors.StopReason =
            std::string("the conversion could not start: no error file can be written: ") + e.what();
    }
    c.readers.ModifyingGerber = 0;
    return RunApertureConversion(c, wildcardImport, info);
}

bool RunApertureConversion(Conversion& c, bool wildcardImport, const IMPORT_APERTURE_INFO& info) {
    c.app.VerboseMode = info.verboseMode;
    c.errors.ConversionFlags = 0;
    c.out.ListComplete = false;
    UnitsState& units = c.units;
    if (!wildcardImport) {
        units.UnitsMode = 0;
        units.SameUnits = 0;
    }
    units.UnitsDefined = units.UnitsMode > 1 && units.SameUnits != 0 ? 1 : 0;

    const ApertureSourceId source = c.CurrentApertureSource;
    if (!IsApertureSource(source) || ApertureSources[source].reader == nullptr) {
        if (IsApertureSource(source)) {
            ShowMessageUnlessQuiet(c.app, "The aperture list format %s is not available.",
                                   ApertureSourceName(source));
        } else {
            ShowMessageUnlessQuiet(c.app, "Unknown aperture list format %u.", static_cast<unsigned>(source));
        }
        RemoveErrorFile(c);
        return false;
    }

    try {
        try {
            c.input.InputLineNumber = 0;
            const bool sameSource = source == info.previousSourceId;
            if (!sameSource) {
                GerberFormat format;
                format.written = 0;
                format.gerberName = "in.pho";
                format.flags = info.gerberFlags;
                format.integerDigits = info.integerDigits;
                format.decimalDigits = info.decimalDigits;
                c.out.CurrentGerberFormat = format;
            }
            c.input.InputFile = InputStream::Open(c.out.ApertureFileRealPath, StreamBufferSize);
            if (!c.input.InputFile) {
                c.errors.StopReason = "the conversion could not start: " +
                                      WhyListCannotBeOpened(c.out.ApertureFileRealPath, errno);
                ReportError(c, 2, c.out.ApertureFilePath);
                CloseConversionFiles(c);
                RemoveErrorFile(c);
                return false;
            }
            if (IsSameFile(c.out.EnvironmentFilePath, c.out.ApertureFileRealPath))
                ReportError(c, 1);
            if (!ModifiesGerberFiles(source)) {
                c.out.OutputFile = OutputFile::Open(c.out.EnvironmentFilePath, OutputFile::Mode::Text,
                                                    OutputFile::Disposition::Truncate, StreamBufferSize);
                if (!c.out.OutputFile) {
                    ReportError(c, 2, c.out.EnvironmentFilePath);
                    CloseConversionFiles(c);
                    RemoveErrorFile(c);
                    return false;
                }
            }
            // The name was reserved for this conversion in the user's private temp folder.
            c.errors.ErrorOutputFile = OutputFile::Open(c.errors.ErrorFilePath, OutputFile::Mode::Text,
                                                        OutputFile::Disposition::Truncate);
            if (!c.errors.ErrorOutputFile) {
                if (c.errors.StopReason.empty())
                    c.errors.StopReason = "the conversion could not start: the error file " +
                                          c.errors.ErrorFilePath + " cannot be written";
                ReportError(c, 2, c.errors.ErrorFilePath);
                CloseConversionFiles(c);
                RemoveErrorFile(c);
                return false;
            }
            c.errors.ErrorOutputFile->Write(ErrorFileHeading);
            try {
                if (!ReadApertureHeader(c, source, sameSource, units.UnitsDefined == 0)) {
                    c.errors.StopReason =
                        "the conversion stopped: a question about the list's header was cancelled";
                    CloseConversionFiles(c);
                    RemoveErrorFile(c);
                    return false;
                }
                ReadApertureList(c, source, wildcardImport);
            } catch (const std::bad_alloc&) {
                ReportAllocationError(c);
            }
        } catch (const ConversionAbortJump&) {
            FreeLayerList(c);
        }
    } catch (const ConversionEndJump&) {
    }
    return FinishApertureConversion(c);
}

bool FinishApertureConversion(Conversion& c) {
    const ApertureSourceId source = c.CurrentApertureSource;
    bool result = true;
    if (!ModifiesGerberFiles(source)) {
        std::unique_ptr<OutputFile>& out = c.out.OutputFile;
        if (out && !out->Flush()) {
            ReportDiskFull(c);
            result = false;
        } else if ((c.errors.ConversionFlags & ConversionAborted) != 0 || !out ||
                   // The read stopped before its end (a cancelled question, the 200-errors No): the
                   // file has no trailer.
                   !c.out.ListComplete ||
                   // A list read from a file that gave no aperture (an Orvenda environment file may
                   // be that short).
                   (c.input.InputFile && out->BytesWritten() < EnvironmentFileMinimumSize &&
                    source != OrvendaEnvironmentSource)) {
            result = false;
        }
        if (result && !out->Close()) {
            ReportDiskFull(c);
            result = false;
        }
        if (!result)
            out.reset();
    }
    if (c.errors.ErrorOutputFile) {
        if (c.errors.ErrorOutputFile->BytesWritten() > ErrorFileEmptySize) {
            WriteSettingsDump(c, *c.errors.ErrorOutputFile);
            c.errors.ErrorOutputFile->Close();
            c.errors.ErrorOutputFile.reset();
            DlgReportErrors dialog(c.errors.ErrorFilePath);
            dialog.DoModal();
        } else {
            c.errors.ErrorOutputFile.reset();
        }
    }
    RemoveErrorFile(c);
    CloseConversionFiles(c);
    return ModifiesGerberFiles(source) ? false : result;
}

void ReadApertureList(Conversion& c, ApertureSourceId source, bool noSummary) {
    const LayerListRelease release(c);
    if (source == GerbtoolSource)
        source = OrcadSource;
    RewindInput(c.input);
    OutputState& out = c.out;
    out.RecognizedApertureCount = 0;
    out.UnrecognizedApertureCount = 0;
    // A list's first row starts from nothing, not from what an earlier list or trial left.
    out.CurrentAperture = Aperture{};
    out.NextCustomNumber = 1;
    out.ListComplete = false;
    c.readers.CadstarHeadingSeen = 0;
    const bool quiet = IsQuietMode(c);
    // Every read writes its own header; the formats that copy or rewrite files write none.
    if (!quiet && !ModifiesGerberFiles(source) && source != OrvendaEnvironmentSource &&
        source != ApSource47Source)
        out.CurrentGerberFormat.written = 0;
    // The answer to the custom-apertures question carries over between the lists of one import
    // with the same units.
    if (c.units.SameUnits == 0 || c.units.UnitsMode == 1)
        c.emit.MapQuestionAsked = 0;

    const ApertureReader reader = IsApertureSource(source) ? ApertureSourceReaders[source] : nullptr;
    if (reader != nullptr) {
        bool (*const nextLine)(Conversion&) = quiet ? ReadGuessLine : ReadInputLineCallback;
        // What a line does not give starts from zero, not from the line before.
        const RowCarryOver carryOver = RowCarryOverOf(source);
        for (bool got = nextLine(c); got; got = nextLine(c)) {
            if (c.input.InputLine[0] == '\n')
                continue;
            StartRow(out.CurrentAperture, carryOver);
            if (reader(c))
                break;
        }
    }

    if (!quiet && source != ParSource && source != OrvendaEnvironmentSource) {
        if (source != ApSource13Source)
            WriteEnvironmentTrailer(c);
        if (!noSummary) {
            ShowMessageBox(
                fmt::sprintf("Shapes: %d recognized, %d unrecognized.\n\nPlease review the D Code table "
                             "to verify\nall apertures were converted accurately.",
                             static_cast<int>(out.RecognizedApertureCount),
                             static_cast<int>(out.UnrecognizedApertureCount)),
                MessageButtons::Ok, MessageIcon::Information);
        }
    }
    out.ListComplete = true;
}

bool ReadInputLineCallback(Conversion& c) {
    if (!c.input.InputFile)
        return false;
    return ReadStreamLine(c.input, *c.input.InputFile, c.out.ApertureFilePath, TranslationMode::Ascii) == 0;
}

bool ReadGuessLine(Conversion& c) {
    return ReadInputLine(c.input) == 0 && c.input.InputLineNumber <= GuessLineLimit;
}

bool AtGuessLimit(Conversion& c) {
    if (c.input.InputLineNumber > GuessLineLimit)
        return true;
    InputStream* stream = c.input.InputFile.get();
    if (stream == nullptr || stream->AtEnd() || stream->Failed())
        return true;
    // Ctrl-Z ends plain text: a stream that stands on it has no line left.
    // A stream whose last line ended with its line end is not at its end until a read meets it.
    const int next = stream->Get();
    if (next < 0)
        return false;
    stream->Unget(next);
    return next == 0x1A;
}

}  // namespace kestrovane
