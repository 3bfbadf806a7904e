// A Telesis aperture table states no units: inches are offered first, and the user is asked when
// the caller wants the units settled.

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/multi_line_and_drill_tools.h"
#include "conversion/units.h"

namespace kestrovane {

bool ReadTelesisHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Inches);
}

}  // namespace kestrovane
