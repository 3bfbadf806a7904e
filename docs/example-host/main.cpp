// A short host of the Kestrovane library. It writes a small board into a folder (an aperture
// list, the Gerber file that uses it and a drill file), calls each of the eight exports on it in
// quiet mode without a window, and prints what came back.
//
//     example-host FOLDER
//
// The exit status is 0 when every export succeeded, 1 when one failed, 2 on bad usage.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <kestrovane/kestrovane.h>

namespace fs = std::filesystem;

namespace {

// The aperture list: a photoplot report whose table names D codes, shapes and sizes in inches.
constexpr const char* kApertureList =
    "Photoplot Aperture Report - example board\n"
    "\n"
    "File Name\n"
    "=========\n"
    "\n"
    "BOARD.GBR\n"
    "\n"
    "Gerber Data Format\n"
    "==================\n"
    "\n"
    " Coordinates : Absolute\n"
    " Units : Inches\n"
    " Suppress zeros : Leading\n"
    " Number Format : 2.4\n"
    "\n"
    "Aperture Table - Dimensions in inches\n"
    "=====================================\n"
    "\n"
    "Dcode    Shape     Width/O.D. Height/I.D.     OTHER\n"
    "D10 ROUND 0.010\n"
    "D11 SQUARE 0.060\n"
    "D12 RECTANGLE 0.080 0.040\n";

// A Gerber file without parameter blocks: its apertures are in the list beside it.
constexpr const char* kGerber =
    "G04 Example layer: its apertures are in board.lst*\n"
    "G90*\n"
    "G54D10*\n"
    "X1000Y1000D02*\n"
    "X41000Y1000D01*\n"
    "X41000Y31000D01*\n"
    "X1000Y31000D01*\n"
    "X1000Y1000D01*\n"
    "G54D11*\n"
    "X5000Y5000D03*\n"
    "G54D12*\n"
    "X35000Y25000D03*\n"
    "M02*\n";

// An Excellon drill file that states its tool sizes.
constexpr const char* kDrill =
    "M48\n"
    "INCH,TZ\n"
    "T01C0.035\n"
    "%\n"
    "T01\n"
    "X5000Y5000\n"
    "X35000Y25000\n"
    "M30\n";

int failures = 0;

void Report(const char* call, bool ok) {
    std::cout << call << ": " << (ok ? "true" : "false") << '\n';
    if (!ok)
        ++failures;
}

// The name, the type and, when the file was measured, the board size of a record.
std::string Describe(const CFileInfo& file) {
    std::string text = file.m_fileName + ": type " + std::to_string(file.m_type);
    if (!file.m_boardSizeText.empty())
        text += ", " + file.m_boardSizeText;
    return text;
}

// In a parameter list a comma ends an item, so a path carries each of its commas as a TAB.
std::string InParameterList(const fs::path& path) {
    std::string text = path.string();
    for (char& c : text)
        if (c == ',')
            c = '\t';
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: example-host FOLDER\n";
        return 2;
    }
    // No window opens: on Qt's offscreen platform the library works as without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // Absolute paths: an aperture import leaves the current directory in the list's folder.
    const fs::path folder = fs::absolute(argv[1]);
    fs::create_directories(folder);
    const fs::path list = folder / "board.lst";
    const fs::path gerber = folder / "board.gbr";
    const fs::path drill = folder / "drill.drl";
    std::ofstream(list) << kApertureList;
    std::ofstream(gerber) << kGerber;
    std::ofstream(drill) << kDrill;
    const std::string gerberPath = gerber.string();

    // The boards to expect, in inches: a file that does not state its number format is read with
    // the one that makes it fit them best.
    const std::string settings = "MinSizeX=2, MinSizeY=2, MaxSizeX=6, MaxSizeY=6, BoardUnits=Inch";

    KestroVaneHelloWorld();

    // One file, identified and measured. The quiet mode of this call stays for FileType and
    // ExploreDirectory, which take none of their own.
    IMPORT_GUESSFILE guess;
    guess.path = gerberPath.c_str();
    Report("GuessFileType", GuessFileType(&guess, KSV_QUIET, settings.c_str()));
    std::cout << "  " << Describe(guess.info) << ", format " << guess.info.m_intDigits << "."
              << guess.info.m_decDigits << '\n';

    for (const fs::path& file : {list, gerber, drill})
        std::cout << "FileType: " << file.filename().string() << " " << FileType(file.string().c_str())
                  << '\n';

    std::cout << "ExploreDirectory: " << ExploreDirectory(folder.string().c_str()) << '\n';

    // The whole folder, in import order, without the Scan Results dialog.
    IMPORT_DIR_INFO import;
    const std::string importSettings =
        settings + ", Dir=" + InParameterList(folder) + ", ShowImportDialog=False";
    import.settingsIn = importSettings.c_str();
    import.verboseMode = KSV_QUIET;
    SeparatedList names;
    GetImportDirectoryInformation(&import, &names);
    Report("GetImportDirectoryInformation", !import.settingsOut.empty());
    std::cout << "  " << names.text << '\n';
    for (const CFileInfo& file : import.results)
        std::cout << "  " << Describe(file) << '\n';

    // The aperture list into the environment file __wtmp__.env beside it; its source format is
    // recognised from its content.
    IMPORT_APERTURE_INFO info;
    info.verboseMode = KSV_QUIET;
    const std::string params = "FileName=" + InParameterList(list);
    info.params = params.c_str();
    Report("Kestrovane", Kestrovane(&info));
    std::cout << "  result: " << info.result << '\n';

    // The list that belongs to a Gerber file being loaded: board.lst, beside board.gbr.
    IMPORT_APERTURE_INFO autoload;
    autoload.verboseMode = KSV_QUIET;
    autoload.gerberPath = gerberPath.c_str();
    Report("AutoKestrovane", AutoKestrovane(&autoload));

    const fs::path hpgl = folder / "cutter.plt";
    Report("OutputCutterHPGLFile", OutputCutterHPGLFile(gerberPath.c_str(), hpgl.string().c_str(), 0));

    return failures == 0 ? 0 : 1;
}
