// The folder browser of the wizard directory: a folder dialog of the library's own, so that it
// looks the same on every desktop and can be driven in tests.

#include <QFileDialog>
#include <QStringList>

#include "platform/dialog.h"
#include "platform/display_text.h"
#include "platform/files.h"
#include "platform/gui.h"
#include "support/controls/column_widths.h"
#include "support/messages.h"
#include "wizard/layout_matching.h"

namespace kestrovane {

bool BrowseForFolder(const CKestrovaneApp& app, std::string& pathOut, const std::string& prompt) {
    if (!DisplayAvailable()) {
        PrintDialogCancelled(prompt, {});
        return false;
    }
    QFileDialog window(ActiveOwnerWindow(), DisplayText(prompt));
    window.setFileMode(QFileDialog::Directory);
    window.setOption(QFileDialog::ShowDirsOnly, true);
    window.setOption(QFileDialog::DontUseNativeDialog, true);
    window.setAcceptMode(QFileDialog::AcceptOpen);
    FitFileDialogColumns(window);
    if (RunModalWindow(window) != QDialog::Accepted)
        return false;
    const QStringList chosen = window.selectedFiles();
    const std::string path = chosen.isEmpty() ? std::string() : LibraryText(chosen.front());
    if (path.empty() || !IsFolder(path)) {
        ShowMessageUnlessQuiet(app, "%s", "Selected invalid path.");
        return false;
    }
    pathOut = path;
    return true;
}

}  // namespace kestrovane
