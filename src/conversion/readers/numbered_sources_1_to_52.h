#pragma once

// The one-line readers of the numbered sources "Ap Source 1" to "Ap Source 52": lists from
// photoplotter drivers and CAD systems that have no name of their own. Each reader gets one line
// of its list in `c.input.InputLine` and writes at most a record or two for it; "Ap Source 7" is in
// readers/readers.h, and the numbered sources that read several lines at once have readers of
// their own kind.
//
//     readers/numbered_sources_1_to_12.cpp    Ap Source 1, 2, 3, 5, 6, 8, 9, 10, 11, 12
//     readers/numbered_sources_14_to_29.cpp   Ap Source 14, 15, 16, 18, 19, 20, 21, 22, 26 to 29
//     readers/numbered_sources_30_to_49.cpp   Ap Source 30 to 36, 38, 40 to 46, 48, 49

namespace kestrovane {

struct Conversion;

bool ReadApSource1Line(Conversion& c);
bool ReadApSource2Line(Conversion& c);
bool ReadApSource3Line(Conversion& c);
bool ReadApSource5Line(Conversion& c);
bool ReadApSource6Line(Conversion& c);
bool ReadApSource8Line(Conversion& c);
bool ReadApSource9Line(Conversion& c);
bool ReadApSource10Line(Conversion& c);
bool ReadApSource11Line(Conversion& c);
bool ReadApSource12Line(Conversion& c);

bool ReadApSource14Line(Conversion& c);
bool ReadApSource15Line(Conversion& c);
// Reads the whole list itself, keeping its frame characters, and ends it (true).
bool ReadApSource16Line(Conversion& c);
bool ReadApSource18Line(Conversion& c);
bool ReadApSource19Line(Conversion& c);
bool ReadApSource20Line(Conversion& c);
bool ReadApSource21Line(Conversion& c);
bool ReadApSource22Line(Conversion& c);
bool ReadApSource26Line(Conversion& c);
bool ReadApSource27Line(Conversion& c);
bool ReadApSource28Line(Conversion& c);
bool ReadApSource29Line(Conversion& c);

bool ReadApSource30Line(Conversion& c);
bool ReadApSource31Line(Conversion& c);
bool ReadApSource32Line(Conversion& c);
bool ReadApSource33Line(Conversion& c);
bool ReadApSource34Line(Conversion& c);
bool ReadApSource35Line(Conversion& c);
bool ReadApSource36Line(Conversion& c);
bool ReadApSource38Line(Conversion& c);
bool ReadApSource40Line(Conversion& c);
bool ReadApSource41Line(Conversion& c);
bool ReadApSource42Line(Conversion& c);
bool ReadApSource43Line(Conversion& c);
bool ReadApSource44Line(Conversion& c);
bool ReadApSource45Line(Conversion& c);
bool ReadApSource46Line(Conversion& c);
bool ReadApSource48Line(Conversion& c);
bool ReadApSource49Line(Conversion& c);

}  // namespace kestrovane
