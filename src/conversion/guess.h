#pragma once

// Which of the 112 source formats wrote an aperture list.
//
// Most lists say so in their first lines: a banner ("PERKIN-ELMER", "HYPER EDIT"), a column
// heading or a comment that only one program writes. Those signatures are tried first, over the
// first 110 lines, the earlier line before the later and, on one line, the table's order
// (guess_signatures.cpp). A list without one is then tested on its structure (every line begins
// with "AP D", the first line counts the rows that follow, ...) and by quiet trial conversions,
// each of which must recognise more apertures than its format's threshold. The tests run in a
// fixed order, cheaper and more specific ones first; the first that holds decides.
//
// A guess runs quiet: it writes no file, asks nothing and opens no window. The saved layouts of the
// aperture file wizard are tried before the built-in formats; that search belongs to the wizard
// and sits in front of these functions (the import's FindMatchingWizardLayout hook).

#include <string>

#include "conversion/conversion.h"

namespace kestrovane {

// The source format of the open input (`c.input.InputFile`, at its start), NoApertureSource when
// the file is no aperture list that a built-in format knows. Leaves the input open at an undefined
// position. A run that ends through a recovery point (a fatal error of a trial read) gives
// NoApertureSource.
ApertureSourceId GuessApertureSource(Conversion& c);

// Opens `path` as the aperture file (ApertureFilePath), guesses its source format and closes it
// again. NoApertureSource when the file cannot be opened.
ApertureSourceId GuessApertureSourceOfFile(Conversion& c, const std::string& path);

// The same with quiet mode on for the guess and off afterwards (the Guess Type button of the import
// dialog).
ApertureSourceId GuessApertureSourceQuietly(Conversion& c, const std::string& path);

// The guess of the automatic import, which converts without asking and so wants no doubtful
// result: a format whose guess does not already rest on a trial conversion must convert the file
// with at least three recognised apertures, or with one or two in a file shorter than 500 bytes
// that holds no shape it does not know. True with `id` set to the source; false (id untouched)
// when the guess failed or was rejected.
bool GuessAndValidateApertureSource(Conversion& c, const std::string& path, ApertureSourceId& id);

}  // namespace kestrovane
