// Drill reports, and lists that carry drill tools beside their apertures. A tool becomes a tool
// record of the environment file: its diameter, its number, and whether its holes are plated.
// Tools are numbered 1 to 255 unless a format says otherwise; a tool outside that range is
// counted as one unrecognised aperture and writes nothing.

#include <cstdint>
#include <cstring>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/readers/multi_line_and_drill_tools.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

Aperture& Current(Conversion& c) {
    return c.out.CurrentAperture;
}

// The shape words of Protel and TraxMaker, compared on 6 characters (a shorter entry only with a
// word of its own length). EmitProtelShape knows them by their index.
constexpr const char* ProtelShapeWords[] = {"circul", "roundr", "rectan", "square", "relief",
                                            "morie",  "moire",  "crossh", "round",  "rounde",
                                            "draw",   "octago", nullptr};

// One line of the Ulti tool table: "  1   0.80mm   124".
bool ReadUltiToolRow(Conversion& c) {
    std::uint32_t tool = 0;
    char units[81] = {};
    if (Scan(c.input.InputLine, " %u %lf%80s", tool, Current(c).x, units) != 3)
        return false;
    ParseUnitsToken(c, units);
    EmitNumberedTool(c, tool);
    return true;
}

// One line of the Ulti D-code table: " D10   50 (   12 )", the size and how often it is used.
bool ReadUltiDCodeRow(Conversion& c) {
    Aperture& a = Current(c);
    if (Scan(c.input.InputLine, " D%u %lf ( %lf )", a.dcode, a.x, a.y) != 3)
        return false;
    if (a.y != 0) {
        ++c.out.RecognizedApertureCount;
        EmitShape(c, ApertureShapeCode::Circle);
    }
    return true;
}

// The rows of a table from the next line on; the first line that is no row ends the table and is
// passed over with it. False at the end of the file.
template <typename Row>
bool ReadUltiTable(Conversion& c, Row row) {
    while (ReadRow(c)) {
        if (!row(c))
            return true;
    }
    return false;
}

}  // namespace

// "Cadstar NC Drill": a drill report whose rows are whole numbers, sizes in mils.
//
//      Drill No.  Tool No.      Size     Count   File Name
//          1         12          25        3     BOARD.DRL
bool ReadCadstarNcDrillLine(Conversion& c) {
    std::uint32_t number = 0;
    std::uint32_t tool = 0;
    std::uint32_t count = 0;
    if (!IsNumericLine(c) || Scan(c.input.InputLine, "%u %u %lf %u", number, tool, Current(c).x, count) != 4)
        return false;
    if (!IsQuietMode(c))
        SetUnitsFromWord(c, "mil");
    EmitNumberedTool(c, tool);
    return false;
}

// Protel and TraxMaker: apertures with three sizes (the third a hole, a corner radius or an angle),
// thermal reliefs with their spokes, and drill tools.
//
//     D10 ROUNDED 50.0 50.0 28.0 MULTI
//     D11 RELIEF 0.02 0 0 X 0.01 0.005 4
//     Aperture 12: D12 RECTANGLE (60.0 x 30.0) 0
//      T3 0.8
//
// A relief gives its inner diameter, its gap and the width of its ring.
bool ReadProtelLine(Conversion& c) {
    Aperture& a = Current(c);
    const char* line = c.input.InputLine;
    double gap = 0;
    std::int32_t spokes = 0;
    if (Scan(line, "D%u RELIEF %lf %*lf %*lf %*s %lf %lf %d", a.dcode, a.y, gap, a.x, spokes) == 5) {
        ++c.out.RecognizedApertureCount;
        a.x = 2 * a.x + a.y;
        EmitThermalSpokes(c, gap, static_cast<std::uint32_t>(spokes), 45);
        return false;
    }
    if (Scan(line, "D%u %80s %lf %lf %lf", a.dcode, a.shapeWord, a.x, a.y, a.z) == 5) {
        EmitProtelShape(c, LookupShapeWord(c, ProtelShapeWords, 6));
        return false;
    }
    if (const char* colon = std::strchr(line, ':');
        colon != nullptr &&
        Scan(colon, ": D%u %s (%lf x %lf) %lf", a.dcode, a.shapeWord, a.x, a.y, a.z) == 5) {
        EmitProtelShape(c, LookupShapeWord(c, ProtelShapeWords, 6));
        return false;
    }
    if (Scan(line, " T%u %lf", a.dcode, a.x) == 2)
        EmitToolForDCode(c);
    return false;
}

// "ORV501": a text report of apertures in one of two layouts. The aperture list of a plot job
// gives the drill tool that goes with an aperture at the end of its row:
//
//     D10 FLASH : ROUND 0.050 0.050 ( T1 0.030 )
//     D11 FLASH : SQUARE 0.060 0.060
//
// A viewer's text report frames its rows; a donut gives its inner and outer diameters, a point
// no size:
//
//      | D12 ROUND 0.050 |
//      | D13 DONUT id0.030 ,od 0.080 |
//      | D14 POINT |

namespace {

bool ReadOrv501JobRow(Conversion& c) {
    Aperture& a = Current(c);
    return Scan(c.input.InputLine, "D%u %*s %*c %80s %lf %lf", a.dcode, a.shapeWord, a.x, a.y) == 4;
}

bool ReadOrv501ViewerRow(Conversion& c) {
    Aperture& a = Current(c);
    const char* line = c.input.InputLine;
    const int n = Scan(line, " | D%u %s %lf", a.dcode, a.shapeWord, a.x);
    if (n == 3 || (n == 2 && std::strncmp(a.shapeWord, "Po", 2) == 0))
        return true;
    double inner = 0;
    double outer = 0;
    if (Scan(line, " | D%u %s id%lf ,od %lf", a.dcode, a.shapeWord, inner, outer) != 4)
        return false;
    a.x = outer;
    a.y = inner;
    return true;
}

}  // namespace

bool ReadOrv501Line(Conversion& c) {
    Current(c).y = 0;
    if (ReadOrv501JobRow(c) || ReadOrv501ViewerRow(c))
        EmitThedaShape(c);
    std::uint32_t tool = 0;
    if (Scan(c.input.InputLine, "%*s %*s %*c %*s %*lf %*lf ( T%u %lf", tool, Current(c).x) == 2)
        EmitNumberedTool(c, tool);
    return false;
}

// Ulti: a report of the penplot and photoplot generator with a tool table and a D-code table.
//
//     Generated by ULTI-board penplot & photoplot file generator
//     Tool   Diam    Holes
//       1    0.80mm    124
//
//     D-code mil   used for
//     ------ ----  --------
//
//      D10   50  (  12 )
//
// Each table runs up to its first line that is no row.
bool ReadUltiLine(Conversion& c) {
    LineInput& in = c.input;
    // The line the reader was called with is the report's title.
    while (ReadInputLine(in) == 0) {
        const char* line = in.InputLine;
        char units[81] = {};
        if (std::strstr(line, "Tool") != nullptr && std::strstr(line, "Diam") != nullptr &&
            std::strstr(line, "Holes") != nullptr) {
            if (!ReadUltiTable(c, ReadUltiToolRow))
                break;
        } else if (Scan(line, "D-code %80s", units) == 1) {
            ParseUnitsToken(c, units);
            if (SkipInputLines(in, 2) != 0 || !ReadUltiTable(c, ReadUltiDCodeRow))
                break;
        }
    }
    return true;
}

// TAP: drill tools given as hole sizes, with or without a tolerance.
//
//     ;LEADER: 12
//     ;T1 Holesize 1. = 0.020000 Tolerance = 0.002 PLATED INCH
//     ;Holesize 2. = 0.035000 NONPLATED INCH
bool ReadTAPLine(Conversion& c) {
    const char* text = std::strstr(c.input.InputLine, "Holesize");
    if (text == nullptr)
        return false;
    Aperture& a = Current(c);
    std::uint32_t tool = 0;
    char tolerance[81] = {};
    char units[81] = {};
    if (Scan(text, "Holesize %u. = %lf Tolerance = %80s %80s %80s", tool, a.x, tolerance, a.shapeWord,
             units) != 5 &&
        Scan(text, "Holesize %u. = %lf %80s %80s", tool, a.x, a.shapeWord, units) != 4)
        return false;
    ParseUnitsToken(c, units);
    ++c.out.RecognizedApertureCount;
    EmitTool(c, std::strncmp(a.shapeWord, "NON", 3) == 0 ? 'N' : 'Y', tool);
    return false;
}

// "Ap Source 52": a drill report without units; they are asked once.
//
//        TOOL NO      SIZE  NO HOLES     SPEED      FEED     DEPTH
//           1       0.020      120        80         25       100
bool ReadApSource52Line(Conversion& c) {
    Aperture& a = Current(c);
    a.y = 0;
    std::uint32_t tool = 0;
    std::uint32_t holes = 0;
    std::uint32_t speed = 0;
    std::uint32_t feed = 0;
    std::uint32_t depth = 0;
    if (Scan(c.input.InputLine, "%u %lf %u %u %u %u", tool, a.x, holes, speed, feed, depth) != 6)
        return false;
    ParseUnitsToken(c, "");
    c.units.UnitsDefined = 1;
    EmitNumberedTool(c, tool);
    return false;
}

}  // namespace kestrovane
