// The readers that choose among several layouts (Orcad and Gerbtool, Eagle, EE Designer, DAZIX,
// GC CAM, Tango) and the column readers (CBDS, Hadco, "Ap Source 23", "Ap Source 24",
// "Ap Source 37", "Ap Source 50"), each on a small list of its format, one for each layout, taken
// through the whole conversion; and the header steps of these formats.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion/header.h"
#include "conversion/source_table.h"
#include "conversion/units.h"
#include "conversion_fixture.h"
#include "conversion_harness.h"
#include "platform/input_stream.h"

namespace kestrovane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each list and what its format's header and reader make of it. Custom records end in a blank.
const std::vector<ListCase> listCases = {
    // Size Y comes first; O with equal sizes is round, R with equal sizes square; X is unknown and
    // D3 is refused.
    {"orcad-pads.lst",
     "Orcad",
     "Units=inches, Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 3 0.03 0.05", "12 0 0.02 0", "13 2 0.06 0.04", "14 1 0.05 0",
      "15 14 0.1 1 <X-0.03X0.03> 0.1 0.1 "},
     {},
     5,
     1},
    // Gerbtool lists are read as Orcad lists.
    {"orcad-pads.lst",
     "Gerbtool",
     "Units=inches, Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 3 0.03 0.05", "12 0 0.02 0", "13 2 0.06 0.04", "14 1 0.05 0",
      "15 14 0.1 1 <X-0.03X0.03> 0.1 0.1 "},
     {},
     5,
     1},
    // A rectangle at 90 degrees turns; a donut and a thermal keep the larger size first; an
    // unknown shape is named with its rotation.
    {"orcad-dcodes.lst",
     "Orcad",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.06 0", "11 1 0.05 0", "12 2 0.04 0.08", "13 3 0.07 0.035", "14 0 0.06 0.03",
      "15 5 0.08 0.008 0.06 4 45", "16 6 0.25 6", "17 8 0.05 0",
      "18 14 0.1 1 <HEXAGON-0.07X0.07R45> 0.1 0.1 "},
     {},
     8,
     1},
    // The thermal gives its inner diameter first, then the outer, spokes, angle and gap.
    {"orcad-app.lst",
     "Orcad",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 0 0.01 0", "14 5 0.05 0.01 0.03 4 45",
      "15 14 0.1 1 <OCTAGON-0.07X0> 0.1 0.1 "},
     {},
     5,
     1},
    // Sizes with and without units; a rectangle without its second size is a syntax error; tool
    // 300 is no tool.
    {"eagle.lst",
     "Eagle",
     "Units=inches, Map=True",
     "BOARD.cmp",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.0590551 0", "12 2 0.06 0.03", "13 3 0.08 0.04",
      "14 5 0.0787402 0.008 0.0590551 4 45", "15 0 0.07 0.035", "16 16 0.07 0", "17 0 0.01 0",
      "19 14 0.1 1 <star-0.060X0.030> 0.1 0.1 ", "-1 15 0.0314961 1 0", "-1 15 0.035 2 0"},
     {},
     10,
     3},
    // Layout A: size, line D code, square D code.
    {"ee-designer.lst",
     "EE Designer",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.01 0", "20 1 0.01 0", "11 0 0.05 0", "21 1 0.05 0", "12 0 0.02 0", "13 0 0.06 0"},
     {},
     6,
     0},
    // Layout B: a round flash with the line's D code is written once; 0 is no aperture.
    {"ee-designer-columns.lst",
     "EE Designer",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.01 0", "11 0 0.01 0", "20 1 0.01 0", "12 0 0.05 0", "21 1 0.05 0", "13 0 0.07 0"},
     {},
     6,
     0},
    // Layout C, with the units from the parameters.
    {"ee-designer-commas.lst",
     "EE Designer",
     "Units=inches",
     "in.pho",
     "3 6 11",
     {"10 0 0.01 0", "11 0 0.01 0", "20 1 0.01 0", "12 0 0.05 0", "21 1 0.05 0"},
     {},
     5,
     0},
    // Wheel positions become D codes (11 is D70); quoted and unquoted descriptions, a line width,
    // a fiducial, a thermal, a pad that names its unit, a rectangle or circle by its third number.
    // A description in braces and an unknown shape yield nothing.
    {"dazix-positions.lst",
     "DAZIX",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.06 0", "11 3 0.04 0.08", "12 0 0.01 0", "13 1 0.06 0", "14 6 0.1 6",
      "16 5 0.08 0.008 0.064 4 45", "70 0 0.06 0", "21 0 0.06 0", "22 2 0.06 0.03"},
     {},
     9,
     0},
    // D codes as given; 1500 inches is too large and taken as thousandths; a moire in thousandths;
    // a TRACE without its size is a syntax error.
    {"dazix-dcodes.lst",
     "DAZIX",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.06 0", "11 0 1.5 0", "12 1 0.05 0", "13 2 0.04 0.08", "14 6 0.25 6"},
     {},
     5,
     1},
    // The drill report names its units: no question. Tool 600 is past the last.
    {"dazix-drill.lst",
     "DAZIX",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"-1 15 0.035 1 0", "-1 15 0.125 2 1"},
     {},
     2,
     0},
    // Each row's unit holds for the rows after it, the thermal's among them.
    {"gc-cam.lst",
     "GC CAM",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.0590551 0.0314961", "13 3 0.0787402 0.0393701",
      "14 5 0.0787402 0.00984252 0.0590551 4 45", "15 14 0.1 1 <HEX70-0X0> 0.1 0.1 ",
      "16 14 0.1 2 <STAR-1X0> 0.1 0.1 "},
     {},
     5,
     2},
    // The German words, the thermal's with its byte 0x84.
    {"gc-cam-german.lst",
     "GC CAM",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.0590551 0", "12 5 0.0787402 0.008 0.0590551 4 45", "13 6 0.25 6",
      "14 16 0.0708661 0"},
     {},
     5,
     0},
    {"gc-cam-no-transform.lst",
     "GC CAM",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 2 0.0590551 0.0314961", "12 5 0.0787402 0.00984252 0.0590551 4 45"},
     {},
     3,
     0},
    // The format options of the header; columns, a tool, quoted fields and a Gerber comment.
    {"tango.lst",
     "Tango",
     "Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.04 0.08", "13 3 0.08 0.04", "14 6 0.25 6",
      "15 5 0.08 0.008 0.064 4 45", "16 14 0.1 1 <Hexagon-70X70R30> 0.1 0.1 ", "-1 15 0.035 1 0",
      "17 0 0.05 0.02", "18 0 0.05 0"},
     {},
     9,
     1},
    // Holes off the centre become macros; a centred hole is the second size.
    {"tango-offsets.lst",
     "Tango",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 14 0 1 _macro_\\1.mac 0 0 ", "11 14 0 2 _macro_\\2.mac 0 0 ", "12 5 0.08 0.008 0.01 4 45",
      "13 0 0.05 0.02"},
     {},
     4,
     0},
    // Two columns a row; a refused D code in the first skips the second; an empty position; a
    // second table after the rule.
    {"cbds.lst",
     "CBDS",
     "Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.08 0.04", "13 6 0.25 6", "14 0 0.08 0.04",
      "15 5 0.1 0.01 0.08 4 45", "16 14 0.1 1 <OCT-0.07X0.07> 0.1 0.1 ", "20 1 0.04 0"},
     {},
     7,
     1},
    // Only the summarised table counts; D code 0 is no aperture.
    {"hadco.lst",
     "Hadco",
     "Units=mils, Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 2 0.06 0.03", "12 14 0.1 1 <oc70-0X0> 0.1 0.1 ", "13 0 0.04 0"},
     {},
     3,
     1},
    // A conversion asks the units and leaves the format lines unread; tools are plated by YES.
    {"ap-source-23.lst",
     "Ap Source 23",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 6 0.25 6", "13 5 0.08 0.008 0.06 4 45", "14 5 0.1 0.01 0.08 4 45",
      "15 14 0.1 1 <OVAL-0.08X0.04> 0.1 0.1 ", "16 0 0.04 0", "-1 15 0.035 1 0", "-1 15 0.125 2 1"},
     {},
     8,
     1},
    // Three columns; "(See" skips one; a donut's inner size behind its '/'.
    {"ap-source-24.lst",
     "Ap Source 24",
     "Units=inches, Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 2 0.06 0.03", "13 0 0.08 0.04", "14 0 0.01 0",
      "15 14 0.1 1 <OCTAGON-0.07X0> 0.1 0.1 ", "16 1 0.06 0", "17 0 0.02 0", "18 0 0.1 0"},
     {},
     7,
     1},
    // Four columns; the size word's letter is the shape; a thermal's gap behind the X; a thermal
    // without a size is a syntax error, a size of 0 nothing.
    {"ap-source-37.lst",
     "Ap Source 37",
     "Units=mils, Map=True",
     "in.pho",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 0 0.01 0", "13 14 0.1 1 <70> 0.1 0.1 ", "14 5 0.08 0.01 0.06 4 45",
      "16 14 0.1 2 <70P> 0.1 0.1 "},
     {},
     4,
     3},
    // The heading names the shape of the rows below it; "Square" is not the list's "Squre".
    {"ap-source-50.lst",
     "Ap Source 50",
     "Units=mm, Map=True",
     "BOARD.GBR",
     "3 6 15",
     {"10 0 0.127 0", "11 0 0.08 0", "12 1 0.152 0", "13 14 0.1 1 <Square-2X2> 0.1 0.1 "},
     {},
     3,
     1},
};

TEST(ReadersLayoutsAndColumns, ListsGiveTheirRecords) {
    for (const ListCase& test : listCases)
        ExpectListGivesItsRecords(test);
}

// A pad with an off-centre hole needs a macro file, which a trial cannot write: the Tango list with
// offsets counts it as unrecognised there.
TEST(ReadersLayoutsAndColumns, TrialReadsCountAsTheConversion) {
    for (const ListCase& test : listCases) {
        if (std::string(test.list) != "tango-offsets.lst")
            ExpectTrialCountsAsConversion(test);
    }
}

TEST(ReadersLayoutsAndColumns, ReportsOfTheLists) {
    const TempFolder folder;
    ConvertedList out = ConvertList(folder, ReadFixtureList("eagle.lst"), "Eagle", "Units=inches, Map=True");
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 20."));
    out = ConvertList(folder, ReadFixtureList("orcad-pads.lst"), "Orcad", "Units=inches, Map=True");
    EXPECT_THAT(out.messages, HasSubstr("Invalid dcode number: 3. Line 9:"));
    out = ConvertList(folder, ReadFixtureList("ap-source-37.lst"), "Ap Source 37", "Units=mils, Map=True");
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 5."));
    // Without "Map" the unknown shapes are counted and reported, and not written.
    out = ConvertList(folder, ReadFixtureList("gc-cam.lst"), "GC CAM", "Map=False");
    EXPECT_EQ(out.unrecognized, 2u);
    EXPECT_THAT(out.messages, HasSubstr("Unrecognized shape line 8"));
    EXPECT_EQ(out.records.size(), 5u);
}

TEST(ReadersLayoutsAndColumns, TangoHoleOffsetMacros) {
    const TempFolder folder;
    const ConvertedList out = ConvertList(folder, ReadFixtureList("tango-offsets.lst"), "Tango", "Map=True");
    ASSERT_TRUE(out.result) << out.messages;
    EXPECT_EQ(TempFolder::Read(folder.path() / "_macro_" / "1.mac"),
              "%AMICircleWithHoleOffset*\r\n1,1,0.06,0,0*\r\n1,0,0.03,0.005,0*%\r\n");
    EXPECT_EQ(TempFolder::Read(folder.path() / "_macro_" / "2.mac"),
              "%AMIRecangleWithHole*\r\n21,1,0.04,0.08,0,0,0*\r\n1,0,0.03,0,0.01,0*%\r\n");
}

// A rectangle at an angle that is no quarter turn has no record of its own: it is written as a named
// custom aperture, and when it comes before the first unknown shape the map question is answered
// there (here by "Map"), so that neither is lost.
TEST(ReadersLayoutsAndColumns, ARecognisedShapeThatNeedsACustomRecordAnswersTheMapQuestion) {
    const std::string list =
        "Tango Series II Aperture Table\nUnits used = MILS\n"
        "Code  Shape      X      Y      Hole   Type   Comment\n"
        "D18   Rectangle  30     70     0      Flash  30\n"
        "D19   Polygon    60     45     0      Flash\n";
    const TempFolder folder;
    ConvertedList out = ConvertList(folder, list, "Tango", "Map=True");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_THAT(out.records, ElementsAre("18 14 0.1 1 <Rectangle-30X70R30> 0.1 0.1 ",
                                         "19 14 0.1 2 <Polygon-60X45R0> 0.1 0.1 "));
    EXPECT_EQ(out.recognized, 1u);
    EXPECT_EQ(out.unrecognized, 1u);

    // Answered No (without a display), nothing is mapped; the question is asked once.
    out = ConvertList(folder, list, "Tango", "");
    EXPECT_THAT(out.records, IsEmpty());
    EXPECT_THAT(out.messages, HasSubstr("parameter \"Map\" answers this question"));
    EXPECT_EQ(out.messages.find("\"Map\""), out.messages.rfind("\"Map\""));
}

// Orcad and EE Designer read on until a row of one of their layouts; a list without one has no
// aperture table, and the conversion ends with error 6.
TEST(ReadersLayoutsAndColumns, ListsWithoutARowOfAnyLayout) {
    for (const char* source : {"Orcad", "EE Designer"}) {
        SCOPED_TRACE(source);
        const TempFolder folder;
        const ConvertedList out =
            ConvertList(folder, "APERTURES\r\nSIZE IN MILS\r\nno table here\r\n", source, "Units=inches");
        EXPECT_FALSE(out.result);
        EXPECT_THAT(out.messages, HasSubstr("Can't find beginning of aperture info"));
        EXPECT_THAT(out.records, IsEmpty());
    }
}

// Eagle in metric output: a size with its unit is converted, a tool's size too; a size without
// a unit is the one in the column behind it.
TEST(ReadersLayoutsAndColumns, EagleInMetricOutput) {
    const TempFolder folder;
    const ConvertedList out =
        ConvertList(folder, " D10 round 0.5mm\r\n T1 0.8mm\r\n D11 round 0.020 0.5\r\n", "Eagle", "Units=mm");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_EQ(out.format, "3 6 15");
    EXPECT_THAT(out.records, ElementsAre("10 0 0.05 0", "-1 15 0.08 1 0", "11 0 0.05 0"));
}

// A size that is not a number a record can hold is over the limit, also in DAZIX's test for
// thousandths.
TEST(ReadersLayoutsAndColumns, DazixInfiniteSizeIsOverTheLimit) {
    const TempFolder folder;
    const ConvertedList out =
        ConvertList(folder, "DAZIX\r\n10 FLASH \"1e999 1e999 RD\" 0\r\n", "DAZIX", "Units=inches, Map=True");
    EXPECT_EQ(out.recognized, 0u);
    EXPECT_EQ(out.unrecognized, 1u);
    // Wheel position 10 is D19.
    EXPECT_THAT(out.records, ElementsAre("19 14 0.1 1 <RD-infXinf> 0.1 0.1 "));
}

// ---- Header steps ----

class LayoutsAndColumnsHeaderTest : public ConversionTest {
  protected:
    // Reads the header of `text` as `source` the way a trial read does (units kept, not asked),
    // or as a conversion does (askUnits).
    bool ReadHeader(const std::string& text, ApertureSourceId source, bool askUnits = false) {
        const std::filesystem::path file = folder.Write("list.txt", text);
        c.out.ApertureFilePath = file.string();
        c.input.InputFile = InputStream::Open(file.string());
        EXPECT_TRUE(c.input.InputFile);
        return ReadApertureHeader(c, source, false, askUnits);
    }
    const GerberFormat& Format() const { return c.out.CurrentGerberFormat; }
};

TEST_F(LayoutsAndColumnsHeaderTest, CbdsFormatAndMillimetresThenStops) {
    EXPECT_TRUE(ReadHeader("G4 TABLE\n*%FSLAX24Y24*%\nG71*\nG70*\n", source_ids::CBDS));
    EXPECT_EQ(Format().flags, GerberLeadingZerosOmitted | GerberAbsolute | Gerber360Arcs | GerberMetric);
    EXPECT_EQ(Format().integerDigits, 2u);
    EXPECT_EQ(Format().decimalDigits, 4u);
    EXPECT_EQ(c.units.UnitsIndex, Millimetres);
    EXPECT_TRUE(ReadHeader("*%FSTIX33Y33*%\nG20*\n", source_ids::CBDS));
    EXPECT_EQ(Format().flags, Gerber360Arcs);
    EXPECT_EQ(c.units.UnitsIndex, Inches);
}

// "Ap Source 23" reads its format only in a trial, and only up to "FILE LISTING".
TEST_F(LayoutsAndColumnsHeaderTest, ApSource23FormatUpToTheFileListing) {
    EXPECT_TRUE(
        ReadHeader("TITLE\nTRAILING\nFORMAT 2.5\nFILE LISTING\nINCREMENTAL\n", source_ids::ApSource23));
    EXPECT_EQ(Format().flags, GerberAbsolute | Gerber360Arcs);
    EXPECT_EQ(Format().integerDigits, 2u);
    EXPECT_EQ(Format().decimalDigits, 5u);
    app.m_params = "Units=mm";
    EXPECT_TRUE(ReadHeader("TITLE\nTRAILING\nFORMAT 2.5\n", source_ids::ApSource23, true));
    EXPECT_EQ(c.units.UnitsIndex, Millimetres);
}

// English and metric only preselect the units question; another word names the units.
TEST_F(LayoutsAndColumnsHeaderTest, HadcoUnitSystem) {
    EXPECT_TRUE(ReadHeader("FMT 3.3\nGERBER_UNIT_SYSTEM METRIC\n", source_ids::Hadco));
    EXPECT_EQ(c.units.UnitsIndex, Centimetres);
    EXPECT_EQ(c.units.UnitsScale, 1.0);
    EXPECT_EQ(Format().integerDigits, 3u);
    EXPECT_TRUE(ReadHeader("GERBER_UNIT_SYSTEM MM\nGERBER_UNIT_SYSTEM MILS\n", source_ids::Hadco, true));
    EXPECT_EQ(c.units.UnitsIndex, Millimetres);
}

TEST_F(LayoutsAndColumnsHeaderTest, EEDesignerUnitsBelowTheSizeHeading) {
    EXPECT_TRUE(
        ReadHeader("SIZE:               Round               Square\nMM\n", source_ids::EEDesigner, true));
    EXPECT_EQ(c.units.UnitsIndex, Millimetres);
    // Without a units line among the first 50 lines the question preselects mils.
    std::string lines;
    for (int i = 0; i < 50; ++i)
        lines += "line\n";
    EXPECT_TRUE(ReadHeader(lines + "SIZE IN MM\n", source_ids::EEDesigner));
    EXPECT_EQ(c.units.UnitsIndex, Mils);
}

TEST_F(LayoutsAndColumnsHeaderTest, TangoUnitsOnlyOutsideTheOptionsOrOnTheirLastLine) {
    std::string options = "G04  Format Options:*\nUnits used = MM\n";
    for (int i = 0; i < 8; ++i)
        options += "G04*\n";
    EXPECT_TRUE(ReadHeader(options, source_ids::Tango));
    EXPECT_EQ(c.units.UnitsIndex, Mils);
    EXPECT_TRUE(ReadHeader(options + "Units used = MM\n", source_ids::Tango));
    EXPECT_EQ(c.units.UnitsIndex, Millimetres);
}

TEST_F(LayoutsAndColumnsHeaderTest, NumberedColumnSources) {
    EXPECT_TRUE(ReadHeader(" DATA FORMAT =2/5 INCREMENTAL\n", source_ids::ApSource24));
    EXPECT_EQ(Format().integerDigits, 2u);
    EXPECT_EQ(Format().decimalDigits, 5u);
    EXPECT_EQ(Format().flags & GerberAbsolute, 0);
    EXPECT_TRUE(ReadHeader("FORMAT- GERBER - INCREMENTAL - 3.3 - TRAILING\n", source_ids::ApSource37));
    EXPECT_EQ(Format().flags & (GerberAbsolute | GerberLeadingZerosOmitted), 0);
    EXPECT_EQ(c.units.UnitsIndex, Mils);
    EXPECT_TRUE(
        ReadHeader("Output : Gerber , Incremental\nFile name : Data = TOP.GBR\n", source_ids::ApSource50));
    EXPECT_EQ(Format().gerberName, "TOP.GBR");
    EXPECT_EQ(c.units.UnitsIndex, Millimetres);
}

}  // namespace
}  // namespace kestrovane::testing
