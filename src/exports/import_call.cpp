/*
 * Carries one aperture import from the caller's record into the conversion state and back.
 * BeginExportCall comes first, ApplyUnitsSettings follows where several files share units, and
 * ConvertAndStoreResults then converts and fills the record. RunApertureExport is the outer frame
 * that turns exceptions from the import into false. The conversion state outlives a call, so the
 * start has to clear what the previous one left, such as the stop reason and the last input line.
 */
#include "exports/import_call.h"

#include <exception>

#include "conversion/driver.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/units.h"
#include "exports/module.h"
#include "platform/gui.h"
#include "support/parameter_list.h"
#include "wizard/run_wizard.h"

namespace kestrovane {

namespace {

// Units that the caller fixed for the whole import; the conversion neither asks nor returns them.
constexpr std::uint32_t UnitsFixedByCaller = 2;
// Units that the conversion determines (from the list, a parameter or the user) and returns.
constexpr std::uint32_t UnitsDeterminedByList = 1;

}  // namespace

void BeginExportCall(Conversion& c, const IMPORT_APERTURE_INFO& info) {
    c.app.VerboseMode = info.verboseMode;
    c.input.InputLineNumber = 0;
    c.input.InputLine[0] = '\0';
    SetQuietMode(c, true);
    c.app.m_params = info.params != nullptr ? info.params : "";
    c.app.m_result = c.app.m_params;
    c.emit.DCodes4Thru9Allowed = info.allowDCodes4Thru9;
    c.emit.DCodes4Thru9Asked = 0;
    c.errors.StopReason.clear();
    // A nonzero permission in the record wins, and the parameter list is consulted only when it is
    // 0. A "no" in the list leaves Allowed at 0 but sets Asked to 1, which keeps it apart from a
    // list that says nothing.
    if (info.allowDCodes4Thru9 == 0 && !c.app.m_params.empty()) {
        bool allowed = false;
        if (ParameterList(c.app.m_params).GetBool("AllowDCodes4Thru9", allowed)) {
            c.emit.DCodes4Thru9Allowed = allowed ? 1 : 0;
            c.emit.DCodes4Thru9Asked = 1;
        }
    }
}

void StoreExportResults(Conversion& c, IMPORT_APERTURE_INFO& info) {
    CloseConversionFiles(c);
    info.allowDCodes4Thru9 = c.emit.DCodes4Thru9Allowed;
    // Mode 1 hands the index found by the conversion back to the caller; mode 2 leaves the
    // record's own index alone.
    if (c.units.UnitsMode < UnitsFixedByCaller)
        info.unitsIndex = c.units.UnitsIndex;
    info.result = c.app.m_result;
    info.stopReason = c.errors.StopReason;
}

void ApplyUnitsSettings(Conversion& c, const IMPORT_APERTURE_INFO& info) {
    UnitsState& units = c.units;
    // Without common units the conversion determines them itself: mode 1 with a neutral scale,
    // whatever index the record holds.
    if (info.sameUnits == 0) {
        units.UnitsScale = 1.0;
        units.SameUnits = 0;
        units.UnitsMode = UnitsDeterminedByList;
        return;
    }
    units.SameUnits = 1;
    // An index that names no units is taken as units still to be determined.
    if (info.unitsPending == 0 && info.unitsIndex < UnitsNameCount) {
        SetUnitsIndex(c, info.unitsIndex);
        units.UnitsMode = UnitsFixedByCaller;
    } else {
        units.UnitsScale = 1.0;
        units.UnitsMode = UnitsDeterminedByList;
    }
}

bool ConvertApertureFile(Conversion& c, const std::string& path, bool wildcardImport, bool layoutFlag,
                         bool useWizard, const std::string& layoutTitle, IMPORT_APERTURE_INFO& info) {
    // The wizard path below uses neither wildcardImport nor the record; the built-in path in turn
    // ignores the layout title.
    if (!layoutFlag && !useWizard)
        return ConvertBuiltInApertureFile(c, path, wildcardImport, info);
    // The wizard writes the environment file itself, and opens no error file.
    SetApertureFilePaths(c, path);
    return RunApertureWizard(c, layoutFlag, layoutTitle);
}

std::string EmptyStringStub(unsigned /*number*/) {
    return {};
}

bool ConvertAndStoreResults(Conversion& c, const std::string& path, bool wildcardImport, bool layoutFlag,
                            bool useWizard, const std::string& layoutTitle, IMPORT_APERTURE_INFO& info) {
    bool result = false;
    try {
        result = ConvertApertureFile(c, path, wildcardImport, layoutFlag, useWizard, layoutTitle, info);
    } catch (...) {
        // Stored before the exception travels on, so the record carries the stop reason of a
        // failed import too.
        StoreExportResults(c, info);
        throw;
    }
    StoreExportResults(c, info);
    return result;
}

bool RunApertureExport(IMPORT_APERTURE_INFO* info, bool (*run)(ExportsModule&, IMPORT_APERTURE_INFO&)) {
    // Checked before Module(), so a missing record does not create the module state.
    if (info == nullptr)
        return false;
    ExportsModule& module = Module();
    try {
        return run(module, *info);
    } catch (const ConversionAbortJump&) {
    } catch (const ConversionEndJump&) {
    } catch (const std::exception& e) {
        PrintNotice(std::string("the aperture import failed: ") + e.what());
    } catch (...) {
        PrintNotice("the aperture import failed");
    }
    // Reached only after an exception; a normal return leaves from inside the try block and relies
    // on the called function to have closed the files.
    CloseConversionFiles(module.conversion);
    return false;
}

}  // namespace kestrovane
