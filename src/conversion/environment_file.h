#pragma once

// The environment file: the aperture list in the host's own text format, written as "__wtmp__.env"
// into the aperture file's folder. It has three sections:
//
//     [<4                          header: version mark, Gerber file name,
//     in.pho                               integer digits, decimal digits, flags
//     3 6 11
//     10 0 0.05 0                  one record per aperture: D code, shape code, sizes...
//     11 5 0.06 0.008 0.048 4 45
//     0                            trailer: "0", one line per layer, five constant lines
//     1 1 1 TOP 0 1
//     0
//     18688 20736 20224
//     1.0 1.0 0.0005
//     0 0
//     ]
//
// Lines end in CR LF (text mode). Sizes are in inches, or in centimetres when the metric bit of
// `CurrentGerberFormat` is set.

#include <fmt/printf.h>

#include <string_view>

#include "conversion/conversion.h"
#include "conversion/gerber_format.h"
#include "platform/output_file.h"

namespace kestrovane {

// True when a record written now reaches the environment file: an output is open and the
// conversion is not quiet.
bool EnvironmentOutputActive(const Conversion& c);

// Writes text that is already formatted into the environment file, with the same rules as
// WriteEnvironmentLine. The number of characters of text, or 0 when nothing was written.
int WriteEnvironmentText(Conversion& c, std::string_view text);

// printf-style write into the environment file (the numbers are the same in every locale). Does
// nothing in quiet mode or when no output is open. The first line written after the header flag
// of `CurrentGerberFormat` was cleared is preceded by the header, and the flag is set. A text of
// the file (a shape word, a name) is always an argument, never part of the format.
template <typename... Args>
int WriteEnvironmentLine(Conversion& c, std::string_view format, const Args&... args) {
    if (!EnvironmentOutputActive(c))
        return 0;
    return WriteEnvironmentText(c, fmt::sprintf(format, args...));
}

// The trailer: "0", a line per layer of `LayerList` ("%u %u %u %s 0 %u"), then the constant lines
// "0", "18688 20736 20224", "1.0 1.0 0.0005", "0 0" and "]". Like every line, nothing in quiet mode.
void WriteEnvironmentTrailer(Conversion& c);

// The two parameter lines that a Gerber file needs for its number format: with flags 11 and digits
// 3 and 6 they are "*%FSLAX36Y36*%" and "%MOIN*%" (L: leading zeros omitted, else T; A: absolute,
// else I; MM when metric, else IN).
void WriteGerberFormatHeader(const GerberFormat& format, OutputFile& file);

// Closes the current input, the output and the error file where open; InputLineNumber := 0.
void CloseConversionFiles(Conversion& c);

// Empties `LayerList`.
void FreeLayerList(Conversion& c);

// The Cancel mark of the progress window of a Gerber-file modification or of a folder scan.
bool IsProgressCancelled(const Conversion& c);

}  // namespace kestrovane
