#pragma once

// What the sheet keeps of its window: the window itself is Qt's wizard (sheet_window.cpp), known
// here by name only.

#include "wizard/run_wizard.h"

namespace kestrovane {

class SheetWindow;

struct CTmplSheet::Flow {
    // While DoModal runs; null otherwise.
    SheetWindow* window = nullptr;
};

}  // namespace kestrovane
