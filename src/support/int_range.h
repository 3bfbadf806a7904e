#pragma once

// An inclusive range of integers, such as the layers that a drill file spans, with its text forms:
// "2-6", "4" for a single value, and the word "All" (or a beginning of it) for every value.

#include <climits>
#include <string>
#include <string_view>

namespace kestrovane {

struct IntRange {
    // The empty range: nothing lies between.
    int lo = INT_MAX;
    int hi = INT_MIN;

    static constexpr IntRange Empty() { return {}; }
    static constexpr IntRange Single(int v) { return {v, v}; }

    // The text without its blanks, read as "%d-%d": two numbers set lo and hi, one number sets
    // both; false for fewer (an empty text too), the range left as the reading left it. The order
    // of lo and hi is not checked: "5-3" gives {5, 3}.
    bool Parse(std::string_view text);
    // lo <= hi and both ends accepted (hi only when it differs from lo). A null test accepts all.
    bool IsValid(bool (*accept)(int)) const;
    // "lo-hi" when lo < hi, else "lo".
    std::string Format() const;
    bool Overlaps(const IntRange& other) const { return lo <= other.hi && hi >= other.lo; }
    // The values in both; the empty range when they do not overlap.
    IntRange Intersect(const IntRange& other) const;

    friend bool operator==(const IntRange&, const IntRange&) = default;
};

// The text stands for every value: it is empty or a beginning of "All", ignoring case ("a", "AL",
// "all"); "Alle" is not.
bool IsAllText(std::string_view text);

}  // namespace kestrovane
