/*
 * Builds the two-button window that asks for the wheel size. The stored choice sets the button
 * checked at first and changes only when the window is accepted, so a cancel keeps the earlier
 * choice.
 */
#include "conversion/dialogs/dlg_wheel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QRadioButton>

#include <fmt/printf.h>

#include "ui_CDlgWheel.h"

namespace kestrovane {

CDlgWheel::CDlgWheel(unsigned apertureCount)
    : ModalDialog("Aperture Wheel Size", "Wheel"), apertureCount_(apertureCount) {}

std::string CDlgWheel::FirstChoiceText() const {
    return fmt::sprintf("%d", static_cast<int>(apertureCount_));
}

std::unique_ptr<QDialog> CDlgWheel::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::CDlgWheel>();
    ui->setupUi(window.get());
    ui->ownSize->setText(QString::fromStdString(FirstChoiceText()));
    (chosen_ == 1 ? ui->size24 : ui->ownSize)->setChecked(true);
    // The lambda shares ownership of `ui`, which must outlive this function because the buttons
    // are read when the user accepts.
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(), [this, ui, w = window.get()] {
        chosen_ = ui->size24->isChecked() ? 1 : 0;
        w->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

}  // namespace kestrovane
