// Step 4: every distinct word of the shape field, each with the program shape it stands for, ten
// to a page.

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QWizardPage>

#include <array>

#include "platform/display_text.h"
#include "support/string_util.h"
#include "ui_CPage5.h"
#include "wizard/dialogs/wizard_pages.h"
#include "wizard/run_wizard.h"

namespace kestrovane {

namespace {

// Shows the distinct words of the shape field beside a box with the shape each stands for, and
// stores what the user picks. OnSetActive collects the words from the field preview, guesses a
// shape for each new one, sets up the page bar and has ShowShapeRows fill the rows. Ten fixed rows
// of widgets are reused for every page, and shownPage_ ties a row to its word, so ShowShapeRows
// and OnShapeChosen must both count from it. The words and shapes live in the sheet data, not in
// the window, so the methods that fill them also work without one.
constexpr int RowsPerPage = 10;

// The text shown for a word that no shape is mapped to; no item begins with it.
constexpr const char* UndecidedShape = "Undecided";

}  // namespace

// The two arrays hold the form's widgets by row number, so a row can be reached by index. They are
// plain pointers: the widgets belong to the wizard page given to setupUi.
struct CPage5::Window {
    Ui::CPage5 ui;
    std::array<QLabel*, RowsPerPage> labels{};
    std::array<QComboBox*, RowsPerPage> combos{};
};

CPage5::CPage5(CTmplSheet& sheet) : CWizardPage(sheet, Page5Id, "Aperture File Wizard - Step 4 of 5") {}

// Defined here because Window is complete only in this file, and destroying window_ needs the full
// type.
CPage5::~CPage5() = default;

void CPage5::CreateWindow(QWizardPage& page) {
    window_ = std::make_unique<Window>();
    Window& w = *window_;
    w.ui.setupUi(&page);
    w.labels = {w.ui.wordLabel0, w.ui.wordLabel1, w.ui.wordLabel2, w.ui.wordLabel3, w.ui.wordLabel4,
                w.ui.wordLabel5, w.ui.wordLabel6, w.ui.wordLabel7, w.ui.wordLabel8, w.ui.wordLabel9};
    w.combos = {w.ui.shapeCombo0, w.ui.shapeCombo1, w.ui.shapeCombo2, w.ui.shapeCombo3, w.ui.shapeCombo4,
                w.ui.shapeCombo5, w.ui.shapeCombo6, w.ui.shapeCombo7, w.ui.shapeCombo8, w.ui.shapeCombo9};
    for (int row = 0; row < RowsPerPage; ++row) {
        QComboBox* combo = w.combos[static_cast<std::size_t>(row)];
        for (const ProgramShape& shape : ProgramShapes)
            combo->addItem(QString::fromLatin1(shape.name));
        w.labels[static_cast<std::size_t>(row)]->setBuddy(combo);
        // A choice in any row takes what every shown row shows.
        QObject::connect(combo, &QComboBox::activated, &page, [this] {
            for (int shown = 0; shown < RowsPerPage; ++shown) {
                QComboBox* box = window_->combos[static_cast<std::size_t>(shown)];
                // Tested against the parent, so a row counts as shown even while the page itself
                // is not on screen. Rows past the last word are hidden and skipped.
                if (box->isVisibleTo(box->parentWidget()) && box->currentIndex() >= 0)
                    OnShapeChosen(shown, LibraryText(box->currentText()));
            }
        });
        w.labels[static_cast<std::size_t>(row)]->hide();
        combo->hide();
    }
    // The bar's value is a page number, not a row, so one step turns one whole page.
    w.ui.pageBar->setSingleStep(1);
    w.ui.pageBar->setPageStep(1);
    w.ui.pageBar->hide();
    QObject::connect(w.ui.pageBar, &QScrollBar::valueChanged, &page,
                     [this](int value) { ShowShapeRows(value); });
}

void CPage5::DestroyWindow() {
    // Frees the form record and its pointers; the widgets go with their page.
    window_.reset();
}

void CPage5::OnShapeChosen(int row, const std::string& name) {
    // Row 3 of page 2 is word 2 * 10 + 3 = 23.
    const int index = shownPage_ * RowsPerPage + row;
    ShapeWordMap& shapes = Data().shapes;
    if (index < 0 || index >= static_cast<int>(shapes.words.size()))
        return;
    shapes.Set(shapes.words[static_cast<std::size_t>(index)], name);
}

void CPage5::ShowShapeRows(int page) {
    const ShapeWordMap& shapes = Data().shapes;
    const int count = static_cast<int>(shapes.words.size());
    // With 23 words the highest page is 23 / 10 = 2. The page is stored before the window test, so
    // OnShapeChosen counts from the right page even when no window exists.
    shownPage_ = std::clamp(page, 0, count / RowsPerPage);
    if (!window_)
        return;
    Window& w = *window_;
    // All ten rows are hidden first, so a short last page keeps no rows of the page shown before:
    // with 23 words, page 2 starts at word 20 and shows three rows.
    for (int row = 0; row < RowsPerPage; ++row) {
        w.labels[static_cast<std::size_t>(row)]->hide();
        w.labels[static_cast<std::size_t>(row)]->clear();
        w.combos[static_cast<std::size_t>(row)]->hide();
    }
    const std::size_t first = static_cast<std::size_t>(shownPage_) * RowsPerPage;
    for (std::size_t row = 0; row < RowsPerPage && first + row < shapes.words.size(); ++row) {
        const std::string& word = shapes.words[first + row];
        const auto found = shapes.names.find(word);
        const std::string name = found != shapes.names.end() ? found->second : std::string(UndecidedShape);
        QComboBox* combo = w.combos[row];
        // The first item that begins with the name; a name that none begins with leaves the box
        // as it was.
        for (int item = 0; item < combo->count(); ++item) {
            if (StartsWithNoCase(name.c_str(), LibraryText(combo->itemText(item)).c_str())) {
                // Setting the index from code does not emit activated, so filling the rows stores
                // nothing back in the map.
                combo->setCurrentIndex(item);
                break;
            }
        }
        combo->show();
        QLabel* label = w.labels[row];
        label->setText(DisplayText(word));
        label->show();
    }
}

bool CPage5::OnSetActive() {
    TemplateSheetData& data = Data();
    data.step = 5;
    // A refusal here makes the sheet pass over this page in the direction of the move.
    if (data.fields.codeMeaning == CodeIsTCode)
        return false;
    if (window_)
        window_->ui.pageBar->hide();
    // A field number of a layout file may be anything; one below 1 names no column.
    const int shapeColumn = data.fields.shapeField > 0 ? data.fields.shapeField - 1 : -1;
    for (int row = 0; row < data.lineCount; ++row) {
        const std::string word = TrimString(data.fieldPreview.Cell(row, shapeColumn));
        // Only words without a shape are guessed, so choices already made survive a second
        // activation; blank cells add no word.
        if (!word.empty() && data.shapes.names.find(word) == data.shapes.names.end())
            data.shapes.Set(word, GuessShapeName(word));
    }
    const int count = static_cast<int>(data.shapes.words.size());
    if (count > RowsPerPage && window_) {
        QScrollBar& bar = *window_->ui.pageBar;
        // Without the blocker, setRange or setValue could run ShowShapeRows through valueChanged.
        // The rows are filled by the direct call below, which is needed anyway because setting an
        // unchanged value emits nothing.
        const QSignalBlocker blocker(bar);
        bar.setRange(0, count / RowsPerPage);
        bar.setValue(0);
        bar.show();
    }
    ShowShapeRows(0);
    return true;
}

int CPage5::OnWizardBack() {
    // Going back may change which field holds the shapes, so the words and the choices made for
    // them are dropped; the next activation collects and guesses afresh.
    Data().shapes.Clear();
    return DefaultPageOrder;
}

}  // namespace kestrovane
