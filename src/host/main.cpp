// The command-line host: it stands in for the CAM viewer that loads the library. Each command fills
// a record, calls one export and prints what came back.

#include <sys/statvfs.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <kestrovane/kestrovane.h>

namespace {

namespace fs = std::filesystem;

// Exit status of a command that ran but failed; 2 is kept for bad usage.
constexpr int ExitFailure = 1;

// The source id that names no source format, in the records of the exports.
constexpr std::uint8_t NoSourceId = 255;

void PrintFailure(std::string_view command, std::string_view why) {
    std::cerr << "kestrovane " << command << ": " << why << '\n';
}

// With --quiet no window opens: the library then answers its dialogs as it does without a display.
void KeepWindowsClosed() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// ---- Parameter lists: "key=value" items joined by ", " ----

// A comma cannot stand in a value, so a file name carries each as a TAB.
std::string ReplaceChar(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

void AddItem(std::string& list, std::string_view key, std::string_view value) {
    if (!list.empty())
        list += ", ";
    list.append(key).append("=").append(value);
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// The value of the first item whose key begins with `key`, ignoring case, as the library reads it;
// "" when there is none.
std::string ParameterValue(std::string_view list, std::string_view key) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t equals = list.find('=', start);
        if (equals == std::string_view::npos)
            return {};
        std::size_t comma = list.find(',', equals);
        if (comma == std::string_view::npos)
            comma = list.size();
        if (StartsWithNoCase(Trim(list.substr(start, equals - start)), key))
            return Trim(list.substr(equals + 1, comma - equals - 1));
        if (comma == list.size())
            return {};
        start = comma + 1;
    }
}

// ---- convert ----

struct ConvertOptions {
    std::string list;
    std::string type;
    std::string units;
    std::string params;
    bool quiet = false;
};

// The environment file is written into the folder of the aperture list.
fs::path EnvironmentFileOf(const fs::path& list) {
    return list.parent_path() / "__wtmp__.env";
}

// The aperture list that the result list names, as a path of this system.
fs::path ListOfResult(const std::string& result, const fs::path& startFolder) {
    std::string name = ReplaceChar(ParameterValue(result, "FileN"), '\t', ',');
    if (name.empty())
        return {};
    std::replace(name.begin(), name.end(), '\\', '/');
    fs::path path(name);
    return path.is_relative() ? startFolder / path : path;
}

bool LooksBinary(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char block[4096];
    in.read(block, sizeof block);
    const std::streamsize got = in.gcount();
    return std::find(block, block + got, '\0') != block + got;
}

// Why a list that the library read was not converted, as far as the file and its folder tell. A
// list that it could not open it names itself; one that is not there as spelled here the library
// found under another spelling, and the host cannot look at it.
std::string WhyNotConverted(const fs::path& list) {
    std::error_code error;
    std::string notConverted =
        list.string() + " was not converted: no aperture list of that type was read from it";
    // Opening a pipe would wait for a writer.
    if (!fs::is_regular_file(list, error) || ::access(list.c_str(), R_OK) != 0)
        return notConverted;
    if (fs::file_size(list, error) == 0 && !error)
        return list.string() + " is empty";
    if (LooksBinary(list))
        return list.string() + " is not a text file";
    const fs::path folder = list.parent_path();
    if (::access(folder.c_str(), W_OK) != 0)
        return "the folder " + folder.string() +
               " is read-only: the environment file cannot be written there";
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0)
        return "the disk of " + folder.string() + " is full: the environment file cannot be written";
    return notConverted;
}

// The record of a single import, as a viewer passes it: the usual number format of the Gerber files
// (flags 11: leading zeros omitted, absolute, 360-degree arcs; 3 and 6 digits) and no previous
// source.
IMPORT_APERTURE_INFO SingleImportInfo(bool quiet) {
    IMPORT_APERTURE_INFO info;
    info.wildcardImport = 0;
    info.verboseMode = quiet ? KSV_QUIET : KSV_INTERACTIVE;
    info.gerberFlags = 11;
    info.integerDigits = 3;
    info.decimalDigits = 6;
    info.previousSourceId = NoSourceId;
    return info;
}

int RunConvert(const ConvertOptions& options) {
    if (options.quiet)
        KeepWindowsClosed();
    std::error_code error;
    const fs::path startFolder = fs::current_path(error);
    fs::path list;
    if (!options.list.empty()) {
        // The library reads `\` as a separator too.
        list = fs::absolute(ReplaceChar(options.list, '\\', '/'), error).lexically_normal();
    }

    // The explicit arguments stand before --params, so that they are the ones the library finds.
    std::string params;
    if (!list.empty())
        AddItem(params, "FileName", ReplaceChar(list.string(), ',', '\t'));
    if (!options.type.empty())
        AddItem(params, "FileType", options.type);
    if (!options.units.empty())
        AddItem(params, "Units", options.units);
    // An item of --params that an explicit argument answers is left out, so that a result list passed
    // back with another list or type does not carry the old one beside it.
    std::vector<std::string_view> answered;
    if (!list.empty())
        answered.push_back("FileN");
    if (!options.type.empty())
        answered.push_back("FileT");
    if (!options.units.empty())
        answered.push_back("Units");
    std::string_view rest = options.params;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::string key = Trim(item.substr(0, item.find('=')));
        const bool isAnswered = std::any_of(answered.begin(), answered.end(),
                                            [&key](std::string_view k) { return StartsWithNoCase(key, k); });
        if (isAnswered || Trim(item).empty())
            continue;
        if (!params.empty())
            params += ", ";
        params += Trim(item);
    }

    IMPORT_APERTURE_INFO info = SingleImportInfo(options.quiet);
    info.params = params.c_str();

    if (Kestrovane(&info)) {
        std::cout << EnvironmentFileOf(ListOfResult(info.result, startFolder)).string() << '\n'
                  << info.result << '\n';
        return 0;
    }
    // A refused or cancelled import leaves the record as it was: the result list stays empty.
    if (info.result.empty()) {
        if (list.empty() && ParameterValue(params, "FileN").empty()) {
            PrintFailure("convert", "cancelled: no aperture list was chosen (give it as LIST)");
        } else if (!options.type.empty()) {
            PrintFailure("convert", "cancelled: \"" + options.type +
                                        "\" names no source format and no saved layout (see --type)");
        } else {
            PrintFailure("convert",
                         "cancelled: the type of the aperture list was not chosen (give it with --type)");
        }
        return ExitFailure;
    }
    // The library names a cause that lies outside the list: an error file that cannot be
    // written, a dialog or question that stopped the read.
    if (!info.stopReason.empty()) {
        PrintFailure("convert", info.stopReason);
        return ExitFailure;
    }
    const fs::path converted = ListOfResult(info.result, startFolder);
    PrintFailure("convert", converted.empty() ? std::string("the aperture list was not converted")
                                              : WhyNotConverted(converted));
    return ExitFailure;
}

void AddConvertCommand(CLI::App& app, ConvertOptions& options, int& status) {
    CLI::App* convert = app.add_subcommand("convert", "Import an aperture list (Kestrovane)");
    convert->footer(
        "Writes the environment file __wtmp__.env beside the list, then prints its path and the result list. "
        "Passed back with --params, the result list repeats the import without a question.");
    convert->add_option("LIST", options.list, "The aperture list; without it the import dialog opens");
    convert->add_option(
        "--type", options.type,
        "Its source format, by the beginning of the name (\"Ap Source 7\"), or the title of a "
        "saved wizard layout: the parameter FileT");
    convert->add_option(
        "--units", options.units,
        "The units of the list when it does not state them (inches, mils, mm, ...): the parameter "
        "Units");
    convert->add_option(
        "--params", options.params,
        "A parameter list \"key=value, key=value\", such as the result list of an earlier import");
    convert->add_flag("--quiet", options.quiet, "Keep the library's messages back and open no window");
    convert->callback([&options, &status] { status = RunConvert(options); });
}

// ---- cutter ----

struct CutterOptions {
    std::string gerber;
    std::string hpgl;
    int flashMode = 0;
};

// Why the HP-GL file was not written whole, as far as the files and their folders tell.
std::string WhyNotCut(const CutterOptions& options) {
    std::error_code error;
    const fs::path gerber(options.gerber);
    const fs::path hpgl(options.hpgl);
    const fs::file_status status = fs::status(gerber, error);
    if (!fs::exists(status))
        return options.gerber + ": no such file";
    if (fs::is_directory(status))
        return options.gerber + " is a folder, not a Gerber file";
    if (fs::equivalent(gerber, hpgl, error))
        return "the HPGL file would take the place of the Gerber file " + options.gerber;
    const fs::path folder = fs::absolute(hpgl, error).parent_path();
    if (!fs::is_directory(folder, error))
        return "the folder " + folder.string() + " does not exist";
    if (fs::is_directory(hpgl, error))
        return options.hpgl + " is a folder";
    if (::access(folder.c_str(), W_OK) != 0 || (fs::exists(hpgl, error) && ::access(hpgl.c_str(), W_OK) != 0))
        return options.hpgl + " cannot be written: " + std::strerror(EACCES);
    return "the conversion stopped before the end of " + options.gerber +
           " or the HPGL file could not be written whole";
}

int RunCutter(const CutterOptions& options) {
    if (OutputCutterHPGLFile(options.gerber.c_str(), options.hpgl.c_str(), options.flashMode)) {
        std::cout << options.hpgl << '\n';
        return 0;
    }
    PrintFailure("cutter", WhyNotCut(options));
    return ExitFailure;
}

void AddCutterCommand(CLI::App& app, CutterOptions& options, int& status) {
    CLI::App* cutter = app.add_subcommand(
        "cutter", "Write HPGL for a cutting plotter from a Gerber file (OutputCutterHPGLFile)");
    cutter->footer(
        "The Gerber file is read as millimetres with six implied decimals, leading zeros omitted and "
        "absolute coordinates. Prints the path of the HPGL file.");
    cutter->add_option("GERBER", options.gerber, "The Gerber file")->required();
    cutter->add_option("HPGL", options.hpgl, "The HPGL file to write; it must not be the Gerber file")
        ->required();
    cutter->add_option("--flash-mode", options.flashMode,
                       "What a flash becomes: 0 a pen-up move to it (the default), 1 the pen lowered and "
                       "lifted there, 2 a circle of radius 0 (CI 0); any other number leaves flashes out");
    cutter->callback([&options, &status] { status = RunCutter(options); });
}

// ---- import and explore ----

// No window can be shown: no display to show it on, or windows are kept closed.
bool NoDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && std::string_view(platform).starts_with("offscreen"))
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0');
}

// With --quiet (quiet) every window is kept closed. True when no window can open: with --quiet, or
// for want of a display.
bool KeepWindowsClosedIf(bool quiet) {
    if (quiet)
        KeepWindowsClosed();
    return NoDisplay();
}

// The three-letter name of a layer kind; "-" for none.
std::string LayerName(LayerKind kind) {
    static constexpr const char* kFirst[] = {"SIG", "PAD", "DRI", "VIA", "VID", "CPU", "CPL",
                                             "SKU", "SKL", "MSU", "MSL", "SPU", "SPL"};
    static constexpr const char* kGroups[] = {"GD", "GS", "PW", "PS"};
    static constexpr const char* kFrom33[] = {"OTH", "BOL", "NFL"};
    static constexpr const char* kFrom135[] = {"PTH", "NTH", "BLI", "BUR", "ROU", "RPE", "RNE", "RPI", "RNI",
                                               "PLA", "SCG", "STU", "STL", "CMU", "CML", "BDU", "BDL"};
    const int code = static_cast<int>(kind);
    if (code <= 12)
        return kFirst[code];
    if (code <= 32)
        return std::string(kGroups[(code - 13) / 5]) + std::to_string((code - 13) % 5 + 1);
    if (code <= 35)
        return kFrom33[code - 33];
    if (code <= 134) {
        const int plane = code - 35;
        return std::string(plane < 10 ? "P0" : "P") + std::to_string(plane);
    }
    if (code <= 151)
        return kFrom135[code - 135];
    return "-";
}

std::string FormatG(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// One row of the table of records.
std::vector<std::string> RecordRow(const CFileInfo& r) {
    const bool typed = r.m_type >= 0 && r.m_type < CAM_FILE::TypeCount;
    const bool formatted = r.HasNumberFormat();
    const bool measured = formatted || r.m_type == CAM_FILE::Mda;
    static constexpr const char* kZeros[] = {"trailing", "leading", "none", "decimal"};
    const int zeros = static_cast<int>(r.m_zeroMode);
    std::vector<std::string> row;
    row.push_back(ReplaceChar(r.m_fileName, '\t', ' '));
    row.push_back(typed ? CAM_FILE::ShortName(r.m_type) : std::to_string(r.m_type));
    row.push_back(LayerName(r.m_layerKind));
    row.push_back(measured ? (r.m_english ? "in" : "mm") : "-");
    row.push_back(formatted && zeros != CFileInfo::ExplicitDecimalPoint
                      ? std::to_string(r.m_intDigits) + "." + std::to_string(r.m_decDigits)
                      : "-");
    row.push_back(formatted && zeros >= 0 && zeros <= 3 ? kZeros[zeros] : "-");
    row.push_back(measured ? (r.m_absolute ? "absolute" : "incremental") : "-");
    const bool sized = measured && r.m_boardWidth >= 0 && r.m_boardHeight >= 0;
    row.push_back(sized ? FormatG(r.m_boardWidth) : "-");
    row.push_back(sized ? FormatG(r.m_boardHeight) : "-");
    row.push_back(r.m_type == CAM_FILE::Aperture && r.m_apertureSource != NoSourceId
                      ? std::to_string(r.m_apertureSource)
                      : "-");
    return row;
}

// The heading and the rows, separated by TABs; on a terminal, aligned in columns.
void PrintTable(const std::vector<CFileInfo>& records) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back(
        {"name", "type", "layer", "units", "digits", "zeros", "coordinates", "width", "height", "source"});
    for (const CFileInfo& r : records)
        rows.push_back(RecordRow(r));
    const bool aligned = isatty(STDOUT_FILENO) != 0;
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 == row.size())
                break;
            if (aligned)
                line.append(widths[i] - row[i].size() + 2, ' ');
            else
                line += '\t';
        }
        std::cout << line << '\n';
    }
}

// A source to import as an archive: a file, or a name with an archive's extension. Anything else
// is a folder.
bool IsArchiveName(const std::string& source) {
    std::error_code error;
    const fs::file_status status = fs::status(source, error);
    if (fs::exists(status))
        return !fs::is_directory(status);
    std::string extension = fs::path(ReplaceChar(source, '\\', '/')).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* archive : {".zip", ".tgz", ".tar", ".gz", ".bz2", ".z"}) {
        if (extension == archive)
            return true;
    }
    return false;
}

struct ImportOptions {
    std::string source;
    std::string settings;
    bool archive = false;
    bool quiet = false;
};

int RunImport(const ImportOptions& options) {
    const bool noWindow = KeepWindowsClosedIf(options.quiet);
    std::string settings = options.settings;
    std::error_code error;
    if (!options.source.empty()) {
        // The library finds the source however its path is spelled, and says when it is not
        // there; the host only chooses the key, as a viewer chooses its folder or archive picker.
        AddItem(settings, IsArchiveName(options.source) ? "Zip" : "Dir",
                ReplaceChar(options.source, ',', '\t'));
    }
    // Without a window the rows are printed as they are, without asking for confirmation.
    if (noWindow)
        AddItem(settings, "ShowImportDialog", "False");

    IMPORT_DIR_INFO info;
    info.path = fs::current_path(error).string();
    info.settingsIn = settings.c_str();
    info.archiveMode = options.archive ? 1 : 0;
    info.verboseMode = options.quiet ? KSV_QUIET : KSV_INTERACTIVE;
    SeparatedList list;
    GetImportDirectoryInformation(&info, &list);
    if (info.settingsOut.empty()) {
        PrintFailure("import",
                     options.source.empty() && noWindow
                         ? "cancelled: no folder or archive was chosen (give it as FOLDER or ARCHIVE)"
                         : "the import was cancelled or found nothing to scan");
        return ExitFailure;
    }
    PrintTable(info.results);
    std::cout.flush();
    // A viewer removes the unpacked folder of an archive once it has loaded the files.
    if (info.archiveMode == 1 && !info.path.empty()) {
        const fs::path unpacked = fs::path(info.path).lexically_normal();
        fs::remove_all(unpacked.has_filename() ? unpacked : unpacked.parent_path(), error);
    }
    return 0;
}

void AddImportCommand(CLI::App& app, ImportOptions& options, int& status) {
    CLI::App* import = app.add_subcommand("import",
                                          "Import a folder or an archive of CAM files "
                                          "(GetImportDirectoryInformation)");
    import->footer(
        "Prints a heading and a row for each file, in import order: name type layer units digits zeros "
        "coordinates width height source. With --quiet, or without a display, the rows are printed "
        "without showing Scan Results.");
    import->add_option(
        "SOURCE", options.source,
        "The folder or archive; without it the folder picker opens (the archive picker with --archive)");
    import->add_flag("--archive", options.archive,
                     "Without SOURCE, pick an archive rather than a folder (the record's archive mode 1)");
    import->add_option(
        "--settings", options.settings,
        "A settings text \"key=value, key=value\" (MinSizeX, ScanForNetlists, ShowImportDialog, ...)");
    import->add_flag("--quiet", options.quiet, "Keep the library's messages back and open no window");
    import->callback([&options, &status] { status = RunImport(options);
});
}  // namespace

void AddExploreCommand(CLI::App& app, std::string& folder, int& status) {
    CLI::App* explore =
        app.add_subcommand("explore", "List the recognised files of a folder (ExploreDirectory)");
    explore->footer("Prints the items \"name=type\" joined by \", \".");
    explore->add_option("FOLDER", folder, "The folder")->required();
    explore->callback([&folder, &status] {
        if (NoDisplay())
            KeepWindowsClosed();
        std::cout << ExploreDirectory(folder.c_str()) << '\n';
        status = 0;
    });
}

// ---- type, guess and autoload ----

int RunType(const std::vector<std::string>& files) {
    if (NoDisplay())
        KeepWindowsClosed();
    // The library finds the file however its path is spelled; an empty type is its answer for a
    // file that matches none, or that cannot be read.
    for (const std::string& file : files)
        std::cout << file << '\t' << FileType(file.c_str()) << '\n';
    return 0;
}

void AddTypeCommand(CLI::App& app, std::vector<std::string>& files, int& status) {
    CLI::App* type = app.add_subcommand("type", "Name the CAM file type of each file (FileType)");
    type->footer(
        "Prints for each file its name, a TAB and the short type name, which is empty when no type "
        "matched.");
    type->add_option("FILE", files, "The files")->required();
    type->callback([&files, &status] { status = RunType(files); });
}

struct GuessOptions {
    std::string file;
    std::string settings;
    bool quiet = false;
};

int RunGuess(const GuessOptions& options) {
    const bool noWindow = KeepWindowsClosedIf(options.quiet);
    IMPORT_GUESSFILE guess;
    guess.path = options.file.c_str();
    // Without a window the record is printed as it was measured, without asking for confirmation.
    const bool found = GuessFileType(&guess, noWindow ? KSV_QUIET : KSV_INTERACTIVE,
                                     options.settings.empty() ? nullptr : options.settings.c_str());
    if (!found) {
        // A record left as it was: no type matched, the file read as the library finds it.
        if (guess.info.m_type == CAM_FILE::Environment)
            PrintFailure("guess", "no file type matches " + options.file);
        else
            PrintFailure("guess", "cancelled");
        return ExitFailure;
    }
    PrintTable({guess.info});
    return 0;
}

void AddGuessCommand(CLI::App& app, GuessOptions& options, int& status) {
    CLI::App* guess = app.add_subcommand("guess", "Identify and measure one file (GuessFileType)");
    guess->footer(
        "Prints a heading and a row: name type layer units digits zeros coordinates width height source. "
        "With --quiet, or without a display, the row is printed without showing the result for "
        "confirmation.");
    guess->add_option("FILE", options.file, "The file")->required();
    guess->add_option(
        "--settings", options.settings,
        "A settings text \"key=value, key=value\" (MinSizeX, MaxSizeX, BoardUnits, GerberUnits, "
        "DrillUnits, ScanForData, ...); without it the saved settings");
    guess->add_flag("--quiet", options.quiet, "Keep the library's messages back and open no window");
    guess->callback([&options, &status] { status = RunGuess(options); });
}

struct AutoloadOptions {
    std::string gerber;
    std::string units;
    std::string params;
    bool quiet = false;
};

// When the file was last written; nullopt when it is not there.
std::optional<fs::file_time_type> WriteTime(const fs::path& file) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(file, error);
    if (error)
        return std::nullopt;
    return time;
}

int RunAutoload(const AutoloadOptions& options) {
    if (options.quiet)
        KeepWindowsClosed();
    std::error_code error;
    const fs::path gerber = fs::absolute(ReplaceChar(options.gerber, '\\', '/'), error).lexically_normal();
    std::string params;
    if (!options.units.empty())
        AddItem(params, "Units", options.units);
    const std::string extra = Trim(options.params);
    if (!extra.empty()) {
        if (!params.empty())
            params += ", ";
        params += extra;
    }

    const std::string gerberPath = gerber.string();
    IMPORT_APERTURE_INFO info = SingleImportInfo(options.quiet);
    info.gerberPath = gerberPath.c_str();
    info.pathIsApertureList = 0;
    info.params = params.empty() ? nullptr : params.c_str();

    // The list is looked for beside the Gerber file, and converted into that folder.
    const fs::path environment = EnvironmentFileOf(gerber);
    const std::optional<fs::file_time_type> before = WriteTime(environment);
    if (!AutoKestrovane(&info)) {
        if (!info.stopReason.empty()) {
            PrintFailure("autoload", info.stopReason);
            return ExitFailure;
        }
        PrintFailure("autoload",
                     "no aperture list was converted for " + options.gerber +
                         ": none beside it is recognised, the one chosen is not, or the choice was "
                         "cancelled");
        return ExitFailure;
    }
    const std::optional<fs::file_time_type> after = WriteTime(environment);
    if (after.has_value() && after != before)
        std::cout << environment.string() << '\n';
    else
        PrintFailure("autoload", options.gerber + " defines its own apertures: no aperture list is needed");
    std::cout << info.result << '\n';
    return 0;
}

void AddAutoloadCommand(CLI::App& app, AutoloadOptions& options, int& status) {
    CLI::App* autoload = app.add_subcommand(
        "autoload", "Import the aperture list of a Gerber file being loaded (AutoKestrovane)");
    autoload->footer(
        "The list is the file beside the Gerber file with the same name and another extension; with several, "
        "or none, a dialog asks. Prints the path of the environment file and the result list.");
    autoload->add_option("GERBER", options.gerber, "The Gerber file")->required();
    autoload->add_option("--units", options.units,
                         "The units of the list when it does not state them (inches, mils, mm, ...): the "
                         "parameter Units");
    autoload->add_option("--params", options.params, "A parameter list \"key=value, key=value\"");
    autoload->add_flag("--quiet", options.quiet, "Keep the library's messages back and open no window");
    autoload->callback([&options, &status] { status = RunAutoload(options); });
}

int RunHost(int argc, char** argv) {
    CLI::App app{"Kestrovane: aperture lists and CAM files for a PCB CAM viewer"};
    app.require_subcommand(1);
    int status = 0;

    CLI::App* hello = app.add_subcommand("hello", "Call KestroVaneHelloWorld");
    hello->callback([] { KestroVaneHelloWorld(); });

    ConvertOptions convert;
    AddConvertCommand(app, convert, status);

    CutterOptions cutter;
    AddCutterCommand(app, cutter, status);

    ImportOptions import;
    AddImportCommand(app, import, status);

    std::string exploreFolder;
    AddExploreCommand(app, exploreFolder, status);

    std::vector<std::string> typeFiles;
    AddTypeCommand(app, typeFiles, status);

    GuessOptions guess;
    AddGuessCommand(app, guess, status);

    AutoloadOptions autoload;
    AddAutoloadCommand(app, autoload, status);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return status;
}
}  // namespace

// An exception that the host's own code lets through (memory running out, say) fails the command
// with its reason instead of aborting the process.
int main(int argc, char** argv) {
    try {
        return RunHost(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "kestrovane: " << e.what() << '\n';
        return ExitFailure;
    }
}
