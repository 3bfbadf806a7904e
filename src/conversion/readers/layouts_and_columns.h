#pragma once

// Readers of the lists that come in several layouts (Orcad and Gerbtool, Eagle, EE Designer,
// DAZIX, GC CAM, Tango) and of the column lists (CBDS, Hadco, "Ap Source 23", "Ap Source 24",
// "Ap Source 37", "Ap Source 50"). Each finds its layout or its columns, then reads the rest of the
// list itself, and returns true when it has read the list to its end (CBDS and the drill table of
// DAZIX leave the end to the driver and return false).

namespace kestrovane {

struct Conversion;

bool ReadOrcadLine(Conversion& c);       // readers/orcad.cpp (also Gerbtool)
bool ReadEagleLine(Conversion& c);       // readers/eagle.cpp
bool ReadEEDesignerLine(Conversion& c);  // readers/ee_designer.cpp
bool ReadDAZIXLine(Conversion& c);       // readers/dazix.cpp
bool ReadGCCAMLine(Conversion& c);       // readers/gc_cam.cpp
bool ReadTangoLine(Conversion& c);       // readers/tango.cpp
bool ReadCBDSLine(Conversion& c);        // readers/cbds.cpp
bool ReadHadcoLine(Conversion& c);       // readers/hadco.cpp

// readers/column_sources.cpp
bool ReadApSource23Line(Conversion& c);
bool ReadApSource24Line(Conversion& c);
bool ReadApSource37Line(Conversion& c);
bool ReadApSource50Line(Conversion& c);

}  // namespace kestrovane
