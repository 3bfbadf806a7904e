// `kestrovane type`, `guess`, `autoload` and `cutter`, run as a user runs them without a display.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/temp_folder.h"
#include "host_run.h"

namespace kestrovane::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExtendedGerber =
    "%FSLAX24Y24*%\n%MOMM*%\n%ADD10C,0.25*%\nD10*\nX100000Y100000D02*\nX600000Y350000D01*\nM02*\n";
constexpr const char* kBasicGerber = "D10*\nX10000Y10000D02*\nX30000Y20000D01*\nM02*\n";
constexpr const char* kList =
    "Aperture Table - Dimensions in mils\r\n"
    "Dcode    Shape     Width/O.D. Height/I.D.     OTHER\r\n"
    "D10 ROUND 10\r\n"
    "D11 RECTANGLE 60 40\r\n";

// The host with the arguments, in the folder, without a display and with a settings store and a
// temporary folder of its own.
HostRun Host(const std::string& arguments, const TempFolder& folder) {
    const fs::path err = folder.path() / "stderr.txt";
    fs::create_directories(folder.path() / "config");
    fs::create_directories(folder.path() / "tmp");
    const std::string command = "cd '" + folder.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                                "XDG_CONFIG_HOME='" + (folder.path() / "config").string() + "' TMPDIR='" +
                                (folder.path() / "tmp").string() + "' '" + std::string(KESTROVANE_HOST) +
                                "' " + arguments + " 2>'" + err.string() + "'";
    HostRun run = RunCommandLine(command);
    run.err = TempFolder::Read(err);
    return run;
}

TEST(IdentifyCommands, TypeNamesEachFile) {
    const TempFolder folder;
    folder.Write("top.gbr", kExtendedGerber);
    folder.Write("notes.txt", "Nothing to see here.\n");
    HostRun run = Host("type top.gbr notes.txt", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "top.gbr\tEXT. GERBER\nnotes.txt\t\n");

    // The host prints what the library answered: an empty type for a file that it cannot read.
    run = Host("type missing.gbr", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "missing.gbr\t\n");
}

// The library takes `\` and `/` alike and finds a file in any case; the host checks nothing of its
// own that could contradict it.
TEST(IdentifyCommands, PathsAreFoundHoweverTheyAreSpelled) {
    const TempFolder folder;
    fs::create_directories(folder.path() / "Sub");
    folder.Write("Sub/Top.GBR", kExtendedGerber);
    folder.Write("Sub/Notes.txt", "Nothing to see here.\n");
    HostRun run = Host("type 'sub\\TOP.gbr'", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "sub\\TOP.gbr\tEXT. GERBER\n");
    EXPECT_TRUE(run.err.empty()) << run.err;

    run = Host("explore SUB", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Top.GBR=EXT. GERBER\n");

    run = Host("guess 'sub\\TOP.gbr' --quiet", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nTOP.gbr\tEXT. GERBER\tCPU\tmm"), std::string::npos) << run.out;
    run = Host("guess 'sub\\NOTES.TXT' --quiet", folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no file type matches sub\\NOTES.TXT"), std::string::npos) << run.err;

    run = Host("import SUB --quiet", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nTop.GBR\tEXT. GERBER\t"), std::string::npos) << run.out;

    // A list that the library read and found nothing in is not said to be missing.
    folder.Write("Sub/list.apt", kList);
    folder.Write("Sub/shapes.apt", "D10 BLOB 10\r\n");
    run = Host("convert 'sub\\LIST.APT' --type 'Ap Source 7' --units mils --quiet", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder.path() / "Sub" / "__wtmp__.env"));
    run = Host("convert 'sub\\SHAPES.APT' --type 'Ap Source 7' --units mils --quiet", folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("SHAPES.APT was not converted: no aperture list of that type was read from it"),
              std::string::npos)
        << run.err;
    run = Host("convert 'sub\\MISSING.APT' --type 'Ap Source 7' --quiet", folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the conversion could not start: " + (folder.path() / "Sub").string() +
                           "/MISSING.APT: no such file"),
              std::string::npos)
        << run.err;
}

TEST(IdentifyCommands, GuessPrintsTheMeasuredRecord) {
    const TempFolder folder;
    folder.Write("top.gbr", kExtendedGerber);
    HostRun run = Host("guess top.gbr --quiet", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "name\ttype\tlayer\tunits\tdigits\tzeros\tcoordinates\twidth\theight\tsource\n"
              "top.gbr\tEXT. GERBER\tCPU\tmm\t2.4\tleading\tabsolute\t50\t25\t-\n");

    // Without a display the record is printed as measured, without a dialog.
    run = Host("guess top.gbr --settings 'MaxSizeX=10, MaxSizeY=10'", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("top.gbr\tEXT. GERBER"), std::string::npos);

    folder.Write("notes.txt", "Nothing to see here.\n");
    run = Host("guess notes.txt --quiet", folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("no file type matches notes.txt"), std::string::npos) << run.err;
}

TEST(IdentifyCommands, AutoloadConvertsTheListOfAGerberFile) {
    const TempFolder folder;
    folder.Write("board.gbr", kBasicGerber);
    folder.Write("board.apt", kList);
    HostRun run = Host("autoload board.gbr --quiet --units mils", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, (folder.path() / "__wtmp__.env").string() + "\nUnits=mils\n");
    EXPECT_TRUE(fs::exists(folder.path() / "__wtmp__.env"));

    // A Gerber file with its own apertures needs no list.
    folder.Write("top.gbr", kExtendedGerber);
    run = Host("autoload top.gbr --quiet", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "\n");
    EXPECT_NE(run.err.find("defines its own apertures"), std::string::npos) << run.err;

    folder.Write("lonely.gbr", kBasicGerber);
    run = Host("autoload lonely.gbr --quiet", folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
}

// Coordinates are millimetres with six decimals; the plotter has 40 units to the millimetre.
TEST(IdentifyCommands, CutterWritesTheOutlineAsPenMoves) {
    const TempFolder folder;
    folder.Write("outline.gbr", "G01*\nX0Y0D02*\nX1000000Y-2500000D01*\nX0Y0D03*\nM02*\n");
    HostRun run = Host("cutter outline.gbr outline.plt --flash-mode 1", folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempFolder::Read(folder.path() / "outline.plt"),
              "IN;PA0,0;VS40;SP1;\r\n\r\nPU0,0;\r\nPD40,-100;\r\nPU0,0;\r\nPD0,0;\r\nPU;");

    run = Host("cutter missing.gbr missing.plt", folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(folder.path() / "missing.plt"));
}

}  // namespace
}  // namespace kestrovane::testing
