// The command-line host: it stands in for the CAM viewer that loads the library. Each command fills
// a record, calls one export and prints what came back.

#include <sys/statvfs.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <kestrovane/kestrovane.h>

namespace {

namespace fs = std::filesystem;

// Exit status of a command that ran but failed; 2 is kept for bad usage.
constexpr int ExitFailure = 1;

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

// Why a list given by name was not converted, as far as the file and its folder tell.
std::string WhyNotConverted(const fs::path& list) {
    std::error_code error;
    const fs::file_status status = fs::status(list, error);
    if (!fs::exists(status))
        return list.string() + ": no such file";
    if (fs::is_directory(status))
        return list.string() + " is a folder, not an aperture list";
    std::ifstream in(list, std::ios::binary);
    if (!in)
        return list.string() + " cannot be read: " + std::strerror(errno);
    in.close();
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
    return list.string() + " was not converted: no aperture list of that type was read from it";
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

    IMPORT_APERTURE_INFO info;
    info.wildcardImport = 0;
    info.verboseMode = options.quiet ? KSV_QUIET : KSV_INTERACTIVE;
    info.gerberFlags = 11;
    info.integerDigits = 3;
    info.decimalDigits = 6;
    info.previousSourceId = 255;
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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kestrovane: aperture lists and CAM files for a PCB CAM viewer"};
    app.require_subcommand(1);
    int status = 0;

    CLI::App* hello = app.add_subcommand("hello", "Call KestroVaneHelloWorld");
    hello->callback([] { KestroVaneHelloWorld(); });

    ConvertOptions convert;
    AddConvertCommand(app, convert, status);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return status;
}
