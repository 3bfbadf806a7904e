/*
 * Cuts lines of an aperture list into fields, at separators or at fixed columns, and reads the
 * cells of the resulting table back as text and numbers. The first tests run a FieldSeparators
 * over single lines and then over a small list; others fill a FieldTable and ask for its cells.
 * The table counts rows and columns from 0, while GetFieldText and GetFieldValue count fields from
 * 1, so field 1 is the cell in column 0.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "wizard/field_splitting.h"

namespace kestrovane {
namespace {

// All the fields NextField cuts from a line, the way the preview calls it.
std::vector<std::string> Fields(const FieldSeparators& s, std::string line) {
    std::vector<std::string> fields;
    std::string field;
    // This has to come before the first cut, or ",D10,5" would begin with an empty field.
    s.TrimLeadingSeparators(line);
    while (s.NextField(line, field) == 1)
        fields.push_back(field);
    // A result other than 1 ends the loop with the last field still in hand. It counts when the
    // line still holds text; after "D10,ROUND," the line is empty, so no third field is added.
    if (!line.empty())
        fields.push_back(field);
    return fields;
}

// By default runs of separators count as one and no qualifier is set. With an empty set, cuts come
// from the letter/digit switches alone.
FieldSeparators Separators(std::string set, int consecutive = 1, std::string qualifier = NoTextQualifier) {
    FieldSeparators s;
    s.separatorSet = std::move(set);
    s.consecutiveAsOne = consecutive;
    s.textQualifier = std::move(qualifier);
    return s;
}

using Strings = std::vector<std::string>;

TEST(FieldSplitting, CutsLinesAtSeparatorsQualifiersAndLetterDigitChanges) {
    FieldSeparators changes = Separators("");
    changes.charToDigit = 1;
    changes.digitToChar = 1;
    // Here digit to letter stays off. In "AB,C1" the comma comes first and gives AB, then the
    // change cuts C from 1.
    FieldSeparators commaAndChange = Separators(",");
    commaAndChange.charToDigit = 1;

    struct Case {
        const char* what;
        FieldSeparators separators;
        std::string line;
        Strings fields;
    };
    const Case cases[] = {
        {"runs of blanks as one", Separators("\t "), "D10   C  0.050", {"D10", "C", "0.050"}},
        {"each blank apart", Separators("\t ", 0), "D10   C  0.050", {"D10", "", "", "C", "", "0.050"}},
        {"letter/digit changes; the point cuts nothing", changes, "D10C0.05", {"D", "10", "C", "0.05"}},
        {"a separator before the change wins", commaAndChange, "AB,C1", {"AB", "C", "1"}},
        {"a change before the separator wins", commaAndChange, "C1,X", {"C", "1", "X"}},
        {"a quoted field holds its separator",
         Separators(" ", 1, "\""),
         "\"10 mil\" square",
         {"10 mil", "square"}},
        {"text after the closing quote joins it", Separators(" ", 1, "\""), "\"10\"mil x", {"10mil", "x"}},
        {"an unclosed quote takes the rest",
         Separators(" ", 1, "\""),
         "a \"10 mil square",
         {"a", "10 mil square"}},
        {"no empty field after a last separator", Separators(","), "D10,ROUND,", {"D10", "ROUND"}},
        {"a leading separator is dropped", Separators(","), ",D10,5", {"D10", "5"}},
        {"bytes from 128 up are no letters",
         changes,
         "\xC4"
         "5",
         {"\xC4"
          "5"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fields(c.separators, c.line), c.fields) << c.what;
}

TEST(FieldSplitting, SeparatedPreviewSkipsBlankLinesAndCountsTheWidestLine) {
    const FieldSeparators s = Separators(",");
    const std::vector<std::string> lines = {"D10,ROUND,0.05", "", "   ", "D11,RECT,0.06,0.04", "D12,SQ,"};
    FieldTable grid;
    s.RefreshSplitPreview(lines, grid);
    // The width comes from the D11 line with its four fields. The empty and the blank line add no
    // row, so D12 is row 2 and not row 4.
    ASSERT_EQ(grid.FieldCount(), 4);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 2), "0.05");
    EXPECT_EQ(grid.Cell(0, 3), "");
    EXPECT_EQ(grid.Cell(1, 0), "D11");
    EXPECT_EQ(grid.Cell(1, 3), "0.04");
    EXPECT_EQ(grid.Cell(2, 1), "SQ");
    // The comma that ends "D12,SQ," starts no field, so this cell is merely unfilled.
    EXPECT_EQ(grid.Cell(2, 2), "");
}

TEST(FieldSplitting, FixedColumnsCutAtBreaksOfTheExpandedLine) {
    FieldTable grid;
    // Breaks at 5 and 10 give columns 0 to 4, 5 to 9 and 10 onwards, with the blanks around each
    // piece removed. The empty line makes no row, so four lines give three rows.
    FillFixedColumnFields({5, 10}, {"AB", "", "D10  ROUND 0.05", "\tX"}, grid);
    ASSERT_EQ(grid.FieldCount(), 3);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 0), "AB");
    EXPECT_EQ(grid.Cell(0, 1), "");
    EXPECT_EQ(grid.Cell(0, 2), "");
    EXPECT_EQ(grid.Cell(1, 0), "D10");
    EXPECT_EQ(grid.Cell(1, 1), "ROUND");
    EXPECT_EQ(grid.Cell(1, 2), "0.05");
    // The TAB expands to column 8, which lies between the two breaks.
    EXPECT_EQ(grid.Cell(2, 0), "");
    EXPECT_EQ(grid.Cell(2, 1), "X");
}

TEST(FieldSplitting, FieldTextsAndNumbers) {
    FieldTable grid;
    grid.CreatePreviewColumns(3);
    grid.SetMappingCell(" 0,05 ", 0, 0);
    grid.SetMappingCell("X-0.25mm", 0, 1);
    grid.SetMappingCell("7", 0, 2);
    // Column 3 lies past the three that were created, and the write to row 1 below leaves the row
    // count at 1.
    grid.SetMappingCell("ignored", 0, 3);
    grid.SetMappingCell("no row", 1, 1);
    EXPECT_EQ(grid.RowCount(), 1);

    EXPECT_EQ(GetFieldText(grid, 0, 1, false), "0,05");
    // The flag turns the decimal comma into a point, which the numeric reading needs to see 0.05.
    EXPECT_EQ(GetFieldText(grid, 0, 1, true), "0.05");
    EXPECT_DOUBLE_EQ(GetFieldValue(grid, 0, 1, true, 0), 0.05);
    // Field numbers outside the table read as one blank, not as an empty string, and their value
    // is 0.
    EXPECT_EQ(GetFieldText(grid, 0, 0, false), " ");
    EXPECT_EQ(GetFieldText(grid, 0, 4, false), " ");
    // A layout file's field number saturates when it is too large for a number.
    EXPECT_EQ(GetFieldText(grid, 0, std::numeric_limits<int>::min(), false), " ");
    EXPECT_DOUBLE_EQ(GetFieldValue(grid, 0, 4, false, 0), 0.0);
    // Signs and letters before the number are passed over only by the lenient reading.
    EXPECT_DOUBLE_EQ(GetFieldValue(grid, 0, 2, false, 6), 0.0);
    EXPECT_DOUBLE_EQ(GetXFieldValue(grid, 0, 2, false, 6), 0.25);
    // The cell says mm and the caller wants mils, so 0.25 is divided by 0.0254, about 9.84.
    EXPECT_DOUBLE_EQ(GetXFieldValue(grid, 0, 2, false, 1), 0.25 / 0.0254);
}

TEST(FieldSplitting, UnitWordsConvertIntoTheListsUnits) {
    struct Case {
        const char* text;
        unsigned unitsIndex;  // 0 inches, 1 mils, 6 mm, 9 microns
        double value;
    };
    // A number without a unit word is taken as already in the wanted units, so "7" stays 7. With a
    // word it is converted: 1.5 inches are 1500 mils, and 2 cm are 20 mm.
    const Case cases[] = {
        {"1.5in", 1, 1500}, {"2 cm", 6, 20},     {"7", 1, 7},
        {"", 0, 0},         {"10 mil", 0, 0.01}, {"0.5mm", 1, 19.68503937007874},
        {"1mm", 9, 1000},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FieldTextValue(c.text, c.unitsIndex), c.value, 1e-9) << c.text;
}

TEST(FieldSplitting, SeparatorSetAndSampleLines) {
    // The order is fixed: TAB, blank, comma, semicolon, then the extra strings as given.
    EXPECT_EQ(MakeSeparatorSet(true, true, true, true, {"|", "#"}), "\t ,;|#");
    EXPECT_EQ(MakeSeparatorSet(false, false, true, false, {}), ",");
    const std::vector<std::string> lines = {"a", ""};
    EXPECT_EQ(GetSampleLine(lines, 0), "a");
    // An empty line and an index past the end both give one blank.
    EXPECT_EQ(GetSampleLine(lines, 1), " ");
    EXPECT_EQ(GetSampleLine(lines, 2), " ");
}

}  // namespace
}  // namespace kestrovane
