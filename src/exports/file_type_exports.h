#pragma once

// The exports that ask about single files: GuessFileType and FileType, on a module state of the caller's (a
// test makes a fresh one; the exports use the library's own).

#include <kestrovane/kestrovane.h>

#include <string>

#include "exports/module.h"
#include "identify/file_type_guesser.h"

namespace kestrovane {

// A guess of every kind of file, with the module's saved wizard layouts.
CamFileGuess FullGuess(ExportsModule& m);

// What GuessFileType does. Exceptions pass through.
bool RunGuessFileType(ExportsModule& m, IMPORT_GUESSFILE& guess, KSV_VERBOSE_MODE mode, const char* settings);

// The text that the identification dialogs show for the file's type: "Excellon NC file.", or for
// an aperture list the name of its layout or source format and " aperture file.".
std::string GuessTypeText(ExportsModule& m, const CFileInfo& record);

// What FileType does: the short name of the file's type, "" when nothing matched.
const char* RunFileType(ExportsModule& m, const char* path);

}  // namespace kestrovane
