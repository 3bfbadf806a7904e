#include "conversion/dialogs/dlg_gerber_files.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>

#include <memory>

#include "support/paths.h"
#include "ui_CDlgGerberFiles.h"

namespace kestrovane {

namespace {

// The prompt goes into the file dialog's own grid, as a row of its own under the file name, so
// that it wraps with the dialog's width.
void AddPrompt(QFileDialog& window) {
    auto* panel = new QWidget(&window);
    Ui::CDlgGerberFiles ui;
    ui.setupUi(panel);
    if (auto* grid = qobject_cast<QGridLayout*>(window.layout())) {
        grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
    } else if (window.layout() != nullptr) {
        window.layout()->addWidget(panel);
    }
}

}  // namespace

CDlgGerberFiles::CDlgGerberFiles(std::uint32_t flags)
    : FileDialog(true, "", "",
                 flags | FileDialogFlag::Explorer | FileDialogFlag::AllowMultiSelect |
                     FileDialogFlag::EnableTemplate,
                 Filter) {
    SetTitle("Gerber Files");
    SetInitialFolder(GetCurrentFolder(false));
    SetTemplate(AddPrompt);
}

}  // namespace kestrovane
