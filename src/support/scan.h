#pragma once

// Scan(text, pattern, outputs...) reads text the way sscanf does, into typed references.
//
//     unsigned dcode; char word[81]; double x, y;
//     Scan("D10 ROUND 0.050", "D%u %80s %lf %lf", dcode, word, x, y)   // 3
//
// It follows sscanf's conventions: the result is the number of outputs assigned, or -1 when the
// text ends before the first conversion; white space in the pattern skips any white space; `*`
// suppresses an assignment; widths bound a field. Unlike sscanf:
// - numbers are decimal in every locale ("0x4" is 0 followed by "x4"; "INF" and "NAN" are words),
//   and a number too large for its output saturates;
// - a word (%s, %[...]) without a width takes at most 80 characters, and a word never overruns its
//   char array (what does not fit is consumed but not stored);
// - an output whose type does not fit its conversion is a programming error: std::logic_error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace kestrovane {

namespace scan_detail {

enum class TargetKind { Signed, Unsigned, Floating, Chars, String };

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
        return {TargetKind::Chars, &output, 1};
    } else if constexpr (std::is_same_v<T, bool>) {
        static_assert(!std::is_same_v<T, bool>, "bool is no scan output");
    } else if constexpr (std::is_floating_point_v<T>) {
        return {TargetKind::Floating, &output, sizeof(T)};
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return {TargetKind::Signed, &output, sizeof(T)};
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        return {TargetKind::Unsigned, &output, sizeof(T)};
    } else {
        static_assert(std::is_integral_v<T>, "unsupported scan output");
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
