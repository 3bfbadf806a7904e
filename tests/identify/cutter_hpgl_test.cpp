#include "identify/cutter_hpgl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "support/app.h"

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The output for a list of commands: the header, then each command on a line of its own.
std::string Hpgl(const std::vector<std::string>& commands) {
    std::string text = "IN;PA0,0;VS40;SP1;\r\n";
    for (const std::string& command : commands)
        text += "\r\n" + command;
    return text;
}

class Cutter : public ::testing::Test {
  protected:
    Cutter() : c(app) {}

    // Converts the Gerber text; the HP-GL file's content, or "<none>" when none was written.
    std::string Convert(const std::string& gerber, int flashMode, bool expected = true) {
        const fs::path input = folder.Write("board.gbr", gerber);
        const fs::path output = folder.path() / "board.hpgl";
        fs::remove(output);
        std::unique_ptr<OutputFile> out;
        EXPECT_EQ(OutputCutterHpgl(c, out, input.string(), output.string(), flashMode), expected);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(c.input.InputFile, nullptr);
        return fs::exists(output) ? TempFolder::Read(output) : "<none>";
    }

    CKestrovaneApp app;
    Conversion c;
    TempFolder folder;
};

struct Case {
    const char* gerber;
    std::vector<std::string> commands;
};

TEST_F(Cutter, LinesAndMovesGoToThePointInPlotterUnits) {
    for (const Case& k : std::initializer_list<Case>{
             {"", {}},
             {"X1000000Y-2500000D01*", {"PD40,-100;"}},
             // Rounded half away from zero.
             {"X12500Y-12500D02*", {"PU1,-1;"}},
             {"X37499Y-37500D02*", {"PU1,-2;"}},
             // A coordinate that a block leaves out keeps its last value.
             {"X1000000Y0D02*Y500000D01*X0*", {"PU40,0;", "PD40,20;", "PD0,20;"}},
             // The pen state and the D code hold from block to block.
             {"X0Y0D01*X1000000Y0*X1000000Y1000000*", {"PD0,0;", "PD40,0;", "PD40,40;"}},
             // Blocks without coordinates draw nothing; an aperture selection forgets the tokens.
             {"X1000000Y1000000D02*D10*M02*X2000000*", {"PU40,40;", "PU80,40;"}},
             // A decimal point is not read as one: X1.5 is 1.5 millionths of a millimetre.
             {"X1.5Y0D02*", {"PU0,0;"}},
             // Line ends and blanks mean nothing between star blocks.
             {"X1000000\r\nY0 D0\r\n2*\r\n", {"PU40,0;"}},
         }) {
        SCOPED_TRACE(k.gerber);
        EXPECT_EQ(Convert(k.gerber, CutterFlashMove), Hpgl(k.commands));
    }
}

TEST_F(Cutter, FlashesAreTreatedAsTheModeSays) {
    // The second block holds no D code: the D03 of the first still counts.
    const char* const flashes = "X0Y0D03*X1000000Y0*";
    EXPECT_EQ(Convert(flashes, CutterFlashMove), Hpgl({"PU0,0;", "PU40,0;"}));
    EXPECT_EQ(Convert(flashes, CutterFlashTouch),
              Hpgl({"PU0,0;", "PD0,0;", "PU;", "PU40,0;", "PD40,0;", "PU;"}));
    EXPECT_EQ(Convert(flashes, CutterFlashCircle), Hpgl({"PU0,0;", "CI 0;", "PU40,0;", "CI 0;"}));
    EXPECT_EQ(Convert(flashes, 3), Hpgl({}));
    EXPECT_EQ(Convert(flashes, -1), Hpgl({}));
}

TEST_F(Cutter, ParametersMacrosAndCommentsArePassedOverWhole) {
    for (const Case& k : std::initializer_list<Case>{
             {"%FSLAX36Y36*%%MOMM*%\r\n%ADD11R,0.5X0.3*%\r\nX1000000Y1000000D02*", {"PU40,40;"}},
             // The D code of a flash holds across parameters.
             {"X1000000Y0D03*%ADD11R,0.5X0.3*%X2000000Y0*",
              {"PU40,0;", "PD40,0;", "PU;", "PU80,0;", "PD80,0;", "PU;"}},
             // A macro's primitives and variables, and a second parameter inside the same %...%.
             {"%AMOC8*5,1,8,0,0,1.08239X$1,22.5*$2=$1X0.5*%%FSLAX36Y36*ASAXBY*%%SRX2Y2I1J1*%X0Y0D02*",
              {"PU0,0;"}},
             {"G04 X9Y9D01 not a line*G4 D03 nor a flash*X0Y0D02*G04*", {"PU0,0;"}},
         }) {
        SCOPED_TRACE(k.gerber);
        EXPECT_EQ(Convert(k.gerber, CutterFlashTouch), Hpgl(k.commands));
    }
}

TEST_F(Cutter, ArcsRunAroundTheirCentreInTheirDirection) {
    for (const Case& k : std::initializer_list<Case>{
             {"X1000000Y0D02*G03X0Y1000000I-1000000J0D01*", {"PU40,0;", "PD;", "AA0,0,90;"}},
             {"X1000000Y0D02*G02X0Y1000000I-1000000J0D01*", {"PU40,0;", "PD;", "AA0,0,-270;"}},
             {"X0Y1000000D02*G02X1000000Y0I0J-1000000D01*", {"PU0,40;", "PD;", "AA0,0,-90;"}},
             // An arc that ends where it starts is a full circle.
             {"X1000000Y0D02*G03X1000000Y0I-1000000J0D01*", {"PU40,0;", "PD;", "AA0,0,360;"}},
             {"X1000000Y0D02*G02X1000000Y0I-1000000J0D01*", {"PU40,0;", "PD;", "AA0,0,-360;"}},
             // A missing I or J is 0.
             {"X0Y-1000000D02*G03X0Y1000000J1000000D01*", {"PU0,-40;", "PD;", "AA0,0,180;"}},
             {"X-1000000Y0D02*G02X1000000Y0I1000000D01*", {"PU-40,0;", "PD;", "AA0,0,-180;"}},
             // Without I and J nothing is cut, but the point becomes the start of the next arc.
             {"X1000000Y0D02*G03*X0Y1000000D01*X-1000000Y0I0J-1000000*", {"PU40,0;", "PD;", "AA0,0,90;"}},
             // Two groups in one block.
             {"X1000000Y0D02*G03X0Y1000000I-1000000J0X-1000000Y0I0J-1000000D01*",
              {"PU40,0;", "PD;", "AA0,0,90;", "PD;", "AA0,0,90;"}},
             // Other G codes leave the interpolation as it is.
             {"G03*G75*G36*X1000000Y0D02*G54D10*X0Y1000000I-1000000J0D01*G37*G01*G70*X0Y0D01*",
              {"PU40,0;", "PD;", "AA0,0,90;", "PD0,0;"}},
         }) {
        SCOPED_TRACE(k.gerber);
        EXPECT_EQ(Convert(k.gerber, CutterFlashMove), Hpgl(k.commands));
    }
}

TEST_F(Cutter, MovesAndFlashesAreTheSameInArcMode) {
    const char* const gerber = "G02*X1000000Y0D02*X2000000Y0D03*X3000000Y0*";
    EXPECT_EQ(Convert(gerber, CutterFlashMove), Hpgl({"PU40,0;", "PU80,0;", "PU120,0;"}));
    EXPECT_EQ(Convert(gerber, CutterFlashCircle), Hpgl({"PU40,0;", "PU80,0;", "CI 0;", "PU120,0;", "CI 0;"}));
}

TEST(CutterRounding, HalvesGoAwayFromZeroAndTheEndsHold) {
    EXPECT_EQ(CutterRound(0.5), 1);
    EXPECT_EQ(CutterRound(-0.5), -1);
    EXPECT_EQ(CutterRound(0.49), 0);
    EXPECT_EQ(CutterRound(-2.5), -3);
    EXPECT_EQ(CutterRound(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(CutterRound(-1e30), std::numeric_limits<int>::min());
    EXPECT_EQ(CutterRound(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(CutterRound(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(Cutter, FilesThatCannotBeOpenedGiveFalse) {
    std::unique_ptr<OutputFile> out;
    const fs::path output = folder.path() / "out.hpgl";
    EXPECT_FALSE(OutputCutterHpgl(c, out, (folder.path() / "missing.gbr").string(), output.string(), 0));
    EXPECT_FALSE(fs::exists(output));

    const fs::path input = folder.Write("board.gbr", "X0Y0D02*");
    EXPECT_FALSE(
        OutputCutterHpgl(c, out, input.string(), (folder.path() / "no/such/folder.hpgl").string(), 0));
    EXPECT_EQ(c.input.InputFile, nullptr);

    // The Gerber file is never the output, whatever the path that names it.
    fs::create_symlink(input, folder.path() / "link.hpgl");
    for (const fs::path& same : {input, folder.path() / "link.hpgl", folder.path() / "." / "BOARD.GBR"}) {
        SCOPED_TRACE(same);
        EXPECT_FALSE(OutputCutterHpgl(c, out, input.string(), same.string(), 0));
        EXPECT_EQ(TempFolder::Read(input), "X0Y0D02*");
    }

    // A write that fails.
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(OutputCutterHpgl(c, out, input.string(), "/dev/full", 0));
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(Cutter, ARunThatAnErrorEndsGivesFalseAndKeepsWhatWasWritten) {
    const std::string tooLong = "X1000000Y0D02*X" + std::string(600, '1') + "*X0Y0D01*";
    EXPECT_EQ(Convert(tooLong, CutterFlashMove, false), Hpgl({"PU40,0;"}));
}

}  // namespace
}  // namespace kestrovane
