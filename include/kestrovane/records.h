#pragma once

// Records and enumerations that the library shares with its host.

#include <cstdint>

// The message mode of an export call. Quiet keeps the library's messages back and shows none of
// the dialogs that the mode governs; questions that a parameter list answers are not asked in
// either mode. Any value other than KSV_QUIET counts as interactive.
enum KSV_VERBOSE_MODE : std::uint32_t {
    KSV_INTERACTIVE = 0,
    KSV_QUIET = 1,
};
