#pragma once

// Widgets need the QApplication. The library makes it when a window is first needed; a test that
// builds controls by themselves asks for it the same way.

#include <gtest/gtest.h>

#include "platform/gui.h"

namespace kestrovane::testing {

inline void EnsureWidgets() {
    const ScopedModalDrivers drivers({});
    ASSERT_TRUE(DisplayAvailable());
}

}  // namespace kestrovane::testing
