#pragma once

// Whether a text is a plain decimal number: optional white space, an optional sign, then digits
// with at most one decimal point, and nothing else.

namespace kestrovane {

// The number of characters after the sign when the text is such a number with at least one digit;
// 0 otherwise: "-12.5" gives 4, "+1" gives 1, and "", "-", ".", "1.2.3" and "12 " give 0.
unsigned NumberTextLength(const char* text);
bool IsNumberText(const char* text);

}  // namespace kestrovane
