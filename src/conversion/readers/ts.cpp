// TS: the D code, a shape letter and one or two sizes.
//
//     10 R 50
//     11 S 60
//     12 M 60 30
//     13 O 80 40
//     14 T 80
//
// R round, S square, M a rectangle (a square without a second size), O an obround (of equal
// sides without one), T a thermal. Another letter is an unrecognised shape named by the letter.

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/shape_words.h"
#include "support/scan.h"

namespace kestrovane {

bool ReadTSLine(Conversion& c) {
    Aperture& a = c.out.CurrentAperture;
    char letter = '\0';
    a.y = 0;
    const int n = Scan(c.input.InputLine, " %u %c %lf %lf", a.dcode, letter, a.x, a.y);
    if (n != 3 && n != 4)
        return false;
    switch (letter) {
        case 'M':
            ++c.out.RecognizedApertureCount;
            if (a.y != 0)
                Rectangle(c);
            else
                Square(c);
            break;
        case 'O':
            if (a.y == 0)
                a.y = a.x;
            ++c.out.RecognizedApertureCount;
            Obround(c);
            break;
        case 'R':
            ++c.out.RecognizedApertureCount;
            Circle(c);
            break;
        case 'S':
            ++c.out.RecognizedApertureCount;
            Square(c);
            break;
        case 'T':
            ++c.out.RecognizedApertureCount;
            DefaultThermal(c);
            break;
        default:
            a.shapeWord[0] = letter;
            a.shapeWord[1] = '\0';
            ReportUnrecognizedShape(c);
            EmitCustomByName(c);
            break;
    }
    return false;
}

}  // namespace kestrovane
