// The units vocabulary of aperture-list headers and the units question.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "conversion/units.h"
#include "conversion_fixture.h"

namespace kestrovane::testing {
namespace {

using ::testing::HasSubstr;

class UnitsTest : public ConversionTest {};

TEST_F(UnitsTest, SetUnitsIndexSetsScaleAndMetricBit) {
    struct Case {
        unsigned index;
        double scale;
        bool metric;
    };
    // Indexes 0 to 4 are fractions of an inch, 5 to 9 fractions of a centimetre, and the metric
    // bit follows that split. Index 6, the millimetre, is therefore 0.1 and not 1.
    const Case cases[] = {{0, 1.0, false}, {1, 0.001, false}, {3, 1e-5, false}, {4, 1e-6, false},
                          {5, 1.0, true},  {6, 0.1, true},    {7, 0.01, true},  {9, 0.0001, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.index);
        SetUnitsIndex(c, test.index);
        EXPECT_EQ(c.units.UnitsIndex, test.index);
        EXPECT_DOUBLE_EQ(c.units.UnitsScale, test.scale);
        EXPECT_EQ(c.out.CurrentGerberFormat.IsMetric(), test.metric);
    }
    // An index past the table keeps the scale and still sets the metric bit; its name is empty.
    SetUnitsIndex(c, 1);
    SetUnitsIndex(c, 12);
    EXPECT_DOUBLE_EQ(c.units.UnitsScale, 0.001);
    EXPECT_TRUE(c.out.CurrentGerberFormat.IsMetric());
    EXPECT_STREQ(UnitsName(c.units.UnitsIndex), "");
}

// The result does not tell inches from an unknown word: both give false and index 0. A caller that
// needs the difference has to look at the word itself. Longer words must win over their
// beginnings, as CENTIMIL is 1 although Centimeter is 5, and "0.1 MM" is 7 although MM is 6.
TEST_F(UnitsTest, SetUnitsFromWordByPrefix) {
    struct Case {
        const char* word;
        unsigned index;
        bool known;
    };
    const Case cases[] = {
        {"millimeters", 6, true}, {"MMX", 6, true},       {"m.m.", 6, true},     {"cm", 5, true},
        {"Centimeter", 5, true},  {"mils", 1, true},      {"\"MIL\"", 1, true},  {"CENTIMIL", 1, true},
        {"Imperial", 1, true},    {"Metric", 5, true},    {"0.1 MM", 7, true},   {"0.1 MILLIMETER", 7, true},
        {"0.1 MIL", 2, true},     {"0.0001 IN", 2, true}, {"0.001 IN", 1, true}, {"INCH", 0, false},
        {"inches", 0, false},     {"", 0, false},         {"feet", 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.word);
        // Starts from an index other than 0, so that an unknown word has to set it back and cannot
        // pass by leaving it alone.
        SetUnitsIndex(c, 7);
        EXPECT_EQ(SetUnitsFromWord(c, test.word), test.known);
        EXPECT_EQ(c.units.UnitsIndex, test.index);
        EXPECT_DOUBLE_EQ(c.units.UnitsScale, UnitsIndexScale(test.index));
    }
}

// The token sets the units of the list but not the system of the output, so the scale takes in the
// change between the two. A millimetre is 0.1 cm, or 0.1 / 2.54 of an inch in an inch output, and
// an inch is 2.54 in a metric output. Leading blanks are skipped, and the token ends at a comma or
// the line end.
TEST_F(UnitsTest, ParseUnitsTokenConvertsToTheOutputSystem) {
    struct Case {
        const char* text;
        bool metricOutput;
        unsigned index;
        double scale;
    };
    const Case cases[] = {
        {"mm, per side", false, 6, 0.1 / 2.54},
        {"mm, per side", true, 6, 0.1},
        {"Inches", false, 0, 1.0},
        {"INCH", true, 0, 2.54},
        {"\"", false, 0, 1.0},
        {"  mils\r\n", false, 1, 0.001},
        {"METRIC", false, 5, 1.0 / 2.54},
        {"cm,", true, 5, 1.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // Used here for its metric bit, which chooses the output system. The index it sets is
        // replaced by the parse.
        SetUnitsIndex(c, test.metricOutput ? 5 : 0);
        ParseUnitsToken(c, test.text);
        EXPECT_EQ(c.units.UnitsIndex, test.index);
        EXPECT_DOUBLE_EQ(c.units.UnitsScale, test.scale);
        EXPECT_EQ(c.out.CurrentGerberFormat.IsMetric(), test.metricOutput);
    }
}

// "0.1 MM" gives the token "0.1", which names no units: the question comes, once.
TEST_F(UnitsTest, ParseUnitsTokenAsksOnceForAnUnknownToken) {
    app.m_params = "Units=0.01 mm";
    // The answer comes from the parameter list. Index 8 is a thousandth of a centimetre, and as
    // the output is in inches and the scale is 0.001 here, no change of system is applied on this
    // path.
    ParseUnitsToken(c, "0.1 MM");
    EXPECT_EQ(c.units.UnitsIndex, 8);
    EXPECT_DOUBLE_EQ(c.units.UnitsScale, 0.001);
    EXPECT_EQ(c.units.UnitsDefined, 1);
    // Had the question come again, this parameter would have answered it with index 1. The index
    // stays 8 because UnitsDefined is already set.
    app.m_params = "Units=mils";
    ParseUnitsToken(c, "feet");
    EXPECT_EQ(c.units.UnitsIndex, 8);

    // Quiet: no question, nothing changes.
    Conversion quiet(app);
    // A new conversion is needed, since the set UnitsDefined of the first would hold back the
    // question by itself. Here the quiet mode alone does so, and the flag stays 0, leaving the
    // question open for a later read.
    SetQuietMode(quiet, true);
    ParseUnitsToken(quiet, "feet");
    EXPECT_EQ(quiet.units.UnitsDefined, 0);
    EXPECT_EQ(quiet.units.UnitsIndex, 0);
}

TEST_F(UnitsTest, AskApertureUnitsTakesTheUnitsParameter) {
    struct Case {
        const char* params;
        unsigned index;
    };
    // The first name that begins with the value: "0.1" is "0.1 mils".
    const Case cases[] = {{"Units=mm", 6}, {"FileT=Ap Source 7, Units=0.1", 2}, {"units=MICRONS", 9}};
    // The parameter name and its value are both matched without regard to case, and the Units
    // entry may follow others in the list.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.params);
        app.m_params = test.params;
        SetUnitsIndex(c, 0);
        EXPECT_TRUE(AskApertureUnits(c));
        EXPECT_EQ(c.units.UnitsIndex, test.index);
        // Taking the answer from the parameters adds nothing to the result text.
        EXPECT_EQ(app.m_result, "");
    }
}

TEST_F(UnitsTest, AskApertureUnitsWithoutAnAnswer) {
    // A value that names no units asks; without a display the dialog is cancelled, and the line
    // names the parameter that answers it.
    app.m_params = "Units=feet";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(AskApertureUnits(c));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("\"Units\""));
    // The quiet message mode and a quiet conversion keep the units as they are.
    app.VerboseMode = 1;
    // Index 3 is neither the default nor an answer to the parameter, which still says feet, so any
    // change would show. Silence counts as success: the call returns true with the units
    // untouched.
    SetUnitsIndex(c, 3);
    EXPECT_TRUE(AskApertureUnits(c));
    EXPECT_EQ(c.units.UnitsIndex, 3);
    // Back to normal messages, so that the quiet conversion alone accounts for the next result.
    app.VerboseMode = 0;
    SetQuietMode(c, true);
    EXPECT_TRUE(AskApertureUnits(c));
    EXPECT_EQ(c.units.UnitsIndex, 3);
}

TEST_F(UnitsTest, AskUnitsIfNeededPreselectsUnlessKept) {
    // Keeps the question itself from being shown, so the index after each call shows just what was
    // preselected.
    app.VerboseMode = 1;
    c.units.UnitsIndex = 4;
    // The last argument is the index to preselect. It is taken when the first flag is false, the
    // second true and the third false. Each of the first three calls breaks one or more of these
    // conditions and leaves 4 in place.
    EXPECT_TRUE(AskUnitsIfNeeded(c, false, true, true, 1));
    EXPECT_EQ(c.units.UnitsIndex, 4);
    EXPECT_TRUE(AskUnitsIfNeeded(c, false, false, false, 1));
    EXPECT_EQ(c.units.UnitsIndex, 4);
    EXPECT_TRUE(AskUnitsIfNeeded(c, true, true, false, 1));
    EXPECT_EQ(c.units.UnitsIndex, 4);
    EXPECT_TRUE(AskUnitsIfNeeded(c, false, true, false, 1));
    EXPECT_EQ(c.units.UnitsIndex, 1);
}

TEST_F(UnitsTest, WordsAndLettersOfTheNumberFormat) {
    // These codes are not units indexes: mil is 4 here and 1 there. The unit is looked for inside
    // the word, so "min" counts as inches because of its "in". Case matters, and 10MIL gives 0, no
    // unit.
    EXPECT_EQ(UnitsWordToCode("10mil"), 4);
    EXPECT_EQ(UnitsWordToCode("25.4mm"), 3);
    EXPECT_EQ(UnitsWordToCode("1in"), 1);
    EXPECT_EQ(UnitsWordToCode("min"), 1);
    EXPECT_EQ(UnitsWordToCode("2cm"), 2);
    EXPECT_EQ(UnitsWordToCode("10MIL"), 0);

    // The word is turned to upper case in place, so the caller must pass a buffer that can be
    // written to, not a literal.
    char four[] = "four";
    EXPECT_EQ(NumberWordToInt(four), 4);
    EXPECT_STREQ(four, "FOUR");
    char twelve[] = "12";
    EXPECT_EQ(NumberWordToInt(twelve), 3);
    char seven[] = "Seven";
    EXPECT_EQ(NumberWordToInt(seven), 7);

    GerberFormat& format = c.out.CurrentGerberFormat;
    // 11 is 8 + 2 + 1. The letters i and t clear the two low bits between them, A and L set them
    // again, and the bit of 8 must come through both untouched.
    format.flags = 11;
    SetAbsoluteFromLetter(c, 'i');
    SetZeroSuppressionFromLetter(c, 't');
    EXPECT_EQ(format.flags, 8);
    SetAbsoluteFromLetter(c, 'A');
    SetZeroSuppressionFromLetter(c, 'L');
    EXPECT_EQ(format.flags, 11);
}

// A named wheel brings its own number of apertures into the heading, 24 in the first case. With
// 255 the index is 0 and the heading takes the 40 passed in by the caller. Without a parameter the
// dialog is cancelled, the call returns false, and the message names the parameter that would have
// answered.
TEST_F(UnitsTest, WheelSizeFromTheParameterList) {
    app.m_params = "Wheel=24";
    EXPECT_TRUE(AskWheelSize(c, 40));
    EXPECT_EQ(c.units.WheelSizeIndex, 1);
    EXPECT_EQ(c.units.WheelListHeading, "#    24 apertures, 6 special shapes");
    app.m_params = "Wheel=255";
    EXPECT_TRUE(AskWheelSize(c, 40));
    EXPECT_EQ(c.units.WheelSizeIndex, 0);
    EXPECT_EQ(c.units.WheelListHeading, "#    40 apertures, 66 special shapes");
    app.m_params = "";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(AskWheelSize(c, 40));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("\"Wheel\""));
}

}  // namespace
}  // namespace kestrovane::testing
