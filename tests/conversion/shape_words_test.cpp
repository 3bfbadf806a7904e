/*
 * Checks how a table of shape words picks the action that writes an aperture, and what the shared
 * actions write. EmitByShapeWord looks up the word of the current aperture, counts it as
 * recognized or not, runs the action of the entry, and sends an unknown word down the custom shape
 * path. A small model table covers the kinds of entry: with an action, without one, not counted,
 * and shorter than the compared prefix. Later tests call the actions directly, without a lookup,
 * to pin down how each one treats the second size and the thermal gap.
 */
#include "conversion/readers/shape_words.h"

#include <gtest/gtest.h>

#include "writer_fixture.h"

namespace kestrovane {
namespace {

using testing::WriterTest;

class ShapeWords : public WriterTest {
  protected:
    // Gives a case an empty file, custom number 1 and zero counts. The aperture and the emit
    // switches stay as they are, and the check of extra after the word table relies on that.
    void Reset() {
        c.out.OutputFile = OutputFile::Open(EnvironmentPath());
        c.out.NextCustomNumber = 1;
        c.out.RecognizedApertureCount = 0;
        c.out.UnrecognizedApertureCount = 0;
    }
};

// An action that writes no record. The value it leaves in extra is the proof that it was called.
void KeepsNothing(Conversion& c) {
    c.out.CurrentAperture.extra = 1;
}

// The table of a list in the manner of "D10 ROUND 0.050".
constexpr ShapeWord ModelWords[] = {
    {"ROUND", Circle},
    {"SQUAR", Square},
    {"RECTA", Rectangle},
    {"OBLON", Obround},
    {"THERM", DefaultThermal},
    {"TARGE", EmitTarget},
    {"DIAMOND", DiamondOfOneSize},
    {"EMPTY", nullptr, false},
    {"C", CircleKeepY},
    {"SPOT", nullptr},
    {"MARK", KeepsNothing},
};

// The first five characters decide, without regard to case. RECTANGLE therefore finds "RECTA", and
// DIAMO finds the longer entry "DIAMOND", but ROU is too short for "ROUND". The one-letter entry
// takes "c" and not CIRCLE. Two entries have no action: SPOT is still counted as recognized, while
// EMPTY, with its false flag, is not counted at all.
TEST_F(ShapeWords, TheRuleOfTheOneLineReaders) {
    struct Case {
        const char* word;
        double x, y;
        const char* expected;
        std::uint32_t recognized, unrecognized;
    };
    // The action, not the lookup, decides about y: Circle and Square drop 0.07, CircleKeepY keeps
    // 0.02, and Rectangle turns two equal sizes into a square of one size.
    const Case cases[] = {
        {"ROUND", 0.05, 0, "10 0 0.05 0\n", 1, 0},
        {"round", 0.05, 0.07, "10 0 0.05 0\n", 1, 0},
        {"SQUARE", 0.05, 0.07, "10 1 0.05 0\n", 1, 0},
        {"RECTANGLE", 0.06, 0.06, "10 1 0.06 0\n", 1, 0},
        {"RECTANGLE", 0.06, 0.04, "10 2 0.06 0.04\n", 1, 0},
        {"OBLONG", 0.06, 0.04, "10 3 0.06 0.04\n", 1, 0},
        {"THERMAL", 0.1, 0, "10 5 0.1 0.01 0.08 4 45\n", 1, 0},
        {"TARGET", 0.2, 0, "10 6 0.2 6\n", 1, 0},
        {"DIAMOND", 0.05, 0.05, "10 8 0.05 0\n", 1, 0},
        {"DIAMO", 0.05, 0.03, "10 8 0.05 0.03\n", 1, 0},
        // Fewer characters than the prefix: no match.
        {"ROU", 0.05, 0, "10 14 0.1 1 <ROU-0.05X0> 0.1 0.1 \n", 0, 1},
        {"OVAL", 0.1, 0.05, "10 14 0.1 1 <OVAL-0.1X0.05> 0.1 0.1 \n", 0, 1},
        // An entry shorter than the prefix matches only itself.
        {"c", 0.05, 0.02, "10 0 0.05 0.02\n", 1, 0},
        {"CIRCLE", 0.05, 0.02, "10 14 0.1 1 <CIRCLE-0.05X0.02> 0.1 0.1 \n", 0, 1},
        {"EMPTY", 0.05, 0, "", 0, 0},
        {"SPOT", 0.05, 0, "", 1, 0},
        {"MARK", 0.05, 0, "", 1, 0},
    };
    for (const Case& k : cases) {
        Reset();
        Set(10, k.x, k.y, 0, k.word);
        EmitByShapeWord(c, ModelWords, 5);
        EXPECT_EQ(Written(), k.expected) << k.word;
        EXPECT_EQ(c.out.RecognizedApertureCount, k.recognized) << k.word;
        EXPECT_EQ(c.out.UnrecognizedApertureCount, k.unrecognized) << k.word;
    }
    // Neither Set nor Reset clears extra, so the mark of the last row is still there after the
    // loop.
    EXPECT_EQ(c.out.CurrentAperture.extra, 1);
}

TEST_F(ShapeWords, UnknownWordsWithoutMappingAreOnlyCountedAndReported) {
    // With mapping off there is no custom record for the unknown word. The result is -1, the count
    // still rises, and the error message is the one trace of the line.
    c.emit.MapUnrecognized = 0;
    SetLine("D13 OVAL 0.1 0.05\n");
    Set(13, 0.1, 0.05, 0, "OVAL");
    EXPECT_EQ(EmitByShapeWord(c, ModelWords, 5), -1);
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 1u);
    EXPECT_NE(Errors().find("Error number 4:\nUnrecognized shape line"), std::string::npos);
}

TEST_F(ShapeWords, TrialReadsCountWithoutWriting) {
    // A trial read goes through the same lookup and counting but writes nothing, so its counts can
    // be used to judge a table against a list. OVAL is the one word of the four that the table
    // lacks.
    SetQuietMode(c, true);
    for (const char* word : {"ROUND", "THERMAL", "OVAL", "TARGET"}) {
        Set(10, 0.05, 0, 0, word);
        EmitByShapeWord(c, ModelWords, 5);
    }
    SetQuietMode(c, false);
    EXPECT_EQ(c.out.RecognizedApertureCount, 3u);
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 1u);
    EXPECT_EQ(Written(), "");
}

TEST_F(ShapeWords, ACheckedDCodeMustPassFirst) {
    SetLine("D3 ROUND 0.05\n");
    Set(3, 0.05, 0, 0, "ROUND");
    // The D-code is checked before the word is looked up: D3 is refused with a result of its own,
    // and ROUND is not counted. A good code gives the index of its entry, 1 for SQUARE.
    EXPECT_EQ(EmitByShapeWordDChecked(c, ModelWords, 5), DCodeRefused);
    EXPECT_EQ(c.out.RecognizedApertureCount, 0u);
    EXPECT_NE(Errors().find("Invalid dcode number: 3."), std::string::npos);
    Set(11, 0.05, 0, 0, "SQUARE");
    EXPECT_EQ(EmitByShapeWordDChecked(c, ModelWords, 5), 1);
    EXPECT_EQ(Written(), "11 1 0.05 0\n");
}

TEST_F(ShapeWords, SharedShapes) {
    struct Case {
        ShapeAction action;
        double x, y, z;
        const char* expected;
    };
    // The names differ in what they do with y. The KeepY kinds pass it on, except that
    // RectangleKeepY still writes two equal sizes as a square of one size. The OfOneSize kinds
    // drop y when it equals x and keep it otherwise.
    const Case cases[] = {
        {Diamond, 0.05, 0.03, 0, "10 8 0.05 0.03\n"},
        {Octagon, 0.05, 0.05, 0, "10 16 0.05 0.05\n"},
        {Blank, 0.05, 0.03, 0, "10 9 0.05 0.03\n"},
        {SquareKeepY, 0.05, 0.02, 0, "10 1 0.05 0.02\n"},
        {RectangleKeepY, 0.05, 0.05, 0, "10 1 0.05 0\n"},
        {ObroundKeepY, 0.05, 0.02, 0, "10 3 0.05 0.02\n"},
        {DiamondKeepY, 0.05, 0.05, 0, "10 8 0.05 0.05\n"},
        {OctagonKeepY, 0.05, 0.02, 0, "10 16 0.05 0.02\n"},
        {BlankKeepY, 0.05, 0, 0, "10 9 0.05 0\n"},
        {CircleOfOneSize, 0.05, 0.05, 0, "10 0 0.05 0\n"},
        {CircleOfOneSize, 0.05, 0.03, 0, "10 0 0.05 0.03\n"},
        {OctagonOfOneSize, 0.05, 0.05, 0, "10 16 0.05 0\n"},
        {ThermalOfReadInner, 0.1, 0.06, 0, "10 5 0.1 0.01 0.06 4 45\n"},
        {ThermalWithGapZ, 0.1, 0.06, 0.005, "10 5 0.1 0.005 0.06 4 45\n"},
    };
    for (const Case& k : cases) {
        Reset();
        Set(10, k.x, k.y, k.z);
        k.action(c);
        EXPECT_EQ(Written(), k.expected) << k.expected;
    }
}

TEST_F(ShapeWords, TheGapRuleFollowsTheThermalKind) {
    // The order of the two calls matters. The first leaves the switch at 1, so the gap of a tenth,
    // 0.005, is kept. The second sets it back to 0, and the same aperture gets the least gap of
    // 0.008.
    c.emit.SkipThermalGapRule = 1;
    Set(10, 0.05);
    DefaultThermalKeepGapRule(c);  // gap 0.005 stays
    DefaultThermal(c);             // the rule applies again
    EXPECT_EQ(c.emit.SkipThermalGapRule, 0);
    EXPECT_EQ(Written(), "10 5 0.05 0.005 0.04 4 45\n10 5 0.05 0.008 0.04 4 45\n");
}

TEST_F(ShapeWords, PhrasesOfManyLists) {
    // The dash after the x is not read as a minus sign, so the second size is 0.04, and the text
    // after the sizes is ignored.
    char sizes[] = "0.06x-0.04 inch";
    SizesFromText(c, sizes);
    EXPECT_DOUBLE_EQ(c.out.CurrentAperture.x, 0.06);
    EXPECT_DOUBLE_EQ(c.out.CurrentAperture.y, 0.04);

    Set(10, 0.1, 0.05, 0, "ODD");
    TakeUnknownPath(c);
    // The given name replaces the word and sizes in the custom record and is cut to 27 characters.
    // With mapping off the third call writes nothing, which leaves three counts but two records.
    TakeUnknownPathNamed(c, "ODD SHAPE WITH A NAME LONGER THAN THE HOST KEEPS");
    c.emit.MapUnrecognized = 0;
    TakeUnknownPathNamed(c, "NOT WRITTEN");
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 3u);
    EXPECT_EQ(Written(),
              "10 14 0.1 1 <ODD-0.1X0.05> 0.1 0.1 \n"
              "10 14 0.1 2 <ODD SHAPE WITH A NAME LONGE> 0.1 0.1 \n");
}

}  // namespace
}  // namespace kestrovane
