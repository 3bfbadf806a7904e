/*
 * Takes one import from the choice of its source to the list of identified files the user accepts.
 * ScanImportDirectory first has ChooseSource settle `info.path`, then ScanUntilAccepted alternates
 * Walk with the Scan Results dialog until there is an answer. Records gather in the scan context's
 * `m_results` and move to `info.results` once accepted. Two guard objects put back the current
 * directory and remove an unpacked archive on the early returns. ExploreDirectory is a separate
 * route that walks a folder and returns the result as text, without Scan Results or the format
 * pass.
 */
#include "identify/import_directory.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>

#include "conversion/conversion.h"
#include "identify/board_size.h"
#include "identify/dialogs/dlg_import_directory.h"
#include "identify/dialogs/select_folder_dialogs.h"
#include "identify/folder_listing.h"
#include "identify/import_order.h"
#include "identify/job_files.h"
#include "identify/number_format.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/native_path.h"
#include "services/archives.h"
#include "support/controls/file_dialog_filter.h"
#include "support/messages.h"
#include "support/parameter_list.h"
#include "support/paths.h"
#include "support/separated_list.h"
#include "support/temp_files.h"

namespace kestrovane {

namespace {

// A comma ends a value of a settings text, so a path carries each of its commas as a TAB.
std::string FromSettingsPath(std::string text) {
    // Undoes ToSettingsPath: "plots<TAB>rev2" becomes "plots,rev2" again.
    std::replace(text.begin(), text.end(), '\t', ',');
    return text;
}
std::string ToSettingsPath(std::string text) {
    std::replace(text.begin(), text.end(), ',', '\t');
    return text;
}

// A path named by the settings, made absolute while the host's current directory still holds.
std::string AbsolutePath(const std::string& path) {
    // With an error code, absolute() reports a failure instead of throwing, and the path is then
    // returned as it was given. On success the result has forward slashes.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    return error ? path : absolute.generic_string();
}

bool IsReadableFolder(const std::string& path) {
    if (!IsFolder(path))
        return false;
    // Listed as the folder is spelled on disk: the settings may spell it in another case.
    std::error_code error;
    // Constructing the iterator opens the folder, so one that exists but may not be listed sets
    // `error`. An empty folder sets none and counts as readable.
    std::filesystem::directory_iterator probe(std::filesystem::path(NativePath(path)), error);
    return !error;
}

// The current directory as it was when the import began, restored at every exit.
class RestoreCurrentDirectory {
  public:
    // The directory is captured on construction, so the object has to exist before anything
    // changes the current directory.
    RestoreCurrentDirectory() : previous_(CurrentDirectory()) {}
    ~RestoreCurrentDirectory() {
        if (!previous_.empty())
            SetCurrentDirectory(previous_);
    }
    // A copy would restore the directory a second time, at the end of its own lifetime.
    RestoreCurrentDirectory(const RestoreCurrentDirectory&) = delete;
    RestoreCurrentDirectory& operator=(const RestoreCurrentDirectory&) = delete;

  private:
    std::string previous_;
};

// The folder unpacked from an archive, removed unless the import is accepted.
class UnpackedFolder {
  public:
    // An empty `path` means nothing was unpacked, as when a plain folder is imported, and there is
    // nothing to remove.
    ~UnpackedFolder() {
        if (!path.empty() && !keep)
            RemoveTempTree(path);
    }
    std::string path;
    bool keep = false;
};

// Files that state no number format are formatted like those that do: by the median board of
// the files that state theirs, or by the largest expected board. Brightcheck files are set aside.
void FormatPass(IMPORT_SCAN_CONTEXT& context) {
    std::vector<CFileInfo>& results = context.m_results;
    // erase() returns the record after the removed one, so that branch continues without the ++it
    // below; advancing there too would skip a record.
    for (auto it = results.begin(); it != results.end();) {
        if (it->m_type == CAM_FILE::Brightcheck) {
            // The name is copied before the erase, which invalidates `it`.
            context.m_unmatchedNames.push_back(it->m_fileName);
            it = results.erase(it);
            continue;
        }
        // A format that the file states itself is left alone, and so is a record that has no
        // number format to set.
        if (!it->IsFormatDefinedInFile() && it->HasNumberFormat()) {
            if (context.m_unitsSummary != NoUnitsMeasured) {
                ApplyReferenceFormat(context, *it);
            } else {
                // No file gave a measure to compare with, so the largest board size from the
                // settings bounds the guess.
                const auto [maxX, maxY] = context.m_settings.GetMaxSize();
                GuessFormatFromExtents(*it, true, maxX, maxY, context.m_settings);
            }
        }
        ++it;
    }
}

// The Scan Results dialog. After a ReScan whose settings were cancelled, the three lists of the
// previous showing come back as they were: the context's results hold its Import rows, `kept`
// the other two.
struct KeptLists {
    // False until a dialog has been shown for the current walk; a new walk resets it, so that
    // lists from earlier records are not shown beside new ones.
    bool valid = false;
    std::vector<CFileInfo> doNotImport;
    std::vector<CFileInfo> other;
};

int ShowScanResultsDialog(Conversion& c, IMPORT_SCAN_CONTEXT& context, IMPORT_DIR_INFO& info,
                          const std::string& title, KeptLists& kept) {
    CDlgImportDirectory dialog(c, &context, title, &info);
    // The lists are moved into the dialog and moved back after DoModal, whatever the answer. The
    // caller discards them if the folder is walked again.
    if (kept.valid) {
        dialog.m_doNotImport = std::move(kept.doNotImport);
        dialog.m_other = std::move(kept.other);
        dialog.m_listsKept = true;
    }
    const int answer = dialog.DoModal();
    kept.doNotImport = std::move(dialog.m_doNotImport);
    kept.other = std::move(dialog.m_other);
    kept.valid = true;
    return answer;
}

// Both Cancelled and OutOfMemory end the import; OutOfMemory is also reported to the user.
enum class WalkEnd { Done, Cancelled, OutOfMemory };

// The scan kinds are read from the settings at each call, so settings changed through ReScan take
// effect on the next walk.
WalkEnd Walk(ImportDirectoryRun& run, IMPORT_DIR_INFO& info) {
    IMPORT_SCAN_CONTEXT& context = run.context;
    CamFileGuess kinds;
    kinds.scanData = context.m_settings.m_scanForData;
    kinds.scanApertures = context.m_settings.m_scanForApertures;
    kinds.scanNetlists = context.m_settings.m_scanForNetlists;
    kinds.findWizardLayout = run.findWizardLayout;
    try {
        context.BeginScan();
        const WalkResult walk = WalkFolder(run.c, context, info.path,
                                           "Exploring " + LastPathComponent(info.path), kinds, false, true);
        if (!walk.completed)
            return WalkEnd::Cancelled;
        if (walk.jobIndex)
            ApplyGerberJobFile(context, *walk.jobIndex);
        // This comes last because FormatPass erases records, which would shift any position in
        // `m_results` noted during the walk.
        if (context.m_settings.m_scaleGivenFiles)
            FormatPass(context);
    } catch (const std::bad_alloc&) {
        // Records found before memory ran out may still be in the context; the caller gives up the
        // import rather than show them.
        return WalkEnd::OutOfMemory;
    }
    return WalkEnd::Done;
}

}  // namespace

// Both default pickers hold the context by reference, so it must outlive them. Each returns
// nullopt when its dialog ends with anything but OK, which ChooseSource takes as the end of the
// import.
ImportPickers::ImportPickers(IMPORT_SCAN_CONTEXT& context)
    : selectFolder([&context](const std::string& title, const std::string& label,
                              const std::string& initialFolder) -> std::optional<std::string> {
          CSelectFolderDialog dialog(context, true, initialFolder,
                                     FileDialogFlag::HideReadOnly | FileDialogFlag::OverwritePrompt, "",
                                     nullptr, label);
          dialog.SetTitle(title);
          if (dialog.DoModal() != DialogOk)
              return std::nullopt;
          return dialog.GetFolder();
      }),
      selectArchive([&context](const std::string& title, const std::string& filter,
                               const std::string& initialFolder) -> std::optional<std::string> {
          CSelectZipFileDialog dialog(context, true, initialFolder,
                                      FileDialogFlag::HideReadOnly | FileDialogFlag::OverwritePrompt, filter,
                                      nullptr, "File name");
          dialog.SetTitle(title);
          if (dialog.DoModal() != DialogOk)
              return std::nullopt;
          return dialog.GetPathName();
      }) {}

namespace {

// The folder to scan: the archive ("Zip") or the folder ("Dir") that the settings name, else the
// one a picker chooses. An archive is unpacked into `unpacked`. False when there is none.
bool ChooseSource(ImportDirectoryRun& run, IMPORT_DIR_INFO& info, ParameterList& params,
                  ParameterList& result, UnpackedFolder& unpacked) {
    CKestrovaneApp& app = run.c.app;
    IMPORT_SCAN_CONTEXT& context = run.context;
    std::string zip;
    std::string dir;
    // "Zip" is tested first and wins when the settings name both sources.
    if (params.GetValue("Zip", zip)) {
        zip = AbsolutePath(FromSettingsPath(zip));
        info.archiveMode = 1;
        ChangeFolder(zip);
        // Stored in the guard at once, so that the folder is removed if a later step ends the
        // import.
        unpacked.path = UnzipFile(zip.c_str());
        if (unpacked.path.empty())
            return false;
        info.path = unpacked.path;
        // False reads the settings from the list; the call with true at the end of this function
        // writes them to it.
        context.m_settings.ExchangeSettings(params, false);
        context.m_settings.MakeCurrent();
        return true;
    }
    if (params.GetValue("Dir", dir)) {
        // Made absolute before SetCurrentDirectory below. With /work current, "jobs/a" becomes
        // /work/jobs/a; resolved afterwards, it would be sought inside the new directory.
        dir = AbsolutePath(FromSettingsPath(dir));
        if (!IsReadableFolder(dir)) {
            ShowErrorUnlessQuiet(app, "Selection does not exist.");
            return false;
        }
        info.archiveMode = 0;
        info.path = dir;
        SetCurrentDirectory(dir);
        result.SetValue("Directory", ToSettingsPath(dir));
        context.m_settings.ExchangeSettings(params, false);
        context.m_settings.MakeCurrent();
        return true;
    }
    // The settings name no source, so the caller's `archiveMode` selects the picker, and
    // `info.path` serves as its initial folder until the choice replaces it.
    if (info.archiveMode == 0) {
        const std::optional<std::string> folder =
            run.pickers.selectFolder("Select Folder to Import", "Current Folder", info.path);
        if (!folder)
            return false;
        info.path = *folder;
        result.SetValue("Directory", ToSettingsPath(*folder));
    } else {
        const std::string filter =
            BuildFileDialogFilter(-1, {{"Zip Files", "zip"}, {"Other Archives", "tgz;tar;gz;bz2;z"}});
        const std::optional<std::string> archive =
            run.pickers.selectArchive("Import Zip File", filter, info.path);
        if (!archive)
            return false;
        if (!PathExists(*archive)) {
            ShowErrorUnlessQuiet(app, "File does not exist:\n" + *archive);
            return false;
        }
        unpacked.path = UnzipFile(archive->c_str());
        if (unpacked.path.empty()) {
            ShowErrorUnlessQuiet(app, "Unable to unzip file:\n" + *archive);
            return false;
        }
        info.path = unpacked.path;
        // The host gets the path of the archive itself, not of the unpacked folder, which is
        // temporary.
        result.SetValue("Zip", ToSettingsPath(*archive));
    }
    // What the picker's Options set goes back to the host with the folder.
    context.m_settings.ExchangeSettings(result, true);
    // This affects what the host receives, not the present run: the caller read its own flag
    // before calling this function.
    result.SetValue("ShowImportDialog", "True");
    return true;
}

// Walks the folder and shows Scan Results until the user accepts them (true) or cancels; a ReScan
// whose settings are accepted walks again. Without the dialog the walk is put in import order.
bool ScanUntilAccepted(ImportDirectoryRun& run, IMPORT_DIR_INFO& info, bool showDialog) {
    // `walkAgain` separates the two reasons to loop: accepted new settings need a fresh walk,
    // while cancelled ones just show the present results again.
    IMPORT_SCAN_CONTEXT& context = run.context;
    const std::string title =
        info.archiveMode == 1 ? "Import Zip File Scan Results" : "Import Directory Scan Results";
    ScopedCurrentFolder inFolder(info.path);
    bool walkAgain = true;
    KeptLists kept;
    for (;;) {
        if (walkAgain) {
            const WalkEnd end = Walk(run, info);
            if (end == WalkEnd::OutOfMemory)
                ShowMessageUnlessQuiet(run.c.app, "Memory error");
            if (end != WalkEnd::Done)
                return false;
            walkAgain = false;
            kept = {};
        }
        if (!showDialog) {
            ClassifyAndOrder(context);
            return true;
        }
        // A `showScanResults` callback, when set, replaces the dialog; it is not given `kept`.
        const int answer = run.showScanResults ? run.showScanResults(context, info, title)
                                               : ShowScanResultsDialog(run.c, context, info, title, kept);
        if (answer == DialogCancel)
            return false;
        // Any answer other than cancel or ReScan counts as acceptance.
        if (answer != ImportDialogReScan)
            return true;
        const bool settingsAccepted =
            run.showSettings ? run.showSettings(context) : context.m_settings.DoModal() == DialogOk;
        if (settingsAccepted) {
            // The old records and names are dropped here so that the next walk does not add to
            // them.
            context.m_results.clear();
            context.m_unmatchedNames.clear();
            walkAgain = true;
        }
    }
}

}  // namespace

void ScanImportDirectory(ImportDirectoryRun& run, IMPORT_DIR_INFO& info, ::SeparatedList* list) {
    CKestrovaneApp& app = run.c.app;
    IMPORT_SCAN_CONTEXT& context = run.context;
    // Locals are destroyed in reverse order: an unpacked folder that is not kept is removed first,
    // then the current directory is restored.
    RestoreCurrentDirectory restore;
    UnpackedFolder unpacked;

    context.Reset();
    // A null `settingsIn` counts as empty settings. The result text starts as a copy of the
    // incoming one, and ChooseSource then sets its values on top.
    app.m_params = info.settingsIn != nullptr ? info.settingsIn : "";
    app.m_result = app.m_params;
    ParameterList params(app.m_params);
    ParameterList result(app.m_result);

    bool showDialog = true;
    params.GetBool("ShowImportDialog", showDialog);
    if (!ChooseSource(run, info, params, result, unpacked))
        return;
    // Read after ChooseSource, which may have loaded the settings from the list.
    info.sameUnits = context.m_settings.m_sameUnits ? 1 : 0;
    if (!ScanUntilAccepted(run, info, showDialog))
        return;

    // The import is accepted from here on. The returns above skip all these outputs, though
    // `info.path` may have changed already.
    info.settingsOut = app.m_result;
    if (list != nullptr) {
        // The caller's list is of the global type, so its separator and text go into the
        // namespace's own type and the extended text is copied back. This must precede the move of
        // the results below, which empties the context.
        kestrovane::SeparatedList items(Separator{list->separator});
        items.text = list->text;
        context.AppendResults(items);
        list->text = items.text;
    }
    info.results = std::move(context.m_results);
    context.m_results.clear();
    // Set last, so that leaving at any earlier point still removes the unpacked folder.
    unpacked.keep = true;
}

// Aperture lists go when every other record is MDA, extended Gerber or has its tool sizes in the
// file. One aperture list with two extended Gerber files leaves the two; add a single record of
// another kind without tool sizes and nothing is removed. A lone record is kept whatever its type.
void DropRedundantApertureLists(IMPORT_DIR_INFO& info) {
    std::vector<CFileInfo>& results = info.results;
    if (results.size() < 2)
        return;
    const bool carryApertures = std::all_of(results.begin(), results.end(), [](const CFileInfo& r) {
        return r.m_type == CAM_FILE::Aperture || r.m_type == CAM_FILE::Mda ||
               r.m_type == CAM_FILE::ExtendedGerber || r.m_toolSizesInFile;
    });
    if (!carryApertures)
        return;
    results.erase(std::remove_if(results.begin(), results.end(),
                                 [](const CFileInfo& r) { return r.m_type == CAM_FILE::Aperture; }),
                  results.end());
}

// The context is local, so the records last no longer than the call. If memory runs out, the
// message is shown and the text still lists what the walk had found by then.
std::string ExploreDirectory(Conversion& c, BoardLimitsInches& currentBoardLimits,
                             const std::string& folder) {
    kestrovane::SeparatedList items(Separator{", "});
    IMPORT_SCAN_CONTEXT context(currentBoardLimits);
    CamFileGuess kinds;
    try {
        WalkFolder(c, context, folder, "Exploring " + folder, kinds, true, false);
    } catch (const std::bad_alloc&) {
        ShowMessageUnlessQuiet(c.app, "Memmory error.");
    }
    context.AppendResults(items);
    return items.text;
}

}  // namespace kestrovane
