// The readers and headers of the named formats from HPGerb to Proteus, each on a small list of its
// format taken through the whole conversion.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion_harness.h"

namespace kestrovane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each list and what its format's header and reader make of it. Custom records end in a blank.
const std::vector<ListCase> listCases = {
    // The German settings with their DOS frame characters: millimetres (so centimetres out),
    // incremental, 3.3. A round aperture of two sizes keeps its hole.
    {"hpgerb.lst",
     "HPGerb",
     "Map=True",
     "in.pho",
     "3 3 13",
     {"10 0 0.05 0", "11 0 0.08 0.04", "12 14 0.1 1 <Quadrat-0.6X0.6> 0.1 0.1 "}},
    // A thermal with its spokes and angle in front; one without them is unknown.
    {"hyper-edit.lst",
     "Hyper Edit",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 0 0.06 0.03", "12 2 0.06 0.03", "13 1 0.04 0", "14 3 0.08 0.04", "15 17 0.06 0.06 0",
      "16 16 0.07 0.07", "17 8 0.05 0", "18 6 0.25 6", "19 5 0.08 0.008 0.064 4 45",
      "20 5 0.08 0.008 0.06 8 30", "21 14 0.1 1 <HEXAGON-60X60> 0.1 0.1 ",
      "22 14 0.1 2 <THR-80X60> 0.1 0.1 "}},
    // Rows with a D code, and symbols that name theirs by the table's index or by %D. A figure is
    // named by the end of its path. Index 9 and a symbol without '-' are syntax errors.
    {"igi.lst",
     "IGI",
     "Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 2 0.06 0.03", "12 1 0.04 0", "13 3 0.08 0.04", "14 0 0.01 0",
      "15 5 0.08 0.01 0.06 4 45", "16 14 0.1 1 <FIDUCIAL> 0.1 0.1 ", "21 0 0.04 0", "99 3 0.08 0.04",
      "17 14 0.1 2 <HEXAGON-0.07X0> 0.1 0.1 "}},
    // One size: a circle has no second size, a rectangle is a square. D3 is refused.
    {"interactive.lst",
     "Interactive",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 0 0.08 0.04",
      "14 14 0.1 1 <O-0.08X0.04> 0.1 0.1 "}},
    // The word in its column; a corner radius in the last column makes a rounded rectangle.
    {"intergraph.lst",
     "Intergraph",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 3 0.08 0.04", "14 17 0.08 0.04 0.01",
      "15 17 0.05 0.05 0.005", "16 14 0.1 1 <octagon-0.07X0> 0.1 0.1 "}},
    // Wheel positions give the D codes (11 is D70); a row without braces is no aperture. Always
    // mils, without a question.
    {"iomega.lst",
     "Iomega",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 0 0.01 0", "13 5 0.1 0.008 0.08 4 45",
      "70 14 0.1 1 <OV-70X0> 0.1 0.1 "}},
    // A quarter turn exchanges the sides, 45 degrees does not; another letter is named with its
    // rotation.
    {"ivex.lst",
     "Ivex",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 0 0.06 0.03", "12 2 0.03 0.06", "13 2 0.06 0.03", "14 2 0.06 0.03",
      "15 14 0.1 1 <O-80X40R30> 0.1 0.1 "}},
    {"kla.lst",
     "KLA",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 2 0.06 0.03", "12 1 0.04 0", "13 5 0.08 0.01 0.06 4 45", "14 0 0.07 0.035",
      "15 14 0.1 1 <o80x40> 0.1 0.1 "}},
    // The note gives mils; incremental, 2.4 and the zero lines as these lists mean them.
    {"mda-oeh.lst",
     "MDA OEH",
     "Map=True",
     "in.pho",
     "2 4 8",
     {"10 0 0.05 0", "11 1 0.06 0", "12 0 0.01 0", "13 14 0.1 1 <OC_FL-70X0> 0.1 0.1 "}},
    // A blank does not carry the height of the rectangle before it.
    {"megatek.lst",
     "Megatek",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 0 0.04 0", "14 9 0.1 0", "15 6 0.25 6",
      "16 14 0.1 1 <OCTAGON-0.07X0> 0.1 0.1 "}},
    // An oblong without a height is as high as wide; a thermal without "Hollow" has the usual
    // proportions; an empty position is named "null".
    {"perkin-elmer.lst",
     "Perkin-Elmer",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 3 0.08 0.04", "13 3 0.07 0.07", "14 5 0.08 0.01 0.06 4 45",
      "15 5 0.1 0.01 0.08 4 45", "16 14 0.1 1 <null> 0.1 0.1 ", "17 14 0.1 2 <octagon-70X0> 0.1 0.1 "}},
    // A rectangle with a hole is a macro; a square keeps its hole as its second size; a hole of 0
    // leaves a plain rectangle.
    {"sun.lst",
     "Sun",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 2 0.06 0.03", "12 3 0.08 0.04", "13 0 0.08 0.04", "14 5 0.08 0.01 0.06 4 45",
      "15 14 0 1 _macro_\\1.mac 0 0 ", "16 17 0.06 0.04 0.01", "17 1 0.05 0.02", "18 2 0.06 0.04",
      "19 14 0.1 2 <oc70> 0.1 0.1 "}},
    // "!  MM": millimetres, written as centimetres. The thermal's gap is raised to the minimum.
    {"theda.lst",
     "Theda",
     "Map=True",
     "in.pho",
     "2 4 14",
     {"10 0 0.127 0", "11 2 0.15 0.08", "12 1 0.1 0", "13 0 0.2 0.1", "14 5 0.2 0.02032 0.16 4 45",
      "15 6 0.5 6", "16 11 0 0", "17 3 0.2 0.1", "18 16 0.2 0", "19 8 0.15 0",
      "20 14 0.1 1 <HEXAGON-2X0> 0.1 0.1 "}},
    {"ts.lst",
     "TS",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 1 0.04 0", "14 3 0.08 0.04", "15 3 0.07 0.07",
      "16 5 0.08 0.008 0.064 4 45", "17 14 0.1 1 <X-70X0> 0.1 0.1 "}},
    // Rounded corners ("xr") and round ends ("xc"); an octagon of its first two numbers; the
    // thermal "ths" of outer and inner size, angle, spokes and gap.
    {"valor.lst",
     "Valor",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.03 0.06", "13 17 0.06 0.03 0.01", "14 3 0.06 0.03",
      "15 3 0.08 0.04", "16 8 0.05 0", "17 16 0.06 0", "18 5 0.07 0.01 0.05 4 45",
      "19 14 0.1 1 <moire20x10x3R45> 0.1 0.1 "}},
    // Decimal commas and millimetres; a target's kind from its shape number (5 without one); the
    // word "O" is unknown.
    {"metric-source.lst",
     "Metric Source",
     "Units=mm, Map=True",
     "in.pho",
     "3 6 15",
     {"10 0 0.05 0", "11 1 0.06 0", "12 5 0.1 0.02032 0 4 45", "13 6 0.25 6", "14 6 0.2 5",
      "15 14 0.1 1 <O-0.8X0> 0.1 0.1 ", "16 0 0.04 0"}},
    // Thousandths or inches; a height given first changes places with the width; tools. A row of
    // one size counts with the column behind it.
    {"proteus.lst",
     "Proteus",
     "Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.08 0.04", "13 2 0.08 0.04", "14 2 0.06 0.03",
      "15 14 0.1 1 <OCTAGON-70X0> 0.1 0.1 ", "-1 15 0.035 1 0", "-1 15 0.125 2 0"}},
};

TEST(ReadersHPGerbToProteus, ListsGiveTheirRecords) {
    for (const ListCase& test : listCases) {
        ExpectListGivesItsRecords(test);
        ExpectTrialCountsAsConversion(test);
    }
}

// The index lines of an IGI list: two syntax errors (an index the table does not hold, a symbol
// without '-'), the figure and the unknown word unrecognised, the rest recognised.
TEST(ReadersHPGerbToProteus, IGICountsAndSyntaxErrors) {
    const TempFolder folder;
    const ConvertedList out = ConvertList(folder, ReadFixtureList("igi.lst"), "IGI", "Map=False");
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.recognized, 8u);
    EXPECT_EQ(out.unrecognized, 4u);
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 16."));
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 17."));
    EXPECT_THAT(out.records,
                ElementsAre("10 0 0.05 0", "11 2 0.06 0.03", "12 1 0.04 0", "13 3 0.08 0.04", "14 0 0.01 0",
                            "15 5 0.08 0.01 0.06 4 45", "21 0 0.04 0", "99 3 0.08 0.04"));
}

// An index line before any table names no D code; a table of more than 1000 D codes, or a list
// for several wheels, ends the conversion without an environment file.
TEST(ReadersHPGerbToProteus, IGITableLimitsAndWheels) {
    const TempFolder folder;
    ConvertedList out = ConvertList(folder, "UNITS INPUT = INCH\nST1 # 1 - ROUND = 0.040\n", "IGI", "");
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 2."));
    EXPECT_THAT(out.records, IsEmpty());

    out =
        ConvertList(folder, "UNITS INPUT = INCH\nDCODES = 10-1009\nST1 # 1000 - ROUND = 0.040\n", "IGI", "");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_THAT(out.records, ElementsAre("1009 0 0.04 0"));

    out = ConvertList(folder, "UNITS INPUT = INCH\nDCODES = 10-1010\n1 10 ROUND 0.050\n", "IGI", "");
    EXPECT_FALSE(out.result);
    EXPECT_THAT(out.messages, HasSubstr("uses more than 1000 D Codes."));

    out = ConvertList(folder, "NUMBER OF WHEELS = 2\n1 10 ROUND 0.050\n", "IGI", "Units=inches");
    EXPECT_FALSE(out.result);
    EXPECT_THAT(out.messages, HasSubstr("Multiple wheels not supported."));
}

// "führend" (with the DOS code page's umlaut) sets the leading-zero flag, any other word clears
// it; "Einheit" without "metrisch" is inches.
TEST(ReadersHPGerbToProteus, HPGerbZeroSuppressionAndInches) {
    const TempFolder folder;
    IMPORT_APERTURE_INFO info;
    info.gerberFlags = 10;
    ConvertedList out =
        ConvertList(folder, "Einheit \xC4> zoll\nVorhand Nullen \xC4> f\x81hrend\n 10 Rund 0.05 0.05\n",
                    "HPGerb", "", info);
    EXPECT_EQ(out.format, "3 6 11");
    EXPECT_THAT(out.records, ElementsAre("10 0 0.05 0"));

    out = ConvertList(folder, "Vorhand Nullen \xC4> weggelassen\n 10 Rund 0.05 0.05\n", "HPGerb", "");
    EXPECT_EQ(out.format, "3 6 10");
}

// The rectangle with a hole of a Sun list is a macro file beside the list, in inches.
TEST(ReadersHPGerbToProteus, SunRectangleWithHoleMacro) {
    const TempFolder folder;
    const ConvertedList out = ConvertList(folder, "D15 6 hr60x40x20\n", "Sun", "Units=mils");
    EXPECT_THAT(out.records, ElementsAre("15 14 0 1 _macro_\\1.mac 0 0 "));
    std::string macro = TempFolder::Read(folder.path() / "_macro_" / "1.mac");
    std::erase(macro, '\r');
    EXPECT_EQ(macro, "%AMIRecangleWithHole*\n21,1,0.06,0.04,0,0,0*\n1,0,0.02,0,0,0*%\n");
}

// Metric Source lists state no units: millimetres are preselected and the user is asked, so a
// list converts once the question is answered, and not without an answer.
TEST(ReadersHPGerbToProteus, MetricSourceAsksForUnits) {
    const TempFolder folder;
    ConvertedList out = ConvertList(folder, "1 10 0,5 C\n", "Metric Source", "Units=inches");
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.format, "3 6 11");
    EXPECT_THAT(out.records, ElementsAre("10 0 0.5 0"));

    out = ConvertList(folder, "1 10 0,5 C\n", "Metric Source", "");
    EXPECT_FALSE(out.result);
    EXPECT_THAT(out.records, IsEmpty());
}

}  // namespace
}  // namespace kestrovane::testing
