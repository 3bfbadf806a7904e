/*
 * Fills the caller's record with what an import folder holds. The export guards
 * RunImportDirectory, which scans the folder with the saved wizard layouts and then thins out the
 * aperture lists found. Nothing is returned, so a failure shows at most as a printed notice.
 */
#include <exception>
#include <new>
#include <string>

#include <kestrovane/kestrovane.h>

#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "exports/module.h"
#include "identify/import_directory.h"
#include "platform/gui.h"

namespace kestrovane {
namespace {

void RunImportDirectory(ExportsModule& m, IMPORT_DIR_INFO& info, ::SeparatedList* list) {
    m.theApp.VerboseMode = info.verboseMode;
    IMPORT_SCAN_CONTEXT context(m.CurrentBoardLimits);
    ImportDirectoryRun run{m.conversion, context};
    run.findWizardLayout = [&m](Conversion&, const std::string& path) {
        return FindMatchingWizardLayout(m, path);
    };
    ScanImportDirectory(run, info, list);
    // Works on the record that the scan has filled, so it has to come second.
    DropRedundantApertureLists(info);
}

}  // namespace
}  // namespace kestrovane

void GetImportDirectoryInformation(IMPORT_DIR_INFO* info, SeparatedList* list) {
    using namespace kestrovane;
    if (info == nullptr)
        return;
    ExportsModule& module = Module();
    try {
        RunImportDirectory(module, *info, list);
    } catch (const ConversionAbortJump&) {
    } catch (const ConversionEndJump&) {
    } catch (const std::exception& e) {
        PrintNotice(std::string("the folder could not be imported: ") + e.what());
    } catch (...) {
        PrintNotice("the folder could not be imported");
    }
    // Runs after success as well as after a caught exception, since the try block has no return.
    CloseConversionFiles(module.conversion);
}
