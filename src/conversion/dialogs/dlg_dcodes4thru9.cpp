#include "conversion/dialogs/dlg_dcodes4thru9.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QRadioButton>

#include "ui_CDlgDcodes4Thru9.h"

namespace kestrovane {

CDlgDcodes4Thru9::CDlgDcodes4Thru9() : ModalDialog("D04 - D09", "AllowDCodes4Thru9") {}

std::unique_ptr<QDialog> CDlgDcodes4Thru9::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::CDlgDcodes4Thru9>();
    ui->setupUi(window.get());
    (m_choice == Skip ? ui->skip : ui->allow)->setChecked(true);
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(), [this, ui, w = window.get()] {
        m_choice = ui->skip->isChecked() ? Skip : Allow;
        w->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

}  // namespace kestrovane
