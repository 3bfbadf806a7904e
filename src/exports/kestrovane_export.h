#pragma once

// The interactive import of one aperture list, on a module state of the caller's (a test makes a
// fresh one; the export uses the library's own).

#include <kestrovane/kestrovane.h>

#include "exports/module.h"

namespace kestrovane {

// What the export `Kestrovane` does. Exceptions pass through; the export turns them into false.
bool RunKestrovane(ExportsModule& module, IMPORT_APERTURE_INFO& info);

}  // namespace kestrovane
