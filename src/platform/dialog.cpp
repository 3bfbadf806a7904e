#include "platform/dialog.h"

#include <QDialog>

#include "platform/gui.h"

namespace kestrovane {

ModalDialog::ModalDialog(std::string title, std::string answerParameter)
    : title_(std::move(title)), answerParameter_(std::move(answerParameter)) {}

ModalDialog::~ModalDialog() = default;

int ModalDialog::DoModal() {
    if (!DisplayAvailable()) {
        PrintDialogCancelled(title_, answerParameter_);
        return DialogCancel;
    }
    const std::unique_ptr<QDialog> window = CreateWindow(ActiveOwnerWindow());
    if (!window)
        return DialogCancel;
    const int result = RunModalWindow(*window);
    return result == QDialog::Rejected ? DialogCancel : result;
}

void PrintDialogCancelled(std::string_view title, std::string_view answerParameter) {
    std::string notice = "no display for the dialog \"" + std::string(title) + "\": cancelled";
    if (!answerParameter.empty())
        notice += "; the parameter \"" + std::string(answerParameter) + "\" answers it";
    PrintNotice(notice);
}

}  // namespace kestrovane
