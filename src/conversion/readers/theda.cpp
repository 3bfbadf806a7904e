// Theda: aperture rows inside comment marks, with an index, a pad name, the shape word, the two
// sizes (or "N_A" for the second) and the D code.
//
//     !  !  @  !  !    1  PAD50     ROUND      0.050  N_A    10
//     !  !  @  !  !    2  PAD60X30  RECTANGLE  0.060  0.030  11
//     !  !  @  !  !    3  TH80      THERMAL    0.080  N_A    12
//
// The marks are dropped before the row is read.

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_helpers.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadThedaLine(Conversion& c) {
    constexpr std::string_view marks = "!  !  @  !  !";
    Aperture& a = c.out.CurrentAperture;
    char* line = c.input.InputLine;
    if (std::string_view(line).starts_with(marks))
        std::memmove(line, line + marks.size(), std::strlen(line + marks.size()) + 1);
    a.y = 0;
    if (Scan(line, "%*u %*s %80s %lf %lf %u", a.shapeWord, a.x, a.y, a.dcode) == 4 ||
        Scan(line, "%*u %*s %80s %lf N_A %u", a.shapeWord, a.x, a.dcode) == 3)
        EmitThedaShape(c);
    return false;
}

}  // namespace kestrovane
