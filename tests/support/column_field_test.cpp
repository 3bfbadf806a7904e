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
    // The last heading has no blank behind it: an empty column.
    ColumnField shape(in, "Shape");
    EXPECT_EQ(shape.start, 13u);
    EXPECT_EQ(shape.length, 0u);

    // A last heading followed by blanks runs to the end of the line.
    SetLine(in, "Code  Size   \n");
    ColumnField last(in, "Size");
    EXPECT_EQ(last.length, 7u);
    SetLine(in, std::string(499, '9').append("\n").c_str());
    EXPECT_EQ(std::strlen(last.GetText()), 7u);
}

}  // namespace
}  // namespace kestrovane
