#pragma once

// The header steps of the source formats: what each format states about its units, number
// format and layers before its aperture table. `ReadApertureHeader` (conversion/header.h) runs
// the step that the source table names for the list's format.

namespace kestrovane {

struct Conversion;

// "Ap Source 7" (headers/numbered_sources.cpp).
bool ReadApSource7Header(Conversion& c, bool keepUnits, bool askUnits);

}  // namespace kestrovane
