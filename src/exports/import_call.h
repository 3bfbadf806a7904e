#pragma once

// The start and the end of an aperture import call: what the call's record sets in the module
// state, and what goes back into the record.

#include <string>

#include <kestrovane/kestrovane.h>

#include "conversion/conversion.h"

namespace kestrovane {

// The message mode and the parameter lists of the call (the result list starts as a copy of the
// parameter list), the permission for D codes 4 to 9, and quiet mode, so that the guesses made
// before the conversion show nothing.
void BeginExportCall(Conversion& c, const IMPORT_APERTURE_INFO& info);

// Closes the conversion's files and writes the results into the record: the D-code permission,
// the units (unless the caller fixed them) and the result list.
void StoreExportResults(Conversion& c, IMPORT_APERTURE_INFO& info);

// The units that the record gives for an import of several files with the same units.
void ApplyUnitsSettings(Conversion& c, const IMPORT_APERTURE_INFO& info);

// Converts one aperture file: it becomes the aperture file of the conversion (the current
// directory moves to its folder, where the environment file "__wtmp__.env" is written). A saved
// layout (layoutFlag, named by layoutTitle) or a new one (useWizard) goes to the aperture file
// wizard; otherwise the list is read as `c.CurrentApertureSource`. True when the environment file
// was written.
bool ConvertApertureFile(Conversion& c, const std::string& path, bool wildcardImport, bool layoutFlag,
                         bool useWizard, const std::string& layoutTitle, IMPORT_APERTURE_INFO& info);

// ConvertApertureFile, with the results stored into the record however it ends.
bool ConvertAndStoreResults(Conversion& c, const std::string& path, bool wildcardImport, bool layoutFlag,
                            bool useWizard, const std::string& layoutTitle, IMPORT_APERTURE_INFO& info);

struct ExportsModule;

// The frame of the two aperture-import exports: a missing record is false, and no recovery point
// or exception leaves the export; the conversion's files are closed on every path.
bool RunApertureExport(IMPORT_APERTURE_INFO* info, bool (*run)(ExportsModule&, IMPORT_APERTURE_INFO&));

// An empty text, whatever the number.
std::string EmptyStringStub(unsigned number);

}  // namespace kestrovane
