/*
 * Shows what a file was identified as in a small modal window, and opens that file on request
 * while the window stays up. The title and button state are settled by OnInitDialog and then
 * copied once into the widgets.
 */
#include "identify/dialogs/dlg_guess_file_view.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "platform/display_text.h"
#include "platform/shell.h"
#include "platform/text_window.h"
#include "support/paths.h"
#include "ui_CDlgGuessFileView.h"

namespace kestrovane {

// The file name is taken from path before path is moved into m_path. That holds because m_fileName
// is declared ahead of m_path, and members are initialised in the order of their declaration.
CDlgGuessFileView::CDlgGuessFileView(std::string path, std::string typeText)
    : ModalDialog("Scan File Result"),
      m_typeText(std::move(typeText)),
      m_fileName(FileNamePart(std::string_view(path))),
      m_path(std::move(path)),
      windowTitle_("Scan File Result for " + m_fileName) {}

CDlgGuessFileView::~CDlgGuessFileView() = default;

void CDlgGuessFileView::OnInitDialog() {
    windowTitle_ = "Guess File Result for " + m_fileName;
    m_viewFileEnabled = true;
}

void CDlgGuessFileView::OnViewFile() {
    if (!OpenWithDesktop(m_path))
        ShowTextFileWindow(m_path);
}

std::unique_ptr<QDialog> CDlgGuessFileView::CreateWindow(QWidget* owner) {
    auto dialog = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::CDlgGuessFileView>();
    ui->setupUi(dialog.get());
    QDialog* const window = dialog.get();
    // Has to run before the title and the button state are copied below, since nothing copies them
    // again later.
    OnInitDialog();
    window->setWindowTitle(DisplayText(windowTitle_));
    ui->typeText->setText(DisplayText(m_typeText));
    ui->viewFileButton->setEnabled(m_viewFileEnabled);
    ui->okButton->setFocus();
    QObject::connect(ui->okButton, &QPushButton::clicked, window, &QDialog::accept);
    QObject::connect(ui->cancelButton, &QPushButton::clicked, window, &QDialog::reject);
    QObject::connect(ui->viewFileButton, &QPushButton::clicked, window, [this] { OnViewFile(); });
    return dialog;
}

}  // namespace kestrovane
