#include "conversion/dialogs/dlg_report_errors.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/display_text.h"
#include "platform/gui.h"
#include "platform/shell.h"
#include "platform/text_window.h"
#include "support/paths.h"
#include "ui_DlgReportErrors.h"

namespace kestrovane {

DlgReportErrors::DlgReportErrors(std::string path)
    : ModalDialog("Error Report Generated"), path_(std::move(path)), fileName_(FileNamePart(path_)) {
    message_ = "Error messages were output to " + fileName_ +
               ".\nIf you believe these errors are incorrect, please contact Quandrivel Technical Support.";
}

int DlgReportErrors::DoModal() {
    if (!DisplayAvailable()) {
        ShowTextFileWindow(path_);
        return DialogOk;
    }
    return ModalDialog::DoModal();
}

void DlgReportErrors::OnViewErrorReport() {
    if (!OpenWithDesktop(path_))
        ShowTextFileWindow(path_);
}

std::unique_ptr<QDialog> DlgReportErrors::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::DlgReportErrors>();
    ui->setupUi(window.get());
    ui->message->setText(DisplayText(message_));
    QObject::connect(ui->okButton, &QPushButton::clicked, window.get(), &QDialog::accept);
    QObject::connect(ui->viewButton, &QPushButton::clicked, window.get(), [this] { OnViewErrorReport(); });
    return window;
}

}  // namespace kestrovane
