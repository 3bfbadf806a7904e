/*
 * Pins down the values that the decimal readers return and the place where each stops in its text.
 * Most tests are tables run through one loop, with the text streamed into the message so that a
 * failing row names itself. StrToD and StrToL report the stop through an end pointer, AtoF and
 * AtoI return the value alone, and ReadDecimal and ReadInteger take a sized view and return the
 * count of characters read. ReadInteger fills a DecimalInteger with sign, magnitude and overflow
 * flag; FitSigned and FitUnsigned bring such a value into a given number of bytes.
 */
#include "support/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kestrovane {
namespace {

struct DoubleCase {
    const char* text;
    double value;
    // Leading white space counts too: "  \t-12.5mm" has 3 blanks and 5 characters of number, so 8.
    int consumed;  // characters behind which `end` points
};

TEST(StrToD, ReadsDecimalNumbersAndStopsWhereTheyEnd) {
    const DoubleCase cases[] = {
        {"0.050", 0.05, 5},     {"  \t-12.5mm", -12.5, 8},
        {"+.5", 0.5, 3},        {"5.", 5, 2},
        {"1.5e-3x", 0.0015, 6}, {"2E+2", 200, 4},
        {"1e", 1, 1},  // no digit follows the 'e': it is no exponent
        {"1e+", 1, 1},          {"1ex", 1, 1},
        {"0x4", 0, 1},  // decimal only: the 'x' ends the number
        {"007", 7, 3},          {"\v\f\r\n8", 8, 5},
        {"-0", -0.0, 2},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        // Compared exactly, without a tolerance: the result must be the very double that the
        // compiler makes of the literal.
        EXPECT_EQ(StrToD(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.consumed) << c.text;
        EXPECT_EQ(AtoF(c.text), c.value) << c.text;
    }
    // -0.0 equals 0.0, so the "-0" row above cannot see a lost sign.
    EXPECT_TRUE(std::signbit(StrToD("-0")));
}

TEST(StrToD, WordsAndLoneSignsAreNoNumbers) {
    // The last text is split into two literals because "\xA05" would be read as one hex escape
    // that takes in the 5.
    for (const char* text :
         {"", "   ", "INF", "inf", "INFO", "NAN", "nan(1)", "Infinity", "-", "+", ".", "-.e5", "e5",
          "\xA0"
          "5"}) {
        // Starts as null, so the check below also proves that StrToD set it. Both sides are char
        // pointers and are compared as addresses: nothing was consumed, not even the blanks.
        const char* end = nullptr;
        EXPECT_EQ(StrToD(text, &end), 0.0) << text;
        EXPECT_EQ(end, text) << text;
    }
    // Not null beforehand, so that the null found afterwards must come from the call.
    const char* end = "x";
    EXPECT_EQ(StrToD(nullptr, &end), 0.0);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(AtoF(nullptr), 0.0);
}

TEST(StrToD, OverflowSaturatesAtHugeValAndUnderflowGivesZero) {
    EXPECT_EQ(StrToD("1e400"), HUGE_VAL);
    EXPECT_EQ(StrToD("-1e400"), -HUGE_VAL);
    EXPECT_EQ(StrToD("1.8e308"), HUGE_VAL);
    // The largest finite double must still be read as itself, while 1.8e308 just above it
    // saturates.
    EXPECT_EQ(StrToD("1.7976931348623157e308"), 1.7976931348623157e308);
    // The exponent has 20 digits and fits no 64-bit integer, so it must not wrap round to a small
    // or negative one.
    EXPECT_EQ(StrToD("99999999999999999999e99999999999999999999"), HUGE_VAL);
    EXPECT_EQ(StrToD("1e-400"), 0.0);
    EXPECT_EQ(StrToD("-1e-400"), 0.0);
    EXPECT_TRUE(std::signbit(StrToD("-1e-400")));
    // Many digits before a large negative exponent: the value is large all the same.
    EXPECT_EQ(StrToD((std::string(400, '9') + "e-10").c_str()), HUGE_VAL);
    // The 1 is the 401st decimal, so the value is 1e-401 * 1e10 = 1e-391, far below the smallest
    // subnormal.
    EXPECT_EQ(StrToD(("0." + std::string(400, '0') + "1e10").c_str()), 0.0);
    EXPECT_EQ(StrToD("4.9e-324"), 4.9e-324);  // the smallest subnormal stays
}

TEST(StrToD, AgreesWithTheCLibraryOnPlainDecimals) {
    // strtod takes its decimal point from the locale; with a decimal comma it would stop at the
    // '.' and spoil the expected values.
    std::setlocale(LC_ALL, "C");
    for (const char* text : {"0.1", "123456789.123456789", "2.2250738585072014e-308", "0.30000000000000004",
                             "-7.5e12", "1234567890123456789012345678901234567890", "0.000001"}) {
        EXPECT_EQ(StrToD(text), std::strtod(text, nullptr)) << text;
    }
}

TEST(StrToL, ReadsBaseTenAndSaturates) {
    struct Case {
        const char* text;
        long value;
        int consumed;
    };
    // The limits are those of a 64-bit long. A saturated number is still consumed to its last
    // digit: one sign and 23 nines give 24.
    const Case cases[] = {
        {"42", 42, 2},
        {"  -17x", -17, 5},
        {"+8", 8, 2},
        {"010", 10, 3},
        {"0x1F", 0, 1},
        {"9223372036854775807", LONG_MAX, 19},
        {"9223372036854775808", LONG_MAX, 19},
        {"-9223372036854775808", LONG_MIN, 20},
        {"-99999999999999999999999", LONG_MIN, 24},
        {"12.5", 12, 2},
        {"-", 0, 0},
        {"x1", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(StrToL(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.consumed) << c.text;
    }
}

TEST(AtoI, SaturatesAtTheLimitsOfInt) {
    EXPECT_EQ(AtoI("2147483647"), INT_MAX);
    EXPECT_EQ(AtoI("2147483648"), INT_MAX);
    EXPECT_EQ(AtoI("-2147483648"), INT_MIN);
    // Cutting the value to 32 bits would give -705032704; it must be clamped to the range of int
    // instead.
    EXPECT_EQ(AtoI("-5000000000"), INT_MIN);
    EXPECT_EQ(AtoI(" 12mil"), 12);
    EXPECT_EQ(AtoI("mil"), 0);
    EXPECT_EQ(AtoI(nullptr), 0);
}

TEST(ReadDecimal, ReadsNoFurtherThanItsText) {
    // No NUL behind the text: the number must end at its size.
    const char digits[] = {'1', '2', '.', '5', '9'};
    double value = -1;
    EXPECT_EQ(ReadDecimal(std::string_view(digits, 4), value), 4u);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(ReadDecimal(std::string_view(digits, 2), value), 2u);
    EXPECT_EQ(value, 12);
    // A NUL ends the number inside a longer view too.
    EXPECT_EQ(ReadDecimal(std::string_view("7\0"
                                           "5",
                                           3),
                          value),
              1u);
    // Set anew so that the check after the two failed reads shows that they left it alone.
    value = -1;
    EXPECT_EQ(ReadDecimal(" 5", value), 0u);  // no white space skipped
    EXPECT_EQ(ReadDecimal("", value), 0u);
    EXPECT_EQ(value, -1);

    DecimalInteger integer;
    // The view ends before the 3, so the magnitude is 12 and the sign counts as one of the 3
    // characters.
    EXPECT_EQ(ReadInteger(std::string_view("-123", 3), integer), 3u);
    EXPECT_TRUE(integer.negative);
    EXPECT_EQ(integer.magnitude, 12u);
    EXPECT_FALSE(integer.overflowed);
    // This is 2^64 - 1, the largest magnitude that fits; reaching it does not yet set the flag.
    EXPECT_EQ(ReadInteger("18446744073709551615", integer), 20u);
    EXPECT_EQ(integer.magnitude, UINT64_MAX);
    EXPECT_FALSE(integer.overflowed);
    EXPECT_EQ(ReadInteger("99999999999999999999999", integer), 23u);
    EXPECT_EQ(integer.magnitude, UINT64_MAX);
    EXPECT_TRUE(integer.overflowed);
}

TEST(FitInteger, SaturatesSignedAndWrapsNegativeUnsigned) {
    struct Case {
        DecimalInteger value;
        std::size_t bytes;
        std::int64_t fittedSigned;
        std::uint64_t fittedUnsigned;
    };
    // Negative values wrap in the unsigned fit as long as their magnitude fits the width: 40000 in
    // 2 bytes gives 65536 - 40000 = 25536. A larger one, such as 70000, gives the maximum 65535.
    // At 8 bytes only `overflowed` tells the two apart, hence the rows that differ in nothing but
    // the flag. Rows that leave the flag out have it false.
    const Case cases[] = {
        {{true, 5}, 4, -5, 4294967291u},
        {{true, 5}, 2, -5, 65531u},
        {{true, 5}, 1, -5, 251u},
        {{true, 5}, 8, -5, UINT64_MAX - 4},
        {{false, 40000}, 2, 32767, 40000u},
        {{false, 70000}, 2, 32767, 65535u},
        {{true, 40000}, 2, -32768, 25536u},
        {{true, 70000}, 2, -32768, 65535u},
        {{false, 4294967296u}, 4, INT32_MAX, UINT32_MAX},
        {{true, 4294967295u}, 4, INT32_MIN, 1u},
        {{false, UINT64_MAX}, 8, INT64_MAX, UINT64_MAX},
        {{true, UINT64_MAX}, 8, INT64_MIN, 1u},
        {{true, UINT64_MAX, true}, 8, INT64_MIN, UINT64_MAX},
        {{false, UINT64_MAX, true}, 8, INT64_MAX, UINT64_MAX},
        {{true, 0}, 4, 0, 0u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitSigned(c.value, c.bytes), c.fittedSigned) << c.value.magnitude << " in " << c.bytes;
        EXPECT_EQ(FitUnsigned(c.value, c.bytes), c.fittedUnsigned) << c.value.magnitude << " in " << c.bytes;
    }
}

TEST(IsSpace, IsTheCLocalesWhiteSpace) {
    // Goes through all byte values; where char is signed, those from 128 up arrive as negative
    // numbers and must still be no white space.
    for (int c = 0; c < 256; ++c) {
        const bool expected = c == ' ' || (c >= '\t' && c <= '\r');
        EXPECT_EQ(IsSpace(static_cast<char>(c)), expected) << c;
    }
}

}  // namespace
}  // namespace kestrovane
