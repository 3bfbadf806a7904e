// Hadco aperture summaries. The summarised table follows its title; the column under "SHAPE"
// holds the shape code with its sizes, "ci" and a diameter or "rc" and width by height.
//
//     .asp Summarized and combined aperture listing for BOARD.GBR
//     DCODE   USES   SHAPE
//     -----   ----   ---------
//
//     10      25     ci50
//     11      12     rc60x30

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

void ReadHadcoRow(Conversion& c, std::size_t shapeColumn) {
    static constexpr const char* words[] = {"ci", "rc"};
    Aperture& a = c.out.CurrentAperture;
    LineInput& in = c.input;
    a.dcode = WholePart(SafeStrtod(in.InputLine));
    a.x = 0;
    a.y = 0;
    if (a.dcode == 0 || shapeColumn > std::strlen(in.InputLine) ||
        Scan(in.InputLine + shapeColumn, "%80s", a.shapeWord) != 1)
        return;
    in.NumberScanPointer = a.shapeWord;
    switch (FindStringNoCaseN(a.shapeWord, words, 2)) {
        case 0:
            ++c.out.RecognizedApertureCount;
            a.x = NextNumber(in);
            EmitShape(c, ApertureShapeCode::Circle);
            break;
        case 1:
            ++c.out.RecognizedApertureCount;
            a.x = NextNumber(in);
            a.y = NextNumber(in);
            EmitShape(c, ApertureShapeCode::Rectangle);
            break;
        default:
            ReportUnrecognizedShape(c);
            EmitCustomByName(c);
            break;
    }
}

}  // namespace

bool ReadHadcoLine(Conversion& c) {
    LineInput& in = c.input;
    // The line the reader is called with is the file's title; the summary comes later.
    do {
        if (ReadInputLine(in) != 0)
            return true;
    } while (
        !std::string_view(in.InputLine).starts_with(".asp Summarized and combined aperture listing for"));
    const char* shape = nullptr;
    do {
        if (ReadInputLine(in) != 0)
            return true;
        shape = std::strstr(in.InputLine, "SHAPE");
    } while (shape == nullptr);
    const auto shapeColumn = static_cast<std::size_t>(shape - in.InputLine);
    if (SkipInputLines(in, 2) != 0)
        return true;
    while (ReadRow(c)) {
        if (IsAsciiDigit(in.InputLine[0]))
            ReadHadcoRow(c, shapeColumn);
    }
    return true;
}

}  // namespace kestrovane
