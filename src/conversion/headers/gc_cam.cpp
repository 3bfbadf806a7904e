// The GC CAM header: a GC CAM report names the unit on every row, so the list starts in inches.

#include "conversion/conversion.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/units.h"

namespace kestrovane {

bool ReadGCCAMHeader(Conversion& c, bool /*keepUnits*/, bool /*askUnits*/) {
    SetUnitsIndex(c, Inches);
    return true;
}

}  // namespace kestrovane
