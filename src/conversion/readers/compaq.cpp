// Compaq: a D code, a wheel position, the size, and either a size word that names the shape or a
// second size and a shape word.
//
//     D10  1  0.050  RD
//     D11  2  0.060  SQ
//     D12  3  0.080  x  0.040  REC
//     D13  4  0.090  OD X 0.070 ID (4) w/ 0.015 X
//     D14  5  NOT USED
//
// A thermal ("OD X <inner> ID ... w/ <gap> <X or +>") has its spokes at 45 degrees when marked X.
// A shape the list does not name otherwise is named by the last shape word and the size word.

#include <algorithm>
#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// A line of D code, size and size word: the word's first two letters name the shape. False when
// they name none.
bool EmitCompaqSizeWordShape(Conversion& c, const char* sizeWord) {
    Aperture& a = c.out.CurrentAperture;
    if (std::strncmp(sizeWord, "OD", 2) == 0) {
        const char* od = std::strstr(c.input.InputLine, "OD");
        double gap = 0;
        char spokes = '\0';
        const int n = od != nullptr ? Scan(od, "OD X %lf ID %*s w/ %lf %c", a.y, gap, spokes) : 0;
        if (n == 3) {
            ++c.out.RecognizedApertureCount;
            c.emit.SkipThermalGapRule = 1;
            EmitThermal(c, gap, spokes == 'X' ? 45 : 90);
        } else if (n == 1) {
            // A donut: outer size and hole.
            ++c.out.RecognizedApertureCount;
            CircleKeepY(c);
        } else {
            TakeUnknownPath(c);
        }
        return true;
    }
    if (std::strncmp(sizeWord, "RD", 2) == 0) {
        ++c.out.RecognizedApertureCount;
        CircleKeepY(c);
        return true;
    }
    if (std::strncmp(sizeWord, "SQ", 2) == 0) {
        ++c.out.RecognizedApertureCount;
        a.y = 0;
        SquareKeepY(c);
        return true;
    }
    return false;
}

// A line of D code, two sizes and a shape word, which must be one of the list's own. False when
// it is none of them.
bool EmitCompaqShapeWord(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    if (std::strcmp(a.shapeWord, "SQ") == 0) {
        a.y = 0;
        ++c.out.RecognizedApertureCount;
        SquareKeepY(c);
        return true;
    }
    if (std::strcmp(a.shapeWord, "REC") == 0) {
        ++c.out.RecognizedApertureCount;
        RectangleKeepY(c);
        return true;
    }
    if (std::strcmp(a.shapeWord, "OVAL") == 0) {
        ++c.out.RecognizedApertureCount;
        ObroundKeepY(c);
        return true;
    }
    return false;
}

// Any other aperture line is an unrecognised shape named by the shape word (that of the last line
// that gave one), "_" and the size word.
void EmitCompaqOtherShape(Conversion& c, const char* sizeWord) {
    const char* line = c.input.InputLine;
    if (line[0] != 'D' || line[1] == '\0' || !IsAsciiDigit(line[2]))
        return;
    Aperture& a = c.out.CurrentAperture;
    ReportUnrecognizedShape(c);
    const std::size_t length = std::strlen(a.shapeWord);
    char* end = a.shapeWord + length;
    const std::size_t room = sizeof a.shapeWord - 1 - length;
    if (room > 0) {
        *end++ = '_';
        const std::size_t n = std::min(std::strlen(sizeWord), room - 1);
        std::memcpy(end, sizeWord, n);
        end[n] = '\0';
    }
    EmitCustomByName(c);
}

}  // namespace

bool ReadCompaqLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    char sizeWord[81] = {};
    a.y = 0;
    const int n =
        Scan(c.input.InputLine, "D%u %*u %lf %80s %lf %80s", a.dcode, a.x, sizeWord, a.y, a.shapeWord);
    if (n < 1)
        return false;
    if (!ValidateDCode(c, true))
        return false;
    if (n == 1 && std::strstr(c.input.InputLine, "NOT USED") != nullptr)
        return false;
    if (n == 3 && EmitCompaqSizeWordShape(c, sizeWord))
        return false;
    if (n == 5 && EmitCompaqShapeWord(c))
        return false;
    EmitCompaqOtherShape(c, sizeWord);
    return false;
}

}  // namespace kestrovane
