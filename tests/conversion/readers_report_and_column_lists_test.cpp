// The readers and headers of the report and column lists (P-CAD, Report File, Pads, Zuken,
// Plan Master, GAP) and of Mentor and Optrotech, each layout on a small list of its own taken
// through the whole conversion.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "conversion/guess.h"
#include "conversion/header.h"
#include "conversion/source_table.h"
#include "conversion/units.h"
#include "conversion_fixture.h"
#include "conversion_harness.h"
#include "platform/input_stream.h"

namespace kestrovane::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each list and what its format's header and reader make of it. Custom records end in a blank.
const std::vector<ListCase> listCases = {
    // Columns cut under their headings: an equal ellipse is a circle, 450 degrees is a quarter
    // turn, 45 degrees a macro, a huge angle a whole number of turns; a short row is passed over.
    {"pcad-columns.lst",
     "Pcad",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.06 0", "11 3 0.08 0.04", "12 2 0.03 0.05", "13 17 0.07 0.05 0", "14 3 0.05 0.09",
      "15 14 0.1 1 <Triangle______-0.05X0.05R0> 0.1 0.1 ", "17 14 0 2 _macro_\\2.mac 0 0 ",
      "18 2 0.05 0.03"}},
    // The heading ends at its last column, Angle, which then runs to the end of each row; a row
    // that ends before it is passed over.
    {"pcad-columns-angle-last.lst",
     "Pcad",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.06 0", "12 2 0.03 0.05", "15 3 0.05 0.09"}},
    // 24 positions, then 6 shape texts: a shape below 6 names a shape text (none for a blank or
    // empty line: a syntax error), 6 and above count from circle, square, circle.
    {"pcad-positions.lst",
     "Pcad",
     "Wheel=24, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0",
      "11 1 0.06 0",
      "12 1 0.02 0",
      "13 0 0.08 0",
      "14 14 0.1 1 <TARGET_100-40X0> 0.1 0.1 ",
      "17 14 0.1 2 <OCTAGON_60-70X0> 0.1 0.1 ",
      "18 0 0.025 0",
      "19 0 0.025 0",
      "70 0 0.025 0",
      "71 0 0.025 0",
      "20 0 0.025 0",
      "21 0 0.025 0",
      "22 0 0.025 0",
      "23 0 0.025 0",
      "24 0 0.025 0",
      "25 0 0.025 0",
      "26 0 0.025 0",
      "27 0 0.025 0",
      "28 0 0.025 0",
      "29 0 0.025 0",
      "72 0 0.025 0",
      "73 0 0.025 0"}},
    // N stands for no value; the last column turns rectangles.
    {"pcad-unit.lst",
     "Pcad",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.06 0", "11 2 0.03 0.05", "12 5 0.08 0.008 0.064 4 45", "13 14 0.1 1 <HEXAGON-70X0R45> 0.1 0.1 ",
      "14 3 0.09 0.04"}},
    {"pcad-english-metric.lst",
     "Pcad",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.06 0", "11 2 0.03 0.05", "12 1 0.07 0", "13 6 0.25 6", "14 3 0.04 0.08"}},
    {"pcad-two-column.lst",
     "Pcad",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "20 1 0.08 0", "11 1 0.06 0", "21 14 0.1 1 <OVAL-40X0> 0.1 0.1 "}},
    {"pcad-two-column-dcodes.lst",
     "Pcad",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "22 1 0.08 0", "11 14 0.1 1 <TRIANGLE-60X0> 0.1 0.1 ", "23 0 0.04 0"}},
    // The heading that the wheel answer sets; comments are passed over, and the first other line
    // that is no row ends the list.
    {"pcad-wheel.lst",
     "Pcad",
     "Units=mils, Wheel=24, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 14 0.1 1 <OBLONG-40X0> 0.1 0.1 ", "13 0 0.03 0"}},
    // The format's words end at their commas: trailing zeros, incremental, English. Shape letters
    // take further values from character 45 on, or from a marked word.
    {"report-file.lst",
     "Report File",
     "Map=True",
     "in.pho",
     "2 4 8",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 3 0.08 0.04", "14 4 0.08 0.04", "15 8 0.07 0.07",
      "16 16 0.06 0", "17 5 0.05 0.01 0.03 4 45", "18 6 0.1 2", "19 11 3 0", "20 13 200 3",
      "21 14 0.06 1 PADSTACK_A 0.06 0.04 ", "-1 15 0.035 5 0", "23 17 0.08 0.04 0.01",
      "24 14 0.1 2 <Z-50X50> 0.1 0.1 "}},
    // Layers numbered by the report; a thermal's gap and spokes follow its shape; a framed row is
    // read from its second character.
    {"pads.lst",
     "Pads",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0.05", "11 1 0.06 0", "12 2 0.06 0.04", "13 3 0.08 0.04", "14 5 0.08 0.01 0.06 4 45",
      "15 5 0.08 0.008 0.064 4 45", "16 6 0.1 6", "17 14 0.1 1 <ODD-50X50> 0.1 0.1 ",
      "18 14 0.1 2 <HEX-50X0> 0.1 0.1 ", "19 0 0.045 0", "20 0 0.045 0"},
     {"1 1 1 TOP 0 1", "2 2 1 BOTTOM 0 2"}},
    // Each size in both units: the inch value, unscaled; a row of one size in both units gives
    // one record only.
    {"pads-dual-units.lst",
     "Pads",
     "Units=inches",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0.05", "11 2 0.06 0.04", "12 1 0.08 0"}},
    {"pads-tools.lst", "Pads", "Units=mils", "in.pho", "3 6 11", {"-1 15 0.035 1 0", "-1 15 0.04 2 0"}},
    // The drawn number format; a G54 D code; rectangles and oblongs turned as the angle 0 says;
    // a character above 'z' is a blank.
    {"zuken-photo.lst",
     "Zuken",
     "Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 1 0.06 0", "12 5 0.08 0.008 0.06 4 45", "13 2 0.04 0.06", "14 2 0.04 0.08",
      "15 14 0.1 1 <hexagon-0.07X0> 0.1 0.1 ", "16 0 0.08 0.04", "17 0 0.04 0"},
     {"1 1 1 TOP.GBR 0 1", "2 2 1 BOTTOM.GBR 0 2"}},
    {"zuken-drill.lst",
     "Zuken",
     "Units=inches",
     "in.pho",
     "3 6 11",
     {"-1 15 0.035 1 0", "-1 15 0.04 2 0", "-1 15 0.05 3 0", "-1 15 0.062 4 0", "-1 15 0.125 5 0",
      "-1 15 0.25 6 0"}},
    // Words count on their first two letters.
    {"zuken-commas.lst",
     "Zuken",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 5 0.08 0.008 0.06 4 45", "13 2 0.04 0.06",
      "14 14 0.1 1 <star-0.05X0> 0.1 0.1 "}},
    {"zuken-mode-commas.lst",
     "Zuken",
     "Units=inches",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 0 0.08 0.04", "12 8 0.07 0.07"}},
    {"zuken-columns.lst",
     "Zuken",
     "Units=inches",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 0 0.08 0.04"}},
    // A row's angle holds for the rows after it that give none.
    {"zuken-symbols.lst",
     "Zuken",
     "Units=mils",
     "in.pho",
     "3 6 11",
     {"10 2 0.05 0.03", "11 2 0.06 0.04", "12 0 0.05 0", "13 2 0.04 0.06"}},
    // Each key's unit sets the scale; f is passed over; shapes 10 and 12 are named by their
    // numbers; a key without a value is 0.
    {"plan-master.lst",
     "Plan Master",
     "Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 0 0.06 0.02", "12 1 0.04 0", "13 5 0.08 0.01 0.06 4 45", "14 2 0.06 0.04",
      "15 3 0.08 0.04", "16 16 0.07 0", "17 17 0.08 0.04 0.01", "18 8 0.05 0",
      "19 14 0.1 1 <12-1X2> 0.1 0.1 ", "20 14 0.1 2 <10-0.3X0.2> 0.1 0.1 ", "21 0 0.07874 0", "22 0 0.045 0",
      "23 0 0 0"}},
    // The version head, whose rows of the '!' layout are read as such.
    {"gap-version-3.lst",
     "GAP",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 5 0.08 0.008 0.064 4 45", "14 16 0.07 0",
      "15 0 0.08 0.04", "16 14 0.1 1 <Hexagon-0.05X0> 0.1 0.1 ", "17 0 0.05 0"}},
    // Inch and metric pairs; rotations by quarter turns (450 is one); an octagon keeps both sizes.
    {"gap-custom.lst",
     "GAP",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 2 0.04 0.06", "12 3 0.04 0.08", "13 16 0.07 0.07", "14 5 0.08 0.008 0.064 4 45",
      "15 6 0.25 6", "16 14 0.1 1 <HEXAGON-0.05X0.05R30> 0.1 0.1 ",
      "17 14 0.1 2 <PADSTACK_7-0.06X0.04R45> 0.1 0.1 ", "18 14 0.1 3 <ODDPAD-0.03X0.02R0> 0.1 0.1 "}},
    // Five positions, then the rest of the file is not read.
    {"gap-wheel.lst",
     "GAP",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 14 0.1 1 <9-50X50> 0.1 0.1 ",
      "14 5 0.08 0.008 0.064 4 45"}},
    {"gap-titled.lst",
     "GAP",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.04", "13 3 0.08 0.04", "14 6 0.25 6", "15 0 0.08 0.04",
      "16 14 0.1 1 <STAR-0.05X0.05> 0.1 0.1 "}},
    // Wheel positions with the Y size first; a donut keeps its smaller size as its hole.
    {"mentor-define.lst",
     "Mentor",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.06 0.06", "11 2 0.06 0.04", "12 0 0.08 0.04", "70 14 0.1 1 <SQUARE-0.05X0.05R0> 0.1 0.1 "}},
    // The plotter's settings from the header; a rotated rectangle; a thermal without an X size.
    {"mentor-columns.lst",
     "Mentor",
     "Map=True",
     "in.pho",
     "2 4 8",
     {"10 0 0.06 0.06", "11 2 0.04 0.06", "12 5 0.08 0.008 0.064 4 45",
      "13 14 0.1 1 <OVAL-0.05X0.03R0> 0.1 0.1 "}},
    // Thermal values between slashes (both orders), in an x-separated flag, in a power column and
    // in ID and OD columns; a row without its flag column; a donut of two sizes is round; the
    // drill table at the end.
    {"mentor-dcodes.lst",
     "Mentor",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.06 0.06", "11 2 0.06 0.04", "12 5 0.08 0.01 0.06 4 45", "13 0 0.08 0.04",
      "14 5 0.06 0.01 0.048 4 45", "15 0 0.05 0.05", "16 14 0.1 1 <HEXAGON-0.05X0.05> 0.1 0.1 ",
      "17 5 0.08 0.01 0.06 4 45", "18 5 0.08 0.01 0.06 4 45", "19 5 0.08 0.01 0.06 4 45", "20 0 0.08 0.04",
      "-1 15 0.035 1 0", "-1 15 0.04 2 1"},
     {"1 1 1 top.gbr 0 1", "2 2 1 bottom.gbr 0 2"}},
    // A power aperture writes the D code of the aperture it names as a thermal (the gap rule
    // widens a gap of 0.004 to 0.008).
    {"mentor-definitions.lst",
     "Mentor",
     "Units=inches",
     "in.pho",
     "3 6 11",
     {"12 0 0.06 0", "13 2 0.05 0.03", "12 5 0.06 0.008 0.032 4 45", "13 5 0.05 0.012 0.05 4 45",
      "12 0 0.07 0"}},
    // Sizes in thousandths of an inch; lower case has three fixed digits; the command pattern is
    // case-sensitive; a name keeps no line end.
    {"optrotech.lst",
     "Optrotech",
     "Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0",
      "11 0 0.0505 0",
      "12 2 0.1 0.05",
      "13 2 0.1 0.05",
      "14 1 0.06 0",
      "15 16 0.07 0",
      "16 0 0.08 0.04",
      "17 3 0.1 0.05",
      "18 17 0.1 0.05 0.01",
      "19 3 0.1 0.05",
      "20 2 0.1 0.05",
      "21 5 0.1 0.01 0.08 4 45",
      "22 5 0.1 0.01 0.08 4 45",
      "23 5 0.06 0.008 0.048 4 45",
      "24 11 3",
      "25 6 0.25 3",
      "26 6 0.1 6",
      "27 3 0.08 0.04",
      "28 0 0.04 0",
      "29 14 0.1 1 <QQQ> 0.1 0.1 ",
      "30 5 0.1 0.01 0.08 4 90",
      "32 1 0.05 0",
      "33 14 0.1 2 <XYZ> 0.1 0.1 "}},
    // Stated aperture units: lower case is no longer fixed digits.
    {"optrotech-job-report.lst",
     "Optrotech",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 0 0.0505 0", "12 2 0.06 0.04"}},
    {"optrotech-columns.lst",
     "Optrotech",
     "Units=mils",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 3 0.1 0.05", "13 0 0.0505 0"}},
};

TEST(ReadersReportAndColumnLists, ListsGiveTheirRecords) {
    for (const ListCase& test : listCases)
        ExpectListGivesItsRecords(test);
}

struct CountCase {
    const char* list;
    const char* source;
    const char* params;
    unsigned recognized;
    unsigned unrecognized;
    std::vector<std::string> messages;
};

TEST(ReadersReportAndColumnLists, CountsAndReportsOfTheLists) {
    const std::vector<CountCase> cases = {
        // The macro counts; the short row and the triangle do not.
        {"pcad-columns.lst", "Pcad", "Units=inches, Map=True", 7, 1, {"Unrecognized shape line 11"}},
        // Two named shapes, a blank shape text and a shape beyond the numbered ones.
        {"pcad-positions.lst",
         "Pcad",
         "Wheel=24, Map=True",
         20,
         4,
         {"Syntax error line 8.", "Syntax error line 9."}},
        // A tool without its "T" is counted, and is a syntax error as well.
        {"report-file.lst", "Report File", "Map=True", 15, 2, {"Syntax error line 22."}},
        {"pads-tools.lst", "Pads", "Units=mils", 2, 2, {"Syntax error line 6."}},
        {"zuken-drill.lst", "Zuken", "Units=inches", 6, 1, {}},
        {"plan-master.lst", "Plan Master", "Map=True", 12, 2, {"Syntax error line 19."}},
        // Aperture 7 was never defined; aperture 5 is defined again with another size; 10000 is
        // beyond the apertures a list can number.
        {"mentor-definitions.lst",
         "Mentor",
         "Units=inches",
         5,
         1,
         {"Aperture number 7 referenced before initialized, line 6",
          "Dcode 12 assigned different values, line 7.", "Syntax error line 8."}},
    };
    for (const CountCase& test : cases) {
        SCOPED_TRACE(test.list);
        const TempFolder folder;
        const ConvertedList out = ConvertList(folder, ReadFixtureList(test.list), test.source, test.params);
        EXPECT_EQ(out.recognized, test.recognized);
        EXPECT_EQ(out.unrecognized, test.unrecognized);
        for (const std::string& message : test.messages)
            EXPECT_THAT(out.messages, HasSubstr(message));
    }
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(ReadersReportAndColumnLists, MetricOutputTakesTheMetricValues) {
    const TempFolder folder;
    // Millimetre units make the output metric: the metric pair in centimetres.
    const std::string pcad =
        Replaced(ReadFixtureList("pcad-english-metric.lst"), "Units used = inches", "Units used = mm");
    ConvertedList out = ConvertList(folder, pcad, "Pcad", "Map=True");
    EXPECT_EQ(out.format, "3 6 15");
    EXPECT_THAT(out.records, ElementsAreArray({"10 0 0.1524 0", "11 2 0.0762 0.127", "12 1 0.1778 0",
                                               "13 6 0.635 6", "14 3 0.1016 0.2032"}));

    // A metric Plan Master list: a millimetre is 0.1 cm, an inch 2.54 cm.
    out = ConvertList(folder, " standard metric\ndefine 10 s=1 d=1mm\ndefine 11 s=1 d=0.5in\n", "Plan Master",
                      "");
    EXPECT_EQ(out.format, "3 6 15");
    EXPECT_THAT(out.records, ElementsAreArray({"10 0 0.1 0", "11 0 1.27 0"}));
}

TEST(ReadersReportAndColumnLists, GapVersionHeadWithAnyLineEnd) {
    const TempFolder folder;
    std::string crlf;
    for (const char ch : ReadFixtureList("gap-version-3.lst")) {
        if (ch == '\n')
            crlf += '\r';
        crlf += ch;
    }
    const ConvertedList out = ConvertList(folder, crlf, "GAP", "Units=inches, Map=True");
    EXPECT_EQ(out.records.size(), 8u);
}

TEST(ReadersReportAndColumnLists, GapWheelRowWithoutItsNumbers) {
    const TempFolder folder;
    const ConvertedList out = ConvertList(folder, "3\n1 50 50\nround 50\n2 60 0\n", "GAP", "Units=mils");
    // The position of the bad row is passed over: the third position is D12.
    EXPECT_THAT(out.records, ElementsAreArray({"10 0 0.05 0", "12 1 0.06 0"}));
    EXPECT_EQ(out.unrecognized, 1u);
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 3."));
}

TEST(ReadersReportAndColumnLists, MentorTableWithoutRowsEndsTheConversion) {
    const TempFolder folder;
    const ConvertedList out = ConvertList(folder, "#  Dcode  Shape  Thermal  Size(X)  Size(Y)\n* no rows\n",
                                          "Mentor", "Units=inches");
    EXPECT_FALSE(out.result);
    EXPECT_THAT(out.messages, HasSubstr("Can't find beginning of aperture info"));
}

TEST(ReadersReportAndColumnLists, OptrotechShortColumnHeading) {
    const TempFolder folder;
    const std::string list =
        Replaced(ReadFixtureList("optrotech-columns.lst"),
                 "No. PAD        DCODE         No. VECTOR     DCODE           No.   SPECIAL  "
                 "         DCODE",
                 "No.  Aperture   DCODE");
    const ConvertedList out = ConvertList(folder, list, "Optrotech", "Units=mils");
    EXPECT_THAT(out.records,
                ElementsAreArray({"10 0 0.05 0", "11 1 0.06 0", "12 3 0.1 0.05", "13 0 0.0505 0"}));
}

TEST(ReadersReportAndColumnLists, WheelListNeedsItsWheelSize) {
    const TempFolder folder;
    // Without a display the wheel question is cancelled, and nothing is converted.
    const ConvertedList out = ConvertList(folder, ReadFixtureList("pcad-wheel.lst"), "Pcad", "Units=mils");
    EXPECT_FALSE(out.result);
    EXPECT_TRUE(out.records.empty());
}

class PadsHeaderTest : public ConversionTest {
  protected:
    unsigned PreselectedUnits(const std::string& list) {
        const auto file = folder.Write("pads.lst", list);
        c.out.ApertureFilePath = file.string();
        c.input.InputFile = InputStream::Open(file.string());
        c.units.UnitsIndex = Inches;
        EXPECT_TRUE(ReadApertureHeader(c, 40, false, false));
        return c.units.UnitsIndex;
    }
};

// A German report (code page 437) gives millimetres; the heading is matched with its umlaut.
TEST_F(PadsHeaderTest, GermanHeadingPreselectsMillimetres) {
    EXPECT_EQ(PreselectedUnits("Bericht\nPosition  Breite  H\xF6he   Form\n10  1.27  1.27  RND\n"), 6u);
    EXPECT_EQ(PreselectedUnits("Position  Breite  Hohe   Form\n10  50  50  RND\n"), 1u);
    EXPECT_EQ(PreselectedUnits("Position  Width  Height  Shape\n10  50  50  RND\n"), 1u);
}

// The rows of a Pads report are read below a heading that names "Position" or "DCode"; under a
// translated heading there are none.
TEST(ReadersReportAndColumnLists, PadsRowsUnderATranslatedHeadingAreNotRead) {
    const TempFolder folder;
    const ConvertedList out = ConvertList(
        folder, "PADS Aperture Report\n\nNumero  Largeur  Hauteur  Forme\n10  50  50  RND\n11  60  0  SQR\n",
        "Pads", "Units=mils");
    EXPECT_THAT(out.records, IsEmpty());
    EXPECT_EQ(out.recognized, 0u);
    EXPECT_EQ(out.unrecognized, 0u);
}

// Each list carries the heading or signature of its format, so that it is recognised without
// being named.
TEST(ReadersReportAndColumnLists, ListsAreGuessedAsTheirFormat) {
    for (const ListCase& test : listCases) {
        SCOPED_TRACE(test.list);
        const TempFolder folder;
        const auto file = folder.Write(test.list, ReadFixtureList(test.list));
        CKestrovaneApp app;
        Conversion c(app);
        EXPECT_STREQ(ApertureSourceName(GuessApertureSourceQuietly(c, file.string())), test.source);
    }
}

TEST(ReadersReportAndColumnLists, TrialReadsCountAsTheConversion) {
    // A trial read counts what the reader recognises, reading its own lines to the end.
    const TempFolder folder;
    EXPECT_EQ(TrialRecognizedCount(folder, ReadFixtureList("pcad-columns.lst"), "Pcad"), 7);
    EXPECT_EQ(TrialRecognizedCount(folder, ReadFixtureList("mentor-dcodes.lst"), "Mentor"), 12);
    EXPECT_EQ(TrialRecognizedCount(folder, ReadFixtureList("optrotech.lst"), "Optrotech"), 21);
}

}  // namespace
}  // namespace kestrovane::testing
