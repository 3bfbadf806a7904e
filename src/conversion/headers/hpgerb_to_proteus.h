#pragma once

// Header steps of the named formats from HPGerb to Proteus: what the head of each list says about
// its units, number format and layers. Each returns false when the user cancelled a question; the
// conversion then ends without output.

namespace kestrovane {

struct Conversion;

// Steps that read the file (headers/<format>.cpp).
bool ReadHPGerbHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadIGIHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadIvexHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadMDAOEHHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadThedaHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadProteusHeader(Conversion& c, bool keepUnits, bool askUnits);

// Formats whose lists state no units: a preselected unit and the units question
// (headers/default_units_hpgerb_to_proteus.cpp). Iomega lists are always in mils.
bool ReadHyperEditHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadInteractiveHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadIntergraphHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadIomegaHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadKLAHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadMegatekHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadPerkinElmerHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadSunHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadTSHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadValorHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadMetricSourceHeader(Conversion& c, bool keepUnits, bool askUnits);

}  // namespace kestrovane
