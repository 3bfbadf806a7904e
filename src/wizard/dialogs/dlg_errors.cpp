/*
 * Keeps its own copy of the mapping errors and mirrors them in a modeless list while a window
 * exists. SetErrors and Create may come in either order, as both end in ShowLines, which fills the
 * list from errors_ or does nothing without a window. A selected line goes back to the owner as
 * the row of the error at the same index, so the list and errors_ must keep one order.
 */
#include "wizard/dialogs/dlg_errors.h"

#include <QApplication>
#include <QDialog>
#include <QStyle>

#include "support/controls/list_box_ex.h"
#include "ui_CDlgErrors.h"

namespace kestrovane {

struct CDlgErrors::WindowParts {
    std::unique_ptr<QDialog> dialog;
    Ui::CDlgErrors ui;
};

CDlgErrors::CDlgErrors() = default;

CDlgErrors::~CDlgErrors() {
    Destroy();
}

void CDlgErrors::SetErrors(const std::vector<MappingError>& errors) {
    errors_ = errors;
    ShowLines();
}

bool CDlgErrors::Create(QWidget* owner, RowSelected onSelect) {
    Destroy();
    onSelect_ = std::move(onSelect);
    auto parts = std::make_unique<WindowParts>();
    parts->dialog = std::make_unique<QDialog>(owner);
    parts->ui.setupUi(parts->dialog.get());
    parts->dialog->setModal(false);
    parts->dialog->setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    QObject::connect(parts->ui.errorList, &QListWidget::currentRowChanged, parts->dialog.get(),
                     [this](int line) {
                         // The signal carries -1 when no line is current, which must not become an
                         // index.
                         if (line < 0 || line >= static_cast<int>(errors_.size()) || !onSelect_)
                             return;
                         onSelect_(errors_[static_cast<std::size_t>(line)].row);
                     });
    window_ = std::move(parts);
    ShowLines();
    return true;
}

void CDlgErrors::Destroy() {
    window_.reset();
}

void CDlgErrors::Show() {
    if (!window_)
        return;
    window_->dialog->show();
    window_->dialog->raise();
}

void CDlgErrors::Hide() {
    if (window_)
        window_->dialog->hide();
}

bool CDlgErrors::IsVisible() const {
    return window_ && window_->dialog->isVisible();
}

QWidget* CDlgErrors::Window() const {
    return window_ ? window_->dialog.get() : nullptr;
}

void CDlgErrors::ShowLines() {
    if (!window_)
        return;
    CListBoxEx& list = *window_->ui.errorList;
    // Clearing and refilling move the current row; unblocked, that would call onSelect_ although
    // the user selected nothing.
    const QSignalBlocker blocker(list);
    list.ResetContent();
    for (const MappingError& error : errors_)
        list.AddString(error.message);
    list.setCurrentRow(-1);
}

}  // namespace kestrovane
