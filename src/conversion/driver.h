#pragma once

// One conversion of an aperture list into the environment file "__wtmp__.env" beside it.
//
// ConvertBuiltInApertureFile fixes the paths and opens a new error file; RunApertureConversion opens the
// files, reads the header and hands every line of the list to the reader of its format (ReadApertureList);
// FinishApertureConversion judges the result, shows the error report when there is one, removes it and closes
// everything.

#include <string>

#include <kestrovane/kestrovane.h>

#include "conversion/conversion.h"

namespace kestrovane {

// Makes `path` the aperture file of the conversion (shown in capitals, opened as spelled), moves
// into its folder and names the environment file "__wtmp__.env" there. Quiet mode goes off.
void SetApertureFilePaths(Conversion& c, const std::string& path);

// Converts the aperture file at `path` as `c.CurrentApertureSource`: the paths, a new error file,
// then RunApertureConversion. True when the environment file was written whole. (The import's
// ConvertApertureFile, in exports/, also runs the wizard for a saved or a new layout.)
bool ConvertBuiltInApertureFile(Conversion& c, const std::string& path, bool wildcardImport,
                                const IMPORT_APERTURE_INFO& info);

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
