// Integer ranges in their text forms, and the character tests for numbers.

#include "support/int_range.h"

#include <gtest/gtest.h>

#include "support/number_tests.h"

namespace kestrovane::testing {
namespace {

TEST(IntRangeTest, ParsesOneOrTwoNumbers) {
    // One number fills both ends, and the order is kept as written, so "5-3" stays {5, 3}. Blanks
    // inside a number are dropped: "1 2 - 1 4" gives 12 to 14. In "-4--2" the second minus
    // separates and the others are signs. Text behind a number is ignored, as in "9x".
    const struct {
        const char* text;
        bool read;
        IntRange range;
    } cases[] = {
        {"3 - 5", true, {3, 5}},   {"7", true, {7, 7}},
        {"5-3", true, {5, 3}},     {" 1 2 - 1 4 ", true, {12, 14}},
        {"-4--2", true, {-4, -2}}, {"9x", true, {9, 9}},
        {"", false, {0, 0}},       {"a", false, {0, 0}},
    };
    for (const auto& c : cases) {
        IntRange range{0, 0};
        EXPECT_EQ(range.Parse(c.text), c.read) << c.text;
        EXPECT_EQ(range, c.range) << c.text;
    }
}

bool Positive(int v) {
    return v > 0;
}

TEST(IntRangeTest, ValidityFormatsAndIntersections) {
    EXPECT_TRUE((IntRange{1, 4}).IsValid(Positive));
    // Both ends of {5, 3} are positive, so it is the order that fails. The order is checked
    // without a predicate too, as {1, -1} shows.
    EXPECT_FALSE((IntRange{5, 3}).IsValid(Positive));
    EXPECT_FALSE((IntRange{0, 4}).IsValid(Positive));
    EXPECT_FALSE((IntRange{1, -1}).IsValid(nullptr));
    EXPECT_TRUE((IntRange{-1, -1}).IsValid(nullptr));

    EXPECT_EQ((IntRange{4, 4}).Format(), "4");
    // A reversed range prints just its first number.
    EXPECT_EQ((IntRange{5, 3}).Format(), "5");
    EXPECT_EQ((IntRange{2, 6}).Format(), "2-6");
    EXPECT_EQ((IntRange{-3, -1}).Format(), "-3--1");

    EXPECT_EQ((IntRange{1, 4}).Intersect({3, 8}), (IntRange{3, 4}));
    // Ranges without a common value give INT_MAX to INT_MIN, not {3, 2}. The minimum is written as
    // a difference because 2147483648 does not fit an int.
    EXPECT_EQ((IntRange{1, 2}).Intersect({3, 4}), (IntRange{2147483647, -2147483647 - 1}));
    EXPECT_TRUE((IntRange{1, 3}).Overlaps({3, 5}));
    EXPECT_EQ((IntRange{1, 3}).Intersect({3, 5}), (IntRange{3, 3}));
    EXPECT_FALSE(IntRange::Empty().Overlaps({0, 0}));
}

TEST(IntRangeTest, AllWord) {
    // Beginnings of "all" count in either case, even the empty one, but blanks are not trimmed.
    for (const char* text : {"", "a", "AL", "all", "All"})
        EXPECT_TRUE(IsAllText(text)) << text;
    for (const char* text : {"Alle", "b", " all", "1-3"})
        EXPECT_FALSE(IsAllText(text)) << text;
}

TEST(NumberTestsTest, Characters) {
    // The string_view leaves out the closing NUL, which a loop over the bare literal would test as
    // well.
    for (const char c : std::string_view("0123456789+-."))
        EXPECT_TRUE(IsNumberChar(c)) << c;
    for (const char c : std::string_view(" eE,x"))
        EXPECT_FALSE(IsNumberChar(c)) << c;
    EXPECT_TRUE(IsAllDigits("0042"));
    EXPECT_FALSE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits("-1"));
}

}  // namespace
}  // namespace kestrovane::testing
