/*
 * Walks a C string once, past leading white space and one sign, and gives up at the first
 * character that is neither a digit nor the first decimal point.
 */
#include "support/controls/number_text.h"

#include "support/numbers.h"

namespace kestrovane {

unsigned NumberTextLength(const char* text) {
    if (text == nullptr)
        return 0;
    while (IsSpace(*text))
        ++text;
    if (*text == '+' || *text == '-')
        ++text;
    unsigned length = 0;
    bool digit = false;
    bool point = false;
    for (; text[length] != '\0'; ++length) {
        const char c = text[length];
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return 0;
        }
    }
    // The flag is needed because "." alone has length 1; "5." counts as a number of length 2.
    return digit ? length : 0;
}

bool IsNumberText(const char* text) {
    return NumberTextLength(text) != 0;
}

}  // namespace kestrovane
