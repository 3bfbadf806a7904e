// Step 2 for fields separated by characters: which characters separate, how runs of them and
// quoted fields count, and a preview of the lines cut into fields. Also the small "Add" and
// "Remove" dialogs of its list of other separators.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWizardPage>

#include <algorithm>

#include "conversion/conversion.h"
#include "platform/display_text.h"
#include "ui_CDlgAdd.h"
#include "ui_CDlgRemove.h"
#include "ui_CPage3.h"
#include "wizard/dialogs/page_controls.h"
#include "wizard/dialogs/wizard_pages.h"
#include "wizard/run_wizard.h"

namespace kestrovane {

namespace {

// The items of the text qualifier's list.
constexpr const char* QualifierItems[] = {"\"", "'", NoTextQualifier};

// Removes all copies, not just the first: the set is a plain string to which separators are
// appended without a check for duplicates, so "," may be in it twice.
void RemoveEvery(std::string& set, char character) {
    set.erase(std::remove(set.begin(), set.end(), character), set.end());
}

}  // namespace

struct CPage3::Window {
    Ui::CPage3 ui;
};

CPage3::CPage3(CTmplSheet& sheet) : CWizardPage(sheet, Page3Id, "Aperture File Wizard - Step 2 of 5") {}

// Defined here, where Window is a complete type, as the unique_ptr to it requires.
CPage3::~CPage3() = default;

// Connects the controls so that each change by the user updates the sheet's data and then cuts the
// preview again. The handlers listen to clicked and activated, which Qt does not emit for changes
// made by code, so ShowControls can set the widgets without setting off a round of updates.
void CPage3::CreateWindow(QWizardPage& page) {
    window_ = std::make_unique<Window>();
    Ui::CPage3& ui = window_->ui;
    ui.setupUi(&page);
    for (const char* item : QualifierItems)
        ui.qualifierCombo->addItem(QString::fromLatin1(item));
    // Starts on the last entry, the one for no qualifier; ShowControls then replaces it with the
    // stored choice.
    ui.qualifierCombo->setCurrentIndex(static_cast<int>(std::size(QualifierItems)) - 1);
    const auto check = [this, &page](QCheckBox* box, char separator) {
        QObject::connect(box, &QCheckBox::clicked, &page,
                         [this, separator](bool checked) { OnSeparatorCheck(separator, checked); });
    };
    check(ui.tabCheck, '\t');
    check(ui.spaceCheck, ' ');
    check(ui.commaCheck, ',');
    check(ui.semicolonCheck, ';');
    // These three options are flags beside the separator set. Reading the controls is enough for
    // them, whereas the separator boxes above must also change the set.
    for (QCheckBox* box : {ui.consecutiveCheck, ui.charToDigitCheck, ui.digitToCharCheck}) {
        QObject::connect(box, &QCheckBox::clicked, &page, [this] {
            ReadControls();
            RefreshSplitPreview();
        });
    }
    QObject::connect(ui.qualifierCombo, &QComboBox::activated, &page, [this](int index) {
        if (index < 0)
            return;
        Data().separators.textQualifier = LibraryText(window_->ui.qualifierCombo->itemText(index));
        RefreshSplitPreview();
    });
    QObject::connect(ui.addButton, &QPushButton::clicked, &page, [this] { OnAddSeparator(); });
    QObject::connect(ui.removeButton, &QPushButton::clicked, &page, [this] { OnRemoveSeparator(); });
}

void CPage3::DestroyWindow() {
    window_.reset();
}

// Takes a working copy of the other separators. Adding and removing change otherList_, and the
// sheet's own list is not updated until OnWizardNext.
void CPage3::OnInitDialog() {
    for (const std::string& other : Data().otherSeparators)
        otherList_.push_back(other);
    ShowControls();
}

// Brings the widgets in line with the data, for the first display and again at each arrival on the
// page.
void CPage3::ShowControls() {
    if (!window_)
        return;
    const TemplateSheetData& data = Data();
    Ui::CPage3& ui = window_->ui;
    ui.tabCheck->setChecked(data.tab != 0);
    ui.spaceCheck->setChecked(data.space != 0);
    ui.commaCheck->setChecked(data.comma != 0);
    ui.semicolonCheck->setChecked(data.semicolon != 0);
    ui.consecutiveCheck->setChecked(data.separators.consecutiveAsOne != 0);
    ui.charToDigitCheck->setChecked(data.separators.charToDigit != 0);
    ui.digitToCharCheck->setChecked(data.separators.digitToChar != 0);
    const QString qualifier = DisplayText(data.separators.textQualifier);
    int index = ui.qualifierCombo->findText(qualifier);
    // The added entry stays in the box, so findText meets it at the next call and it is not added
    // twice.
    if (index < 0 && !qualifier.isEmpty()) {
        // A qualifier of a saved type that the list does not offer still shows as it is.
        ui.qualifierCombo->addItem(qualifier);
        index = ui.qualifierCombo->count() - 1;
    }
    ui.qualifierCombo->setCurrentIndex(index);
    ui.otherList->clear();
    for (const std::string& other : otherList_)
        ui.otherList->addItem(DisplayText(other));
    ui.removeButton->setEnabled(!otherList_.empty());
}

// The reverse of ShowControls. It leaves separatorSet and otherList_ alone, as those are kept up
// to date by the handlers, and without a window it keeps the data as they are.
void CPage3::ReadControls() {
    if (!window_)
        return;
    TemplateSheetData& data = Data();
    const Ui::CPage3& ui = window_->ui;
    data.tab = ui.tabCheck->isChecked() ? 1 : 0;
    data.space = ui.spaceCheck->isChecked() ? 1 : 0;
    data.comma = ui.commaCheck->isChecked() ? 1 : 0;
    data.semicolon = ui.semicolonCheck->isChecked() ? 1 : 0;
    data.separators.consecutiveAsOne = ui.consecutiveCheck->isChecked() ? 1 : 0;
    data.separators.charToDigit = ui.charToDigitCheck->isChecked() ? 1 : 0;
    data.separators.digitToChar = ui.digitToCharCheck->isChecked() ? 1 : 0;
    data.separators.textQualifier = LibraryText(ui.qualifierCombo->currentText());
}

bool CPage3::OnSetActive() {
    ShowControls();
    RefreshSplitPreview();
    return true;
}

bool CPage3::OnKillActive() {
    ReadControls();
    return true;
}

int CPage3::OnWizardNext() {
    Data().otherSeparators = otherList_;
    return Page4Id;
}

// Clears the list stored in the sheet but not this page's otherList_, which a later OnWizardNext
// would store again.
int CPage3::OnWizardBack() {
    Data().otherSeparators.clear();
    return DefaultPageOrder;
}

// Keeps two records of the same choice in step: the flag that ShowControls displays and the
// character in separatorSet that the splitting uses. The flag is set from the argument as well, so
// the result is right even when there is no window for ReadControls to read.
void CPage3::OnSeparatorCheck(char separator, bool checked) {
    ReadControls();
    TemplateSheetData& data = Data();
    switch (separator) {
        case '\t':
            data.tab = checked ? 1 : 0;
            break;
        case ' ':
            data.space = checked ? 1 : 0;
            break;
        case ',':
            data.comma = checked ? 1 : 0;
            break;
        case ';':
            data.semicolon = checked ? 1 : 0;
            break;
        default:
            break;
    }
    // With a set of ",;" ticking Tab gives ",;\t", and clearing the comma's box after that gives
    // ";\t".
    if (checked)
        data.separators.separatorSet += separator;
    else
        RemoveEvery(data.separators.separatorSet, separator);
    RefreshSplitPreview();
}

// Updates the list, the set and the widgets together before the preview is cut again. An empty
// text is ignored, so the list never receives a blank entry from here.
void CPage3::AddOtherSeparator(const std::string& text) {
    if (text.empty())
        return;
    otherList_.push_back(text);
    Data().separators.separatorSet += text;
    if (window_) {
        window_->ui.otherList->addItem(DisplayText(text));
        window_->ui.removeButton->setEnabled(true);
    }
    RefreshSplitPreview();
}

// Takes the chosen texts out of the list and their characters out of the set, then refills the
// widget once for the whole selection. A text that is not in the list is no error: only the
// erasing is skipped.
void CPage3::RemoveOtherSeparators(const std::vector<std::string>& chosen) {
    std::string& set = Data().separators.separatorSet;
    for (const std::string& text : chosen) {
        if (text.empty())
            continue;
        const auto found = std::find(otherList_.begin(), otherList_.end(), text);
        if (found != otherList_.end())
            otherList_.erase(found);
        // Also a standard separator of that character: its box stays as it is.
        RemoveEvery(set, text.front());
    }
    if (window_) {
        window_->ui.otherList->clear();
        for (const std::string& other : otherList_)
            window_->ui.otherList->addItem(DisplayText(other));
        window_->ui.removeButton->setEnabled(!otherList_.empty());
    }
    RefreshSplitPreview();
}

void CPage3::OnAddSeparator() {
    CDlgAdd dialog("Add Field Separator");
    if (dialog.DoModal() == DialogOk && !dialog.m_text.empty())
        AddOtherSeparator(dialog.m_text);
}

void CPage3::OnRemoveSeparator() {
    // The dialog reads otherList_ through a pointer while it is open. Its result holds copies of
    // the strings, so the list can be changed afterwards while those are being walked through.
    CDlgRemove dialog("Remove Field Separator(s)", &otherList_);
    if (dialog.DoModal() != DialogOk)
        return;
    RemoveOtherSeparators(dialog.m_chosen);
}

// Cuts the sample lines again from the current separators. The result goes into the sheet's data
// even without a window; only showing the table needs one.
void CPage3::RefreshSplitPreview() {
    const PageWaitCursor wait;
    TemplateSheetData& data = Data();
    data.separators.RefreshSplitPreview(data.sample.lines, data.splitPreview);
    if (window_)
        ShowFieldTable(*window_->ui.splitPreview, data.splitPreview);
}

// ---- Add ----

CDlgAdd::CDlgAdd(std::string title) : ModalDialog(std::move(title)) {}

// The layout object is shared with the handler below, which keeps it alive after this function
// returns, for as long as the window holds the connection.
std::unique_ptr<QDialog> CDlgAdd::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::CDlgAdd>();
    ui->setupUi(window.get());
    window->setWindowTitle(DisplayText(Title()));
    ui->textEdit->setText(DisplayText(m_text));
    // The handler holds the window as a plain pointer, as the window owns the connection and
    // outlives it. m_text changes only on OK, so after Cancel it still has the text it came with.
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(), [this, ui, w = window.get()] {
        m_text = LibraryText(ui->textEdit->text());
        w->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

// ---- Remove ----

CDlgRemove::CDlgRemove(std::string title, const std::vector<std::string>* items)
    : ModalDialog(std::move(title)), items_(items) {}

// Lists the entries in the order of items_, which OK relies on to find them again. The vector is
// not owned and must outlive the dialog; a null pointer gives an empty list.
std::unique_ptr<QDialog> CDlgRemove::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::CDlgRemove>();
    ui->setupUi(window.get());
    window->setWindowTitle(DisplayText(Title()));
    if (items_ != nullptr) {
        for (const std::string& item : *items_)
            ui->itemList->addItem(DisplayText(item));
    }
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(), [this, ui, w = window.get()] {
        // The row number leads back to the original string, which is copied from items_ instead of
        // being read from the widget, so the text matches the caller's entry exactly. With rows 0
        // and 2 selected, the first and third strings are returned.
        for (int i = 0; i < ui->itemList->count(); ++i) {
            if (ui->itemList->item(i)->isSelected() && items_ != nullptr &&
                i < static_cast<int>(items_->size()))
                m_chosen.push_back((*items_)[static_cast<std::size_t>(i)]);
        }
        w->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

}  // namespace kestrovane
