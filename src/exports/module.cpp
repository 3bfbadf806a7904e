/*
 * Owns the module state that the exports share, and offers the layout and source guesses in a form
 * that takes this state. The work itself is done by overloads that take the conversion or a plain
 * list.
 */
#include "exports/module.h"

#include "conversion/guess.h"
#include "conversion/source_table.h"
#include "wizard/layout_matching.h"

namespace kestrovane {

ExportsModule::ExportsModule() : conversion(theApp) {
    theApp.InitInstance();
}

ExportsModule& Module() {
    // Built on the first call and kept until the program ends, so settings left by one export are
    // still there for the next.
    static ExportsModule module;
    return module;
}

std::vector<std::string> ListWizardLayouts(ExportsModule& /*m*/) {
    std::vector<std::string> titles;
    ListWizardLayouts(titles);
    return titles;
}

std::string FindMatchingWizardLayout(ExportsModule& m, const std::string& path) {
    return FindMatchingWizardLayout(m.conversion, path);
}

ApertureSourceId GuessApertureSourceOfFile(ExportsModule& m, const std::string& path) {
    const ApertureSourceId source = GuessApertureSourceOfFile(m.conversion, path);
    // An id outside the source table becomes NoApertureSource, so callers meet a single value for
    // "not recognised".
    return IsApertureSource(source) ? source : NoApertureSource;
}

ApertureSourceId GuessApertureSourceQuietly(ExportsModule& m, const std::string& path) {
    // Quiet for the guess, and no longer quiet afterwards, however the guess ends.
    struct QuietScope {
        Conversion& c;
        explicit QuietScope(Conversion& conversion) : c(conversion) { SetQuietMode(c, true); }
        // Runs after the result is computed, and also when the guess throws. A mode that was
        // already quiet before is not restored.
        ~QuietScope() { SetQuietMode(c, false); }
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;
    } quiet(m.conversion);
    return GuessApertureSourceOfFile(m, path);
}

}  // namespace kestrovane
