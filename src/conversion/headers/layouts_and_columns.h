#pragma once

// Header steps of the lists that come in several layouts and of the column lists: what the head
// of each list says about its units, number format and Gerber file. Each returns false when the
// user cancelled the units question; the conversion then ends without output.

#include "conversion/conversion.h"

namespace kestrovane {

bool ReadOrcadHeader(Conversion& c, bool keepUnits, bool askUnits);       // headers/orcad.cpp
bool ReadEagleHeader(Conversion& c, bool keepUnits, bool askUnits);       // headers/eagle.cpp
bool ReadEEDesignerHeader(Conversion& c, bool keepUnits, bool askUnits);  // headers/ee_designer.cpp
bool ReadDAZIXHeader(Conversion& c, bool keepUnits, bool askUnits);       // headers/dazix.cpp
bool ReadGCCAMHeader(Conversion& c, bool keepUnits, bool askUnits);       // headers/gc_cam.cpp
bool ReadTangoHeader(Conversion& c, bool keepUnits, bool askUnits);       // headers/tango.cpp
bool ReadCBDSHeader(Conversion& c, bool keepUnits, bool askUnits);        // headers/cbds.cpp
bool ReadHadcoHeader(Conversion& c, bool keepUnits, bool askUnits);       // headers/hadco.cpp

// headers/column_sources.cpp
bool ReadApSource23Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource24Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource37Header(Conversion& c, bool keepUnits, bool askUnits);
bool ReadApSource50Header(Conversion& c, bool keepUnits, bool askUnits);

// The head of a drill report that an Orcad, Gerbtool or DAZIX list may begin with: when the
// caller wants the units settled, the report's units, or else the units question (headers/orcad.cpp).
bool ReadDrillReportHeader(Conversion& c, ApertureSourceId source, bool keepUnits, bool askUnits);

}  // namespace kestrovane
