// Zuken aperture lists. The heading of the table decides its layout:
//
//   a photo data table (a number, the D code, shape, sizes):
//       ** photo data table **
//       1  D10   circle   0.050  0.000
//       2  G54D11 square  0.060  0.000
//   a drill data table:
//       ** drill data table **
//        T1  0.035
//   comma-separated tables:
//       D-Code,Type,Size,Inner size
//       10,circle,0.050,0.000
//       D-CODE,MODE,SHAPE,X,CUT OUT
//       D10,FLASH,square,0.060,0.000
//   column tables:
//       Dcode   Aperture        Aperture        Use
//       D10     circle  0.050   0.000
//       Symbol  Size  Aux   Shape          Start  Angle  Mirror Usage      Count
//       10      50    0     rectangle      0      90     N      3          1
//
// The table runs to the end of the file; the driver then finds the end itself. Only a symbol table
// states an angle; a row that gives one sets it for the rows that follow.

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/report_and_column_lists.h"
#include "conversion/readers/shape_helpers.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr const char* ZukenWords[] = {"cir", "squ", "the", "dou", "rou", "ann", "dia", "obl", "sqr", "rec"};

// Characters above 'z' (frame characters of the listing) read as blanks.
void BlankCharactersAboveZ(LineInput& in) {
    for (char* p = in.InputLine; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) > 'z')
            *p = ' ';
    }
}

// Counts a word of the table (an unknown one is reported) and writes the shape.
void EmitZukenWord(Conversion& c, unsigned n, int angle) {
    EmitZukenShape(c, LookupShapeWord(c, ZukenWords, n), angle);
}

void ReadZukenPhotoTable(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        a.y = 0;
        BlankCharactersAboveZ(in);
        int number = 0;
        if (Scan(in.InputLine, "%d D%u %40s %lf %lf", number, a.dcode, a.shapeWord, a.x, a.y) < 4 &&
            Scan(in.InputLine, "%d G54D%u %40s %lf %lf", number, a.dcode, a.shapeWord, a.x, a.y) < 4)
            continue;
        if (ValidateDCode(c, true))
            EmitZukenWord(c, 3, 0);
    }
}

void ReadZukenDrillTable(Conversion& c) {
    LineInput& in = c.input;
    while (ReadRow(c)) {
        BlankCharactersAboveZ(in);
        unsigned tool = 0;
        if (Scan(in.InputLine, " T%u %lf", tool, c.out.CurrentAperture.x) == 2)
            EmitNumberedTool(c, tool);
    }
}

// The four layouts of a table under a heading.
enum class ZukenLayout { None, Commas, ModeCommas, Columns, Symbols };

ZukenLayout LayoutOfHeading(const char* line) {
    const std::string_view text(line);
    if (text.starts_with("D-Code,Type,Size,Inner size") || text.starts_with("UNIT = "))
        return ZukenLayout::Commas;
    if (text.starts_with("D-CODE,MODE,SHAPE,X,CUT OUT"))
        return ZukenLayout::ModeCommas;
    if (text.starts_with("Dcode   Aperture        Aperture        Use"))
        return ZukenLayout::Columns;
    if (text.starts_with("Symbol  Size  Aux   Shape          Start  Angle  Mirror Usage      Count") ||
        text.starts_with("Number   Size   Auxilliary  Shape            Start  Angle  Mirror  Usage         "
                         "Comment"))
        return ZukenLayout::Symbols;
    return ZukenLayout::None;
}

// Rows of a heading's table: the D code, shape word and sizes (and in a symbol table the angle).
// A row needs its layout's fields, or at least three.
void ReadZukenHeadingTable(Conversion& c, ZukenLayout layout, int& angle) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        a.y = 0;
        const char* line = in.InputLine;
        int fields = 0;
        switch (layout) {
            case ZukenLayout::Commas:
                fields = Scan(line, "%u,%80[^,],%lf,%lf", a.dcode, a.shapeWord, a.x, a.y);
                break;
            case ZukenLayout::ModeCommas:
                fields = Scan(line, "D%u,%*[^,],%80[^,],%lf,%lf", a.dcode, a.shapeWord, a.x, a.y);
                break;
            case ZukenLayout::Columns:
                fields = Scan(line, "D%u %80s %lf %lf", a.dcode, a.shapeWord, a.x, a.y);
                break;
            default:
                fields = Scan(line, "%u %lf %lf %80s %d", a.dcode, a.x, a.y, a.shapeWord, angle);
                if (fields != 5)
                    fields = Scan(line, "%u %lf %lf %80s", a.dcode, a.x, a.y, a.shapeWord);
                break;
        }
        if (fields < 3 || !ValidateDCode(c, true))
            continue;
        EmitZukenWord(c, 2, angle);
    }
}

}  // namespace

bool ReadZukenLine(Conversion& c) {
    int angle = 0;
    const char* line = c.input.InputLine;
    if (std::strstr(line, "photo data table") != nullptr) {
        ReadZukenPhotoTable(c);
    } else if (std::strstr(line, "drill data table") != nullptr) {
        ReadZukenDrillTable(c);
    } else if (const ZukenLayout layout = LayoutOfHeading(line); layout != ZukenLayout::None) {
        ReadZukenHeadingTable(c, layout, angle);
    }
    return false;
}

}  // namespace kestrovane
