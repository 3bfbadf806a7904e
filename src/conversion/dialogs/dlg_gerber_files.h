#pragma once

// "Gerber Files": the open dialog in which the user picks every Gerber file that an aperture list
// belongs to, so that their aperture definitions can be added to them. Several files may be
// chosen; GetPathNames gives them in the dialog's order.

#include <cstdint>

#include "support/controls/file_dialogs.h"

namespace kestrovane {

class CDlgGerberFiles : public FileDialog {
  public:
    // flags are the caller's (hide read-only, overwrite prompt); multiple selection and the
    // prompt above the file list are added.
    explicit CDlgGerberFiles(std::uint32_t flags = FileDialogFlag::HideReadOnly |
                                                   FileDialogFlag::OverwritePrompt);

    // Display texts and patterns in pairs, as the dialog has always listed them.
    static constexpr const char* Filter = "*.*|*.*|*.gbf|*.gbr|*.qgr|*.qgr|*.qgx|*.qgx|*.pho|*.pho||";
    static constexpr const char* Prompt = "Please select all gerber files that use this aperture list.";
};

}  // namespace kestrovane
