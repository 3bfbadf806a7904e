/*
 * Shows how far a folder walk has come in a modeless window and turns every way of dismissing it
 * into a single cancel mark. The window does not stop the walk itself: it writes the caller's
 * byte, and the walk learns of it from the answer of PumpProgress. The text is stored apart from
 * the window, so the same calls work without a display.
 */
#include "identify/dialogs/dlg_progress.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/display_text.h"
#include "platform/gui.h"
#include "ui_CDlgProgress.h"

namespace kestrovane {

struct CDlgProgress::Window {
    std::unique_ptr<QDialog> dialog;
    Ui::CDlgProgress ui;
};

CDlgProgress::CDlgProgress(std::uint8_t& cancelled) : cancelled_(cancelled) {}

CDlgProgress::~CDlgProgress() = default;

void CDlgProgress::Create(const std::string& title) {
    window_.reset();
    if (!DisplayAvailable())
        return;
    // "struct" is needed because the method Window() hides the type's name in this class.
    auto window = std::make_unique<struct Window>();
    window->dialog = std::make_unique<QDialog>(ActiveOwnerWindow());
    window->ui.setupUi(window->dialog.get());
    QDialog* const dialog = window->dialog.get();
    dialog->setWindowTitle(DisplayText(title));
    window->ui.currentFile->setText(DisplayText(text_));
    // A long path wraps, and the window grows taller for it rather than wider.
    KeepWrappedTextWhole(*dialog);
    QObject::connect(window->ui.cancelButton, &QPushButton::clicked, dialog, [this] { OnCancel(); });
    // Escape and the window's close button cancel as well, and leave the window where it is.
    QObject::connect(dialog, &QDialog::rejected, dialog, [this] {
        // The dialog has already hidden itself when it reports rejection, hence the show().
        OnCancel();
        if (window_)
            window_->dialog->show();
    });
    window_ = std::move(window);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void CDlgProgress::SetText(std::string_view text) {
    text_ = text;
    if (window_)
        window_->ui.currentFile->setText(DisplayText(text_));
}

void CDlgProgress::OnCancel() {
    cancelled_ = 1;
}

QDialog* CDlgProgress::Window() const {
    return window_ ? window_->dialog.get() : nullptr;
}

bool PumpProgress(CKestrovaneApp& app, const std::uint8_t& cancelled, std::string_view text) {
    if (app.m_pProgressDlg != nullptr)
        app.m_pProgressDlg->SetText(text);
    // The events handled here may run OnCancel, so the mark is read afterwards.
    app.PumpProgress();
    return cancelled == 0;
}

}  // namespace kestrovane
