// Header steps of the formats from Alpha-C to HP EGS whose lists say nothing of their units: the
// unit that such lists usually have is preselected (unless the units are kept from the previous
// list of the same format), and the user is asked when the caller wants the units settled.

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/units.h"

namespace kestrovane {

bool ReadAssociatedDesignersHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadCAD3DHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadCAMBridgeHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, TenthMils);
}

bool ReadDaystarHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadExcellonHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadEZBoardHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadHNSHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadHoneywellHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

}  // namespace kestrovane
