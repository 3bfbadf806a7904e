#pragma once

// Filter texts of file dialogs: pairs of a description and its patterns, each followed by '|', and
// a final '|':
//
//     Zip Files (*.zip)|*.zip|All Files (*.*)|*.*||

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

struct FileFilterEntry {
    const char* description;
    const char* extensions;  // "zip" or "tgz;tar;gz"; a token with a '.' ("*.gbr") stays as it is
};

// The filter of the entries (up to the first with a null description). "All Files (*.*)|*.*|"
// comes first when allFiles > 0, last when allFiles < 0, not at all for 0.
std::string BuildFileDialogFilter(int allFiles, std::initializer_list<FileFilterEntry> entries);

// A filter text as a Qt file dialog takes it: "description (patterns)" for each pair, where the
// patterns ignore case and "*.*" matches every name. The description is shown as it stands when
// the dialog hides the patterns (QFileDialog::HideNameFilterDetails).
std::vector<std::string> FileDialogNameFilters(std::string_view filter);

}  // namespace kestrovane
