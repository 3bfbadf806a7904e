// The Orcad and Gerbtool header. A list may begin with the head of a drill report, which names
// the units of its sizes and their precision:
//
//     Unit:MM
//     Precision 2.4
//     %
//
// or a drill table whose first row carries the units ("1  0.035  INCH ..."). Without them the
// units are asked.

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/source_table.h"
#include "conversion/units.h"

namespace kestrovane {

bool ReadDrillReportHeader(Conversion& c, ApertureSourceId source, bool keepUnits, bool askUnits) {
    PreselectDefaultUnits(c, keepUnits, Inches);
    if (!askUnits)
        return true;
    return ReadDrillReportUnits(c, source) || AskApertureUnits(c);
}

bool ReadOrcadHeader(Conversion& c, bool keepUnits, bool askUnits) {
    return ReadDrillReportHeader(c, OrcadSource, keepUnits, askUnits);
}

}  // namespace kestrovane
