#pragma once

// The exports of the Kestrovane library and the records it shares with a host.
//
// Calls come one at a time, from the one thread that may show windows. Nothing here is re-entrant.

#include <kestrovane/export.h>

// Prints "KestroVane: Hello World!" and a line end on standard output.
KESTROVANE_API void KestroVaneHelloWorld();
