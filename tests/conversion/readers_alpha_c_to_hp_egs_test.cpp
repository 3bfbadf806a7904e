// The readers and headers of the named formats from Alpha-C to HP EGS, each on a small list of
// its format taken through the whole conversion.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion_harness.h"

namespace kestrovane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Each list and what its format's header and reader make of it. Custom records end in a blank.
const std::vector<ListCase> listCases = {
    // The format block gives the digits, trailing zeros and mils; a thermal has the fixed gap
    // 0.015; two apertures a line, with or without a word between; drill rows become tools.
    {"alpha-c.lst",
     "Alpha-C",
     "Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 1 0.06 0", "14 14 0.1 1 <OCTAGON-70X0> 0.1 0.1 ", "12 5 0.08 0.015 0.064 4 45",
      "13 6 0.25 6", "-1 15 0.035 5 0", "-1 15 0.125 6 1"},
     {}},
    // Imperial sizes are mils; a donut keeps its hole; only a lower-case initial counts.
    {"apple.lst",
     "Apple",
     "Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 1 0.06 0", "12 0 0.08 0.04", "13 14 0.1 1 <octagon-70X0> 0.1 0.1 "},
     {"1 1 1 TOP.GBR 0 1", "2 2 1 BOTTOM.GBR 0 2"}},
    // Three columns a line; a ditto mark repeats the shape before, also from the line above.
    {"associated-designers.lst",
     "Associated Designers",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 0 0.06 0", "12 2 0.05 0.03", "13 5 0.08 0.008 0.06 4 45",
      "14 14 0.1 1 <OVAL-70X0> 0.1 0.1 ", "15 0 0.04 0", "16 0 0.045 0", "17 1 0.06 0"},
     {}},
    // D10000 is refused (error 16) and yields nothing.
    {"cad3d.lst", "CAD3D", "Units=inches, Map=True", "in.pho", "3 6 11", {"10 0 0.05 0", "11 0 0.062 0"}, {}},
    // English is mils. A rectangle at 90 degrees turns; one at 45 becomes a custom aperture and
    // from then on unknown shapes are mapped, though the parameters said not to.
    {"cadence.lst",
     "Cadence",
     "Map=False",
     "in.pho",
     "2 4 11",
     {"10 0 0.02 0", "11 1 0.03 0", "12 2 0.01 0.02", "13 3 0.04 0.02", "14 5 0.06 0.008 0.048 4 45",
      "15 0 0.06 0.03", "19 5 0.06 0.01 0.048 4 45", "17 14 0.1 1 <O-20X10R45> 0.1 0.1 ",
      "18 14 0.1 2 <HEXAGON-30X0R0> 0.1 0.1 "},
     {}},
    // The data format is in words; sizes are thousandths of its unit. An unknown shape is named
    // by what follows the last '/' of its description.
    {"cadnetix.lst",
     "Cadnetix",
     "Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 3 0.08 0.04", "14 5 0.08 0.01 0.06 4 45",
      "15 6 0.1 6", "16 14 0.1 1 <_HEX70> 0.1 0.1 "},
     {}},
    // Wheel positions become D codes (11 is D70); sizes in tenths of a mil.
    {"cam-bridge.lst",
     "CAM-Bridge",
     "Units=0.1 mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 2 0.06 0.03", "12 1 0.04 0", "13 14 0.1 1 <5-800X400> 0.1 0.1 ", "70 0 0.025 0"},
     {}},
    // Size words and shape words; a thermal with spokes marked X; an unused position; an unknown
    // shape named by the last shape word and its size word.
    {"compaq.lst",
     "Compaq",
     "Units=inches, Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.08 0.04", "13 3 0.07 0.035", "14 5 0.09 0.015 0.07 4 45",
      "15 0 0.1 0.05", "17 14 0.1 1 <OVAL_HEX-0.1X0> 0.1 0.1 "},
     {}},
    // The first line's 'C' means mils; two layer blocks with their colours, then the format.
    // D5 is a drill tool, a row with a '.' is not read, shape 9 is unknown.
    {"consultech.lst",
     "Consultech",
     "Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 2 0.06 0.03", "12 5 0.1 0.01 0.08 4 45", "13 6 0.25 6", "14 17 0.06 0.04 0",
      "15 5 0.08 0.008 0.06 4 45", "16 5 0.08 0.008 0.06 4 90", "17 16 0.06 0", "18 8 0.05 0.04",
      "19 14 0.1 1 <9-70X70> 0.1 0.1 ", "-1 15 0.02 5 0", "20 6 0.25 10"},
     {"1 3 1 TOP 0 1", "2 5 1 BOTTOM 0 2"}},
    // "60X30" is in thousandths; donut and thermal sizes come from their relief. An unknown shape
    // reads no size, so its name carries none (not that of the row before).
    {"daystar.lst",
     "Daystar",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 3 0.06 0.03", "13 0 0.08 0.04", "14 5 0.1 0.015 0.08 4 45",
      "15 6 0.25 6", "16 14 0.1 1 <OCTAGON-0X0> 0.1 0.1 ", "17 0 0.01 0"},
     {}},
    // An unknown shape is named by the first and the third number of its size text.
    {"excellon.lst",
     "Excellon",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 2 0.06 0.03", "12 1 0.04 0", "13 14 0.1 1 <oblong-80X0> 0.1 0.1 "},
     {}},
    {"ezboard.lst",
     "EZBoard",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 2 0.06 0.03", "12 0 0.06 0", "13 3 0.08 0.04", "14 0 0.07 0", "15 1 0.04 0",
      "16 14 0.1 1 <Octagon-0.05X0.05> 0.1 0.1 "},
     {}},
    // Each line's unit letter; millimetres in inch output; a RECT has rounded corners.
    {"hiwire.lst",
     "Hiwire",
     "Map=True",
     "BOARD1",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.0499999 0", "12 17 0.08 0.04 0.01", "13 3 0.06 0.03",
      "14 14 0.1 1 <OCTAGON-0.07X0.07> 0.1 0.1 "},
     {"1 1 1 BOARD1.TOP 0 1", "2 2 1 BOARD1.BOT 0 2"}},
    // The shape column; a thermal of its own columns, and one whose gap lies further right.
    {"hns.lst",
     "HNS",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.08 0.04", "13 5 0.08 0.01 0.06 4 45", "14 5 0.1 0.012 0.08 4 45",
      "15 14 0.1 1 <OCTAGON-0.07X0.07> 0.1 0.1 "},
     {}},
    // A symbol without a size is a moire; a figure is an integer aperture; a row without its
    // comma names its shape without the line end.
    {"honeywell.lst",
     "Honeywell",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "14 6 0.1 6", "15 6 0.25 6", "16 11 25 0",
      "17 14 0.1 1 <OCTAGON-0.07X0> 0.1 0.1 "},
     {}},
    // Sizes with powers of ten; a rectangle along X or Y by its word's last letter.
    {"hp-egs.lst",
     "HP EGS",
     "Units=inches, Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.05 0.02", "13 2 0.02 0.05",
      "14 14 0.1 1 <OCTAGON-0.07X0.07> 0.1 0.1 ", "15 1 0.04 0"},
     {}},
};

TEST(ReadersAlphaCToHPEGS, ListsGiveTheirRecords) {
    for (const ListCase& test : listCases)
        ExpectListGivesItsRecords(test);
}

TEST(ReadersAlphaCToHPEGS, CountsAndReportsOfTheLists) {
    const TempFolder folder;
    // The 45-degree rectangle is counted as recognised; the two unknown words are not.
    ConvertedList out = ConvertList(folder, ReadFixtureList("cadence.lst"), "Cadence", "Map=False");
    EXPECT_EQ(out.recognized, 8u);
    EXPECT_EQ(out.unrecognized, 2u);
    EXPECT_THAT(out.messages, HasSubstr("Unrecognized shape line 13"));

    out = ConvertList(folder, ReadFixtureList("cad3d.lst"), "CAD3D", "Units=inches");
    EXPECT_THAT(out.messages, HasSubstr("Invalid dcode number: 10000. Line 5:"));

    // Shape 9 is neither recognised nor mapped without "Map"; the tool and the kind-10 target are.
    out = ConvertList(folder, ReadFixtureList("consultech.lst"), "Consultech", "Map=False");
    EXPECT_EQ(out.recognized, 11u);
    EXPECT_EQ(out.unrecognized, 1u);
    EXPECT_THAT(out.records, Not(::testing::Contains(HasSubstr("<9-"))));
}

TEST(ReadersAlphaCToHPEGS, TrialReadsCountAsTheConversion) {
    for (const ListCase& test : listCases)
        ExpectTrialCountsAsConversion(test);
}

// Without its format block an Alpha-C list is in the units that the user gives; "Alpha-C" lines
// that hold one aperture and the drill rows read as before.
TEST(ReadersAlphaCToHPEGS, AlphaCWithoutFormatBlockAsksForUnits) {
    const TempFolder folder;
    const ConvertedList out =
        ConvertList(folder, "Alpha-C APERTURES\r\nD10 0.050 ROUND D11 0.060 SQUARE\r\n  5 0.035 DIA. 2 Y\r\n",
                    "Alpha-C", "Units=inches");
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.format, "3 6 11");
    EXPECT_THAT(out.records, ElementsAre("10 0 0.05 0", "11 1 0.06 0", "-1 15 0.035 5 0"));
}

// A Cadence rectangle at 45 degrees maps every unrecognised shape of the conversion to a custom
// aperture: the map question is not asked afterwards, so no No can switch that off again.
TEST(ReadersAlphaCToHPEGS, CadenceMapsForGoodAfterARectangleAtAnAngle) {
    const TempFolder folder;
    const ConvertedList out = ConvertList(
        folder, "# Cadence artwork aperture list\nINPUT-UNITS ENGLISH\nRECT 20 10 45 D18\nFOO 10 D19\n",
        "Cadence", "");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_THAT(out.records,
                ElementsAre("18 14 0.1 1 <O-20X10R45> 0.1 0.1 ", "19 14 0.1 2 <FOO-10X0R0> 0.1 0.1 "));
    EXPECT_THAT(out.messages, Not(HasSubstr("\"Map\"")));
    EXPECT_THAT(out.messages, HasSubstr("Unrecognized shape line 4"));
}

// Hiwire in metric output: a millimetre size is a tenth of a centimetre.
TEST(ReadersAlphaCToHPEGS, HiwireMillimetresInMetricOutput) {
    const TempFolder folder;
    const ConvertedList out = ConvertList(folder,
                                          "2.4 format, trailing zeros omitted, incremental millimeters\n"
                                          "D12 1.27m x 1.27m x 0.0m ROUND\n"
                                          "D13 0.050i x 0.050i x 0.000i ROUND\n",
                                          "Hiwire", "");
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.format, "2 4 12");
    EXPECT_THAT(out.records, ElementsAre("12 0 0.127 0", "13 0 0.127 0"));
}

// A Consultech list whose first line has no 'C' states no units: error 5, and the "Units"
// parameter answers the question. A file that ends inside a layer block ends the conversion and
// leaves no layers behind.
TEST(ReadersAlphaCToHPEGS, ConsultechHeaderFaults) {
    const TempFolder folder;
    ConvertedList out =
        ConvertList(folder, "PARMFILE BOARD.PRM\n 3\n 5\nL\nA\n10 1 50 0\n", "Consultech", "Units=inches");
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 1."));
    EXPECT_THAT(out.messages, HasSubstr("Missing header information."));
    EXPECT_THAT(out.records, ElementsAre("10 0 50 0"));

    out = ConvertList(folder, "PARMFILE C\nTOP\nSIGNAL\n", "Consultech", "");
    EXPECT_FALSE(out.result);
    EXPECT_THAT(out.records, IsEmpty());
    EXPECT_THAT(out.layers, IsEmpty());
}

// A size whose power of ten makes it infinite is over the limit: a custom aperture, not a record
// of "inf".
TEST(ReadersAlphaCToHPEGS, HPEGSInfiniteSizeIsOverTheLimit) {
    const TempFolder folder;
    const ConvertedList out =
        ConvertList(folder, "  10  1  FLASH  CIRCLE  5.0L999  5.0L999\n", "HP EGS", "Units=inches, Map=True");
    EXPECT_EQ(out.recognized, 0u);
    EXPECT_EQ(out.unrecognized, 1u);
    EXPECT_THAT(out.records, ElementsAre("10 14 0.1 1 <CIRCLE-infXinf> 0.1 0.1 "));
}

}  // namespace
}  // namespace kestrovane::testing
