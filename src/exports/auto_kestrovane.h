#pragma once

// The import of the aperture list that belongs to a Gerber file being loaded, on a module state of
// the caller's (a test makes a fresh one; the export uses the library's own).

#include <kestrovane/kestrovane.h>

#include <string>

#include "conversion/conversion.h"
#include "exports/module.h"

namespace kestrovane {

// What AutoKestrovane does. Exceptions pass through; the export turns them into false.
bool RunAutoKestrovane(ExportsModule& m, IMPORT_APERTURE_INFO& info);

// An aperture list to convert: the file, and the built-in source or saved layout that reads it.
struct ApertureListChoice {
    std::string path;
    ApertureSourceId source = NoApertureSource;
    bool isWizardLayout = false;
    std::string layoutTitle;

    // A saved layout or a built-in source can read it.
    bool IsConvertible() const { return isWizardLayout || source != NoApertureSource; }
};

// Guesses the file's type (every kind of file looked for, with the default settings): true when
// it is an aperture list or a netlist, the choice then naming its source format or its layout.
bool GuessSingleFile(ExportsModule& m, ApertureListChoice& choice);

// The Gerber file is an extended Gerber file, which defines its own apertures. It is left open as
// the input (ApertureFilePath names it); false when it cannot be opened.
bool HasEmbeddedApertures(ExportsModule& m, const std::string& gerberPath);

// The saved layout that recognises the file, else the built-in source format, accepted only when
// a trial conversion bears it out. The conversion's files are closed afterwards.
bool GuessApertureSourceOrWizard(ExportsModule& m, ApertureListChoice& choice);

}  // namespace kestrovane
