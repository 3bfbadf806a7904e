#pragma once

// A read-only window that shows a text file, such as an error report. The file is read whole when
// the window opens, so it may be removed once this returns.

#include <string>

namespace kestrovane {

// Shows the file in a modal, read-only window titled with its name. Without a display the text is
// printed on standard error instead. False when the file cannot be read.
bool ShowTextFileWindow(const std::string& path);

}  // namespace kestrovane
