#pragma once

// Header steps of the named formats from Alpha-C to HP EGS: what the head of each list says about
// its units, number format and layers. Each returns false when the user cancelled a question (or,
// for Consultech, when the list is empty); the conversion then ends without output.

namespace kestrovane {

struct Conversion;

// Steps that read the file (headers/<format>.cpp).
bool ReadAlphaCHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadAppleHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadCadenceHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadCadnetixHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadCompaqHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadConsultechHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadHiwireHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadHPEGSHeader(Conversion& c, bool keepUnits, bool askUnits);

// Formats whose lists state no units: a preselected unit and the units question
// (headers/default_units_alpha_c_to_hp_egs.cpp).
bool ReadAssociatedDesignersHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadCAD3DHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadCAMBridgeHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadDaystarHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadExcellonHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadEZBoardHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadHNSHeader(Conversion& c, bool keepUnits, bool askUnits);
bool ReadHoneywellHeader(Conversion& c, bool keepUnits, bool askUnits);

}  // namespace kestrovane
