#pragma once

// One-line readers of the named CAD and photoplotter formats from HPGerb to Proteus. Each is handed
// one line of the list in `c.input.InputLine`, writes at most the aperture of that line and returns
// false, so the list is always read to its end. Lines that do not match a format's layout
// (headings, comments, the header) are passed over silently.

namespace kestrovane {

struct Conversion;

bool ReadHPGerbLine(Conversion& c);        // readers/hpgerb.cpp
bool ReadHyperEditLine(Conversion& c);     // readers/hyper_edit.cpp
bool ReadIGILine(Conversion& c);           // readers/igi.cpp
bool ReadInteractiveLine(Conversion& c);   // readers/interactive.cpp
bool ReadIntergraphLine(Conversion& c);    // readers/intergraph.cpp
bool ReadIomegaLine(Conversion& c);        // readers/iomega.cpp
bool ReadIvexLine(Conversion& c);          // readers/ivex.cpp
bool ReadKLALine(Conversion& c);           // readers/kla.cpp
bool ReadMDAOEHLine(Conversion& c);        // readers/mda_oeh.cpp
bool ReadMegatekLine(Conversion& c);       // readers/megatek.cpp
bool ReadPerkinElmerLine(Conversion& c);   // readers/perkin_elmer.cpp
bool ReadSunLine(Conversion& c);           // readers/sun.cpp
bool ReadThedaLine(Conversion& c);         // readers/theda.cpp
bool ReadTSLine(Conversion& c);            // readers/ts.cpp
bool ReadValorLine(Conversion& c);         // readers/valor.cpp
bool ReadMetricSourceLine(Conversion& c);  // readers/metric_source.cpp
bool ReadProteusLine(Conversion& c);       // readers/proteus.cpp

}  // namespace kestrovane
