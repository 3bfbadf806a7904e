// The pages' common ground, and step 1: how the fields are delimited, the units of the list and
// the line where its data begins.

#include "wizard/dialogs/wizard_pages.h"

#include <QListWidget>
#include <QRadioButton>
#include <QWizardPage>

#include "conversion/conversion.h"
#include "conversion/units.h"
#include "platform/display_text.h"
#include "support/controls/list_box_ex.h"
#include "support/messages.h"
#include "ui_CPage2.h"
#include "wizard/dialogs/page_controls.h"
#include "wizard/run_wizard.h"

namespace kestrovane {

CWizardPage::CWizardPage(CTmplSheet& sheet, int templateId, std::string caption)
    : sheet_(sheet), templateId_(templateId), caption_(std::move(caption)) {}

CWizardPage::~CWizardPage() = default;

// A reference to the sheet's own state, so what one page writes here the other pages see.
TemplateSheetData& CWizardPage::Data() {
    return sheet_.data;
}

Conversion& CWizardPage::Conv() {
    return sheet_.c;
}

// ---- Step 1 ----

struct CPage2::Window {
    Ui::CPage2 ui;
};

CPage2::CPage2(CTmplSheet& sheet) : CWizardPage(sheet, Page2Id, "Aperture File Wizard - Step 1 of 5") {}

// Defined here, where Window is complete, as the unique_ptr member needs that to delete it.
CPage2::~CPage2() = default;

void CPage2::CreateWindow(QWizardPage& page) {
    window_ = std::make_unique<Window>();
    Ui::CPage2& ui = window_->ui;
    ui.setupUi(&page);
    ui.fileLines->setFont(FixedPitchFont(9));
    // Also runs when code changes the current row, so refilling the list can alter selectedLine_;
    // OnSetActive therefore selects the line after filling.
    QObject::connect(ui.fileLines, &QListWidget::currentRowChanged, &page,
                     [this](int row) { selectedLine_ = row; });
    QObject::connect(ui.unitsList, &QListWidget::currentRowChanged, &page,
                     [this](int row) { selectedUnits_ = row; });
}

void CPage2::DestroyWindow() {
    window_.reset();
}

// The rows follow the order of UnitsNames, since OnWizardNext stores the chosen row as the units
// index.
void CPage2::OnInitDialog() {
    if (!window_)
        return;
    QListWidget& units = *window_->ui.unitsList;
    units.clear();
    for (unsigned i = 0; i < UnitsNameCount; ++i)
        units.addItem(QString::fromLatin1(UnitsNames[i]));
}

// Without a window the row is kept unchecked, as there is no list to compare it with. With one, a
// row outside the list becomes -1, no selection.
void CPage2::SelectLine(int row) {
    selectedLine_ = row;
    if (!window_)
        return;
    CListBoxEx& list = *window_->ui.fileLines;
    selectedLine_ = row >= 0 && row < list.count() ? row : -1;
    list.setCurrentRow(selectedLine_);
    if (selectedLine_ >= 0)
        list.scrollToItem(list.item(selectedLine_), QAbstractItemView::PositionAtCenter);
}

void CPage2::SelectUnits(int index) {
    selectedUnits_ = index;
    if (!window_)
        return;
    QListWidget& list = *window_->ui.unitsList;
    selectedUnits_ = index >= 0 && index < list.count() ? index : -1;
    list.setCurrentRow(selectedUnits_);
}

void CPage2::ShowMode() {
    if (!window_)
        return;
    (Data().delimitingMode == 1 ? window_->ui.columnsRadio : window_->ui.separatedRadio)->setChecked(true);
}

void CPage2::ReadControls() {
    if (window_)
        Data().delimitingMode = window_->ui.columnsRadio->isChecked() ? 1 : 0;
}

bool CPage2::OnSetActive() {
    const PageWaitCursor wait;
    TemplateSheetData& data = Data();
    if (window_)
        window_->ui.fileLines->ResetContent();
    data.sample.lines.clear();
    // The file is read anew each time, so that the lines that leaving this step drops come back.
    if (data.LoadSampleLines(Conv().app, &m_lineCount) && window_) {
        CListBoxEx& list = *window_->ui.fileLines;
        for (const std::string& line : data.sample.lines) {
            const int added = list.AddString(line);
            if (added == ListBoxError || added == ListBoxErrorSpace) {
                ShowMessageUnlessQuiet(Conv().app, "%s", "Insufficient memory.");
                list.ResetContent();
                // The page still answers true: a refusal would make the sheet pass on to another
                // page.
                sheet_.EndCancelled();
                return true;
            }
        }
    }
    SelectLine(data.startLine - 1);
    SelectUnits(Conv().units.UnitsIndex);
    ShowMode();
    return true;
}

int CPage2::OnWizardNext() {
    ReadControls();
    Data().startLine = selectedLine_ >= 0 ? selectedLine_ + 1 : 1;
    Conv().units.UnitsIndex = static_cast<std::uint8_t>(selectedUnits_ >= 0 ? selectedUnits_ : 0);
    return Data().delimitingMode == 1 ? Page3bId : DefaultPageOrder;
}

bool CPage2::OnKillActive() {
    TemplateSheetData& data = Data();
    data.lineCount = m_lineCount;
    // The lines before the start line are no data.
    for (int i = 0; i < data.startLine - 1 && !data.sample.lines.empty(); ++i) {
        data.sample.lines.erase(data.sample.lines.begin());
        --data.lineCount;
    }
    SetUnitsIndex(Conv(), Conv().units.UnitsIndex);
    ReadControls();
    return true;
}

}  // namespace kestrovane
