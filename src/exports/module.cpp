#include "exports/module.h"

#include "conversion/guess.h"
#include "conversion/source_table.h"

namespace kestrovane {

ExportsModule::ExportsModule() : conversion(theApp) {
    theApp.InitInstance();
}

namespace {

// The hooks that the library's own code answers: the source-format guess of conversion/.
void ConnectHooks(ExportsModule& m) {
    m.hooks.GuessApertureSourceOfFile = [](Conversion& c, const std::string& path) {
        return kestrovane::GuessApertureSourceOfFile(c, path);
    };
}

}  // namespace

ExportsModule& Module() {
    static ExportsModule module;
    static const bool connected = (ConnectHooks(module), true);
    static_cast<void>(connected);
    return module;
}

std::vector<std::string> ListWizardLayouts(ExportsModule& m) {
    if (!m.hooks.ListWizardLayouts)
        return {};
    return m.hooks.ListWizardLayouts(m.conversion);
}

std::string FindMatchingWizardLayout(ExportsModule& m, const std::string& path) {
    if (!m.hooks.FindMatchingWizardLayout)
        return {};
    return m.hooks.FindMatchingWizardLayout(m.conversion, path);
}

bool CanGuessApertureSource(const ExportsModule& m) {
    return static_cast<bool>(m.hooks.GuessApertureSourceOfFile);
}

ApertureSourceId GuessApertureSourceOfFile(ExportsModule& m, const std::string& path) {
    if (!m.hooks.GuessApertureSourceOfFile)
        return NoApertureSource;
    const ApertureSourceId source = m.hooks.GuessApertureSourceOfFile(m.conversion, path);
    return IsApertureSource(source) ? source : NoApertureSource;
}

ApertureSourceId GuessApertureSourceQuietly(ExportsModule& m, const std::string& path) {
    // Quiet for the guess, and no longer quiet afterwards, however the guess ends.
    struct QuietScope {
        Conversion& c;
        explicit QuietScope(Conversion& conversion) : c(conversion) { SetQuietMode(c, true); }
        ~QuietScope() { SetQuietMode(c, false); }
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;
    } quiet(m.conversion);
    return GuessApertureSourceOfFile(m, path);
}

}  // namespace kestrovane
