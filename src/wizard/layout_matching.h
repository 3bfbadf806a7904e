#pragma once

// The saved layouts of the aperture file wizard: where they are kept, and which of them
// recognises a file.
//
// The wizard directory is a value of the user's registry; each layout in it is a ".wzd" file named
// by the layout's type (wizard_template.h). Format guessing tries the saved layouts before the
// built-in source formats: a layout in guess mode 1 matches a file that has a line holding all its
// identification strings in order; one in guess mode 2 matches when a quiet trial of the layout
// maps at least its number of rows of the file.

#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "support/app.h"

namespace kestrovane {

inline constexpr const char* WizardRegistryKey = "Software\\Orvenda\\Aperture Wizard";
inline constexpr const char* WizardDirectoryValue = "Aperture Wizard Directory";

// The wizard directory; "" when none was chosen yet.
std::string GetWizardDirectory();
// Stores the wizard directory. False, after "Unable to set wizard directory in the registry"
// (unless the mode is quiet), when it cannot be stored.
bool SetWizardDirectory(const CKestrovaneApp& app, const std::string& directory);

// The desktop's folder browser titled with prompt: pathOut gets the chosen folder. False when the
// user cancels (or there is no display); a choice that is no folder of the file system shows
// "Selected invalid path." (unless the mode is quiet) and gives false.
bool BrowseForFolder(const CKestrovaneApp& app, std::string& pathOut, const std::string& prompt);

// The path of a type's file in a directory: the directory, a separator unless it ends in one, the
// type name and ".wzd".
std::string WizardTemplatePath(const std::string& directory, const std::string& typeName);

// Appends the title of every ".wzd" file of the folder (the wizard directory when folder is empty;
// nothing when that is unset too) to titles, in name order ignoring case.
void ListWizardLayouts(std::vector<std::string>& titles, const std::string& folder = {});

// The quiet trial of a saved layout on the aperture file at `path`: reads the type's file from the
// wizard directory, splits and maps every line of the file (the start line has no effect) and
// leaves the number of rows mapped in RecognizedApertureCount. It runs with the quiet bit of the
// conversion set (and puts the bit back as it was): it shows nothing but the layout file's read
// error and writes nothing. The result is true unless memory ran out ("Out of memory"); a layout
// that cannot be read maps nothing.
bool RunWizardTrial(Conversion& c, const std::string& typeName, const std::string& path);

// The type name of the first saved layout, in name order, that recognises the file at `path`; ""
// when none does or no wizard directory is set. Turns quiet mode on and leaves it on, so that a
// guess that follows is quiet too.
std::string FindMatchingWizardLayout(Conversion& c, const std::string& path);

}  // namespace kestrovane
