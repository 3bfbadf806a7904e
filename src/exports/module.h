#pragma once

// The state of the library that lives from one export call to the next: the application object,
// which holds the parameter lists and the message mode of the current call, and the one
// conversion. Everything else is made and released within a call.

#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "support/app.h"

namespace kestrovane {

struct ExportsModule {
    ExportsModule();
    ExportsModule(const ExportsModule&) = delete;
    ExportsModule& operator=(const ExportsModule&) = delete;

    CKestrovaneApp theApp;
    Conversion conversion;
    // The expected board, in inches, that every scan tests measured boards against: the defaults
    // until a guess or an import loads the settings, then what the last load made current.
    BoardLimitsInches CurrentBoardLimits;
};

// The one module state of the loaded library, made on the first export call.
ExportsModule& Module();

// ---- The saved layouts and the guess of a list's format ----

// The titles of the saved wizard layouts, in the order the import dialog lists them.
std::vector<std::string> ListWizardLayouts(ExportsModule& m);
// The title of the first saved layout that recognises the file; "" when none does. Leaves quiet
// mode on, so that a guess that follows is quiet too.
std::string FindMatchingWizardLayout(ExportsModule& m, const std::string& path);
// The source format of the file, NoApertureSource when it is not recognised.
ApertureSourceId GuessApertureSourceOfFile(ExportsModule& m, const std::string& path);
// The same in quiet mode, which is switched off again afterwards.
ApertureSourceId GuessApertureSourceQuietly(ExportsModule& m, const std::string& path);

}  // namespace kestrovane
