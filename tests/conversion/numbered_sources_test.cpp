// The one-line readers and headers of the numbered sources "Ap Source 1" to "Ap Source 52", each
// on a small list of its format taken through the whole conversion.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "conversion/readers/numbered_sources_1_to_52.h"
#include "conversion_fixture.h"
#include "conversion_harness.h"
#include "platform/input_stream.h"
#include "support/app.h"
#include "support/line_input.h"

namespace kestrovane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const char* const Plain = "3 6 11";
const char* const Metric = "3 6 15";

// Each list and what its format's header and reader make of it. Custom records end in a blank.
const std::vector<ListCase> listCases = {
    // Wheel positions: 3 is D12, 11 is D70. An unknown word is named as it stands.
    {"ap-source-1.lst",
     "Ap Source 1",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.06 0.04", "12 5 0.06 0.01 0.04 4 45", "70 0 0.025 0",
      "13 14 0.1 1 <ov0.06x0.03> 0.1 0.1 "},
     {}},
    // Mils from the report's units line; a thermal's sizes stand from the 36th character.
    {"ap-source-2.lst",
     "Ap Source 2",
     "Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.06 0.04", "12 1 0.06 0", "13 5 0.08 0.01 0.06 4 45",
      "14 14 0.1 1 <Oval-60X30> 0.1 0.1 "},
     {}},
    {"ap-source-3.lst",
     "Ap Source 3",
     "Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.06 0.04", "12 5 0.08 0.01 0.06 4 45", "13 14 0.1 1 <oval-60X30> 0.1 0.1 "},
     {}},
    // Layers from the first lines. D13 has no shape word: its custom aperture is named by its
    // sizes alone, not by the word of the line before.
    {"ap-source-5.lst",
     "Ap Source 5",
     "Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0", "12 14 0.1 1 <OCTAGON-0.07X0> 0.1 0.1 ", "13 14 0.1 2 <-0.07X0> 0.1 0.1 ",
      "14 5 0.08 0.01 0.06 4 45", "15 6 0.1 6"},
     {"1 1 1 TOP.GBR 0 1", "2 2 1 BOTTOM.GBR 0 2"}},
    // A two-sized SQUARE is a diamond, any other two-sized word a rectangle.
    {"ap-source-6.lst",
     "Ap Source 6",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 8 0.05 0.05", "11 2 0.06 0.04", "12 6 0.05 6", "13 0 0.04 0",
      "14 14 0.1 1 <IO-0.06X0.03> 0.1 0.1 "},
     {}},
    // Rotation 90 exchanges the sizes, "radiused" rounds the corners; "shp" words carry half sizes.
    {"ap-source-8.lst",
     "Ap Source 8",
     "Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.04 0.06", "12 17 0.06 0.04 0.01", "13 3 0.08 0.04", "14 2 20 40", "15 3 20 10",
      "16 14 0.1 1 <HEXAGON,-0.07X0> 0.1 0.1 "},
     {}},
    // The DOS file table gives the layers (N is negative); thermals and the moire carry their
    // sizes in the word; NOT USED yields nothing.
    {"ap-source-9.lst",
     "Ap Source 9",
     "Units=mils, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0", "12 5 0.08 0.01 0.06 4 45", "13 5 0.08 0.01 0.06 4 90", "14 6 0.2 6",
      "16 14 0.1 1 <OCTAGON-70X0> 0.1 0.1 "},
     {"1 1 1 TOP.GBR 0 1", "2 2 3 GND.GBR 0 2"}},
    // An isolation pad gives its inner size first.
    {"ap-source-10.lst",
     "Ap Source 10",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"20 0 0.01 0", "10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 5 0.08 0.01 0.06 4 45", "14 6 0.2 6",
      "15 14 0.1 1 <OBLONG-0.08X0.04> 0.1 0.1 "},
     {}},
    // The unknown letter X is written as a custom aperture though mapping is off.
    {"ap-source-11.lst",
     "Ap Source 11",
     "Units=inches, Map=False",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 0 0.01 0", "12 6 0.2 6", "13 14 0.1 1 <X0.050> 0.1 0.1 "},
     {}},
    // "Unit:1/1000inch": thousandths of an inch.
    {"ap-source-12.lst",
     "Ap Source 12",
     "Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 5 0.08 0.008 0.064 4 45",
      "14 14 0.1 1 <Octagon-70X70> 0.1 0.1 ", "15 0 0.04 0", "16 1 0.07 0"},
     {}},
    // C and F are named custom apertures; the unknown letter O names its own.
    {"ap-source-14.lst",
     "Ap Source 14",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0", "12 14 0.1 1 <C-0.06X0.04> 0.1 0.1 ", "13 14 0.1 2 <F0.1,PAD13> 0.1 0.1 ",
      "14 14 0.1 3 <O-0.08X0.04> 0.1 0.1 "},
     {}},
    {"ap-source-15.lst",
     "Ap Source 15",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.06 0.04", "12 1 0.06 0", "13 14 0.1 1 <OVL-0.08X0.04> 0.1 0.1 "},
     {}},
    // Two columns between frame characters; a ROUND with an inner size is a thermal.
    {"ap-source-16.lst",
     "Ap Source 16",
     "Units=mils, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0", "12 5 0.08 0.008 0.06 4 45", "13 14 0.1 1 <OVAL-60X30> 0.1 0.1 ",
      "14 0 0.04 0"},
     {}},
    // A cut-out is the second size.
    {"ap-source-18.lst",
     "Ap Source 18",
     "Units=cm, Map=True",
     "in.pho",
     Metric,
     {"10 0 0.05 0", "11 1 0.06 0", "12 0 0.08 0.04", "13 14 0.1 1 <OBLONG-0.08X0.04> 0.1 0.1 "},
     {}},
    // The format line, two files on one line of the list, the units under the heading.
    {"ap-source-19.lst",
     "Ap Source 19",
     "Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 14 0.1 1 <OVAL-60X0> 0.1 0.1 "},
     {"1 1 1 TOP.GBR 0 1", "2 2 1 BOTTOM.GBR 0 2", "3 3 1 INNER.GBR 0 3"}},
    {"ap-source-20.lst",
     "Ap Source 20",
     "Units=mm, Map=True",
     "in.pho",
     Metric,
     {"10 0 0.127 0", "11 1 0.15 0", "12 2 0.15 0.1", "13 14 0.1 1 <OBLONG-2X1> 0.1 0.1 "},
     {}},
    // By first letter: O obround, B blank, C (a cross) a target; HEXAGON is unknown.
    {"ap-source-21.lst",
     "Ap Source 21",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 3 0.06 0.04", "12 5 0.08 0.008 0.064 4 45", "13 6 0.2 6", "14 1 0.06 0",
      "15 9 0.05 0", "16 14 0.1 1 <HEXAGON-0.07X0> 0.1 0.1 ", "17 6 0.1 6"},
     {}},
    // A target's size is in hundredths.
    {"ap-source-22.lst",
     "Ap Source 22",
     "Units=mils",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 6 0.0005 6", "14 0 0.025 0"},
     {}},
    // Trailing zeros and incremental coordinates; the sizes alone decide the shape.
    {"ap-source-26.lst",
     "Ap Source 26",
     "Map=True",
     "in.pho",
     "2 4 8",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 0 0.04 0", "14 1 0.07 0", "15 2 0.08 0.04",
      "16 0 0.01 0", "17 0 0.02 0", "18 0 0.03 0", "19 1 0.05 0"},
     {}},
    {"ap-source-27.lst",
     "Ap Source 27",
     "Units=mils, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0.06", "12 5 0.08 0.01 0.06 4 45", "13 0 0.06 0.03", "14 0 0.01 0",
      "15 14 0.1 1 <OVAL-60X30> 0.1 0.1 "},
     {}},
    // Millimetres, incremental, trailing zeros; the FORMAT after the aperture list counts no more.
    {"ap-source-28.lst",
     "Ap Source 28",
     "Map=True",
     "in.pho",
     "3 3 12",
     {"10 0 0.127 0", "11 2 0.15 0.1", "12 1 0.15 0", "13 0 0.025 0", "14 14 0.1 1 <OVAL-2X1> 0.1 0.1 "},
     {}},
    // b is a rounded rectangle with corners of 0.008, k a round aperture of one unit.
    {"ap-source-29.lst",
     "Ap Source 29",
     "Units=mils, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.06 0.04", "12 17 0.06 0.04 0.008", "13 0 0.001 0", "14 0 0.03 0",
      "15 14 0.1 1 <o60x30> 0.1 0.1 "},
     {}},
    {"ap-source-30.lst",
     "Ap Soouce 30",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 14 0.1 1 <OVAL-0.08X0.04> 0.1 0.1 "},
     {}},
    // "OUTPUT-UNITS INCH": the sizes are in mils.
    {"ap-source-31.lst",
     "Ap Source 31",
     "Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 0 0.01 0", "13 14 0.1 1 <OVAL-70X0> 0.1 0.1 "},
     {}},
    {"ap-source-32.lst",
     "Ap Source 32",
     "Units=inches",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 0 0.06 0", "12 0 0.01 0"},
     {}},
    // Two columns a line; "[--- ---]" is an empty position.
    {"ap-source-33.lst",
     "Ap Source 33",
     "Units=mils, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.06 0.04", "12 5 0.08 0.008 0.064 4 45", "14 6 0.2 6",
      "15 14 0.1 1 <Octagon-70X70> 0.1 0.1 ", "16 0 0.08 0.04", "17 0 0.05 0"},
     {}},
    // A moire's size divided by the number behind its '/'; MOIRE without one is a syntax error.
    {"ap-source-34.lst",
     "Ap Source 34",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0", "12 8 0.06 0", "13 16 0.07 0", "14 0 0.05 0.03", "15 6 0.2 6",
      "16 14 0.1 1 <HEXAGON-0.07X0> 0.1 0.1 "},
     {}},
    // A donut's sizes in either order; the thermal's gap grows to the metric minimum.
    {"ap-source-35.lst",
     "Ap Source 35",
     "Units=mm, Map=True",
     "in.pho",
     Metric,
     {"10 0 0.127 0", "11 1 0.15 0", "12 0 0.2 0.1", "13 5 0.2 0.02032 0.16 4 45",
      "14 14 0.1 1 <oval+:2.0x1.0> 0.1 0.1 ", "15 14 0.1 2 <hexagon:1.5> 0.1 0.1 "},
     {}},
    // A square pad's third size is its hole; a rectangle with a hole is a macro.
    {"ap-source-36.lst",
     "Ap Source 36",
     "Units=mm, Map=True",
     "in.pho",
     Metric,
     {"10 0 0.127 0", "11 1 0.15 0.08", "12 2 0.15 0.1", "13 14 0 1 _macro_\\1.mac 0 0 ",
      "14 14 0.1 2 <OCT-1.5X1.5> 0.1 0.1 "},
     {}},
    // An unknown use is also written as a circle of its size.
    {"ap-source-38.lst",
     "Ap Source 38",
     "Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 0 0.01 0", "12 1 0.06 0", "13 14 0.1 1 <OCTAGON-0.05X0> 0.1 0.1 ", "13 0 0.05 0",
      "14 6 0.1 6", "15 0 0.04 0"},
     {}},
    {"ap-source-40.lst",
     "Ap Source 40",
     "Units=mils, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 3 0.08 0.04", "14 5 0.08 0.008 0.064 4 45",
      "15 0 0.08 0.04", "16 6 0.2 6", "17 14 0.1 1 <OCTAGON-70X70> 0.1 0.1 "},
     {}},
    {"ap-source-41.lst",
     "Ap Source 41",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.06 0.04", "12 0 0.01 0", "13 1 0.06 0", "14 3 0.08 0.04",
      "15 14 0.1 1 <OCTAGON-0.07X0> 0.1 0.1 "},
     {}},
    {"ap-source-42.lst",
     "Ap Source 42",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 6 0.2 6", "12 0 0.01 0", "13 14 0.1 1 <OCTAGON-0.07X0> 0.1 0.1 "},
     {}},
    {"ap-source-43.lst",
     "Ap Source 43",
     "Units=mils, Map=True",
     "in.pho",
     "2 4 8",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 14 0.1 1 <OVAL-80X40> 0.1 0.1 ", "14 0 0.04 0",
      "15 2 0.08 0.03", "16 1 0.07 0"},
     {}},
    // Each line's units hold for the lines after it: T3 is in millimetres.
    {"ap-source-44.lst",
     "Ap Source 44",
     "Units=inches, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 1 0.05 0", "12 2 0.0590551 0.0393701", "-1 15 0.035 1 0", "-1 15 0.0354331 2 0",
      "-1 15 0.0393701 3 0", "13 14 0.1 1 <Oval-2X1> 0.1 0.1 "},
     {}},
    // The last line's units are inches.
    {"ap-source-45.lst",
     "Ap Source 45",
     "Units=mils, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.06 0.04", "12 0 0.04 0", "13 2 0.08 0.03", "14 0 0.025 0",
      "15 14 0.1 1 <OVAL-80X40> 0.1 0.1 ", "16 0 0.035 0"},
     {}},
    // A quarter turn exchanges the sizes; an octagon at 22.5 degrees is named with its angle.
    {"ap-source-46.lst",
     "Ap Source 46",
     "Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.04 0.06", "12 1 0.06 0", "13 5 0.08 0.01 0.06 4 45", "14 3 0.08 0.04",
      "15 14 0.1 1 <octagon-0.07X0R23> 0.1 0.1 "},
     {}},
    {"ap-source-48.lst",
     "Ap Source 48",
     "Units=mils, Map=True",
     "in.pho",
     Plain,
     {"10 0 0.05 0", "11 2 0.04 0.06", "12 1 0.06 0", "70 14 0.1 1 <Octagon-70X70R45> 0.1 0.1 "},
     {}},
    // The file list ends the header; D3 is refused. A line of one size gives size Y the same
    // number, which the failed "ID x" pattern read before the last pattern matched.
    {"ap-source-49.lst",
     "Ap Source 49",
     "Units=inches, Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 14 0.1 1 <Oc-0.07X0.07> 0.1 0.1 ", "12 2 0.06 0.04", "13 5 0.08 0.008 0.06 4 45",
      "14 1 0.06 0", "15 3 0.08 0.04"},
     {"1 1 1 TOP.GBR 0 1", "2 2 1 BOTTOM.GBR 0 2"}},
};

TEST(NumberedSources, ListsGiveTheirRecords) {
    for (const ListCase& test : listCases)
        ExpectListGivesItsRecords(test);
}

TEST(NumberedSources, TrialReadsCountAsTheConversion) {
    for (const ListCase& test : listCases)
        ExpectTrialCountsAsConversion(test);
}

TEST(NumberedSources, CountsAndReportsOfTheLists) {
    const TempFolder folder;
    // A line without "width =" is a syntax error and counts as unrecognised.
    ConvertedList out = ConvertList(folder, ReadFixtureList("ap-source-8.lst"), "Ap Source 8", "Map=True");
    EXPECT_EQ(out.recognized, 6u);
    EXPECT_EQ(out.unrecognized, 2u);
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 8."));

    out = ConvertList(folder, ReadFixtureList("ap-source-34.lst"), "Ap Source 34", "Units=inches, Map=True");
    EXPECT_EQ(out.unrecognized, 2u);
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 9."));

    // The circle written beside an unknown use is not counted.
    out = ConvertList(folder, ReadFixtureList("ap-source-38.lst"), "Ap Source 38", "Map=True");
    EXPECT_EQ(out.recognized, 5u);
    EXPECT_EQ(out.unrecognized, 1u);

    // NOT USED is neither recognised nor unrecognised.
    out = ConvertList(folder, ReadFixtureList("ap-source-9.lst"), "Ap Source 9", "Units=mils, Map=True");
    EXPECT_EQ(out.recognized, 5u);
    EXPECT_EQ(out.unrecognized, 1u);

    out = ConvertList(folder, ReadFixtureList("ap-source-49.lst"), "Ap Source 49", "Units=inches, Map=True");
    EXPECT_THAT(out.messages, HasSubstr("Invalid dcode number: 3. Line 16:"));

    // An unknown shape number is named by the number and not counted.
    out = ConvertList(folder, "10 1 50\n14 7 60 30\n", "Ap Source 22", "Units=mils, Map=True");
    EXPECT_THAT(out.records, ElementsAre("10 0 0.05 0", "14 14 0.1 1 <7-60X30> 0.1 0.1 "));
    EXPECT_EQ(out.recognized, 1u);
    EXPECT_EQ(out.unrecognized, 1u);
}

TEST(NumberedSources, RectangleWithHoleIsWrittenAsAMacro) {
    const TempFolder folder;
    const ConvertedList out =
        ConvertList(folder, ReadFixtureList("ap-source-36.lst"), "Ap Source 36", "Units=mm, Map=True");
    ASSERT_TRUE(out.result) << out.messages;
    std::string macro = TempFolder::Read(folder.path() / "_macro_" / "1.mac");
    std::erase(macro, '\r');
    EXPECT_EQ(macro, "%AMMRecangleWithHole*\n21,1,1.5,1,0,0,0*\n1,0,0.6,0,0,0*%\n");
}

// "Ap Source 2" and "Ap Source 3" look for their units line in the first 49 lines only: a short
// list without one keeps the units, a long one asks (and without a display the question is
// cancelled, which ends the conversion).
TEST(NumberedSources, UnitsLineIsLookedForInTheFirstLines) {
    const TempFolder folder;
    std::string list;
    for (int i = 0; i < 10; ++i)
        list += "   1    10   circ    flash  dia   0.050\n";
    ConvertedList out = ConvertList(folder, list, "Ap Source 3", "");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_EQ(out.records.size(), 10u);
    for (int i = 0; i < 50; ++i)
        list += "   1    10   circ    flash  dia   0.050\n";
    out = ConvertList(folder, list, "Ap Source 3", "");
    EXPECT_FALSE(out.result);
    out = ConvertList(folder, " Pos  Dcode  Shape   Type   Size in mm\n" + list, "Ap Source 3", "");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_EQ(out.format, Metric);
    EXPECT_EQ(out.records.front(), "10 0 0.005 0");
}

// A row of the file table that is not a file drops the whole layer list with error 5.
TEST(NumberedSources, MalformedFileTableDropsTheLayers) {
    std::string list = ReadFixtureList("ap-source-9.lst");
    const std::string row =
        "\xB3"
        "00002";
    list.replace(list.find(row), list.find('\n', list.find(row)) - list.find(row), "\xB3 (continued)\r");
    const TempFolder folder;
    const ConvertedList out = ConvertList(folder, list, "Ap Source 9", "Units=mils, Map=True");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_THAT(out.layers, IsEmpty());
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 7."));
}

// The frame characters of DOS lists are bytes from 0x80 up, which plain text drops unless a
// reader asks to keep them for a while.
TEST(NumberedSources, HighBytesAreKeptOnlyWhileAsked) {
    const TempFolder folder;
    const std::filesystem::path file =
        folder.Write("framed.txt", "\xBA 1 10\xBA\n\xBA 2 11\xBA\n\xBA 3 12\xBA\n");
    LineInput in;
    in.InputFile = InputStream::Open(file.string());
    ASSERT_TRUE(in.InputFile);
    ASSERT_EQ(ReadInputLine(in), 0);
    EXPECT_STREQ(in.InputLine, " 1 10\n");
    {
        const HighBytesKept keep(in);
        ASSERT_EQ(ReadInputLine(in), 0);
        EXPECT_STREQ(in.InputLine, "\xBA 2 11\xBA\n");
    }
    EXPECT_FALSE(in.KeepHighBytes);
    ASSERT_EQ(ReadInputLine(in), 0);
    EXPECT_STREQ(in.InputLine, " 3 12\n");
}

// A tool line without units keeps the units of the list; it asks no question.
TEST_F(ConversionTest, ApSource44ToolWithoutUnitsAsksNothing) {
    app.m_params = "";
    const std::string line = "T1 0.9\n";
    std::copy(line.begin(), line.end(), c.input.InputLine);
    c.input.InputLine[line.size()] = '\0';
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadApSource44Line(c));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(c.units.UnitsDefined, 0u);
    EXPECT_EQ(c.out.RecognizedApertureCount, 1u);
}

}  // namespace
}  // namespace kestrovane::testing
