// Metric Source: an index, the D code, the size in millimetres with a decimal comma, a shape word
// and, for targets, a shape number that names the kind of target.
//
//     1  10  0,50  C
//     2  11  0,60  SQAR
//     3  12  1,00  THER
//     4  13  2,50  TARG  5
//     5  14  2,00  SYMB
//
// A target without a shape number is of kind 5. The word "O" names no shape that the list
// defines and is an unrecognised shape like any other unknown word.

#include <cmath>
#include <cstdint>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

enum MetricSourceWord { CircleWord, SquareWord, ThermalWord, TargetWord, SymbolWord };

constexpr unsigned NoShapeNumber = 100;

// The kind of target that a shape number stands for.
std::uint32_t TargetKind(unsigned shapeNumber) {
    switch (shapeNumber) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 4;
        case 5:
            return 6;
        case 6:
            return 7;
        case 7:
            return 8;
        case 8:
            return 9;
        case 9:
            return 10;
        case NoShapeNumber:
            return 5;
        default:
            return 11;
    }
}

}  // namespace

bool ReadMetricSourceLine(Conversion& c) {
    static constexpr const char* words[] = {"C", "SQAR", "THER", "TARG", "SYMB"};
    Aperture& a = c.out.CurrentAperture;
    a.y = 0;
    unsigned index = 0;
    unsigned shapeNumber = NoShapeNumber;
    char sizeText[81] = {};
    if (Scan(c.input.InputLine, "%u %u %80s %80s %u", index, a.dcode, sizeText, a.shapeWord, shapeNumber) < 4)
        return false;
    for (char* p = sizeText; *p != '\0'; ++p) {
        if (*p == ',')
            *p = '.';
    }
    a.x = std::fabs(SafeStrtod(sizeText));
    if (!ValidateDCode(c, true))
        return false;
    const int word = RecognizeShapeWord(c, words, 4);
    if (word < 0)
        return false;
    switch (word) {
        case CircleWord:
            CircleKeepY(c);
            break;
        case SquareWord:
            SquareKeepY(c);
            break;
        case ThermalWord:
            c.emit.SkipThermalGapRule = 0;
            EmitThermal(c, 0.1 * a.x, 45);
            break;
        default:
            a.y = TargetKind(shapeNumber);
            EmitTargetKind(c);
            break;
    }
    return false;
}

}  // namespace kestrovane
