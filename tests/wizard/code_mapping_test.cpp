/*
 * Checks how the lines of an aperture list become rows with a code, a shape letter and dimensions,
 * and how these rows are then checked and edited. In the fixture, Map splits the lines into the
 * table, gives each new shape word a shape and builds the mapping; Row then reads the result. The
 * field choices and shape words stay set between Map calls of one test, so they have to be in
 * place before the call that needs them. FakeEditor takes the place of the dialogs, and the
 * remaining tests call the shape guesses and validators directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion/units.h"
#include "wizard/code_mapping.h"
#include "wizard/field_splitting.h"
#include "wizard_fixture.h"

namespace kestrovane {
namespace {

using testing::Crlf;
using testing::TempFolder;
using Strings = std::vector<std::string>;

// Lines separated by commas, mapped with the given choices; every word of the shape field goes to
// the shape GuessShapeName proposes.
class MappingTest : public testing::WizardTest {
  protected:
    MappingTest() { SetUnitsIndex(c, 0); }

    // Shape words are filled in first because BuildCodeMapping is handed the finished map. A word
    // already in shapes keeps its shape, so a test can override the guess by calling shapes.Set
    // before this.
    void Map(const Strings& lines) {
        FieldSeparators s;
        s.separatorSet = ",";
        // Two commas in a row have to stay an empty field: in D10,ROUND,50,,20 the 20 belongs to
        // field 5, not 4.
        s.consecutiveAsOne = 0;
        s.RefreshSplitPreview(lines, table);
        for (int row = 0; row < table.RowCount(); ++row) {
            const std::string word = GetFieldText(table, row, choices.shapeField, false);
            if (word != " " && !word.empty() && shapes.names.count(word) == 0)
                shapes.Set(word, GuessShapeName(word));
        }
        mapping.BuildCodeMapping(c, lines, table, choices, shapes);
    }

    // Code, letter and the two dimensions of a row, as the grid shows them.
    Strings Row(int i) const {
        const MappingRow& r = mapping.rows.at(static_cast<std::size_t>(i));
        return {r.code, r.letter, r.xDim, r.yDim};
    }

    FieldTable table;
    FieldChoices choices;
    ShapeWordMap shapes;
    CodeMapping mapping;
};

// Case doesn't matter. Some words count only as a whole, so ovals is Undefined although oval is
// Obround, while OCT8 and Poly-3 are accepted with their tails.
TEST(CodeMappingShapes, GuessShapeNameForTheWordsOfALists) {
    const std::pair<const char*, const char*> cases[] = {
        {"C", "Round"},
        {"Circle", "Round"},
        {"DONUT", "Round"},
        {"sqr", "Square"},
        {"RC", "Rectangle"},
        {"RECTANGULAR", "Rectangle"},
        {"oval", "Obround"},
        {"ovals", "Undefined"},
        {"TH", "Thermal"},
        {"Diamond", "Diamond"},
        {"BLANK", "Blank\\Unblank"},
        {"Poly-3", "Polygon Outline"},
        {"figure", "Custom"},
        {"OCT8", "Octagon"},
        {"RR", "Rounded Rectangle"},
        {"ROUNDED", "Rounded Rectangle"},
        {"Target", "Target"},
        {"NC Tool", "NC Tool"},
        {"xyz", "Undefined"},
        {"", "Undefined"},
    };
    for (const auto& [word, name] : cases)
        EXPECT_EQ(GuessShapeName(word), name) << word;
    EXPECT_EQ(ProgramShapeLetter("Drawn Target"), 'Y');
    EXPECT_EQ(ProgramShapeLetter(""), '?');
    EXPECT_STREQ(ProgramShapeName('Q'), "Rounded Rectangle");
    EXPECT_STREQ(HoleTypeName("1"), "Non-Plated");
    EXPECT_STREQ(HoleTypeName("7"), "");
}

TEST_F(MappingTest, CodesOfEveryKind) {
    choices.dCodeField = 1;
    choices.shapeField = 2;
    choices.xField = 3;
    // The sign in d-25 is dropped and a bare 11 gets its D. A code that can't be read keeps its
    // row as D?, but the empty line makes none: six lines, five rows.
    Map({"D10,C,5", "d-25,C,5", "X12,C,5", ",C,5", "", "11,C,5"});
    ASSERT_EQ(mapping.RowCount(), 5);
    EXPECT_EQ(Row(0)[0], "D10");
    EXPECT_EQ(Row(1)[0], "D25");
    EXPECT_EQ(Row(2)[0], "D?");
    EXPECT_EQ(Row(3)[0], "D?");
    EXPECT_EQ(Row(4)[0], "D11");
    // The empty line is left out here too, so a row and its source line share one index.
    EXPECT_EQ(mapping.originalLines, (Strings{"D10,C,5", "d-25,C,5", "X12,C,5", ",C,5", "11,C,5"}));

    choices.codeMeaning = CodeIsAperturePosition;
    Map({"12,C,5", ",C,5", "1,C,5"});
    // Positions don't map by a fixed offset: 1 gives D10, but 12 gives D71, where adding nine
    // would give D21. An empty position gives D10 as well.
    EXPECT_EQ(Row(0)[0], "D71");
    EXPECT_EQ(Row(1)[0], "D10");
    EXPECT_EQ(Row(2)[0], "D10");
}

TEST_F(MappingTest, ToolsOfATCodeList) {
    choices.codeMeaning = CodeIsTCode;
    choices.dCodeField = 1;
    choices.xField = 2;
    // A tool needs both a code and a size, so T4 with size 0 and x are dropped, where a D code
    // list would keep a row without a code as D?.
    Map({"T3,0.05", "T4,0", "x,0.03", "T5,0.035"});
    ASSERT_EQ(mapping.RowCount(), 2);
    EXPECT_EQ(Row(0), (Strings{"T3", "N", "0.05", "Plated"}));
    EXPECT_EQ(mapping.rows[0].values.second, "T3");
    EXPECT_EQ(mapping.rows[0].values.third, "0");
    EXPECT_EQ(Row(1), (Strings{"T5", "N", "0.035", "Plated"}));
}

// Only the count of quarter turns matters: an odd count exchanges the sizes, an even one leaves
// them. 450 degrees are five turns, so 10 by 20 becomes 20 by 10; -180 are two, and nothing
// changes.
TEST_F(MappingTest, QuarterTurnsExchangeTheSizes) {
    choices.dCodeField = 1;
    choices.shapeField = 2;
    choices.xField = 3;
    choices.yField = 4;
    choices.rotationField = 5;
    // No rotation that needs a macro: the turns alone decide.
    Map({"D10,RECT,10,20,90", "D11,RECT,10,20,180", "D12,RECT,10,20,450", "D13,RECT,10,20,-90",
         "D14,RECT,10,20,-270", "D15,RECT,10,20,270", "D16,OVAL,10,20,0", "D17,RECT,10,20,-180"});
    EXPECT_EQ(Row(0), (Strings{"D10", "R", "20", "10"}));
    EXPECT_EQ(Row(1), (Strings{"D11", "R", "10", "20"}));
    EXPECT_EQ(Row(2), (Strings{"D12", "R", "20", "10"}));
    EXPECT_EQ(Row(3), (Strings{"D13", "R", "20", "10"}));
    EXPECT_EQ(Row(4), (Strings{"D14", "R", "20", "10"}));
    EXPECT_EQ(Row(5), (Strings{"D15", "R", "20", "10"}));
    EXPECT_EQ(Row(6), (Strings{"D16", "O", "10", "20"}));
    EXPECT_EQ(Row(7), (Strings{"D17", "R", "10", "20"}));
}

TEST_F(MappingTest, ShapesAndTheirDimensions) {
    SetUnitsIndex(c, 1);  // mils
    choices.dCodeField = 1;
    choices.shapeField = 2;
    choices.xField = 3;
    choices.yField = 4;
    choices.holeField = 5;
    choices.customField = 6;
    shapes.Set("DRAWN", "Drawn Target");
    Map({"D10,ROUND,50,,20", "D11,THERM,100", "D12,THERM,20", "D50,TARGET,60", "D10,DRAWN,40", "D11,DRAWN,40",
         "D12,POLY,1", "D13,BLANK,5,5", "D14,FIGURE,,,,<LOGO>", "D15,xyz,5,5", "D16,RR,30,20,4"});
    EXPECT_EQ(Row(0), (Strings{"D10", "C", "50", "20"}));
    // A thermal with only its outer diameter: the default cut width of 0.015 inch, 15 mils.
    EXPECT_EQ(Row(1), (Strings{"D11", "H", "100", "15"}));
    // Derived as the outer diameter less two cut widths: 100 - 2 * 15 = 70. For the next row this
    // would give 20 - 30 = -10, so the other rule applies there: 0.8 * 20 = 16.
    EXPECT_EQ(mapping.rows[1].values.third, "70");
    EXPECT_EQ(mapping.rows[1].values.fourth, "4");
    EXPECT_EQ(mapping.rows[1].values.fifth, "45");
    // Outer smaller than twice the cut width: the inner diameter is 0.8 of the outer.
    EXPECT_EQ(mapping.rows[2].values.third, "16");
    EXPECT_EQ(Row(3), (Strings{"D50", "T", "60", "6"}));
    // The second dimension of a drawn shape is a D code. It isn't the row's own: D10 gets D50,
    // while D11 gets D10.
    EXPECT_EQ(Row(4), (Strings{"D10", "Y", "40", "D50"}));
    EXPECT_EQ(Row(5), (Strings{"D11", "Y", "40", "D10"}));
    // The 1 of the list isn't used as a size: a polygon is known by its id, here 100.
    EXPECT_EQ(Row(6), (Strings{"D12", "F", "100", " "}));
    EXPECT_EQ(Row(7), (Strings{"D13", "B", " ", " "}));
    EXPECT_EQ(Row(8), (Strings{"D14", "M", "<LOGO>", " "}));
    EXPECT_EQ(Row(9), (Strings{"D15", "?", " ", " "}));
    EXPECT_EQ(Row(10), (Strings{"D16", "Q", "30", "20"}));
    EXPECT_EQ(mapping.rows[10].values.third, "4");
}

TEST_F(MappingTest, ARotatedShapeBecomesAMacroFileInTheCurrentFolder) {
    choices.dCodeField = 1;
    choices.shapeField = 2;
    choices.xField = 3;
    choices.yField = 4;
    choices.rotationField = 5;
    for (const char* sub : {"one", "two"}) {
        // Each folder gets its own macro folder.
        const std::filesystem::path where = folder.path() / sub;
        std::filesystem::create_directories(where);
        std::filesystem::current_path(where);
        // A fresh mapping starts its macro numbers at 1 again; without it the second folder would
        // get 2.mac.
        mapping = CodeMapping();
        Map({"D10,RECT,0.1,0.05,30", "D11,ROUND,0.1,0,45"});
        EXPECT_EQ(Row(0), (Strings{"D10", "M", "_macro_\\1.mac", " "})) << sub;
        // A round shape looks the same at every angle.
        EXPECT_EQ(Row(1), (Strings{"D11", "C", "0.1", "0"})) << sub;
        const std::string macro = TempFolder::Read(where / "_macro_" / "1.mac");
        EXPECT_EQ(macro, Crlf("%AMIMAC2*\n20,1,0.05,0.0433013,0.025,-0.0433013,-0.025,0*\n%\n")) << sub;
        // The row names a file that is there.
        EXPECT_FALSE(mapping.CheckMappingErrors(c)) << sub;
        EXPECT_EQ(c.out.RecognizedApertureCount, 2u) << sub;
    }
    // The same mapping goes on counting, so 1.mac isn't overwritten.
    Map({"D12,RECT,0.1,0.05,30"});
    EXPECT_EQ(Row(0)[2], "_macro_\\2.mac");
}

TEST_F(MappingTest, AQuietTrialCountsRowsAndWritesNothing) {
    std::filesystem::current_path(folder.path());
    SetQuietMode(c, true);
    choices.dCodeField = 1;
    choices.shapeField = 2;
    choices.xField = 3;
    choices.yField = 4;
    choices.rotationField = 5;
    Strings lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back("D" + std::to_string(10 + i) + (i % 2 == 0 ? ",RECT,0.1,0.05,30" : ",zz,x"));
    lines.push_back("");
    Map(lines);
    EXPECT_FALSE(mapping.CheckMappingErrors(c));
    // In quiet mode every row counts, even the six with the shape zz; the empty line makes no row.
    EXPECT_EQ(c.out.RecognizedApertureCount, 12u);
    EXPECT_TRUE(mapping.originalLines.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "_macro_"));
    // Without a macro file the row keeps its R and its unrotated sizes.
    EXPECT_EQ(Row(0), (Strings{"D10", "R", "0.1", "0.05"}));
}

TEST_F(MappingTest, TheCheckCountsValidRowsAndListsTheOthers) {
    choices.dCodeField = 1;
    choices.shapeField = 2;
    choices.xField = 3;
    choices.holeField = 4;
    Map({"D10,ROUND,0.05,0.01", "D11,ROUND,0.05,0.06", "D3,ROUND,0.05", "D12,xyz,1", "D?,SQ,0.05",
         "D13,TH,0.1", "D14,ROUND,1001"});
    EXPECT_TRUE(mapping.CheckMappingErrors(c));
    // D10, D3 (its sizes are fine), the row without a code and the thermal.
    EXPECT_EQ(c.out.RecognizedApertureCount, 4u);
    // Four counted rows and three errors add up to seven only by chance: D3 is in both, while D12
    // with its undefined shape is in neither.
    ASSERT_EQ(mapping.errors.size(), 3u);
    EXPECT_EQ(mapping.errors[0].message, "Hole size is greater than outer dimension.");
    EXPECT_EQ(mapping.errors[0].row, 1u);
    EXPECT_EQ(mapping.errors[1].message, "Invalid D Code - D3");
    EXPECT_EQ(mapping.errors[1].row, 2u);
    EXPECT_EQ(mapping.errors[2].message, "Size: greater than 1000.");
    EXPECT_EQ(mapping.errors[2].row, 6u);
}

TEST_F(MappingTest, ATCodeListHoldsOnlyTools) {
    choices.codeMeaning = CodeIsTCode;
    choices.dCodeField = 1;
    choices.xField = 2;
    Map({"T1,0.03", "T2,0.04"});
    // The size would do for a circle, but a tool list accepts no such row, so row 1 becomes an
    // error.
    mapping.SetRowLetter('C', 1);
    EXPECT_TRUE(mapping.CheckMappingErrors(c));
    EXPECT_EQ(c.out.RecognizedApertureCount, 1u);
    ASSERT_EQ(mapping.errors.size(), 1u);
    EXPECT_EQ(mapping.errors[0].row, 1u);
}

// An editor that records what it was given and answers with set values.
struct FakeEditor : ShapeDimensionEditor {
    bool answer = true;
    DimensionsValues dimensions;
    ToolValues tool;
    PolygonValues polygon;
    bool EditDimensions(DimensionsValues& v) override {
        // The values are kept as they came in, before the change below. The change is made even
        // when answer is false, so a test can prove that a cancelled edit is dropped.
        dimensions = v;
        v.size = "0.07";
        return answer;
    }
    bool EditCustom(CustomValues&) override { return answer; }
    bool EditRoundedRectangle(RoundedRectangleValues&) override { return answer; }
    bool EditTarget(TargetValues&) override { return answer; }
    bool EditThermal(ThermalValues&) override { return answer; }
    bool EditTool(ToolValues& v) override {
        tool = v;
        v.tCode = 9;
        v.holeType = "2";
        return answer;
    }
    bool EditPolygon(PolygonValues& v) override {
        polygon = v;
        return answer;
    }
};

TEST_F(MappingTest, EditingARowThroughItsDialog) {
    choices.codeMeaning = CodeIsTCode;
    choices.dCodeField = 1;
    choices.xField = 2;
    Map({"T3,0.035"});
    FakeEditor editor;
    ASSERT_TRUE(mapping.CheckRowDimensions(c, 0, "N", false, &editor));
    EXPECT_EQ(editor.tool.tCode, 3);
    EXPECT_EQ(editor.tool.diameter, "0.035");
    // The tool code given in the dialog is the row's code.
    EXPECT_EQ(Row(0), (Strings{"T9", "N", "0.035", "Tooling"}));
    EXPECT_EQ(mapping.rows[0].values.second, "T9");

    // A row changed to a square: its dialog is titled for it; Cancel stores nothing.
    editor.answer = false;
    EXPECT_FALSE(mapping.CheckRowDimensions(c, 0, "S", false, &editor));
    EXPECT_EQ(editor.dimensions.title, "Square Dimensions");
    EXPECT_EQ(editor.dimensions.sizeLabel, "Size:");
    EXPECT_EQ(Row(0)[2], "0.035");
    editor.answer = true;
    EXPECT_TRUE(mapping.CheckRowDimensions(c, 0, "R", false, &editor));
    EXPECT_EQ(editor.dimensions.secondLabel, "Y:");
    EXPECT_EQ(Row(0)[2], "0.07");

    // A blank shape has no dimensions, so the 0.07 stored before is cleared.
    EXPECT_TRUE(mapping.CheckRowDimensions(c, 0, "B", false, &editor));
    EXPECT_EQ(Row(0)[2], " ");
    EXPECT_EQ(Row(0)[3], " ");
    EXPECT_TRUE(mapping.CheckRowDimensions(c, 0, "F", false, &editor));
    EXPECT_EQ(editor.polygon.id, "100");
    EXPECT_FALSE(mapping.CheckRowDimensions(c, 0, "Z", false, &editor));
    EXPECT_FALSE(mapping.CheckRowDimensions(c, 0, "C", false, nullptr));
}

TEST(ShapeChecks, TheRulesOfTheDimensionDialogs) {
    CKestrovaneApp app;
    Conversion c(app);
    SetUnitsIndex(c, 0);
    std::string problem;

    DimensionsValues circle{"Circle Dimensions", "1000", "0", "Size:", "Hole:"};
    EXPECT_TRUE(ValidateDimensions(c, circle, problem));
    circle.size = "1001";
    EXPECT_FALSE(ValidateDimensions(c, circle, problem));
    EXPECT_EQ(problem, "Size: greater than 1000.");
    SetUnitsIndex(c, 1);
    // The same 1001 is fine in mils, where the limit is a million, written 1e+06 in the message.
    EXPECT_TRUE(ValidateDimensions(c, circle, problem));
    circle.size = "2000000";
    EXPECT_FALSE(ValidateDimensions(c, circle, problem));
    EXPECT_EQ(problem, "Size: greater than 1e+06.");
    SetUnitsIndex(c, 6);
    EXPECT_DOUBLE_EQ(MaximumDimension(c), 25400);

    const std::pair<const char*, bool> codes[] = {{"3", false}, {"10000", false}, {"4", true}, {"500", true}};
    for (const auto& [code, valid] : codes) {
        DimensionsValues cross{"Drawn Cross", "1e9", code, "Size:", "DCode:"};
        // Replaces the huge size given above, so that the code alone decides the result.
        cross.size = "1";
        EXPECT_EQ(ValidateDimensions(c, cross, problem), valid) << code;
    }
    DimensionsValues cross{"Drawn Cross", "1", "3", "Size:", "DCode:"};
    ValidateDimensions(c, cross, problem);
    EXPECT_EQ(problem, "3 - invalid D Code");

    EXPECT_FALSE(ValidateCustom({""}, problem));
    EXPECT_EQ(problem, "No file name specified.");
    // Angle brackets mark text, which needs no file; even an empty pair passes. A name without
    // brackets has to be a file that can be found, as the last case shows.
    EXPECT_TRUE(ValidateCustom({"<ABC>"}, problem));
    EXPECT_TRUE(ValidateCustom({"<>"}, problem));
    EXPECT_FALSE(ValidateCustom({"<" + std::string(29, 'A') + ">"}, problem));
    EXPECT_EQ(problem, "Text string is longer than 28 characters.");
    EXPECT_FALSE(ValidateCustom({"<A B>"}, problem));
    EXPECT_EQ(problem, "Text string cannot contain spaces.");
    EXPECT_FALSE(ValidateCustom({"/no/such/file.mac"}, problem));
    EXPECT_FALSE(problem.empty());

    // Index 6 allows 25400, so without this reset the 2000 in the last check would pass.
    SetUnitsIndex(c, 0);
    EXPECT_FALSE(ValidateTool(c, {"0", "0.03", 0}, problem));
    EXPECT_EQ(problem, "Valid T Codes are between 1 and 255 inclusive.");
    EXPECT_FALSE(ValidateTool(c, {"0", "0.03", 256}, problem));
    EXPECT_FALSE(ValidateTool(c, {"5", "0.03", 1}, problem));
    EXPECT_EQ(problem, "5 - invalid tool type.");
    EXPECT_TRUE(ValidateTool(c, {"2", "0.03", 255}, problem));

    EXPECT_FALSE(ValidateTarget(c, {"7", "0.1"}, problem));
    EXPECT_EQ(problem, "7 is an invalid target ID");
    EXPECT_TRUE(ValidateTarget(c, {"6", "0.1"}, problem));

    // The values are outer diameter, cut width, inner diameter and number of cuts, then a fifth.
    // Half of 0.05 is 0.025, less than the cut of 0.03.
    EXPECT_FALSE(ValidateThermal(c, {"0.05", "0.03", "0.04", "4", "45"}, problem));
    EXPECT_EQ(problem, "The cut width cannot be greater than half the outer diameter.");
    EXPECT_FALSE(ValidateThermal(c, {"0.05", "0.01", "0.06", "4", "45"}, problem));
    EXPECT_EQ(problem, "Inner diamer cannot be greater than outer diameter");
    EXPECT_FALSE(ValidateThermal(c, {"0.05", "0.01", "0.03", "9", "45"}, problem));
    EXPECT_EQ(problem, "8 is the maximum number of cuts.");

    EXPECT_FALSE(ValidateRoundedRectangle(c, {"1", "2000", "1"}, problem));
    EXPECT_EQ(problem, "Y Dimension: greater than 1000.");
}

TEST(ShapeChecks, DCodeTexts) {
    CKestrovaneApp app;
    Conversion c(app);
    EXPECT_TRUE(ValidateDCodeText(c, "?"));
    EXPECT_TRUE(ValidateDCodeText(c, "12"));
    EXPECT_FALSE(ValidateDCodeText(c, "10000"));
    // Without a display the question about D04 to D09 is answered No, once.
    EXPECT_FALSE(ValidateDCodeText(c, "7"));
    // This mark keeps the question from being put again for 8. The answer is a separate flag, set
    // by hand below to stand for Yes.
    EXPECT_EQ(c.emit.DCodes4Thru9Asked, 1);
    EXPECT_FALSE(ValidateDCodeText(c, "8"));
    c.emit.DCodes4Thru9Allowed = 1;
    EXPECT_TRUE(ValidateDCodeText(c, "8"));
    EXPECT_EQ(DCodeResultText("12"), "D12");
    EXPECT_EQ(DCodeResultText("?"), "D?");
}

}  // namespace
}  // namespace kestrovane
