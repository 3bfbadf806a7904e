// The header frame, its helpers and the header of "Ap Source 7".

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "conversion/header.h"
#include "conversion/source_table.h"
#include "conversion/units.h"
#include "conversion_fixture.h"
#include "support/line_input.h"

namespace kestrovane::testing {
namespace {

// Header readers work on the current input and leave their results in c.units and c.out. A test
// therefore feeds text through Open, or straight into InputLine, and then checks those fields.
class HeaderTest : public ConversionTest {
  protected:
    // Writes over the same list.txt and opens it again, so a second Open in one test starts at the
    // first line of the new text. A failing ASSERT_TRUE leaves only this method, not the calling
    // test.
    void Open(const std::string& text) {
        const std::filesystem::path file = folder.Write("list.txt", text);
        c.out.ApertureFilePath = file.string();
        c.input.InputFile = InputStream::Open(file.string());
        ASSERT_TRUE(c.input.InputFile);
    }
    // Joins index, colour and name of the nodes, so one comparison covers their count, order and
    // numbering.
    std::string Layers() const {
        std::string text;
        for (const LayerListNode& node : c.units.LayerList)
            text += std::to_string(node.index) + " " + std::to_string(node.colour) + " " + node.name + ";";
        return text;
    }
};

TEST_F(HeaderTest, LayerNameListStopsAtASlashStarOrEmptyLine) {
    Open("BOTTOM\nINNER1 signal\n/ end\nOTHER\n");
    // The argument becomes layer 1, so the names in the file count from 2. "INNER1 signal" is cut
    // at the blank, and the slash line ends the list before OTHER.
    ReadLayerNameList(c, "TOP");
    EXPECT_EQ(Layers(), "1 1 TOP;2 2 BOTTOM;3 3 INNER1;");
    Open("skipped\n  ALPHA\nBETA\n\nGAMMA\n");
    // Numbering starts at 1 again: the new list replaces the old one instead of growing it.
    ReadLayerNameListAfterSkip(c);
    EXPECT_EQ(Layers(), "1 1 ALPHA;2 2 BETA;");
}

TEST_F(HeaderTest, LayerColoursRepeatAfterFifteenAndNamesAreCut) {
    std::string lines;
    for (int i = 2; i <= 17; ++i)
        lines += "L" + std::to_string(i) + "\n";
    Open(lines);
    // The argument and 16 lines make 17 layers. Layer 15 has colour 15 and layer 16 starts again
    // at 1; the name keeps its first 30 characters.
    ReadLayerNameList(c, "A_NAME_OF_MORE_THAN_THIRTY_CHARACTERS");
    ASSERT_EQ(c.units.LayerList.size(), 17u);
    EXPECT_STREQ(c.units.LayerList[0].name, "A_NAME_OF_MORE_THAN_THIRTY_CHA");
    EXPECT_EQ(c.units.LayerList[14].colour, 15u);
    EXPECT_EQ(c.units.LayerList[15].colour, 1u);
    EXPECT_EQ(c.units.LayerList[16].type, 1u);
}

TEST_F(HeaderTest, DrillReportUnitsAndPrecision) {
    Open(
        "Drill report\n"
        "Precision 2.5\n"
        "Station  Holesize  Units  Plated\n"
        "-------\n"
        "1 0.035 MM PLATED\n"
        "%\n"
        "Units=MILS\n");
    // MM comes from the row below the heading, and the MILS line behind the percent sign does not
    // override it. "2.5" is split at the point into 2 and 5 digits.
    EXPECT_TRUE(ReadDrillReportUnits(c, OrcadSource));
    EXPECT_EQ(c.units.UnitsIndex, Millimetres);
    EXPECT_EQ(c.out.CurrentGerberFormat.integerDigits, 2u);
    EXPECT_EQ(c.out.CurrentGerberFormat.decimalDigits, 5u);

    // "Unit" with the word five characters behind it; also at the very end of a long line.
    Open("Tool list Unit:MM\n");
    EXPECT_TRUE(ReadDrillReportUnits(c, GerbtoolSource));
    EXPECT_EQ(c.units.UnitsIndex, Millimetres);
    // The last line has 499 characters and no line end, so a word five characters behind its U
    // would start at offset 500, beyond the terminating null at 499. The unit of the first line
    // has to stand.
    Open("Unit=MILS\n" + std::string(495, ' ') + "Unit");
    EXPECT_TRUE(ReadDrillReportUnits(c, 12));
    EXPECT_EQ(c.units.UnitsIndex, Inches);
    Open("Units=MILS\n");
    EXPECT_FALSE(ReadDrillReportUnits(c, ApSource7Source));
}

TEST_F(HeaderTest, DrillReportHeadingNeedsItsWordsInOrder) {
    std::strcpy(c.input.InputLine, "Station Holesize Units Plated\n");
    EXPECT_TRUE(IsDrillReportHeaderLine(c));
    std::strcpy(c.input.InputLine, "Holesize Station Units Plated\n");
    EXPECT_FALSE(IsDrillReportHeaderLine(c));
}

TEST_F(HeaderTest, FrameRewindsAndPresetsTheUnits) {
    Open("Aperture Table - Dimensions in mils\nD10 ROUND 5\n");
    // Moves the input on and, with the next line, sets a wrong unit, so that both the rewind and
    // the preset show.
    ReadInputLine(c.input);
    c.units.UnitsIndex = ThousandthMils;
    EXPECT_TRUE(ReadApertureHeader(c, 200, false, true));
    EXPECT_EQ(c.units.UnitsIndex, Inches);
    EXPECT_EQ(c.input.InputLineNumber, 0u);
    // With the third argument true the heading is read as well: "mils" replaces the preset inches,
    // and one line is used up, leaving D10 for the caller.
    EXPECT_TRUE(ReadApertureHeader(c, ApSource7Source, true, true));
    EXPECT_EQ(c.units.UnitsIndex, Mils);
    EXPECT_DOUBLE_EQ(c.units.UnitsScale, 0.001);
    EXPECT_EQ(c.input.InputLineNumber, 1u);
}

TEST_F(HeaderTest, ApSource7HeaderInAQuietTrial) {
    // Layers are taken only outside quiet mode; the format block is read in both, up to an empty
    // line; a heading at the end of the file ends the header.
    const std::string text =
        "Photoplot File Name\n----\n\nTOP\n\n"
        "Gerber Data Format\n----\n\n Number Format : 4\n Coordinates : Incremental\n\n"
        " Suppress zeros : Trailing\n"
        "File Name\n----\n";
    Open(text);
    // The quiet call comes first, while the layer list is still empty; after a normal call the
    // emptiness check would prove nothing.
    SetQuietMode(c, true);
    EXPECT_TRUE(ReadApertureHeader(c, ApSource7Source, true, false));
    EXPECT_TRUE(c.units.LayerList.empty());
    EXPECT_EQ(c.out.CurrentGerberFormat.integerDigits, 4u);
    EXPECT_EQ(c.out.CurrentGerberFormat.decimalDigits, 6u);
    // The "Suppress zeros" line stands behind the empty line that closes the format block, so it
    // has no part in this value.
    EXPECT_EQ(c.out.CurrentGerberFormat.flags, 9);
    SetQuietMode(c, false);
    // No new Open is needed, because the header frame rewinds the input itself.
    EXPECT_TRUE(ReadApertureHeader(c, ApSource7Source, true, false));
    EXPECT_EQ(Layers(), "1 1 TOP;");
}

}  // namespace
}  // namespace kestrovane::testing
