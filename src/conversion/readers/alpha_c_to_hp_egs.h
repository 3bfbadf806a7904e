#pragma once

// One-line readers of the named CAD and photoplotter formats from Alpha-C to HP EGS. Each is
// handed one line of the list in `c.input.InputLine`, writes at most the apertures of that line
// and returns false, so the list is always read to its end. Lines that do not match a format's
// layout (headings, comments, the header) are passed over silently.

namespace kestrovane {

struct Conversion;

bool ReadAlphaCLine(Conversion& c);               // readers/alpha_c.cpp
bool ReadAppleLine(Conversion& c);                // readers/apple.cpp
bool ReadAssociatedDesignersLine(Conversion& c);  // readers/associated_designers.cpp
bool ReadCAD3DLine(Conversion& c);                // readers/cad3d.cpp
bool ReadCadenceLine(Conversion& c);              // readers/cadence.cpp
bool ReadCadnetixLine(Conversion& c);             // readers/cadnetix.cpp
bool ReadCAMBridgeLine(Conversion& c);            // readers/cam_bridge.cpp
bool ReadCompaqLine(Conversion& c);               // readers/compaq.cpp
bool ReadConsultechLine(Conversion& c);           // readers/consultech.cpp
bool ReadDaystarLine(Conversion& c);              // readers/daystar.cpp
bool ReadExcellonLine(Conversion& c);             // readers/excellon.cpp
bool ReadEZBoardLine(Conversion& c);              // readers/ezboard.cpp
bool ReadHiwireLine(Conversion& c);               // readers/hiwire.cpp
bool ReadHNSLine(Conversion& c);                  // readers/hns.cpp
bool ReadHoneywellLine(Conversion& c);            // readers/honeywell.cpp
bool ReadHPEGSLine(Conversion& c);                // readers/hp_egs.cpp

}  // namespace kestrovane
