/*
 * Tests characters by plain range comparison, independent of locale; "-5" passes IsNumberChar
 * throughout but fails IsAllDigits.
 */
#include "support/number_tests.h"

namespace kestrovane {

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool IsAllDigits(std::string_view text) {
    // The loop alone would accept an empty text.
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace kestrovane
