// The window of the import settings, "Import Directory Information".

#include "identify/import_settings.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRadioButton>

#include <string>

#include "identify/dialogs/board_size_edits.h"
#include "support/controls/window_helpers.h"
#include "support/scan.h"
#include "support/string_util.h"
#include "ui_CDlgImportDirInfo.h"

namespace kestrovane {

std::unique_ptr<QDialog> CDlgImportDirInfo::CreateWindow(QWidget* owner) {
    // Runs before the widgets are filled, so that they show the values as it leaves them.
    OnInitDialog();
    auto window = std::make_unique<QDialog>(owner);
    // Shared because the handler of the accepted signal keeps a copy and reads the widgets through
    // it after this method has returned.
    auto ui = std::make_shared<Ui::CDlgImportDirInfo>();
    ui->setupUi(window.get());

    (m_gerberUnits == 1 ? ui->gerberMetric : ui->gerberEnglish)->setChecked(true);
    (m_drillUnits == 1 ? ui->drillMetric : ui->drillEnglish)->setChecked(true);
    (m_boardUnits == 1 ? ui->boardMillimeters : ui->boardInches)->setChecked(true);
    ui->scaleGivenFiles->setChecked(m_scaleGivenFiles);
    ui->sameUnits->setChecked(m_sameUnits);
    ui->scanForData->setChecked(m_scanForData);
    ui->scanForApertures->setChecked(m_scanForApertures);
    ui->scanForNetlists->setChecked(m_scanForNetlists);
    ui->minX->setText(BoardSizeText(m_dlgMinX));
    ui->minY->setText(BoardSizeText(m_dlgMinY));
    ui->maxX->setText(BoardSizeText(m_dlgMaxX));
    ui->maxY->setText(BoardSizeText(m_dlgMaxY));

    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(), [this, ui, w = window.get()] {
        // The sizes are checked in this order, and the first problem keeps the window open.
        double maxX = 0;
        // The sizes go into locals first, so that a refused one leaves every member as it was.
        double maxY = 0;
        double minX = 0;
        double minY = 0;
        // The chain stops at the first edit that is refused, so the user is told of one problem at
        // a time: with maxY and minX both bad, only maxY is reported.
        if (!ReadBoardSizeEdit(ui->maxX, maxX) || !ReadBoardSizeEdit(ui->maxY, maxY) ||
            !ReadBoardSizeEdit(ui->minX, minX) || !ReadBoardSizeEdit(ui->minY, minY)) {
            return;
        }
        m_dlgMaxX = maxX;
        m_dlgMaxY = maxY;
        m_dlgMinX = minX;
        m_dlgMinY = minY;
        // The unit members hold 1 for metric and 0 for English or inches, the same coding that
        // chose the radio buttons above.
        m_boardUnits = ui->boardMillimeters->isChecked() ? 1 : 0;
        m_gerberUnits = ui->gerberMetric->isChecked() ? 1 : 0;
        m_drillUnits = ui->drillMetric->isChecked() ? 1 : 0;
        m_scaleGivenFiles = ui->scaleGivenFiles->isChecked();
        m_sameUnits = ui->sameUnits->isChecked();
        m_scanForData = ui->scanForData->isChecked();
        m_scanForApertures = ui->scanForApertures->isChecked();
        m_scanForNetlists = ui->scanForNetlists->isChecked();
        // OnOK works on the members, so they are all stored before it is called. When it returns
        // false the window stays open, with the members already holding the new values.
        if (OnOK())
            w->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

}  // namespace kestrovane
