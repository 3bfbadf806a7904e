#pragma once

// The header steps of the two formats that rewrite Gerber files: "Par" (headers/par.cpp) and
// "Ap Source 13" (headers/ap_source_13.cpp).

namespace kestrovane {

struct Conversion;

bool ReadParHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource13Header(Conversion& c, bool keepUnits, bool askUnits);

}  // namespace kestrovane
