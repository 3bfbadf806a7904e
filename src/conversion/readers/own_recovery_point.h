#pragma once

// A reader that holds memory, a list of definitions or a window while it runs keeps the abort of
// the conversion to itself. What it holds lives in its own scope, so the destructors release it
// as the abort unwinds; the conversion then ends as a whole (`ConversionEndJump`), as it would
// after the inner recovery point.
//
//     bool ReadSomeListLine(Conversion& c) {
//         return WithOwnRecoveryPoint([&] {
//             DCodeTable table;
//             ...
//             return true;
//         });
//     }

#include <utility>

#include "conversion/errors.h"

namespace kestrovane {

template <typename Body>
bool WithOwnRecoveryPoint(Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const ConversionAbortJump&) {
        throw ConversionEndJump{};
    }
}

// The same with something to do on the way out of an abort, once the reader's scope is gone.
template <typename Body, typename OnAbort>
bool WithOwnRecoveryPoint(Body&& body, OnAbort&& onAbort) {
    try {
        return std::forward<Body>(body)();
    } catch (const ConversionAbortJump&) {
        std::forward<OnAbort>(onAbort)();
        throw ConversionEndJump{};
    }
}

}  // namespace kestrovane
