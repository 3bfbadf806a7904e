// Header steps of the formats from HPGerb to Proteus whose lists say nothing of their units: the
// unit that such lists usually have is preselected (unless the units are kept from the previous
// list of the same format), and the user is asked when the caller wants the units settled.

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/hpgerb_to_proteus.h"
#include "conversion/units.h"

namespace kestrovane {

bool ReadHyperEditHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadInteractiveHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadIntergraphHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

// Iomega wheel lists give their sizes in mils, whatever was chosen before.
bool ReadIomegaHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    SetUnitsFromWord(c, "MILS");
    return true;
}

bool ReadKLAHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadMegatekHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

bool ReadPerkinElmerHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadSunHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadTSHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

bool ReadValorHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

// Metric Source lists are in millimetres with a decimal comma.
bool ReadMetricSourceHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Millimetres);
}

}  // namespace kestrovane
