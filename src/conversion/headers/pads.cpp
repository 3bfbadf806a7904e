// The Pads header. A report written in German names its columns "Position  Breite  Höhe   Form"
// (code page 437, so the 'ö' is the byte 0xF6) and gives its sizes in millimetres; the layers of
// the report stand before its rule of equals signs:
//
//      1==> : TOP
//      2==> : BOTTOM
//     ======================

#include <algorithm>
#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/header.h"
#include "conversion/headers/report_and_column_lists.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

constexpr std::string_view GermanColumnHeading = "Position  Breite  H\xF6he   Form";

// The German heading: the line is read with its bytes from 128 up, as the file holds them.
bool HasGermanHeading(Conversion& c) {
    LineInput& in = c.input;
    const HighBytesKept keep(in);
    while (ReadInputLine(in) == 0) {
        if (std::string_view(in.InputLine).starts_with(GermanColumnHeading))
            return true;
    }
    return false;
}

void AppendNumberedLayer(Conversion& c, unsigned index, const char* name) {
    LayerListNode node;
    node.index = index;
    node.colour = (index - 1) % 15 + 1;
    node.type = 1;
    const std::size_t n = std::min(std::strlen(name), sizeof node.name - 1);
    std::memcpy(node.name, name, n);
    c.units.LayerList.push_back(node);
}

}  // namespace

bool ReadPadsHeader(Conversion& c, bool keepUnits, bool askUnits) {
    LineInput& in = c.input;
    if (!keepUnits) {
        c.units.UnitsIndex = Mils;
        if (HasGermanHeading(c))
            c.units.UnitsIndex = Millimetres;
        // Back to the first line; the line count goes on.
        const std::uint32_t linesRead = in.InputLineNumber;
        RewindInput(in);
        in.InputLineNumber = linesRead;
    }
    if (askUnits && !AskApertureUnits(c))
        return false;
    if (IsQuietMode(c))
        return true;
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        if (std::string_view(line).starts_with("======================"))
            break;
        unsigned index = 0;
        char name[101] = {};
        if (std::strstr(line, "==> :") != nullptr && (Scan(line, " %u==> : %100s", index, name) == 2 ||
                                                      Scan(line, " %u ==> :%100s", index, name) == 2))
            AppendNumberedLayer(c, index, name);
    }
    return true;
}

}  // namespace kestrovane
