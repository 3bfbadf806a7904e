#pragma once

// Tests that tell a CAM file's type by its content. Each looks at a bounded head of the file
// open as the input (`c.input.InputFile`, named by `c.out.ApertureFilePath`) and, when it knows
// the type, records the file in the context (AnalyzeCamFile, which also measures it).
//
// Gerber is told by its blocks. A D code alone, then a coordinate, is RS-274-D; two parameter
// blocks, or one and a coordinate with a D code, make RS-274-X:
//
//     %FSLAX24Y24*%          a parameter block (FS, MOIN, MOMM, ADD, AM)
//     %MOIN*%
//     D01*                   a D code alone ...
//     X100Y200*              ... then a bare coordinate
//     X1000Y2000D02*         a coordinate with D01, D02 or D03
//
// MDA autoplot files start with the comment "G04%PAR.%". NC-drill files are told by their lines:
//
//     M48  M15  G90  G91     Excellon commands
//     T1C0.032F200S100       an Excellon tool
//     X1000Y2000T3           Sieb & Meyer: a hole with its tool
//     M1X0100Y0200           Wessel: drill at a point
//
// Gerber is looked for in plain text and in EBCDIC, drill data in EIA RS-244 tape code too.

#include <span>
#include <string_view>

#include "conversion/conversion.h"
#include "identify/import_settings.h"
#include "support/char_codes.h"

namespace kestrovane {

// ---- Matching whole lines ----

// One expression that a whole line must match, written as an ECMAScript regular expression and
// matched by a small function that accepts exactly the lines it accepts.
struct LinePattern {
    const char* expression;
    bool (*matches)(std::string_view line);
};

// The lines that only an Excellon file holds, tried in this order:
//   ^M48$   ^M15$   ^T\d+(C[0-9]*(\.[0-9]*)?)?(F\d+)?(S\d+)?$
//   ^T\d+(C[0-9]*(\.[0-9]*)?)?(S\d+)?(F\d+)?$   ^G9[0-1]$
extern const LinePattern ExcellonLinePatterns[5];

// True at the first pattern that the whole line matches; false for none (and for no patterns).
bool MatchesAnyPattern(std::string_view line, std::span<const LinePattern> patterns);

// ---- Gerber blocks ----
//
// Blocks as the Gerber test reads them: upper case, without blanks, ended by one '*'. In the
// expressions "[\*,$]" is the class of '*', ',' and '$', and "[+,-]" that of '+', ',' and '-'.

// The whole block is "D0{0,2}[1-3][\*,$]": D01, D02 or D03 alone.
bool IsDCodeOnlyBlock(std::string_view block);
// The block holds "X[+,-]?\d+\.?\d*Y[+,-]?\d+\.?\d*[\*,$]": a bare coordinate.
bool HasBareCoordinate(std::string_view block);
// The block holds "X[+,-]?\d+\.?\d*Y[+,-]?\d+\.?\d*D0{0,2}[1-3][\*,$]": a coordinate with its D code.
bool HasCoordinateWithDCode(std::string_view block);

// ---- The tests ----
//
// Each is true when it recorded the file.

// Gerber in the given code: the first 499 blocks. Records extended Gerber (with parameter blocks),
// basic Gerber, or MDA.
bool SniffGerber(Conversion& c, IMPORT_SCAN_CONTEXT& context, TranslationMode mode);
// NC drill in the given code: the first 499 lines. Records Sieb & Meyer, Wessel or Excellon.
bool SniffNcDrill(Conversion& c, IMPORT_SCAN_CONTEXT& context, TranslationMode mode);
// Gerber and drill data in plain text, then in EBCDIC, then drill data in EIA RS-244 (a Gerber
// file is never punched on tape).
bool SniffGerberOrDrill(Conversion& c, IMPORT_SCAN_CONTEXT& context);
// Barco DPF: the file opened again, its first 400 lines.
bool SniffBarcoDpf(Conversion& c, IMPORT_SCAN_CONTEXT& context);
// IPC-2581: "<IPC-2581 " in one of the first 3 lines.
bool SniffIpc2581(Conversion& c, IMPORT_SCAN_CONTEXT& context);
// GDSII as text: a line of the first 5 that begins with "BGNLIB".
bool SniffGdsText(Conversion& c, IMPORT_SCAN_CONTEXT& context);

// DXF: the first four lines that are not blank are "0", "SECTION", "2", "HEADER", each trimmed
// and compared as it stands. Reads the file at `path` itself.
bool IsDxfFile(Conversion& c, const std::string& path);

}  // namespace kestrovane
