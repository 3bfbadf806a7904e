#pragma once

// One conversion of an aperture list into the environment file "__wtmp__.env" beside it.
//
// ConvertApertureFile fixes the paths and chooses between a wizard layout and a built-in source
// format; RunApertureConversion opens the files, reads the header and hands every line of the
// list to the reader of its format (ReadApertureList); FinishApertureConversion judges the result,
// shows the error report when there is one, removes it and closes everything.

#include <string>

#include <kestrovane/kestrovane.h>

#include "conversion/conversion.h"

namespace kestrovane {

// Converts the aperture file at `path`. layoutFlag: `layoutTitle` names a saved wizard layout;
// useWizard: the user asked for the wizard. Either runs the wizard; otherwise the list is read as
// `c.CurrentApertureSource`. True when the environment file was written whole.
bool ConvertApertureFile(Conversion& c, const std::string& path, bool wildcardImport, bool layoutFlag,
                         bool useWizard, const std::string& layoutTitle, IMPORT_APERTURE_INFO& info);

// The built-in conversion of `c.CurrentApertureSource`, once the paths are set.
bool RunApertureConversion(Conversion& c, bool wildcardImport, const IMPORT_APERTURE_INFO& info);

// The end of a conversion: the result, the error report, the files closed.
bool FinishApertureConversion(Conversion& c);

// Reads the list from its first line with the reader of `source`. Outside quiet mode it writes the
// trailer and, unless noSummary, shows how many shapes were recognized. In quiet mode (a trial
// read) nothing is written and only the first 110 lines are handed to the reader.
void ReadApertureList(Conversion& c, ApertureSourceId source, bool noSummary);

// The next line of the aperture file; true when a line was read.
bool ReadInputLineCallback(Conversion& c);
// The next line of the input while its number is at most 110; true when a line was read.
bool ReadGuessLine(Conversion& c);
// The input is at its end, or more than 110 lines have been read.
bool AtGuessLimit(Conversion& c);

// The lines that a trial read hands to a reader, and that guessing looks at.
inline constexpr unsigned GuessLineLimit = 110;

}  // namespace kestrovane
