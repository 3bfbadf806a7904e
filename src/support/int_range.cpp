#include "support/int_range.h"

#include <algorithm>
#include <string>

#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

bool IntRange::Parse(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (c != ' ')
            compact += c;
    }
    const int read = Scan(compact, "%d-%d", lo, hi);
    if (read == 1)
        hi = lo;
    return read >= 1;
}

bool IntRange::IsValid(bool (*accept)(int)) const {
    if (lo > hi)
        return false;
    if (accept == nullptr)
        return true;
    return accept(lo) && (hi == lo || accept(hi));
}

std::string IntRange::Format() const {
    return lo < hi ? FormatString("%d-%d", lo, hi) : FormatString("%d", lo);
}

IntRange IntRange::Intersect(const IntRange& other) const {
    if (!Overlaps(other))
        return Empty();
    return {std::max(lo, other.lo), std::min(hi, other.hi)};
}

bool IsAllText(std::string_view text) {
    return StartsWithNoCase(std::string(text).c_str(), "All");
}

}  // namespace kestrovane
