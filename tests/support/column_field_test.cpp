#include "support/column_field.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kestrovane {
namespace {

void SetLine(LineInput& in, const char* text) {
    std::strcpy(in.InputLine, text);
}

TEST(ColumnField, CutsAColumnUnderItsHeading) {
    LineInput in;
    SetLine(in, "Code  Size   Shape\n");
    ColumnField size(in, "Size");
    EXPECT_EQ(size.start, 6u);
    EXPECT_EQ(size.length, 6u);

    SetLine(in, "D10   0.050  CIRCLE\n");
    EXPECT_STREQ(size.GetText(), "0.050 ");
    EXPECT_EQ(size.GetDouble(), 0.05);
    EXPECT_FALSE(in.FieldError);

    // Signs do not belong to the number.
    SetLine(in, "D11   -3     SQUARE\n");
    EXPECT_EQ(size.GetInt(), 3);
    EXPECT_FALSE(in.FieldError);
}

TEST(ColumnField, MarksShortLinesAndMissingNumbers) {
    LineInput in;
    SetLine(in, "Code  Size   Shape\n");
    ColumnField size(in, "Size");

    // The line must reach beyond the column; its '\n' counts.
    SetLine(in, "D10   0.050 \n");
    EXPECT_STREQ(size.GetText(), "0.050 ");
    EXPECT_FALSE(in.FieldError);
    SetLine(in, "D10   0.050\n");
    EXPECT_STREQ(size.GetText(), "");
    EXPECT_TRUE(in.FieldError);

    ColumnField again(in, "Size");  // a new field clears the mark
    EXPECT_FALSE(in.FieldError);
    SetLine(in, "D12   n/a    CIRCLE\n");
    EXPECT_STREQ(size.GetNumberText(), "");
    EXPECT_EQ(size.GetDouble(), 0.0);
    EXPECT_TRUE(in.FieldError);
}

TEST(ColumnField, HeadingsAtTheEdges) {
    LineInput in;
    SetLine(in, "Code  Size   Shape\n");
    ColumnField missing(in, "Rotation");
    EXPECT_EQ(missing.start, 0u);
    EXPECT_EQ(missing.length, 0u);
    // The last heading, with nothing behind it, runs to the end of each line (its line end left
    // out), however wide the heading is.
    ColumnField shape(in, "Shape");
    EXPECT_EQ(shape.start, 13u);
    EXPECT_TRUE(shape.runsToLineEnd);
    SetLine(in, "D10   0.050  ROUNDED RECTANGLE\r\n");
    EXPECT_STREQ(shape.GetText(), "ROUNDED RECTANGLE");
    EXPECT_FALSE(in.FieldError);
    SetLine(in, "D11   0.050  1");
    EXPECT_EQ(shape.GetInt(), 1);
    EXPECT_FALSE(in.FieldError);
    // A line that ends before the column begins has no text there.
    SetLine(in, "D12   0.050\n");
    EXPECT_STREQ(shape.GetText(), "");
    EXPECT_TRUE(in.FieldError);

    // So does a last heading followed by blanks.
    SetLine(in, "Code  Size   \n");
    ColumnField last(in, "Size");
    EXPECT_TRUE(last.runsToLineEnd);
    SetLine(in, std::string(499, '9').append("\n").c_str());
    EXPECT_EQ(std::strlen(last.GetText()), 493u);
    // A column with a heading behind it keeps its width.
    SetLine(in, "Code  Size   Shape\n");
    EXPECT_FALSE(ColumnField(in, "Size").runsToLineEnd);
}

}  // namespace
}  // namespace kestrovane
