#pragma once

// The readers of the source formats, one per format (three serve two formats each). Each is
// handed one line of the list in `c.input.InputLine` and returns true when the list has ended.
// The source table (conversion/source_table.cpp) names the reader of every source id.

namespace kestrovane {

struct Conversion;

// "Ap Source 7" (readers/numbered_sources.cpp).
bool ReadApSource7Line(Conversion& c);

}  // namespace kestrovane
