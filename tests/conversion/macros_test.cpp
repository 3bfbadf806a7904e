/*
 * Checks the text of Gerber aperture macros and the bookkeeping around them, from whole files down
 * to single points. The emitters take the current aperture prepared by Set, write a numbered file
 * into the _macro_ folder and then add a record naming it to the environment file.
 * NextCustomNumber links the two and moves on only when a macro file was written or a named custom
 * aperture took the number. The Tango mapper sits above the emitters and chooses between a plain
 * record, a macro and a named aperture. The last tests drive ApertureMacroWriter, the free
 * primitive writers and the point transformation without a conversion.
 */
#include "conversion/macros.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_folder.h"
#include "conversion/emitters.h"
#include "writer_fixture.h"

namespace kestrovane {
namespace {

using testing::TempFolder;
using testing::WriterTest;

class Macros : public WriterTest {
  protected:
    // Reads a macro by the number that its record carries. The record spells the path with a
    // backslash, while the file lies in a real _macro_ folder, so the path is built from its parts
    // here.
    std::string MacroFile(unsigned n) const {
        return FileText(std::filesystem::path("_macro_") / (std::to_string(n) + ".mac"));
    }
};

TEST_F(Macros, RotatedRectangleIsOneLineMacroNumberOne) {
    Set(12, 0.1, 0.05);
    ASSERT_TRUE(EmitRotatedRectangleMacro(c, 30));
    // The rectangle is a line as thick as its height, 0.05. Its ends are half the width turned by
    // 30 degrees: 0.05 x cos 30 = 0.0433013 and 0.05 x sin 30 = 0.025. The rotation field stays 0
    // because the points are already turned.
    EXPECT_EQ(MacroFile(1), "%AMIMAC1*\n20,1,0.05,0.0433013,0.025,-0.0433013,-0.025,0*\n%\n");
    EXPECT_EQ(Written(), "12 14 0 1 _macro_\\1.mac 0 0 \n");
    EXPECT_EQ(c.out.NextCustomNumber, 2u);
}

TEST_F(Macros, RotatedObroundIsABodyAndTwoEnds) {
    Set(10, 0.2, 0.1);
    ASSERT_TRUE(EmitRotatedObroundMacro(c, 30));
    // The body is as long as the width less the height, 0.2 - 0.1 = 0.1, so its ends lie 0.05 from
    // the centre before turning. A circle of diameter 0.1 sits on each end.
    EXPECT_EQ(MacroFile(1),
              "%AMIMAC1*\n"
              "20,1,0.1,0.0433013,0.025,-0.0433013,-0.025,0*\n"
              "1,1,0.1,0.0433013,0.025*\n"
              "1,1,0.1,-0.0433013,-0.025*\n"
              "%\n");
}

TEST_F(Macros, RotatedRoundedRectangleInMillimetres) {
    // A list in millimetres written in centimetres: the macro is in millimetres again.
    c.out.CurrentGerberFormat.flags = 15;
    // A size of 2 mm becomes 0.2 cm with this scale and is multiplied by 10 again for the macro.
    c.units.UnitsScale = 0.1;
    Set(10, 2, 1, 0.5);  // the third size is not the corner radius here
    ASSERT_TRUE(EmitRotatedRoundedRectMacro(c, 0));
    // The corner circles have diameter 0.4064, radius 0.2032. The two bars are therefore 1 -
    // 0.4064 = 0.5936 thick and 2 x 0.7968 long, and the circle centres lie at 1 - 0.2032 = 0.7968
    // and 0.5 - 0.2032 = 0.2968.
    EXPECT_EQ(MacroFile(1),
              "%AMMMAC1*\n"
              "20,1,0.5936,1,0,-1,0,0*\n"
              "20,1,1,0.7968,0,-0.7968,0,0*\n"
              "1,1,0.4064,0.7968,0.2968*\n"
              "1,1,0.4064,-0.7968,0.2968*\n"
              "1,1,0.4064,-0.7968,-0.2968*\n"
              "1,1,0.4064,0.7968,-0.2968*\n"
              "%\n");
}

TEST_F(Macros, BulletLayoutsByQuarterTurns) {
    struct Case {
        int angle;
        double w, h;
        const char* body;
    };
    // The angle may be a count of quarter turns or degrees: 1 and 90 give the same layout, as do 2
    // and 180, while 45 is treated like 0. In the first row the box is 0.1 - 0.025 = 0.075 long
    // and reaches from -0.05 to 0.025, where the circle of diameter 0.05 is centred and completes
    // the length to 0.05.
    const Case cases[] = {
        {0, 0.1, 0.05, "21,1,0.075,0.05,-0.0125,0,0*\n1,1,0.05,0.025,0*%\n"},
        {45, 0.1, 0.05, "21,1,0.075,0.05,-0.0125,0,0*\n1,1,0.05,0.025,0*%\n"},
        {1, 0.05, 0.1, "21,1,0.05,0.075,0,-0.0125,0*\n1,1,0.05,0,0.025*%\n"},
        {90, 0.05, 0.1, "21,1,0.05,0.075,0,-0.0125,0*\n1,1,0.05,0,0.025*%\n"},
        {2, 0.1, 0.05, "21,1,0.075,0.05,0.0125,0,0*\n1,1,0.05,-0.025,0*%\n"},
        {180, 0.1, 0.05, "21,1,0.075,0.05,0.0125,0,0*\n1,1,0.05,-0.025,0*%\n"},
        {270, 0.05, 0.1, "21,1,0.05,0.075,0,0.0125,0*\n1,1,0.05,0,-0.025*%\n"},
        {360, 0.05, 0.1, "21,1,0.05,0.075,0,0.0125,0*\n1,1,0.05,0,-0.025*%\n"},
    };
    // Each successful call takes the next number, so the cases are found in files 1, 2 and so on.
    // The macro name is the same in all of them.
    unsigned n = 1;
    for (const Case& k : cases) {
        Set(10, k.w, k.h);
        ASSERT_TRUE(EmitBulletMacro(c, k.angle));
        EXPECT_EQ(MacroFile(n), std::string("%AMIBullet*\n") + k.body) << k.angle;
        ++n;
    }
}

TEST_F(Macros, RectangleWithHole) {
    Set(10, 0.1, 0.05, 0.02);
    // Here the angle goes into the rotation field of both primitives, which turn about the macro's
    // origin, so the hole offset of 0.01 turns together with the body.
    ASSERT_TRUE(EmitRectangleWithHoleMacro(c, 0.01, 0, 30));
    EXPECT_EQ(MacroFile(1), "%AMIRecangleWithHole*\n21,1,0.1,0.05,0,0,30*\n1,0,0.02,0.01,0,30*%\n");

    c.out.CurrentGerberFormat.flags = 15;
    // From inches to centimetres, and from there to millimetres in the macro: 0.1 becomes 2.54,
    // and the hole offset of 0.01 becomes 0.254. Sizes and offsets have to be scaled alike.
    c.units.UnitsScale = 2.54;
    ASSERT_TRUE(EmitRectangleWithHoleMacro(c, 0.01, 0, 30));
    EXPECT_EQ(MacroFile(2), "%AMMRecangleWithHole*\n21,1,2.54,1.27,0,0,30*\n1,0,0.508,0.254,0,30*%\n");
    // Both records keep D code 10; the emitter appends without looking for an earlier record of
    // the same code.
    EXPECT_EQ(Written(), "10 14 0 1 _macro_\\1.mac 0 0 \n10 14 0 2 _macro_\\2.mac 0 0 \n");
}

TEST_F(Macros, RoundedRectangleWithHole) {
    Set(10, 0.1, 0.05, 0.02);
    ASSERT_TRUE(EmitRoundedRectWithHoleMacro(c, 0, 0.01, 15));
    // With corner circles of 0.008 the two boxes are 0.1 - 0.008 = 0.092 wide and 0.05 - 0.008 =
    // 0.042 high. The circle centres lie 0.004 inside the edges, at 0.046 and 0.021. The hole
    // comes last, since exposure 0 clears only what was drawn before it.
    EXPECT_EQ(MacroFile(1),
              "%AMIRoundedRectangleWithHole*\n"
              "21,1,0.092,0.05,0,0,15*\n"
              "21,1,0.1,0.042,0,0,15*\n"
              "1,1,0.008,0.046,0.021,15*\n"
              "1,1,0.008,-0.046,0.021,15*\n"
              "1,1,0.008,0.046,-0.021,15*\n"
              "1,1,0.008,-0.046,-0.021,15*\n"
              "1,0,0.02,0,0.01,15*%\n");
}

TEST_F(Macros, NamedCustomApertureBetweenTwoMacrosTakesANumber) {
    Set(10, 0.1, 0.05);
    ASSERT_TRUE(EmitRotatedRectangleMacro(c, 30));
    Set(11, 0.1, 0.05, 0, "HEX");
    // The named aperture takes number 2 without a file, so the next macro is 3.mac and 2.mac must
    // not exist. Files and names share one sequence, which keeps the numbers in the records
    // unique.
    EmitCustomByName(c);
    Set(12, 0.1, 0.05);
    ASSERT_TRUE(EmitRotatedObroundMacro(c, 45));
    EXPECT_EQ(Written(),
              "10 14 0 1 _macro_\\1.mac 0 0 \n"
              "11 14 0.1 2 <HEX-0.1X0.05> 0.1 0.1 \n"
              "12 14 0 3 _macro_\\3.mac 0 0 \n");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "_macro_" / "3.mac"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "_macro_" / "2.mac"));
}

TEST_F(Macros, QuietModeMakesNoFolderAndWritesNothing) {
    SetQuietMode(c, true);
    Set(10, 0.1, 0.05, 0.02);
    // All the emitters have to report failure in quiet mode and leave the number at 1, so that a
    // trial run does not shift the numbering of the real one.
    EXPECT_FALSE(EmitRotatedRectangleMacro(c, 30));
    EXPECT_FALSE(EmitRotatedObroundMacro(c, 30));
    EXPECT_FALSE(EmitRotatedRoundedRectMacro(c, 30));
    EXPECT_FALSE(EmitRectangleWithHoleMacro(c, 0, 0, 0));
    EXPECT_FALSE(EmitRoundedRectWithHoleMacro(c, 0, 0, 0));
    EXPECT_FALSE(EmitBulletMacro(c, 0));
    SetQuietMode(c, false);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "_macro_"));
    EXPECT_EQ(c.out.NextCustomNumber, 1u);
    EXPECT_EQ(Written(), "");
}

TEST_F(Macros, AFileThatCannotBeOpenedIsError21) {
    // An ordinary file with the folder's name prevents both creating the folder and opening a file
    // in it.
    dir.Write("_macro_", "a file in the folder's place");
    Set(10, 0.1, 0.05);
    EXPECT_FALSE(EmitRotatedRectangleMacro(c, 30));
    EXPECT_NE(Errors().find("Error number 21:\nUnable to create macro file(s)."), std::string::npos);
    EXPECT_EQ(Written(), "");
    // The number is not used up, so a later macro can still become number 1.
    EXPECT_EQ(c.out.NextCustomNumber, 1u);
}

TEST_F(Macros, AFailedWriteIsError21AndNoRecord) {
    std::filesystem::create_directory(dir.path() / "_macro_");
    // On Linux /dev/full can be opened, but writing to it fails for lack of space. With buffered
    // output this may show only on flushing or closing, so success has to be judged after that and
    // before the record is written.
    std::filesystem::create_symlink("/dev/full", dir.path() / "_macro_" / "1.mac");
    Set(10, 0.1, 0.05);
    EXPECT_FALSE(EmitRotatedRectangleMacro(c, 30));
    EXPECT_NE(Errors().find("Unable to create macro file(s)."), std::string::npos);
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(c.out.NextCustomNumber, 1u);
}

TEST_F(Macros, AMissingFolderIsMadeAgainForEveryFile) {
    Set(10, 0.1, 0.05);
    ASSERT_TRUE(EmitRotatedRectangleMacro(c, 30));
    std::filesystem::remove_all(dir.path() / "_macro_");
    // The folder is checked for on every call, not just the first. The number continues at 2
    // although the first file is gone.
    ASSERT_TRUE(EmitRotatedRectangleMacro(c, 30));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "_macro_" / "2.mac"));
}

// ---- The Tango shape mapper ----

struct TangoCase {
    const char* word;
    double x, y, z, angle, offsetX, offsetY;
    std::uint32_t spokes;
    const char* record;
    const char* macro;  // the text of macro file 1, or null when none is written
};

TEST_F(Macros, TangoShapes) {
    // A quarter turn swaps the sides, so RR 0.05 x 0.03 at 90 gives 0.03 x 0.05; at 30 degrees it
    // becomes a named aperture with R30 in its name. A centred hole fits the plain record of a
    // round or square aperture, but an offset hole needs a macro. A thermal with 0 spokes and
    // angle 0 gets 4 spokes at 45 degrees. The 44.5 of HEXAGON is rounded to R45.
    const TangoCase cases[] = {
        {"ROUND", 0.05, 0.05, 0, 0, 0, 0, 0, "10 0 0.05 0\n", nullptr},
        {"ROUND", 0.05, 0.05, 0.02, 0, 0, 0, 0, "10 0 0.05 0.02\n", nullptr},
        {"ROUNDED", 0.05, 0.05, 0, 0, 0, 0, 0, "10 17 0.05 0.05 0\n", nullptr},
        {"RR", 0.05, 0.03, 0, 90, 0, 0, 0, "10 17 0.03 0.05 0\n", nullptr},
        {"RR", 0.05, 0.03, 0, 30, 0, 0, 0, "10 14 0.1 1 <RR-0.05X0.03R30> 0.1 0.1 \n", nullptr},
        {"CIRCLE", 0.1, 0.1, 0.03, 0, 0.01, 0.02, 0, "10 14 0 1 _macro_\\1.mac 0 0 \n",
         "%AMICircleWithHoleOffset*\n1,1,0.1,0,0*\n1,0,0.03,0.01,0.02*%\n"},
        {"Sq", 0.1, 0.1, 0, 0, 0, 0, 0, "10 1 0.1 0\n", nullptr},
        {"Sq", 0.1, 0.1, 0.03, 0, 0, 0, 0, "10 1 0.1 0.03\n", nullptr},
        {"SQUARE", 0.1, 0.1, 0.03, 90, 0.01, 0, 0, "10 14 0 1 _macro_\\1.mac 0 0 \n",
         "%AMISquareWithHoleOffset*\n21,1,0.1,0.1,0,0,0*\n1,0,0.03,0.01,0,0*%\n"},
        {"RECT", 0.1, 0.05, 0, 90, 0, 0, 0, "10 2 0.05 0.1\n", nullptr},
        {"RECT", 0.1, 0.05, 0, 30, 0, 0, 0, "10 14 0.1 1 <RECT-0.1X0.05R30> 0.1 0.1 \n", nullptr},
        {"RECT", 0.1, 0.05, 0.02, 30, 0, 0.01, 0, "10 14 0 1 _macro_\\1.mac 0 0 \n",
         "%AMIRecangleWithHole*\n21,1,0.1,0.05,0,0,30*\n1,0,0.02,0,0.01,30*%\n"},
        {"TARGET", 0.2, 0, 0, 0, 0, 0, 0, "10 6 0.2 6\n", nullptr},
        {"TG", 0.2, 0, 0, 0, 0, 0, 0, "10 6 0.2 6\n", nullptr},
        {"Th", 0.1, 0.1, 0, 0, 0, 0, 0, "10 5 0.1 0.01 0.08 4 45\n", nullptr},
        {"THERMAL", 0.1, 0.1, 0.06, 90, 0, 0, 3, "10 5 0.1 0.01 0.06 3 90\n", nullptr},
        {"Th", 0.1, 0.07, 0.005, 0, 0, 0, 0, "10 5 0.1 0.005 0.07 4 45\n", nullptr},
        {"OVAL", 0.1, 0.05, 0, 90, 0, 0, 0, "10 3 0.05 0.1\n", nullptr},
        {"OVAL", 0.1, 0.05, 0.02, 0, 0, 0, 0, "10 14 0 1 _macro_\\1.mac 0 0 \n",
         "%AMIObroundWithHole*\n21,1,0.05,0.05,0,0,0*\n1,1,0.05,0.025,0,0*\n1,1,0.05,-0.025,-0,0*\n"
         "1,0,0.02,0,0,0*%\n"},
        {"MH", 0.05, 0.1, 0.02, 10, 0, 0, 0, "10 14 0 1 _macro_\\1.mac 0 0 \n",
         "%AMIObroundWithHole*\n21,1,0.05,0.05,0,0,10*\n1,1,0.05,0,0.025,10*\n1,1,0.05,-0,-0.025,10*\n"
         "1,0,0.02,0,0,10*%\n"},
        {"HEXAGON", 0.1, 0.1, 0, 44.5, 0, 0, 0, "10 14 0.1 1 <HEXAGON-0.1X0.1R45> 0.1 0.1 \n", nullptr},
    };
    for (const TangoCase& k : cases) {
        // The state of the previous case is cleared: the folder, so that a missing macro can be
        // proved; the environment file, so that Written returns one record; and the number, so
        // that a macro is always file 1.
        std::filesystem::remove_all(dir.path() / "_macro_");
        c.out.OutputFile = OutputFile::Open(EnvironmentPath());
        c.out.NextCustomNumber = 1;
        c.out.RecognizedApertureCount = 0;
        c.out.UnrecognizedApertureCount = 0;
        Set(10, k.x, k.y, k.z, k.word);
        EmitHoleOffsetMacro(c, k.angle, k.offsetX, k.offsetY, k.spokes);
        EXPECT_EQ(Written(), k.record) << k.word << " " << k.angle;
        // An unknown word still gets a named record but counts as unrecognised. RR and RECT at 30
        // degrees are also written by name, yet count as recognised.
        const bool known = std::string_view(k.word) != "HEXAGON";
        EXPECT_EQ(c.out.RecognizedApertureCount, known ? 1u : 0u) << k.word;
        EXPECT_EQ(c.out.UnrecognizedApertureCount, known ? 0u : 1u) << k.word;
        if (k.macro != nullptr)
            EXPECT_EQ(MacroFile(1), k.macro) << k.word;
        else
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "_macro_")) << k.word;
    }
}

TEST_F(Macros, TangoBlanksInAnUnknownWordBecomeUnderscores) {
    Set(10, 0.1, 0.05, 0, "MY PAD");
    EmitHoleOffsetMacro(c, 0, 0, 0, 0);
    // Blanks separate the fields of a record, so one inside the name would split it. The angle is
    // part of the name even when it is 0.
    EXPECT_EQ(Written(), "10 14 0.1 1 <MY_PAD-0.1X0.05R0> 0.1 0.1 \n");
}

TEST_F(Macros, TangoFallsBackToANamedAperture) {
    // Quiet mode: no macro file; the aperture counts as unrecognised.
    SetQuietMode(c, true);
    // An offset hole needs a macro, which quiet mode refuses, so the mapper turns to the named
    // aperture. That takes a number even though nothing is written.
    Set(10, 0.1, 0.1, 0.03, "CIRCLE");
    EmitHoleOffsetMacro(c, 0, 0.01, 0.01, 0);
    EXPECT_EQ(c.out.RecognizedApertureCount, 0u);
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 1u);
    EXPECT_EQ(c.out.NextCustomNumber, 2u);
    SetQuietMode(c, false);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "_macro_"));

    // A macro file that cannot be made: the named aperture of the sizes.
    dir.Write("_macro_", "not a folder");
    // The word is still taken as an oval, as the name shows: it ends with the hole size instead of
    // the R0 that an unknown word gets.
    Set(11, 0.1, 0.05, 0.02, "OVAL PAD");
    EmitHoleOffsetMacro(c, 0, 0, 0, 0);
    EXPECT_EQ(Written(), "11 14 0.1 2 <OVAL_PAD-0.1X0.05X0.02> 0.1 0.1 \n");
}

TEST_F(Macros, TangoRefusedDCodeTakesTheCountBack) {
    // D02 and D03 are the move and flash operations in Gerber, so they cannot name an aperture.
    // One known and one unknown word are tried, because each raises a different counter that has
    // to be taken back.
    Set(3, 0.1, 0.1, 0, "ROUND");
    EmitHoleOffsetMacro(c, 0, 0, 0, 0);
    Set(2, 0.1, 0.1, 0, "HEX");
    EmitHoleOffsetMacro(c, 0, 0, 0, 0);
    EXPECT_EQ(c.out.RecognizedApertureCount, 0u);
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 0u);
    EXPECT_EQ(Written(), "");
}

// ---- The general writer ----

class MacroWriter : public ::testing::Test {
  protected:
    MacroWriter()
        : path_((dir_.path() / "macro.mac").string()), file_(OutputFile::Open(path_)), writer(file_.get()) {}

    // The file is still open, so buffered text has to be flushed before it is read back from disk.
    // Carriage returns are removed to keep the expected texts free of them.
    std::string Text() {
        file_->Flush();
        std::string text = TempFolder::Read(path_);
        std::erase(text, '\r');
        return text;
    }

    TempFolder dir_;
    std::string path_;
    std::unique_ptr<OutputFile> file_;

  public:
    ApertureMacroWriter writer;
    CApertureOptions none;
};

TEST_F(MacroWriter, EndMacroNumbersOnlyMacrosWithADCode) {
    writer.BeginMacro();
    // D code 0 closes the macro without an aperture definition and leaves the number alone. With D
    // code 12 the definition %ADD12IMAC3*% follows and the number goes from 3 to 4.
    writer.EndMacro(0);
    EXPECT_EQ(writer.m_nextNumber, 1u);
    writer.m_nextNumber = 3;
    writer.BeginMacro();
    writer.EndMacro(12);
    EXPECT_EQ(writer.m_nextNumber, 4u);
    writer.m_metric = 1;
    writer.WriteRectangle(13, 2, 1, none);
    EXPECT_EQ(Text(),
              "%AMIMAC1*\n%\n"
              "%AMIMAC3*\n%\n%ADD12IMAC3*%\n"
              "%AMMMAC4*\n20,1,1,1,0,-1,0,0*\n%\n%ADD13MMAC4*%\n");
}

TEST_F(MacroWriter, SquaresAndTheirHoles) {
    // A hole of 0.000001 counts as none, so only the body is written. The three calls pass D code
    // 0, which is why the name IMAC1 repeats.
    writer.WriteSquare(0, 1, 0.000001, none);
    writer.WriteSquare(0, 1, 0.5, none);
    writer.WriteSquareWithSquareHole(0, 1, 0.5, none);
    EXPECT_EQ(Text(),
              "%AMIMAC1*\n20,1,1,0.5,0,-0.5,0,0*\n%\n"
              "%AMIMAC1*\n20,1,1,0.5,0,-0.5,0,0*\n1,0,0.5,0,0*\n%\n"
              "%AMIMAC1*\n20,1,1,0.5,0,-0.5,0,0*\n20,0,0.5,0.25,0,-0.25,0,0*\n%\n");
}

TEST_F(MacroWriter, AZeroSidedRectangleIsNothing) {
    // The free function writes bare primitives without a macro frame, so a zero side leaves the
    // file completely empty.
    WriteMacroRectangle(*file_, false, 0, 0, 0, 1, none);
    WriteMacroRectangle(*file_, false, 0, 0, 1, 0, none);
    EXPECT_EQ(Text(), "");
}

TEST_F(MacroWriter, OctagonAndDiamondOutlines) {
    // The octagon measures 1 across its flats. Its corners lie at 0.5 and at 0.5 x tan 22.5 =
    // 0.207107.
    writer.WriteOctagon(0, 1, none);
    writer.WriteDiamond(0, 2, 1, none);
    EXPECT_EQ(Text(),
              "%AMIMAC1*\n4,1,8,0.5,0.207107,0.207107,0.5,-0.207107,0.5,-0.5,0.207107,-0.5,-0.207107,"
              "-0.207107,-0.5,0.207107,-0.5,0.5,-0.207107,0*\n%\n"
              "%AMIMAC1*\n4,1,4,1,0,0,0.5,-1,0,0,-0.5,0*\n%\n");
}

TEST_F(MacroWriter, ObroundsAndRoundedRectangles) {
    // Equal sides leave no body, so a single circle remains; the true argument gives it exposure 0
    // and makes it a hole. The 1 x 3 obround has a body 3 - 1 = 2 high, written as a line of
    // length 1 and thickness 2, with the end circles at 1 and -1.
    writer.WriteObround(0, 0, 0, 1, 1, true, none);
    writer.WriteObround(0, 0, 0, 1, 3, false, none);
    writer.WriteRoundedRectangle(0, 2, 1, 0.25, none);
    EXPECT_EQ(Text(),
              "%AMIMAC1*\n1,0,1,0,0*\n%\n"
              "%AMIMAC1*\n20,1,2,0.5,0,-0.5,0,0*\n1,1,1,0,1*\n1,1,1,0,-1*\n%\n"
              "%AMIMAC1*\n20,1,0.5,1,0,-1,0,0*\n20,1,1,0.75,0,-0.75,0,0*\n"
              "1,1,0.5,0.75,0.25*\n1,1,0.5,-0.75,0.25*\n1,1,0.5,-0.75,-0.25*\n1,1,0.5,0.75,-0.25*\n%\n");
}

TEST_F(MacroWriter, ThermalBodiesSpokesAndBars) {
    // The last number selects the form. In the round one the disc and its hole come first and the
    // four spokes are then cleared out of them, reaching to 1,1 and so past the rim at radius 0.5.
    // Form 5 clears a box 0.2 smaller both ways, 0.8 x 0.3, out of 1 x 0.5. Form 7 draws nothing,
    // yet the macro is still opened and closed.
    writer.WriteThermal(0, 1, 0.8, 45, 0.1, 4, 0, 1, none);
    writer.WriteThermal(0, 1, 0.6, 0, 0.1, 4, 0, 3, none);
    writer.WriteThermal(0, 1, 0.5, 0, 0.05, 0, 0.2, 5, none);
    writer.WriteThermal(0, 1, 0.5, 0, 0.05, 0, 0.2, 7, none);
    EXPECT_EQ(Text(),
              "%AMIMAC1*\n1,1,1,0,0*\n1,0,0.8,0,0*\n"
              "2,0,0.1,0,0,1,1,0*\n2,0,0.1,0,0,-1,1,0*\n2,0,0.1,0,0,-1,-1,0*\n2,0,0.1,0,0,1,-1,0*\n%\n"
              "%AMIMAC1*\n2,1,0.1,0.4,0.4,0.4,-0.4,0*\n2,1,0.1,0.4,0.4,-0.4,0.4,0*\n"
              "2,1,0.1,-0.4,0.4,-0.4,-0.4,0*\n2,1,0.1,0.4,-0.4,-0.4,-0.4,0*\n%\n"
              "%AMIMAC1*\n20,1,0.5,0.5,0,-0.5,0,0*\n20,0,0.3,0.4,0,-0.4,0,0*\n%\n"
              "%AMIMAC1*\n%\n");
}

TEST_F(MacroWriter, TargetAndQuadrantPieces) {
    CApertureOptions turned;
    turned.m_rotation = 5;
    // The rotation of the options is added to the target's own angle, 5 + 10 = 15. The outer
    // diameter is 3 x (0.01 + 0.02) = 0.09.
    writer.WriteTarget(0, 3, 0.01, 0.02, 0.005, 0.2, 10, turned);
    // The second argument is the quadrant and the third the corner: 0 fills the quarter box, 1
    // adds just the corner circle of radius 0.1, and 2 cuts the corner off with a five-point
    // outline. Negative zeros appear as -0 in the text.
    WriteMacroQuadrantPiece(*file_, 3, 0, 2, 1, 0.1, none);
    WriteMacroQuadrantPiece(*file_, 2, 1, 2, 1, 0.1, none);
    WriteMacroQuadrantPiece(*file_, 4, 2, 2, 1, 0.1, none);
    EXPECT_EQ(Text(),
              "%AMIMAC1*\n6,0,0,0.09,0.01,0.02,3,0.005,0.2,15*\n%\n"
              "20,1,0.5,0,-0.25,-1,-0.25,0*\n"
              "1,1,0.2,-0.9,0.4*\n"
              "4,1,5,0,-0,1,-0,1,-0.4,0.9,-0.5,0,-0.5,0,-0,0*\n");
}

TEST(MacroPoints, MirrorsAndRotation) {
    struct Case {
        std::uint8_t mirrorX, mirrorXFirst, mirrorY, mirrorYFirst;
        double rotation;
        double x, y, expectedX, expectedY;
    };
    // The flags decide whether a mirror acts before or after the turn. Mirroring 1,0 in x first
    // gives -1,0, which 90 degrees turn into 0,-1; turning first gives 0,1, which the mirror
    // leaves as it is. Positive angles turn counter-clockwise.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1, 2, 1, 2},
        {1, 0, 0, 0, 0, 1, 2, -1, 2},
        {0, 0, 1, 1, 0, 1, 2, 1, -2},
        {0, 0, 0, 0, 90, 1, 0, 0, 1},
        {1, 1, 0, 0, 90, 1, 0, 0, -1},
        {1, 0, 0, 0, 90, 1, 0, 0, 1},
        {0, 0, 1, 1, 90, 0, 1, 1, 0},
        {0, 0, 1, 0, 90, 0, 1, -1, 0},
        {0, 0, 0, 0, 30, 0.05, 0, 0.0433013, 0.025},
    };
    for (const Case& k : cases) {
        CApertureOptions options;
        options.m_mirrorX = k.mirrorX;
        options.m_mirrorXBeforeRotation = k.mirrorXFirst;
        options.m_mirrorY = k.mirrorY;
        options.m_mirrorYBeforeRotation = k.mirrorYFirst;
        options.m_rotation = k.rotation;
        double x = 0, y = 0;
        TransformPoint(k.x, k.y, x, y, options);
        // The cosine of 90 degrees is not exactly 0 in floating point, and the expected values
        // carry only seven decimals, so exact comparison would fail.
        EXPECT_NEAR(x, k.expectedX, 1e-6) << k.rotation;
        EXPECT_NEAR(y, k.expectedY, 1e-6) << k.rotation;
    }
    CApertureOptions options;
    options.m_rotation = 45;
    int x = 0, y = 0;
    // Turning 3,1 by 45 degrees gives 1.41 and 2.83. The 3 expected for y shows rounding to the
    // nearest integer, since cutting off would give 2.
    TransformPointRounded(3, 1, x, y, options);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 3);
    options.m_rotation = 90;
    TransformPointRounded(-10, 0, x, y, options);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -10);
}

}  // namespace
}  // namespace kestrovane
