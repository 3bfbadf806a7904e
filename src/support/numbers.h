#pragma once

// Numbers as the readers see them: decimal only, the same in every locale, saturating on overflow.
// "0x4" reads as 0 and stops at the 'x'; "INF" and "NAN" are no numbers.

#include <string_view>

namespace kestrovane {

// Like strtod: skips leading white space, reads [sign] digits [. digits] [e [sign] digits].
// `end` (when given) points behind the number, or at `text` when there is none (result 0).
double StrToD(const char* text, const char** end = nullptr);
// Like strtol in base 10, saturating at the limits of long.
long StrToL(const char* text, const char** end = nullptr);
// atof and atoi: 0 for no number; atoi saturates at the limits of int.
double AtoF(const char* text);
int AtoI(const char* text);

}  // namespace kestrovane
