#include "conversion/dialogs/dlg_mult_apt_lists.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>

#include <fmt/printf.h>

#include "platform/display_text.h"
#include "ui_CDlgMultAptLists.h"

namespace kestrovane {

CDlgMultAptLists::CDlgMultAptLists(std::string apertureFilePath)
    : ModalDialog("Select Aperture List"), apertureFilePath_(std::move(apertureFilePath)) {}

bool CDlgMultAptLists::AddName(std::string name) {
    if (Count() >= MaxNames)
        return false;
    m_names.push_back(std::move(name));
    return true;
}

void CDlgMultAptLists::OnInitDialog() {
    m_message = fmt::sprintf("%s contains multiple aperture lists.", apertureFilePath_);
}

void CDlgMultAptLists::OnOK(int selection) {
    m_selected = selection;
}

std::unique_ptr<QDialog> CDlgMultAptLists::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::CDlgMultAptLists>();
    ui->setupUi(window.get());
    OnInitDialog();
    ui->message->setText(DisplayText(m_message));
    for (const std::string& name : m_names)
        ui->listCombo->addItem(DisplayText(name));
    ui->listCombo->setCurrentIndex(0);
    ui->listCombo->setFocus();
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(), [this, ui, w = window.get()] {
        OnOK(ui->listCombo->currentIndex());
        w->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

}  // namespace kestrovane
