#pragma once

// Marks the functions that the shared library exports; everything else stays hidden.
#if defined(KESTROVANE_BUILDING_LIBRARY)
#define KESTROVANE_API __attribute__((visibility("default")))
#else
#define KESTROVANE_API
#endif
