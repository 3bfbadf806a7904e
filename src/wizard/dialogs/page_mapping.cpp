// Step 5: the mapping of every line of the file, beside the file's lines, with its corrections
// (the shape menu, keys, the dimension dialogs), the error check, and Finish, which writes the
// environment file:
//
//     10 0 0.05 0                 D10 Round 0.05, no hole
//     11 5 0.06 0.015 0.03 4 45   a thermal: outer, cut width, inner, cuts, first cut angle
//     12 14 0 1 _macro_\1.mac 0 0 a rotated shape that became the first macro file
//     -1 15 0.035 3 0             in a T-code list: the plated tool T3

#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QWizardPage>

#include <fmt/printf.h>

#include <array>

#include "conversion/conversion.h"
#include "conversion/environment_file.h"
#include "platform/display_text.h"
#include "platform/message_box.h"
#include "platform/output_file.h"
#include "support/controls/column_widths.h"
#include "support/controls/list_box_ex.h"
#include "support/line_input.h"
#include "support/messages.h"
#include "support/numbers.h"
#include "support/scan.h"
#include "ui_CPage6.h"
#include "wizard/dialogs/page_controls.h"
#include "wizard/dialogs/type_dialogs.h"
#include "wizard/dialogs/wizard_pages.h"
#include "wizard/run_wizard.h"

namespace kestrovane {

namespace {

// The items of the shape menu that give a row its shape, in the menu's order.
struct ShapeMenuItem {
    const char* text;
    // The letter the mapping stores for the row. It equals the text's mnemonic except for
    // Undefined, whose mnemonic is U and whose letter is '?'; the key handler of the grid
    // therefore treats U on its own.
    char letter;
};
// CPage6 keeps one menu action for each entry, at the same index, so entries can be added here
// without touching the loops that build and tick the menu. A new letter also needs a case in
// RecordShapeCode, or its rows are left out of the file.
constexpr ShapeMenuItem ShapeMenuItems[] = {
    {"Round (&C)", 'C'},        {"&Square", 'S'},
    {"&Rectangle", 'R'},        {"Rounded Rectangle (&Q)", 'Q'},
    {"&Obround", 'O'},          {"Drawn Obround (&X)", 'X'},
    {"T&hermal", 'H'},          {"&Target", 'T'},
    {"Drawn Target (&Y)", 'Y'}, {"&Diamond", 'D'},
    {"Octagon (&E)", 'E'},      {"&NC Tool", 'N'},
    {"Custo&m", 'M'},           {"Polygon Outline (&F)", 'F'},
    {"&Undefined (?)", '?'},    {"&Blank\\Unblank", 'B'},
};

// The shape code of a record of the environment file for a shape letter; -1 for a letter whose
// rows are not written ('?').
int RecordShapeCode(char letter) {
    // These numbers are part of the file format and follow neither the alphabet nor the menu; 7,
    // 10 and 12 are never returned. Blanked rows ('B') do have a code and are written as shape 9.
    switch (letter) {
        case 'C':
            return 0;
        case 'S':
            return 1;
        case 'R':
            return 2;
        case 'O':
            return 3;
        case 'X':
            return 4;
        case 'H':
            return 5;
        case 'T':
            return 6;
        case 'D':
            return 8;
        case 'B':
            return 9;
        case 'F':
            return 11;
        case 'Y':
            return 13;
        case 'M':
            return 14;
        case 'N':
            return 15;
        case 'E':
            return 16;
        case 'Q':
            return 17;
        default:
            return -1;
    }
}

// Hands the mapping grid's keys to the page before the grid sees them.
class GridKeys : public QObject {
  public:
    // The parent owns the filter, so it lives exactly as long as the grid that is passed in.
    explicit GridKeys(QObject* parent, std::function<bool(QKeyEvent&)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The handler returns true for a key it has used up, and the grid then never receives it.
        // With false the event goes on to the grid as usual.
        if (event->type() == QEvent::KeyPress && handler_(*static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool(QKeyEvent&)> handler_;
};

}  // namespace

// The widgets' side of the page, present only between CreateWindow and DestroyWindow. Methods that
// work on the mapping test window_ before they touch a widget, so the rows can be changed while no
// window exists.
struct CPage6::Window {
    Ui::CPage6 ui;
    QMenu* shapeMenu = nullptr;
    std::array<QAction*, std::size(ShapeMenuItems)> shapeActions{};
    QAction* dimensionsAction = nullptr;
};

CPage6::CPage6(CTmplSheet& sheet)
    : CWizardPage(sheet, Page6Id, "Aperture File Wizard - Step 5 of 5"), editor_(sheet.c) {}

// Defined here because destroying window_ needs the complete Window type, which only this file
// has.
CPage6::~CPage6() = default;

// Builds the widgets and ties three views together through selectedRow_: the grid's row, the line
// in the file's list and the index into mapping.rows are the same number. Each handler that moves
// one view blocks the other's signals, so that a change is not echoed back.
void CPage6::CreateWindow(QWizardPage& page) {
    window_ = std::make_unique<Window>();
    Window& w = *window_;
    Ui::CPage6& ui = w.ui;
    ui.setupUi(&page);
    ui.fileLines->setFont(FixedPitchFont(9));
    QTreeWidget& grid = *ui.mappingGrid;
    grid.setColumnCount(4);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);

    // The shape menu.
    w.shapeMenu = new QMenu(&page);
    auto* group = new QActionGroup(w.shapeMenu);
    // The optional form lets the menu show no tick at all, which is the state when no row is
    // selected.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (std::size_t i = 0; i < std::size(ShapeMenuItems); ++i) {
        QAction* action = w.shapeMenu->addAction(QString::fromLatin1(ShapeMenuItems[i].text));
        action->setCheckable(true);
        group->addAction(action);
        // Copied into a local so that the lambda holds the letter by value; the loop index is gone
        // by the time the action is triggered.
        const char letter = ShapeMenuItems[i].letter;
        QObject::connect(action, &QAction::triggered, &page, [this, letter] { SetRowShape(letter); });
        w.shapeActions[i] = action;
    }
    w.shapeMenu->addSeparator();
    w.dimensionsAction = w.shapeMenu->addAction(QStringLiteral("D&imensions..."));
    QObject::connect(w.dimensionsAction, &QAction::triggered, &page, [this] { EditSelectedRow(); });
    w.shapeMenu->addSeparator();
    QAction* codeAction = w.shapeMenu->addAction(QStringLiteral("D Code (&A)"));
    QObject::connect(codeAction, &QAction::triggered, &page, [this] { EditSelectedCode(); });
    // The ticks are worked out afresh at each opening, because clicking a checkable action changes
    // its tick even when the shape is then refused and the old letter comes back.
    QObject::connect(w.shapeMenu, &QMenu::aboutToShow, &page, [this] {
        Window& parts = *window_;
        const std::string letter = GetSelectedShapeLetter();
        for (std::size_t i = 0; i < std::size(ShapeMenuItems); ++i) {
            const bool mine = letter.size() == 1 && letter.front() == ShapeMenuItems[i].letter;
            parts.shapeActions[i]->setChecked(mine);
        }
        // With no selection the letter is empty, not "?", so the action stays enabled;
        // EditSelectedRow then returns without doing anything.
        parts.dimensionsAction->setEnabled(letter != "?");
    });

    // The grid leads here: its current item sets selectedRow_, and the list follows with its
    // signals blocked. A row beyond the list's last line leaves the list where it was.
    QObject::connect(&grid, &QTreeWidget::currentItemChanged, &page, [this](QTreeWidgetItem* item) {
        QTreeWidget& g = *window_->ui.mappingGrid;
        selectedRow_ = item != nullptr ? g.indexOfTopLevelItem(item) : -1;
        CListBoxEx& lines = *window_->ui.fileLines;
        const QSignalBlocker blocker(lines);
        if (selectedRow_ >= 0 && selectedRow_ < lines.count())
            lines.setCurrentRow(selectedRow_);
    });
    // The opposite direction. The grid's signals are blocked, so the handler above does not run
    // and selectedRow_ has to be set here by hand.
    QObject::connect(ui.fileLines, &QListWidget::currentRowChanged, &page, [this](int line) {
        if (line < 0)
            return;
        QTreeWidget& g = *window_->ui.mappingGrid;
        if (line < g.topLevelItemCount()) {
            const QSignalBlocker blocker(g);
            g.setCurrentItem(g.topLevelItem(line));
            g.scrollToItem(g.topLevelItem(line));
            selectedRow_ = line;
        }
    });
    QObject::connect(&grid, &QTreeWidget::itemDoubleClicked, &page, [this] { EditSelectedRow(); });
    QObject::connect(&grid, &QWidget::customContextMenuRequested, &page, [this](const QPoint& at) {
        QTreeWidget& g = *window_->ui.mappingGrid;
        QTreeWidgetItem* item = g.itemAt(at);
        // A right click first makes the clicked row current, since the menu's actions work on
        // selectedRow_ and not on the position of the mouse. The menu itself opens only over the
        // first column.
        if (item != nullptr)
            g.setCurrentItem(item);
        if (item != nullptr && g.columnAt(at.x()) == 0)
            window_->shapeMenu->exec(g.viewport()->mapToGlobal(at));
    });
    grid.installEventFilter(new GridKeys(&grid, [this](QKeyEvent& key) {
        // Shift is left out of the test on purpose of the letters: "h" and "H" must both arrive
        // below. Combinations with the other modifiers go on to the grid.
        if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
            return false;
        switch (key.key()) {
            case Qt::Key_A:
                EditSelectedCode();
                return true;
            case Qt::Key_I:
                EditSelectedRow();
                return true;
            case Qt::Key_U:
                SetRowShape('?');
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                // Moving in the grid selects the file's line too (see currentItemChanged).
                return false;
            default:
                break;
        }
        // What remains is read as a shape letter: "q" becomes 'Q' and goes to SetRowShape, exactly
        // as the menu's item does. Returning true also keeps the grid from using the character for
        // its own keyboard search.
        const QString text = key.text();
        if (text.size() != 1 || !text.front().isPrint())
            return false;
        SetRowShape(text.front().toUpper().toLatin1());
        return true;
    }));
    QObject::connect(ui.checkButton, &QPushButton::clicked, &page, [this] { OnCheckErrors(); });
    QObject::connect(ui.saveTypeButton, &QPushButton::clicked, &page, [this] { OnSaveType(); });

    // Called with the row of an entry in the error window. SelectRow moves the grid; the list is
    // then set directly, and its selection is cleared when the row has no line of its own.
    errors_.Create(&page, [this](std::uint32_t row) {
        SelectRow(static_cast<int>(row));
        if (window_) {
            CListBoxEx& lines = *window_->ui.fileLines;
            const QSignalBlocker blocker(lines);
            lines.setCurrentRow(static_cast<int>(row) < lines.count() ? static_cast<int>(row) : -1);
        }
    });
}

// The error window goes first, as its callback reaches into window_. Resetting window_ deletes no
// widgets: the struct only points at them, and they belong to the page.
void CPage6::DestroyWindow() {
    errors_.Destroy();
    window_.reset();
}

// Accepts any number: one outside 0 to RowCount() - 1 becomes -1, meaning no selection. For 5
// rows, 4 is kept while 5 and -2 both give -1. The selection is stored even without a window.
void CPage6::SelectRow(int row) {
    const int count = Data().mapping.RowCount();
    selectedRow_ = row >= 0 && row < count ? row : -1;
    if (!window_)
        return;
    QTreeWidget& grid = *window_->ui.mappingGrid;
    if (selectedRow_ < 0 || selectedRow_ >= grid.topLevelItemCount()) {
        grid.setCurrentItem(nullptr);
        return;
    }
    grid.setCurrentItem(grid.topLevelItem(selectedRow_));
    grid.scrollToItem(grid.topLevelItem(selectedRow_));
}

// An empty string means that no valid row is selected, which callers must tell apart from "?", the
// letter of a selected row whose shape is undefined.
std::string CPage6::GetSelectedShapeLetter() const {
    const CodeMapping& mapping = sheet_.data.mapping;
    if (selectedRow_ < 0 || selectedRow_ >= mapping.RowCount())
        return {};
    return mapping.rows[static_cast<std::size_t>(selectedRow_)].letter;
}

// Copies one mapping row into its grid line. Whoever changes a row calls this afterwards, because
// the grid holds texts of its own and does not look at the mapping.
void CPage6::ShowRow(int row) {
    if (!window_)
        return;
    const CodeMapping& mapping = Data().mapping;
    QTreeWidget& grid = *window_->ui.mappingGrid;
    if (row < 0 || row >= mapping.RowCount() || row >= grid.topLevelItemCount())
        return;
    const MappingRow& r = mapping.rows[static_cast<std::size_t>(row)];
    QTreeWidgetItem* item = grid.topLevelItem(row);
    item->setText(0, DisplayText(r.code));
    item->setText(1, DisplayText(r.letter));
    item->setText(2, DisplayText(r.xDim));
    item->setText(3, DisplayText(r.yDim));
}

// Rebuilds both lists from the mapping. Their signals stay blocked throughout, so clearing and
// filling them does not move the selection; selectedRow_ is reset explicitly at the end, since the
// old index may mean another row now.
void CPage6::ShowRows() {
    if (!window_)
        return;
    const CodeMapping& mapping = Data().mapping;
    QTreeWidget& grid = *window_->ui.mappingGrid;
    const QSignalBlocker blocker(grid);
    grid.clear();
    for (int row = 0; row < mapping.RowCount(); ++row) {
        grid.addTopLevelItem(new QTreeWidgetItem(&grid));
        ShowRow(row);
    }
    CListBoxEx& lines = *window_->ui.fileLines;
    const QSignalBlocker linesBlocker(lines);
    lines.ResetContent();
    for (const std::string& line : mapping.originalLines)
        lines.AddString(line);
    selectedRow_ = -1;
}

// Runs at each arrival on the page and builds the mapping again from the sample lines and the
// choices of the earlier steps. The step number stored is 6, although the page's title counts it
// as step 5.
bool CPage6::OnSetActive() {
    TemplateSheetData& data = Data();
    data.step = 6;
    const bool tools = data.fields.codeMeaning == CodeIsTCode;
    if (window_) {
        Ui::CPage6& ui = window_->ui;
        ui.mappingGrid->clear();
        ui.fileLines->ResetContent();
        ui.mappingLabel->setText(tools ? QStringLiteral("T Code Mapping:")
                                       : QStringLiteral("D Code Mapping:"));
        ui.mappingGrid->setHeaderLabels(
            tools ? QStringList{QStringLiteral("T Code"), QStringLiteral("Shape"),
                                QStringLiteral("Drill Size"), QStringLiteral("Hole Type")}
                  : QStringList{QStringLiteral("D Code"), QStringLiteral("Shape"), QStringLiteral("X dim"),
                                QStringLiteral("Y dim")});
        // Four equal columns in the grid's width less 20 pixels: now, and again once the page
        // has its real size (a saved layout is replayed before the window is shown) and whenever
        // it is resized.
        ShareColumnWidths(*ui.mappingGrid, *ui.mappingGrid->header(), 20);
    }
    {
        // The inner block ends the wait cursor's scope as soon as the mapping is built, before the
        // grid is filled.
        const PageWaitCursor wait;
        data.mapping.BuildCodeMapping(Conv(), data.sample.lines, data.fieldPreview, data.fields, data.shapes);
    }
    ShowRows();
    return true;
}

// Gives up the rows on leaving; OnSetActive builds them anew. selectedRow_ is reset with them so
// that no later call indexes rows that are gone.
bool CPage6::OnKillActive() {
    Data().mapping.ReleaseRows();
    selectedRow_ = -1;
    return true;
}

// The error window names rows of this page's mapping, so it must not stay open over an earlier
// step.
int CPage6::OnWizardBack() {
    errors_.Hide();
    return DefaultPageOrder;
}

// Tries a new shape on the selected row. The letter is stored first, then CheckRowDimensions looks
// at the row for that shape and may ask for sizes through editor_; if it returns false, the former
// letter is put back. A row going from 'C' to 'R' thus ends as 'C' when the check fails.
void CPage6::SetRowShape(char letter) {
    CodeMapping& mapping = Data().mapping;
    if (selectedRow_ < 0 || selectedRow_ >= mapping.RowCount())
        return;
    const int row = selectedRow_;
    // A copy, as SetRowLetter overwrites the row's string. The row number is held in a local too,
    // so that restoring and redrawing hit the same row whatever the selection does meanwhile.
    const std::string old = mapping.rows[static_cast<std::size_t>(row)].letter;
    mapping.SetRowLetter(letter, row);
    if (!mapping.CheckRowDimensions(Conv(), row, std::string(1, letter), false, &editor_))
        mapping.SetRowLetter(old.empty() ? '?' : old.front(), row);
    ShowRow(row);
}

// Runs the same check as SetRowShape, with the letter the row already has. There is no letter to
// restore, so the result is not needed and the row is simply redrawn.
void CPage6::EditSelectedRow() {
    CodeMapping& mapping = Data().mapping;
    if (selectedRow_ < 0 || selectedRow_ >= mapping.RowCount())
        return;
    mapping.CheckRowDimensions(Conv(), selectedRow_, GetSelectedShapeLetter(), false, &editor_);
    ShowRow(selectedRow_);
}

void CPage6::EditSelectedCode() {
    if (selectedRow_ < 0 || selectedRow_ >= Data().mapping.RowCount())
        return;
    Conversion& c = Conv();
    MappingRow& row = Data().mapping.rows[static_cast<std::size_t>(selectedRow_)];
    c.emit.DCodes4Thru9Asked = 0;
    CDlgDCode dialog(c);
    // The test for an empty code is required: substr(1) throws std::out_of_range on an empty
    // string.
    dialog.m_code = row.code.empty() ? std::string() : row.code.substr(1);
    if (dialog.DoModal() != DialogOk)
        return;
    row.code = dialog.m_code;
    ShowRow(selectedRow_);
}

// Returns true when there are errors, which is the opposite of success; OnWizardFinish relies on
// that. The error list is replaced even when nothing is found, so entries of an earlier check do
// not linger.
bool CPage6::OnCheckErrors() {
    CodeMapping& mapping = Data().mapping;
    const bool found = mapping.CheckMappingErrors(Conv());
    errors_.SetErrors(mapping.errors);
    if (found)
        errors_.Show();
    return found;
}

void CPage6::OnSaveType() {
    CDlgSaveType dialog(Conv(), m_typeName, &sheet_);
    // The name is remembered only after OK, and it is handed to the dialog the next time, here or
    // from Finish.
    if (dialog.DoModal() == DialogOk)
        m_typeName = dialog.m_typeName;
}

// The steps run from cheap to final: mapping errors stop it first, then a changed import type may
// be saved, and only then is the file written. Answering No to the question still writes the file,
// while cancelling the save dialog that follows Yes abandons Finish.
bool CPage6::OnWizardFinish() {
    Conversion& c = Conv();
    TemplateSheetData& data = Data();
    if (OnCheckErrors())
        return false;
    CWizardTemplate gathered(c.out.CurrentGerberFormat);
    data.GatherTemplate(c, gathered);
    // A new type never equals the empty record it started from.
    if (!gathered.IsSame(data.savedTemplate) &&
        AskYesNo("Do you want to save changes to the way the program imports this aperture list type?", {},
                 MessageIcon::Question)) {
        CDlgSaveType dialog(c, m_typeName, &sheet_);
        if (dialog.DoModal() != DialogOk)
            return false;
        m_typeName = dialog.m_typeName;
    }
    return WriteEnvironmentFile();
}

// Turns each usable mapping row into one record and returns true only if the file was opened and
// also closed without failure. An existing file is truncated at opening, so its former content is
// gone even if a later step fails.
bool CPage6::WriteEnvironmentFile() {
    Conversion& c = Conv();
    const CodeMapping& mapping = Data().mapping;
    const std::string& path = c.out.EnvironmentFilePath;
    c.out.OutputFile = OutputFile::Open(path, OutputFile::Mode::Text, OutputFile::Disposition::Truncate);
    if (!c.out.OutputFile) {
        ShowMessageUnlessQuiet(c.app, "Could write to open %s.", path);
        return false;
    }
    // The first record writes the header.
    c.out.CurrentGerberFormat.written = 0;
    const bool tools = mapping.codeMeaning == CodeIsTCode;
    const double scale = c.units.UnitsScale;
    // Sizes are typed texts in the user's unit and are brought to the file's unit here. With a
    // scale of 0.001, "50" becomes 0.05. Counts, angles and codes must not pass through this
    // function.
    const auto size = [scale](const std::string& text) { return SafeStrtod(text.c_str()) * scale; };
    // Numbers the custom shapes in the order they are written, starting from 1. Skipped rows do
    // not use up a number.
    int custom = 1;
    for (int i = 0; i < mapping.RowCount(); ++i) {
        const MappingRow& row = mapping.rows[static_cast<std::size_t>(i)];
        // Takes the number out of the row's code, so "D10" gives 10. A row without a usable
        // number, with an undefined shape or with no single letter produces no record.
        const int n = SafeAtoi(SkipToNumber(row.code.c_str()));
        if (n == 0 || row.letter == "?" || row.letter.size() != 1)
            continue;
        const char letter = row.letter.front();
        const int code = RecordShapeCode(letter);
        if (code < 0)
            continue;
        const APERTURE_MAPPING_ROW& v = row.values;
        std::string record = tools ? std::string() : fmt::sprintf("%d", n);
        switch (letter) {
            case 'F':
                record += fmt::sprintf(" %d %d 0", code, SafeAtoi(v.first.c_str()));
                break;
            case 'M':
                record += fmt::sprintf(" %d 0 %d %s 0 0", code, custom, v.first);
                ++custom;
                break;
            case 'T':
                if (!tools)
                    record += fmt::sprintf(" %d %g", code, size(v.first));
                record += fmt::sprintf(" %d", SafeAtoi(v.second.c_str()));
                break;
            // The second value is a code such as "D12", of which only the 12 is written. A text
            // that does not have this form, an empty one included, falls back to 1.
            case 'Y': {
                int drawing = 1;
                if (Scan(v.second, "D%d", drawing) != 1)
                    drawing = 1;
                if (!tools)
                    record += fmt::sprintf(" %d %g", code, size(v.first));
                record += fmt::sprintf(" %d", drawing);
                break;
            }
            case 'N':
                // This assignment replaces what the record held instead of adding to it, so a tool
                // starts with -1 in either kind of list and its own number comes after the size.
                record = fmt::sprintf("-1 %d %g %d %s", code, size(v.first), n, v.third);
                break;
            // The remaining shapes share a first and a second size. A rounded rectangle adds its
            // third value as a size; with a scale of 1, D15 with 0.1, 0.05 and 0.01 gives "15 17
            // 0.1 0.05 0.01". A thermal adds a third size and then two whole numbers, which are
            // not scaled.
            default:
                if (!tools)
                    record += fmt::sprintf(" %d %g", code, size(v.first));
                record += fmt::sprintf(" %g", size(v.second));
                if (letter == 'Q')
                    record += fmt::sprintf(" %g", size(v.third));
                if (letter == 'H')
                    record += fmt::sprintf(" %g %d %d", size(v.third), SafeAtoi(v.fourth.c_str()),
                                           SafeAtoi(v.fifth.c_str()));
                break;
        }
        // The record is passed as an argument and never as the format, because a custom shape's
        // path may contain a percent sign.
        WriteEnvironmentLine(c, "%s\n", record);
    }
    WriteEnvironmentTrailer(c);
    // Buffered output may fail only when it is flushed, so the result of closing decides whether
    // the file counts as written. The object is released before any message is shown.
    const bool written = c.out.OutputFile->Close();
    c.out.OutputFile.reset();
    if (!written) {
        ShowMessageUnlessQuiet(c.app, "Unable to write %s.", path);
        return false;
    }
    return true;
}

}  // namespace kestrovane
