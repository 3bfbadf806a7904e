#pragma once

// Importing a folder or an archive of CAM files. The flow: choose the source (the settings text
// names it, or a picker asks), unpack an archive into the program temp folder, walk the folder
// behind a progress window, identify every file, let a Gerber job file stand for the layers it
// lists, format the files that state no number format, show the Scan Results (with ReScan) and
// write the ordered records back to the host's record. The settings text
//
//     Dir=/boards/job 12, ShowImportDialog=False, ScanForNetlists=False
//
// imports the folder without asking; a comma of a path is carried as a TAB.

#include <kestrovane/records.h>

#include <functional>
#include <optional>
#include <string>

#include "identify/file_type_guesser.h"
#include "identify/import_settings.h"

namespace kestrovane {

class CKestrovaneApp;
struct Conversion;

// The pickers of the folder and of the archive: the chosen path, nullopt on Cancel. Made for a
// context, they are the folder and archive dialogs, whose Options button opens its settings.
struct ImportPickers {
    explicit ImportPickers(IMPORT_SCAN_CONTEXT& context);

    std::function<std::optional<std::string>(const std::string& title, const std::string& label,
                                             const std::string& initialFolder)>
        selectFolder;
    std::function<std::optional<std::string>(const std::string& title, const std::string& filter,
                                             const std::string& initialFolder)>
        selectArchive;
};

// What one import works with.
struct ImportDirectoryRun {
    Conversion& c;
    IMPORT_SCAN_CONTEXT& context;
    // The saved wizard layouts that a guess tries first; none when empty.
    WizardLayoutFinder findWizardLayout{};
    ImportPickers pickers{context};
    // Shows the Scan Results of the context's records and returns DialogOk, DialogCancel or
    // ImportDialogReScan, the records in import order. Unset: the Scan Results dialog.
    std::function<int(IMPORT_SCAN_CONTEXT& context, IMPORT_DIR_INFO& info, const std::string& title)>
        showScanResults{};
    // The settings window of a ReScan; true on OK. Unset: the context's settings window.
    std::function<bool(IMPORT_SCAN_CONTEXT& context)> showSettings{};
};

// The whole import. On acceptance the record receives the results, the settings text and the
// path, and `list` (when not null) one "file name=short type name" item per result. Otherwise
// nothing is written back (the path and archive mode excepted) and a folder unpacked from an
// archive is removed.
void ScanImportDirectory(ImportDirectoryRun& run, IMPORT_DIR_INFO& info, ::SeparatedList* list);

// When at least two results remain and every one of them is an aperture list, MDA, extended
// Gerber or a drill file with its own tool sizes, the aperture lists are dropped: such files carry
// their apertures themselves.
void DropRedundantApertureLists(IMPORT_DIR_INFO& info);

// The recognised files of a folder with the built-in settings, as "file name=short type name"
// items joined by ", " in name order.
std::string ExploreDirectory(Conversion& c, BoardLimitsInches& currentBoardLimits, const std::string& folder);

}  // namespace kestrovane
