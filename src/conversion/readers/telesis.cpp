// Telesis aperture tables. The flash definitions come first, then the wheel:
//
//     (APERTURE-TABLE BOARD1)
//     (FLASH-TH60=TR 0.060 0.080 0.010)
//     (FLASH-TGT=MOIRE)
//     WHEEL 1
//     1 CIRC=0.050 D10
//     3 RECT=0.060X0.030 D12
//     5 FLASH=TH60 D14
//
// A wheel row is read from its third character: the shape, '=', its size (or the name of a flash)
// and the D code. A flash is a thermal ("TR" inner, outer and gap), a moire target or a blank;
// where a name is defined twice, the later definition counts. The list is read twice, so that
// the definitions are known before the first row.

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/multi_line_and_drill_tools.h"
#include "conversion/readers/own_recovery_point.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

struct FlashDefinition {
    std::string name;
    std::string definition;
};

using FlashDefinitions = std::vector<FlashDefinition>;

Aperture& Current(Conversion& c) {
    return c.out.CurrentAperture;
}

// The first pass: every "(FLASH-<name>=<definition>)" before the line that begins with WHEEL.
FlashDefinitions ReadFlashDefinitions(Conversion& c) {
    FlashDefinitions definitions;
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0 && std::strncmp(in.InputLine, "WHEEL", 5) != 0) {
        char name[81] = {};
        char definition[81] = {};
        if (Scan(in.InputLine, "(FLASH-%80[^=]=%80[^)]", name, definition) >= 1)
            definitions.push_back({name, definition});
    }
    return definitions;
}

// A flash whose name or definition is unknown: not a recognised aperture after all.
void FlashUnknown(Conversion& c) {
    Aperture& a = Current(c);
    UncountRecognized(c);
    CopyWord(a.shapeWord, a.word2);
    TakeUnknownPath(c);
}

void EmitFlash(Conversion& c, const FlashDefinitions& definitions) {
    Aperture& a = Current(c);
    const FlashDefinition* flash = FindLastDefinition(definitions, a.word2);
    if (flash == nullptr) {
        FlashUnknown(c);
        return;
    }
    const std::string& text = flash->definition;
    if (text.starts_with("TR")) {
        // "TR inner outer gap"; no gap is a tenth of the outer diameter.
        char numbers[81] = {};
        CopyWord(numbers, text);
        c.input.NumberScanPointer = numbers;
        a.y = NextNumber(c.input);
        a.x = NextNumber(c.input);
        const double g = NextNumber(c.input);
        c.emit.SkipThermalGapRule = 0;
        EmitThermal(c, g != 0 ? g : 0.1 * a.x, 45);
    } else if (text.starts_with("MOIRE")) {
        EmitMoireTarget(c);
    } else if (text.starts_with("BLANK")) {
        a.x = SafeStrtod(a.word2);
        EmitShape(c, ApertureShapeCode::Blank);
    } else {
        FlashUnknown(c);
    }
}

// The second pass: one wheel row.
void ReadTelesisRow(Conversion& c, const FlashDefinitions& definitions) {
    static constexpr const char* words[] = {"LINE", "SQUA", "RECT", "OBLO", "CIRC", "FLASH", nullptr};
    Aperture& a = Current(c);
    a.x = 0;
    a.y = 0;
    const char* line = c.input.InputLine;
    if (std::strlen(line) < 2 || Scan(line + 2, " %80[^=]=%80s D%u", a.shapeWord, a.word2, a.dcode) != 3)
        return;
    c.input.NumberScanPointer = a.word2;
    a.x = NextNumber(c.input);
    const int index = RecognizeShapeWord(c, words, 4);
    if (index < 0)
        return;
    switch (index) {
        case 0:  // LINE
        case 4:  // CIRC
            a.x = SafeStrtod(a.word2);
            EmitShape(c, ApertureShapeCode::Circle);
            return;
        case 1:  // SQUA
            a.x = SafeStrtod(a.word2);
            EmitShape(c, ApertureShapeCode::Square);
            return;
        case 2:  // RECT: "0.060X0.030"
        case 3:  // OBLO
            a.y = NextNumber(c.input);
            a.x = SafeStrtod(a.word2);
            EmitShape(c, index == 2 ? ApertureShapeCode::Rectangle : ApertureShapeCode::Obround);
            return;
        default:  // FLASH
            EmitFlash(c, definitions);
            return;
    }
}

}  // namespace

bool ReadTelesisLine(Conversion& c) {
    return WithOwnRecoveryPoint([&] {
        const FlashDefinitions definitions = ReadFlashDefinitions(c);
        RewindInput(c.input);
        while (ReadRow(c))
            ReadTelesisRow(c, definitions);
        return true;
    });
}

}  // namespace kestrovane
