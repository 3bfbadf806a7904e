#pragma once

// Header steps of the numbered sources "Ap Source 1" to "Ap Source 52" that are read one line at a
// time (headers/numbered_sources_1_to_52.cpp). "Ap Source 7" is in headers/headers.h; "Ap Source 8"
// has no header, and "Ap Source 46" shares the Ivex one (headers/hpgerb_to_proteus.h). Each returns false
// when the user cancelled a question; the conversion then ends without output.

namespace kestrovane {

struct Conversion;

// Lists that say nothing of their units: a preselected unit and, when the caller wants the units
// settled, the units question.
bool ReadApSource1Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource6Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource10Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource11Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource14Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource15Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource16Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource18Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource20Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource21Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource22Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource27Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource29Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource30Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource32Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource33Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource34Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource35Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource36Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource40Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource41Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource42Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource44Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource45Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource48Header(Conversion& c, bool keepUnits, bool askUnits);

// Lists whose head states units, number format or layers.
bool ReadApSource2Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource3Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource5Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource9Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource12Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource19Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource26Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource28Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource31Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource38Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource43Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource49Header(Conversion& c, bool keepUnits, bool askUnits);

}  // namespace kestrovane
