// The GAP header: a GAP list states no units; its sizes are usually mils.

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/report_and_column_lists.h"
#include "conversion/units.h"

namespace kestrovane {

bool ReadGAPHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return PreselectDefaultUnitsAndAsk(c, keepUnits, askUnits, Mils);
}

}  // namespace kestrovane
