// The DAZIX header: like an Orcad list, a DAZIX list may begin with the head of a drill report
// that names its units (headers/orcad.cpp).

#include "conversion/conversion.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/source_table.h"

namespace kestrovane {

bool ReadDAZIXHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return ReadDrillReportHeader(c, source_ids::DAZIX, keepUnits, askUnits);
}

}  // namespace kestrovane
