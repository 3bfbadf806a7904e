#include "conversion/dialogs/dlg_modifying_gerber.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <new>

#include "platform/display_text.h"
#include "platform/gui.h"
#include "ui_CDlgModifyingGerber.h"

namespace kestrovane {

struct CDlgModifyingGerber::Window {
    std::unique_ptr<QDialog> dialog;
    Ui::CDlgModifyingGerber ui;
};

CDlgModifyingGerber::CDlgModifyingGerber(std::uint8_t& cancelled) : cancelled_(cancelled) {}

CDlgModifyingGerber::~CDlgModifyingGerber() {
    DestroyWindow();
}

bool CDlgModifyingGerber::CreateModeless() {
    DestroyWindow();
    if (!DisplayAvailable())
        return true;
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>();
        window->dialog = std::make_unique<QDialog>(nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    }
    QDialog& dialog = *window->dialog;
    window->ui.setupUi(&dialog);
    dialog.setModal(false);
    QObject::connect(window->ui.buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // reject() is what Cancel, Escape and the window's close button all come to.
    QObject::connect(&dialog, &QDialog::rejected, &dialog, [this] { OnCancel(); });
    window->ui.progress->setRange(lower_, upper_);
    // The status names files, and a long path wraps.
    KeepWrappedTextWhole(dialog);
    window_ = std::move(window);
    ShowPosition();
    UpdateData();
    dialog.show();
    return true;
}

void CDlgModifyingGerber::DestroyWindow() {
    if (!window_)
        return;
    // The window goes without its rejected signal reaching a cancel.
    QObject::disconnect(window_->dialog.get(), nullptr, nullptr, nullptr);
    window_->dialog->hide();
    window_.reset();
}

bool CDlgModifyingGerber::HasWindow() const {
    return window_ != nullptr;
}

void CDlgModifyingGerber::Activate() {
    if (!window_)
        return;
    window_->dialog->raise();
    window_->dialog->activateWindow();
}

void CDlgModifyingGerber::SetRange(int lower, int upper) {
    lower_ = lower;
    upper_ = std::max(lower, upper);
    position_ = std::clamp(position_, lower_, upper_);
    if (window_)
        window_->ui.progress->setRange(lower_, upper_);
    ShowPosition();
}

void CDlgModifyingGerber::SetPos(int position) {
    position_ = std::clamp(position, lower_, upper_);
    ShowPosition();
}

void CDlgModifyingGerber::SetStep(int step) {
    step_ = step;
}

void CDlgModifyingGerber::StepIt() {
    SetPos(position_ + step_);
}

void CDlgModifyingGerber::ShowPosition() {
    if (window_)
        window_->ui.progress->setValue(position_);
}

void CDlgModifyingGerber::UpdateData() {
    if (window_)
        window_->ui.status->setText(DisplayText(m_status));
}

void CDlgModifyingGerber::OnCancel() {
    cancelled_ = 1;
    if (window_)
        window_->dialog->hide();
}

}  // namespace kestrovane
