#pragma once

// Scan(text, pattern, outputs...) reads text the way sscanf does, into typed references.
//
//     unsigned dcode; char word[81]; double x, y;
//     Scan("D10 ROUND 0.050", "D%u %80s %lf %lf", dcode, word, x, y)   // 3
//
// It follows sscanf's conventions: the result is the number of outputs assigned, or -1 when the
// text ends (or holds only white space) before anything was assigned; white space in the pattern
// skips any white space, none included; any other character must match itself; `*` suppresses an
// assignment and is not counted; a width bounds the characters a field takes; the first field or
// literal that does not match ends the scan. Conversions:
//   %d %i %u     a decimal integer with an optional sign, into any integer output; a negative value
//                wraps in an unsigned output as sscanf stores it ("-5" in 32 bits is 4294967291)
//   %e %f %g     a decimal number (also %E %F %G), into float or double
//   %s           a word: white space is skipped, the word ends at the next white space
//   %[set]       a word of the characters in the set: %[A-Z], %[^0-9], %[]abc] (']' first is a member)
//   %c           exactly the width's characters (default 1), skipping no white space; the end of the
//                text shortens the field, as with sscanf
//   %n           the characters read so far, into an integer; not counted
//   %%           a '%', after any white space
// Length modifiers (h, hh, l, ll, L, j, z, t, q) are accepted and ignored: the output's type decides.
// Unlike sscanf:
// - numbers are decimal in every locale ("0x4" is 0 followed by "x4", %i reads "010" as 10; "INF"
//   and "NAN" are words), an exponent counts only when a digit follows its 'e', and a number too
//   large for its output saturates (integers at the limits of the output's type, doubles at
//   +-HUGE_VAL);
// - a word (%s, %[...]) without a width takes at most 80 characters, and a word never overruns its
//   char array: a char[N] holds at most N-1 characters and a NUL, what does not fit is consumed but
//   not stored. %c stores its characters without a NUL when the width fits the array, as sscanf
//   does; a width larger than the array stores what fits before a NUL;
// - std::string outputs take %s, %[...] and %c;
// - a pattern that is malformed, uses a conversion that is not read (%x, %o, %a, %p), or whose
//   conversions and outputs do not agree in number or type, is a programming error and throws
//   std::logic_error whatever the text holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace kestrovane {

namespace scan_detail {

// Char is one char (%c only); Chars a char array, `size` its capacity.
enum class TargetKind { Signed, Unsigned, Floating, Char, Chars, String };

struct Target {
    TargetKind kind;
    void* address;
    std::size_t size;  // bytes of the integer or floating type; capacity of a char array
};

template <typename T>
Target MakeTarget(T& output) {
    if constexpr (std::is_same_v<T, std::string>) {
        return {TargetKind::String, &output, 0};
    } else if constexpr (std::is_array_v<T>) {
        static_assert(std::is_same_v<std::remove_extent_t<T>, char>, "only char arrays hold words");
        return {TargetKind::Chars, &output[0], std::extent_v<T>};
    } else if constexpr (std::is_same_v<T, char>) {
        return {TargetKind::Char, &output, 1};
    } else if constexpr (std::is_same_v<T, bool>) {
        static_assert(!std::is_same_v<T, bool>, "bool is no scan output");
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return {TargetKind::Floating, &output, sizeof(T)};
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return {TargetKind::Signed, &output, sizeof(T)};
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        return {TargetKind::Unsigned, &output, sizeof(T)};
    } else {
        static_assert(std::is_integral_v<T>, "unsupported scan output (numbers are float or double)");
    }
}

int ScanTargets(std::string_view text, std::string_view pattern, const Target* targets, std::size_t count);

}  // namespace scan_detail

template <typename... Outputs>
int Scan(std::string_view text, std::string_view pattern, Outputs&... outputs) {
    const scan_detail::Target targets[] = {scan_detail::MakeTarget(outputs)..., {}};
    return scan_detail::ScanTargets(text, pattern, targets, sizeof...(Outputs));
}

// Text given as a C string stops at its NUL, as sscanf's does.
template <typename... Outputs>
int Scan(const char* text, std::string_view pattern, Outputs&... outputs) {
    return Scan(std::string_view(text == nullptr ? "" : text), pattern, outputs...);
}

}  // namespace kestrovane
