/*
 * Turns decimal text into doubles and integers without consulting the locale. Two local readers
 * parse from a pointer up to a character limit and return how many characters they took, 0 meaning
 * no number. The bounded functions pass a view's size as that limit, while the C string functions
 * skip white space first and rely on the NUL to stop. Integers are read as a sign and a 64-bit
 * magnitude, and only then fitted to the width wanted.
 */
#include "support/numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace kestrovane {

namespace {

// The readers below take a pointer and a count of characters that may be read. A C string passes
// SIZE_MAX: its NUL stops every number, so nothing behind it is read.
constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

// Needs no limit: the NUL is not white space, so the loop stops there at the latest.
std::size_t SkipSpace(const char* text) {
    std::size_t i = 0;
    while (IsSpace(text[i])) {
        ++i;
    }
    return i;
}

// Delimits the number by hand, then has from_chars convert the part behind the sign. `value` is
// written only on success. The index is compared with `limit`, because a pointer text + limit
// would overflow for Unbounded.
std::size_t ReadDecimalAt(const char* text, std::size_t limit, double& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < limit && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    // The decimal exponent of the first significant digit, to tell overflow from underflow.
    long long leading = 0;
    bool significant = false;
    std::size_t digits = 0;
    while (i < limit && IsDigit(text[i])) {
        // `leading` is the power of ten that goes with the form 0.ddd: "123.4" gives 3, "0.05"
        // gives -1.
        if (significant) {
            ++leading;
        } else if (text[i] != '0') {
            significant = true;
            leading = 1;
        }
        ++digits;
        ++i;
    }
    if (i < limit && text[i] == '.') {
        ++i;
        while (i < limit && IsDigit(text[i])) {
            if (!significant) {
                if (text[i] != '0') {
                    significant = true;
                } else {
                    --leading;
                }
            }
            ++digits;
            ++i;
        }
    }
    // A lone sign or '.' is no number.
    if (digits == 0) {
        return 0;
    }
    long long exponent = 0;
    if (i < limit && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < limit && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        // Only a digit here makes the 'e' part of the number; for "1e+" `i` stays on the 'e' and
        // the result is 1.
        if (j < limit && IsDigit(text[j])) {
            while (j < limit && IsDigit(text[j])) {
                // Stops growing long before long long could overflow, but the remaining digits are
                // still consumed.
                if (exponent < 1'000'000'000'000) {
                    exponent = exponent * 10 + (text[j] - '0');
                }
                ++j;
            }
            if (negativeExponent) {
                exponent = -exponent;
            }
            i = j;
        }
    }
    double magnitude = 0;
    // from_chars reads no '+' and is free of the locale; the text is a plain decimal number.
    const auto [end, error] = std::from_chars(text + mantissa, text + i, magnitude);
    // from_chars gives the same error for too large and too small. "1e400" has 1 + 400 > 0 and
    // becomes infinity; "1e-400" has 1 - 400 < 0 and becomes 0.
    if (error == std::errc::result_out_of_range) {
        magnitude = significant && leading + exponent > 0 ? HUGE_VAL : 0.0;
    } else if (error != std::errc() || end != text + i) {
        return 0;  // cannot happen for the text delimited above
    }
    value = negative ? -magnitude : magnitude;
    return i;
}

std::size_t ReadIntegerAt(const char* text, std::size_t limit, DecimalInteger& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < limit && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t first = i;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t magnitude = 0;
    bool overflowed = false;
    while (i < limit && IsDigit(text[i])) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // Tests before multiplying, so the product cannot wrap: after 1844674407370955161 a digit
        // 5 still fits, a 6 does not. Once overflowed, later digits are only skipped, so that the
        // count covers the whole number.
        if (overflowed || magnitude > (most - digit) / 10) {
            overflowed = true;
            magnitude = most;
        } else {
            magnitude = magnitude * 10 + digit;
        }
        ++i;
    }
    if (i == first) {
        return 0;
    }
    value.negative = negative;
    value.magnitude = magnitude;
    value.overflowed = overflowed;
    return i;
}

}  // namespace

std::size_t ReadDecimal(std::string_view text, double& value) {
    return ReadDecimalAt(text.data(), text.size(), value);
}

std::size_t ReadInteger(std::string_view text, DecimalInteger& value) {
    return ReadIntegerAt(text.data(), text.size(), value);
}

// For one byte `most` is 127: 200 gives 127, and -128 and everything below it give -128.
// `overflowed` needs no test, as a saturated magnitude exceeds every signed limit.
std::int64_t FitSigned(const DecimalInteger& value, std::size_t bytes) {
    const unsigned bits = static_cast<unsigned>(bytes * CHAR_BIT);
    const std::uint64_t most =
        bits >= 64 ? std::numeric_limits<std::int64_t>::max() : (std::uint64_t{1} << (bits - 1)) - 1;
    if (!value.negative) {
        return static_cast<std::int64_t>(value.magnitude > most ? most : value.magnitude);
    }
    // The negative limit is one further than the positive one.
    if (value.magnitude > most) {
        return -static_cast<std::int64_t>(most) - 1;
    }
    return -static_cast<std::int64_t>(value.magnitude);
}

std::uint64_t FitUnsigned(const DecimalInteger& value, std::size_t bytes) {
    const unsigned bits = static_cast<unsigned>(bytes * CHAR_BIT);
    // Shifting a 64-bit value by 64 is undefined, hence the separate case.
    const std::uint64_t most =
        bits >= 64 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t{1} << bits) - 1;
    // In 8 bytes a saturated magnitude equals `most`, so only the flag catches it; without it a
    // negative overflow would wrap to 1.
    if (value.overflowed || value.magnitude > most) {
        return most;
    }
    // The mask cuts the wrapped value to the width: -5 in one byte gives 251.
    return value.negative ? (0 - value.magnitude) & most : value.magnitude;
}

double StrToD(const char* text, const char** end) {
    double value = 0;
    std::size_t length = 0;
    std::size_t start = 0;
    if (text != nullptr) {
        start = SkipSpace(text);
        length = ReadDecimalAt(text + start, Unbounded, value);
    }
    // Without a number `end` goes back to `text` itself, in front of any white space skipped. For
    // "  12x" start and length are both 2, so it points at the 'x'.
    if (end != nullptr) {
        *end = length == 0 ? text : text + start + length;
    }
    return length == 0 ? 0.0 : value;
}

long StrToL(const char* text, const char** end) {
    DecimalInteger value;
    std::size_t length = 0;
    std::size_t start = 0;
    if (text != nullptr) {
        start = SkipSpace(text);
        length = ReadIntegerAt(text + start, Unbounded, value);
    }
    if (end != nullptr) {
        *end = length == 0 ? text : text + start + length;
    }
    // The limits follow the platform's long: where it has 4 bytes, "3000000000" gives 2147483647.
    return length == 0 ? 0 : static_cast<long>(FitSigned(value, sizeof(long)));
}

double AtoF(const char* text) {
    return StrToD(text);
}

int AtoI(const char* text) {
    DecimalInteger value;
    if (text == nullptr) {
        return 0;
    }
    const std::size_t start = SkipSpace(text);
    // A count of 0 means that `value` was not filled in.
    if (ReadIntegerAt(text + start, Unbounded, value) == 0) {
        return 0;
    }
    return static_cast<int>(FitSigned(value, sizeof(int)));
}

}  // namespace kestrovane
