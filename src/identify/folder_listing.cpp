/*
 * Walks one folder and has its files identified, collecting the outcome in the scan context.
 * Matched files add records to the context's results, while the names of the others go to its
 * unmatched list. The cancel flag in the conversion's readers links the progress window, which is
 * built on it, with the pump called before each guess.
 */
#include "identify/folder_listing.h"

#include <system_error>
#include <vector>

#include "conversion/conversion.h"
#include "identify/dialogs/dlg_progress.h"
#include "platform/files.h"

namespace kestrovane {

namespace {

// The walk's progress window is the application's while it runs, whichever way the walk ends.
class ProgressWindowScope {
  public:
    ProgressWindowScope(CKestrovaneApp& app, CDlgProgress& dialog) : app_(app) {
        app_.m_pProgressDlg = &dialog;
    }
    ~ProgressWindowScope() { app_.m_pProgressDlg = nullptr; }
    ProgressWindowScope(const ProgressWindowScope&) = delete;
    ProgressWindowScope& operator=(const ProgressWindowScope&) = delete;

  private:
    CKestrovaneApp& app_;
};

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    const char last = folder.back();
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

}  // namespace

WalkResult WalkFolder(Conversion& c, IMPORT_SCAN_CONTEXT& context, const std::string& folder,
                      const std::string& title, const CamFileGuess& kinds, bool showFullPath,
                      bool skipEmpty) {
    WalkResult walk;
    c.readers.ProgressCancelled = 0;
    CDlgProgress progress(c.readers.ProgressCancelled);
    // Declared after the dialog, so that the application's pointer is cleared before the dialog is
    // destroyed, on the early return too.
    ProgressWindowScope scope(c.app, progress);
    progress.Create(title);

    std::error_code error;
    const std::vector<FoundFile> found = FindFiles(JoinPath(folder, "*.*"), error);
    for (const FoundFile& entry : found) {
        if (entry.isFolder)
            continue;
        const std::string path = JoinPath(folder, entry.name);
        if (skipEmpty && FileLength(path).value_or(0) == 0)
            continue;
        if (!PumpProgress(c.app, c.readers.ProgressCancelled, showFullPath ? path : entry.name)) {
            walk.completed = false;
            return walk;
        }
        // A fresh guess for each file: the struct also carries findings, which must not leak from
        // one file into the next.
        CamFileGuess guess;
        guess.scanData = kinds.scanData;
        guess.scanApertures = kinds.scanApertures;
        guess.scanNetlists = kinds.scanNetlists;
        guess.findWizardLayout = kinds.findWizardLayout;
        // The guess returns false for other recorded types too, so only a growing result list
        // shows a match.
        const std::size_t before = context.m_results.size();
        GuessCamFileGuarded(c, context, path, guess);
        if (context.m_results.size() == before)
            context.m_unmatchedNames.push_back(entry.name);
        else if (context.m_results.back().m_type == CAM_FILE::GerberJobFile)
            walk.jobIndex = context.m_results.size() - 1;
    }
    return walk;
}

}  // namespace kestrovane
