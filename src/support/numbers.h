#pragma once

// Numbers as the readers see them: decimal only, the same in every locale, saturating on overflow.
// "0x4" reads as 0 and stops at the 'x'; "INF" and "NAN" are no numbers.
//
// A number is [sign] digits [. [digits]] or [sign] . digits, then an exponent e or E [sign] digits
// when at least one digit follows it ("1e" is 1, stopping at the 'e'). A double too large for its
// type becomes +-HUGE_VAL (infinity), as strtod gives; one too small becomes +-0.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrovane {

// White space as isspace says in the "C" locale: space, \t, \n, \v, \f, \r. Bytes from 0x80 up
// are never white space.
constexpr bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Like strtod: skips leading white space, reads [sign] digits [. digits] [e [sign] digits].
// `end` (when given) points behind the number, or at `text` when there is none (result 0).
double StrToD(const char* text, const char** end = nullptr);
// Like strtol in base 10, saturating at the limits of long.
long StrToL(const char* text, const char** end = nullptr);
// atof and atoi: 0 for no number; atoi saturates at the limits of int.
double AtoF(const char* text);
int AtoI(const char* text);

// The bounded forms that Scan uses. They skip no white space and read at most `text.size()`
// characters (a NUL ends the number too). The result is the number of characters read; 0 when
// `text` does not begin with a number, and then `value` is left as it was.
std::size_t ReadDecimal(std::string_view text, double& value);

// An integer as text gives it: its sign and its magnitude, the magnitude saturated at the limit of
// std::uint64_t (and then `overflowed` is set). Callers fit it to their own type.
struct DecimalInteger {
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool overflowed = false;
};
std::size_t ReadInteger(std::string_view text, DecimalInteger& value);

// An integer fitted to a type of `bytes` bytes (1, 2, 4 or 8): a signed type saturates at its
// limits; an unsigned type saturates at its maximum, and a negative value within its range wraps
// as two's complement ("-5" is 2^32 - 5 in 32 bits), the way sscanf stores %u.
std::int64_t FitSigned(const DecimalInteger& value, std::size_t bytes);
std::uint64_t FitUnsigned(const DecimalInteger& value, std::size_t bytes);

}  // namespace kestrovane
