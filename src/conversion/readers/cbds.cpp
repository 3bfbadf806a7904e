// CBDS aperture tables: Gerber comments with one or two apertures side by side. The heading
// names the columns; the aperture number stands under "APT", and the sizes, in the implied
// decimals of the Gerber format, end under the X and Y headings.
//
//     G4---------------------------------------------------------------------------
//     G4     APT DCODE SHAPE   X-SIZE  Y-SIZE        APT DCODE SHAPE   X-SIZE  Y-SIZE
//     G4APT    1    10 CIR      00500   00000          2    11 SQU      00600   00600
//     G4APT    3    12 REC      00800   00400          4    13 TAR      02500   00000
//     G4APT------------------------------------------------------------------------
//
// A rule ends the table: the next table needs a heading of its own.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/layouts_and_columns.h"
#include "conversion/readers/shape_helpers.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// Offsets into the line: where the aperture number's column starts, and where its sizes start
// (five characters before the X of the size heading).
struct CbdsColumn {
    std::size_t start = 0;
    std::size_t sizes = 0;
};

// An "APT" at or behind `from` with an 'X' behind it.
bool FindCbdsColumn(const char* line, const char* from, CbdsColumn& column) {
    const char* apt = std::strstr(from, "APT");
    if (apt == nullptr)
        return false;
    const char* x = std::strchr(apt, 'X');
    if (x == nullptr)
        return false;
    column.start = static_cast<std::size_t>(apt - line);
    column.sizes = static_cast<std::size_t>(std::max<std::ptrdiff_t>(x - line - 5, 0));
    return true;
}

// One aperture of a row: "%*u %u %80s" (aperture number, D code, shape word), then the sizes.
// False when the D code is refused.
bool ReadCbdsColumn(Conversion& c, const CbdsColumn& column) {
    Aperture& a = c.out.CurrentAperture;
    char* line = c.input.InputLine;
    const std::size_t length = std::strlen(line);
    if (column.start > length || Scan(line + column.start, "%*u %u %80s", a.dcode, a.shapeWord) != 2)
        return true;
    if (!ValidateDCode(c, true))
        return false;
    c.input.NumberScanPointer = line + std::min(column.sizes, length);
    EmitCbdsShape(c);
    return true;
}

}  // namespace

bool ReadCBDSLine(Conversion& c) {
    LineInput& in = c.input;
    CbdsColumn first;
    while (!FindCbdsColumn(in.InputLine, in.InputLine, first)) {
        if (ReadInputLine(in) != 0)
            return true;
    }
    CbdsColumn second;
    const bool twoColumns = FindCbdsColumn(in.InputLine, in.InputLine + first.start + 3, second);
    while (ReadRow(c)) {
        const std::string_view line(in.InputLine);
        if (line.starts_with("G4---------") || line.starts_with("G4APT------"))
            return false;
        if (line.size() > 5 && line.starts_with("G4APT") && IsBlankSpace(line[5])) {
            if (ReadCbdsColumn(c, first) && twoColumns)
                ReadCbdsColumn(c, second);
        }
    }
    return true;
}

}  // namespace kestrovane
