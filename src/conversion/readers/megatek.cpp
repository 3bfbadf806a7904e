// Megatek: the D code, the size and a shape letter, or a word for the shapes without a letter.
//
//     D10 0.050 R
//     D11 0.060 S
//     D12 0.060 X 0.030
//     D13 0.100 (BLANK)
//     D14 0.250 MOIRE
//
// R and T are round, S square, X a rectangle whose height follows the X.

#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadMegatekLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    char* line = c.input.InputLine;
    char letter = '\0';
    if (Scan(line, " D%u %lf %c", a.dcode, a.x, letter) != 3)
        return false;
    switch (letter) {
        case 'R':
        case 'T':
            ++c.out.RecognizedApertureCount;
            Circle(c);
            break;
        case 'S':
            ++c.out.RecognizedApertureCount;
            Square(c);
            break;
        case 'X':
            c.input.NumberScanPointer = std::strchr(line, 'X');
            a.y = NextNumber(c.input);
            ++c.out.RecognizedApertureCount;
            Rectangle(c);
            break;
        default:
            // The word that begins with the letter names the shape.
            if (Scan(line, " %*s %*lf %80s", a.shapeWord) != 1) {
                a.shapeWord[0] = letter;
                a.shapeWord[1] = '\0';
            }
            if (std::strcmp(a.shapeWord, "(BLANK)") == 0) {
                ++c.out.RecognizedApertureCount;
                Blank(c);
            } else if (std::strstr(line, "MOIRE") != nullptr) {
                ++c.out.RecognizedApertureCount;
                EmitTarget(c);
            } else {
                TakeUnknownPath(c);
            }
            break;
    }
    return false;
}

}  // namespace kestrovane
