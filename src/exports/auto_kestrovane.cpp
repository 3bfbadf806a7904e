/*
 * Finds the aperture list that goes with a Gerber file and converts it within one call. A Gerber
 * file that defines its own apertures needs no list, so its results are stored at once. Otherwise
 * the list is looked for beside the file, the user being asked when there is none or more than
 * one, and the choice made goes on to the conversion. When the caller says that the path is the
 * list itself, the search is left out and only its format is guessed. The steps share the
 * conversion's open files, so they are closed between attempts and on each exit that refuses the
 * file.
 */
#include "exports/auto_kestrovane.h"

#include <string>
#include <vector>

#include "conversion/driver.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/guess.h"
#include "conversion/input_files.h"
#include "conversion/source_table.h"
#include "exports/dialogs/dlg_specify_apt_list.h"
#include "exports/file_type_exports.h"
#include "exports/import_call.h"
#include "identify/content_tests.h"
#include "identify/file_type_guesser.h"
#include "identify/import_settings.h"
#include "platform/files.h"
#include "support/controls/file_dialogs.h"
#include "support/messages.h"
#include "support/paths.h"

namespace kestrovane {

namespace {

void ShowUnableToDetermine(ExportsModule& m, const std::string& path) {
    ShowMessageUnlessQuiet(m.theApp, "Unable to determine format of %s.", path);
}

// A file picked by the user must be a list that a layout or a built-in source reads.
bool GuessChosenFile(ExportsModule& m, ApertureListChoice& choice) {
    if (GuessSingleFile(m, choice) && choice.IsConvertible())
        return true;
    ShowUnableToDetermine(m, choice.path);
    return false;
}

// The aperture list of the Gerber file: the one file beside it, of the same name with another
// extension, that is a list; else the user's choice among several, or of any file when there is
// none. False when the user cancelled or the file chosen is no list.
bool ChooseApertureList(ExportsModule& m, const std::string& gerberPath, ApertureListChoice& chosen) {
    // The two vectors grow together, so one index means the same file in both; the loop after the
    // dialog relies on this to get from a name back to its candidate.
    std::vector<ApertureListChoice> candidates;
    std::vector<std::string> names;
    std::error_code error;
    // For "board.gbr" the pattern is "board.*". The error is not examined, so a search that finds
    // nothing, for whatever reason, ends at the file dialog.
    for (const FoundFile& found : FindFiles(StripExtension(gerberPath) + ".*", error)) {
        // The Gerber file itself is passed over.
        if (found.isFolder || IsSameFileName(found.path, gerberPath))
            continue;
        ApertureListChoice candidate;
        candidate.path = found.path;
        // A netlist or a drill report is recognised too, but no source reads it.
        if (GuessSingleFile(m, candidate) && candidate.IsConvertible()) {
            candidates.push_back(candidate);
            names.push_back(found.name);
        }
    }

    // A single candidate is taken without a question.
    if (candidates.size() == 1) {
        chosen = candidates.front();
        return true;
    }
    if (candidates.empty()) {
        FileDialog dialog(
            true, std::string(), std::string(),
            FileDialogFlag::OverwritePrompt | FileDialogFlag::HideReadOnly | FileDialogFlag::FileMustExist,
            std::string());
        dialog.SetTitle(fmt::sprintf("Please select aperture list that %s uses.", gerberPath));
        if (dialog.DoModal() != DialogOk)
            return false;
        chosen = ApertureListChoice{};
        chosen.path = dialog.GetPathName();
        return GuessChosenFile(m, chosen);
    }
    CDlgSpecifyAptList dialog(m.conversion, gerberPath, names);
    if (dialog.DoModal() != DialogOk)
        return false;
    // The candidate as it was found, so that its name keeps its case.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == dialog.m_selected) {
            chosen = candidates[i];
            return true;
        }
    }
    // A selection that equals none of the names has not been through the guess in the loop above,
    // so it is placed in the Gerber file's folder and must pass the guess now.
    chosen = ApertureListChoice{};
    chosen.path = MoveFileNameToFolder(gerberPath, dialog.m_selected);
    return GuessChosenFile(m, chosen);
}

}  // namespace

// The source and layout fields are overwritten even when the guess fails, so callers must test the
// return value before they rely on the choice.
bool GuessSingleFile(ExportsModule& m, ApertureListChoice& choice) {
    IMPORT_SCAN_CONTEXT context(m.CurrentBoardLimits);
    CamFileGuess guess = FullGuess(m);
    const bool found = GuessCamFileGuarded(m.conversion, context, choice.path, guess);
    choice.source = guess.apertureSource;
    choice.isWizardLayout = guess.isWizardLayout;
    choice.layoutTitle = guess.layoutName;
    return found;
}

bool HasEmbeddedApertures(ExportsModule& m, const std::string& gerberPath) {
    Conversion& c = m.conversion;
    if (!OpenApertureFile(c, gerberPath))
        return false;
    IMPORT_SCAN_CONTEXT context(m.CurrentBoardLimits);
    // Both exceptions are ordinary ways for the sniffing to stop. What it found by then is already
    // in the context, which is why the result is read after the catch blocks. Other exceptions
    // pass on to the caller.
    try {
        SniffGerberOrDrill(c, context);
    } catch (const ConversionAbortJump&) {
    } catch (const ConversionEndJump&) {
    }
    // Only the first result counts. The file stays open on either answer, so a caller that gets
    // false closes it before it goes on.
    return !context.m_results.empty() && context.m_results.front().m_type == CAM_FILE::ExtendedGerber;
}

bool GuessApertureSourceOrWizard(ExportsModule& m, ApertureListChoice& choice) {
    Conversion& c = m.conversion;
    choice.isWizardLayout = false;
    bool found = false;
    // A saved layout is tried first and wins over a built-in source that might read the same file.
    const std::string title = FindMatchingWizardLayout(m, choice.path);
    if (!title.empty()) {
        choice.isWizardLayout = true;
        choice.layoutTitle = title;
        found = true;
    } else {
        // The trial conversion starts with no file left open by the search for a layout.
        CloseConversionFiles(c);
        ApertureSourceId source = NoApertureSource;
        found = GuessAndValidateApertureSource(c, choice.path, source);
        // The source is copied only after a successful trial, so a failed one leaves the choice as
        // it came in.
        if (found)
            choice.source = source;
    }
    CloseConversionFiles(c);
    return found;
}

bool RunAutoKestrovane(ExportsModule& m, IMPORT_APERTURE_INFO& info) {
    Conversion& c = m.conversion;
    BeginExportCall(c, info);
    // A null path becomes an empty one, since std::string cannot be built from a null pointer.
    const std::string gerberPath = info.gerberPath != nullptr ? info.gerberPath : "";

    ApertureListChoice chosen;
    if (info.pathIsApertureList != 0) {
        chosen.path = gerberPath;
        if (!GuessApertureSourceOrWizard(m, chosen)) {
            // The path given as a list may turn out to be an extended Gerber file. In this branch
            // that is tested last, after the list formats; in the other branch it is tested first.
            if (HasEmbeddedApertures(m, chosen.path)) {
                StoreExportResults(c, info);
                return true;
            }
            CloseConversionFiles(c);
            ShowUnableToDetermine(m, chosen.path);
            return false;
        }
    } else {
        if (HasEmbeddedApertures(m, gerberPath)) {
            StoreExportResults(c, info);
            return true;
        }
        CloseConversionFiles(c);
        if (!ChooseApertureList(m, gerberPath, chosen)) {
            CloseConversionFiles(c);
            return false;
        }
    }

    // A list of these sources adds its apertures to the Gerber files themselves.
    if (chosen.source == ParSource || chosen.source == ApSource13Source) {
        // Refused before the conversion starts, so no results are stored for such a list.
        CloseConversionFiles(c);
        ShowMessageUnlessQuiet(m.theApp,
                               "%s requires modification of the gerber files which is not allowed during "
                               "Autoload.  Use Import Apertures instead.",
                               chosen.path);
        return false;
    }
    // A saved layout is passed on by its title, so the built-in source and the units settings of
    // the call are applied only without one.
    if (!chosen.isWizardLayout) {
        c.CurrentApertureSource = chosen.source;
        ApplyUnitsSettings(c, info);
    }

    return ConvertAndStoreResults(c, chosen.path, true, chosen.isWizardLayout, false, chosen.layoutTitle,
                                  info);
}

}  // namespace kestrovane

// ---- The export ----

bool AutoKestrovane(IMPORT_APERTURE_INFO* info) {
    // RunAutoKestrovane works on references and lets exceptions through, so the exported function,
    // which gets a bare pointer, runs it through this wrapper.
    return kestrovane::RunApertureExport(info, kestrovane::RunAutoKestrovane);
}
