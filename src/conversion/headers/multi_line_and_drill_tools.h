#pragma once

// Header steps of the lists that are read by more than one line at a time, and of the drill
// reports: what their heads say about units, number format and layers. Racal Redac, "Orvenda
// Environment", "Ap Source 47", "Ap Source 52" and "Cadstar NC Drill" have no head to read. Each
// returns false when the user cancelled a question; the conversion then ends without output.

namespace kestrovane {

struct Conversion;

// headers/cadstar.cpp
bool ReadCadstarHeader(Conversion& c, bool keepUnits, bool askUnits);
// headers/telesis.cpp
bool ReadTelesisHeader(Conversion& c, bool keepUnits, bool askUnits);

// headers/numbered_sources_multi_line.cpp
bool ReadApSource17Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource25Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource39Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource51Header(Conversion& c, bool keepUnits, bool askUnits);

// headers/drill_tools.cpp
// Protel and TraxMaker.
bool ReadProtelHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadOrv501Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadUltiHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadTAPHeader(Conversion& c, bool keepUnits, bool askUnits);

}  // namespace kestrovane
