// An environment file that was written before taken as the aperture list: it is already in the
// host's format and is copied as it stands.
//
//     [<4
//     in.pho
//     3 6 11
//     10 0 0.05 0
//     ...
//     ]
//
// Its first line is the version mark "[<" and a digit from 1 to 4.

#include "conversion/conversion.h"
#include "conversion/readers/multi_line_and_drill_tools.h"
#include "support/line_input.h"
#include "support/messages.h"

namespace kestrovane {

bool ReadOrvendaEnvironmentLine(Conversion& c) {
    const char* line = c.input.InputLine;
    const bool isEnvironmentFile = line[0] == '[' && line[1] == '<' && line[2] >= '1' && line[2] <= '4';
    if (!isEnvironmentFile) {
        // A trial read (guessing) only finds that nothing was recognised.
        if (!IsQuietMode(c)) {
            ShowMessageUnlessQuiet(c.app, "%s is NOT a Orvenda Environment file.", c.out.ApertureFilePath);
            // Nothing was converted: the conversion fails rather than hand the host an empty list.
            c.errors.ConversionFlags |= ConversionAborted;
        }
        return true;
    }
    // Every line from the first, each counted as one aperture; the file has its own header and
    // trailer. A copy keeps every byte of its lines (a layer's name may hold letters from 128 up).
    const HighBytesKept keepBytes(c.input);
    RewindInput(c.input);
    const bool write = !IsQuietMode(c) && c.out.OutputFile != nullptr;
    while (ReadInputLine(c.input) == 0) {
        ++c.out.RecognizedApertureCount;
        if (write)
            c.out.OutputFile->Write(c.input.InputLine);
    }
    return true;
}

}  // namespace kestrovane
