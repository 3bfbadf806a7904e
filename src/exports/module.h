#pragma once

// The state of the library that lives from one export call to the next: the application object,
// which holds the parameter lists and the message mode of the current call, and the one
// conversion. Everything else is made and released within a call.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "support/app.h"

namespace kestrovane {

// What the aperture import needs of the rest of the library: the saved
// layouts of the aperture file wizard, the recognition of a file's source format and the options
// dialog. Each of them sets its hook where it is linked in; an unset hook behaves as "none known".
struct ImportHooks {
    // The titles of the saved wizard layouts, in the order the import dialog lists them.
    std::function<std::vector<std::string>(Conversion&)> ListWizardLayouts;
    // The title of the first saved layout that recognises the file; "" when none does.
    std::function<std::string(Conversion&, const std::string& path)> FindMatchingWizardLayout;
    // The source format that wrote the file (0 to 111), or NoApertureSource.
    std::function<ApertureSourceId(Conversion&, const std::string& path)> GuessApertureSourceOfFile;
    // The options dialog, opened with the autoload setting: the new setting on OK, nullopt on
    // Cancel.
    std::function<std::optional<bool>(Conversion&, bool autoLoad)> ShowOptions;
};

struct ExportsModule {
    ExportsModule();
    ExportsModule(const ExportsModule&) = delete;
    ExportsModule& operator=(const ExportsModule&) = delete;

    CKestrovaneApp theApp;
    Conversion conversion;
    ImportHooks hooks;
};

// The one module state of the loaded library, made on the first export call.
ExportsModule& Module();

// ---- Guessing through the hooks ----

// The saved layouts' titles; none without the wizard.
std::vector<std::string> ListWizardLayouts(ExportsModule& m);
// The layout that recognises the file; "" without the wizard.
std::string FindMatchingWizardLayout(ExportsModule& m, const std::string& path);
// True when a guesser of source formats is linked in.
bool CanGuessApertureSource(const ExportsModule& m);
// The source format of the file, NoApertureSource when it is not recognised (or nothing guesses).
ApertureSourceId GuessApertureSourceOfFile(ExportsModule& m, const std::string& path);
// The same in quiet mode, which is switched off again afterwards.
ApertureSourceId GuessApertureSourceQuietly(ExportsModule& m, const std::string& path);

}  // namespace kestrovane
