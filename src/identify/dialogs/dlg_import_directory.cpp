/*
 * Lets the user sort scanned files into those to import and those not to, put them in order, view
 * them and correct their number formats. The Import rows are the scan context's own results, so
 * moving or removing a row changes the context at once, while the other two lists belong to the
 * dialog. Selections are kept as sorted row numbers beside the data. A handler changes data and
 * selection, works out the button states again and then has the window redrawn from them; a
 * selection made in a list comes back the other way through the Select methods. Without a window
 * the same handlers still work on the data.
 */
#include "identify/dialogs/dlg_import_directory.h"

#include <QBrush>
#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "conversion/errors.h"
#include "identify/board_size.h"
#include "identify/cam_file_types.h"
#include "identify/dialogs/dlg_guess_file_edit_format.h"
#include "identify/import_order.h"
#include "identify/number_format.h"
#include "platform/display_text.h"
#include "platform/gui.h"
#include "platform/shell.h"
#include "platform/text_window.h"
#include "support/controls/column_widths.h"
#include "support/controls/tool_tips.h"
#include "support/layer_kinds.h"
#include "support/paths.h"
#include "support/string_util.h"
#include "ui_CDlgImportDirectory.h"

namespace kestrovane {

// The first test that holds decides, so the order matters: a copied format shows green even when
// the file also defines its format, and the plausibility of a guess counts only when neither is
// the case. Red stands both for a file without data and for a format that is not plausible.
RowColour ImportRowColour(const CFileInfo& record) {
    if (record.HasNoData())
        return RedText;
    if (record.m_formatCopied)
        return GreenText;
    if (record.IsFormatDefinedInFile())
        return BlueText;
    if (record.m_formatPlausible)
        return BlackText;
    return RedText;
}

// The Do Not Import and Other lists use the same texts but show only the first two columns or the
// first one. A record without a board size text gets just its name and type, and the remaining
// columns stay empty.
std::array<std::string, 9> ImportRowTexts(const CFileInfo& record) {
    std::array<std::string, 9> texts;
    texts[0] = record.m_fileName;
    texts[1] = std::string(CamFileTypeShortName(record.m_type));
    if (!record.m_boardSizeText.empty())
        FillFormatColumns(record, texts);
    return texts;
}

void FillFormatColumns(const CFileInfo& record, std::array<std::string, 9>& texts) {
    texts[2] = record.m_boardSizeText;
    // A file type without a number format still shows its size, but nothing to the right of it.
    if (!record.HasNumberFormat())
        return;
    texts[3] = record.m_english ? "English" : "Metric";
    // With an explicit decimal point the coordinates carry the point themselves, so the digit
    // counts would mean nothing and both columns stay blank.
    if (record.m_zeroMode != CFileInfo::ExplicitDecimalPoint) {
        texts[4] = std::to_string(record.m_intDigits);
        texts[5] = std::to_string(record.m_decDigits);
    }
    // The mode is checked against the four names before it is used as an index; a value outside 0
    // to 3 gives a blank column instead of a read past the table.
    const int zeroMode = static_cast<int>(record.m_zeroMode);
    texts[6] = zeroMode >= 0 && zeroMode < 4 ? ZeroModeNames[zeroMode] : "";
    texts[7] = record.m_absolute ? "Absolute" : "Incremental";
    if (record.m_type == CAM_FILE::BasicGerber || record.m_type == CAM_FILE::ExtendedGerber)
        texts[8] = record.m_arcs360 ? "360" : "Quadrant";
    else
        texts[8] = "   ";
}

// Divides each list's width by fixed shares in whole pixels. An Import width of 820 gives u = 30
// and columns of 150, 90, 180, 90, 30, 30, 90, 90 and 90, together 840; FitColumnWidths then takes
// back what goes beyond the viewport. A Do Not Import width of 203 gives v = 40 and columns of 120
// and 80.
ImportColumnWidths ComputeColumnWidths(int importWidth, int doNotImportWidth, int otherWidth) {
    ImportColumnWidths widths;
    const int u = (importWidth - 10) / 27;
    constexpr std::array<int, 9> shares{5, 3, 6, 3, 1, 1, 3, 3, 3};
    for (std::size_t i = 0; i < shares.size(); ++i)
        widths.import[i] = shares[i] * u;
    const int v = doNotImportWidth / 5;
    widths.doNotImport = {3 * v, 2 * v};
    widths.other = otherWidth;
    return widths;
}

// Widens each column to what its text needs, then takes the excess from the columns in proportion
// to what they have over their need. Shares of 100 and 50 with needs of 60 and 80 in 160 pixels
// start as 100 and 80; the 20 too many come wholly from the first, which leaves 80 and 80.
std::vector<int> FitColumnWidths(const std::vector<int>& shares, const std::vector<int>& needed,
                                 int available) {
    std::vector<int> widths(shares.size());
    long total = 0;
    long slack = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const int need = i < needed.size() ? needed[i] : 0;
        widths[i] = std::max(shares[i], need);
        total += widths[i];
        slack += widths[i] - need;
    }
    // No more than the slack can be taken, so a column never falls below its need; when the list
    // is too narrow for the needs, the total stays wider than the list.
    const long excess = std::min(total - available, slack);
    // Also covers a slack of zero, which would otherwise be the divisor below.
    if (excess <= 0)
        return widths;
    long given = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int need = i < needed.size() ? needed[i] : 0;
        // Division rounds down, so the sum taken can fall short of the excess. Three columns of 50
        // that need 40 each, in 140 pixels, have a slack of 30 and an excess of 10: each gives 3,
        // and the loop below takes the missing 1 from the last, for 47, 47 and 46.
        const long take = (widths[i] - need) * excess / slack;
        given += take;
        widths[i] -= static_cast<int>(take);
    }
    // What the rounding left comes from the last columns that still have something over.
    for (std::size_t i = widths.size(); i-- > 0 && given < excess;) {
        const int need = i < needed.size() ? needed[i] : 0;
        const long take = std::min<long>(widths[i] - need, excess - given);
        widths[i] -= static_cast<int>(take);
        given += take;
    }
    return widths;
}

// The context is used without a null check and stays the caller's, so it has to outlive the
// dialog. The record may be null; it serves only to pass on status texts.
CDlgImportDirectory::CDlgImportDirectory(Conversion& c, IMPORT_SCAN_CONTEXT* context, std::string title,
                                         IMPORT_DIR_INFO* record)
    : ModalDialog("Scan Results"), m_context(context), m_record(record), m_title(std::move(title)), c_(c) {
    if (!m_title.empty())
        SetTitle(m_title);
    // The null limits make the format dialog read the expected board from the settings store and
    // save it there on OK.
    RunEditFormatDialog = [this](IMPORT_GUESSFILE& guess, const std::string& typeText) {
        CDlgGuessFileEditFormat dialog(c_, m_context->m_settings.CurrentBoardLimits(), typeText, guess,
                                       nullptr);
        return dialog.DoModal();
    };
    OpenFileToView = [](const std::string& fileName) {
        // The desktop's program for the file, else the read-only text window.
        if (!OpenWithDesktop(fileName))
            ShowTextFileWindow(fileName);
    };
}

CDlgImportDirectory::~CDlgImportDirectory() = default;

std::size_t CDlgImportDirectory::ImportCount() const {
    return m_context->m_results.size();
}

// A row past the end throws std::out_of_range, so the selections must be kept within the list.
const CFileInfo& CDlgImportDirectory::ImportRecord(std::size_t row) const {
    return m_context->m_results.at(row);
}

// Only the lists of files not to import and of other files are taken from the result; the Import
// rows are read straight from the context.
void CDlgImportDirectory::ClassifyAndFill(bool fill) {
    ImportClassification lists = ClassifyAndOrder(*m_context);
    m_doNotImport = std::move(lists.doNotImport);
    m_other = std::move(lists.other);
    FillLists(fill);
}

// The old row numbers may not fit the new lists, so the selections are emptied before the handlers
// look at them. filled_ is set first because RefreshWindow does nothing until it is true.
void CDlgImportDirectory::FillLists(bool fill) {
    filled_ = fill;
    importSelected_.clear();
    doNotImportSelected_.clear();
    otherSelected_.clear();
    OnImportItemChanged();
    OnDoNotImportItemChanged();
    OnOtherItemChanged();
    RefreshWindow();
}

namespace {

// Brings row numbers into the form the other methods rely on: ascending, without duplicates and
// within the list. Rows 3, 1, 3, 9 with a count of 5 become 1, 3. The move buttons read the first
// and last entry as the lowest and highest row, removal subtracts the rows already gone, and
// RefreshSelections does a binary search.
std::vector<std::size_t> Normalised(std::vector<std::size_t> rows, std::size_t count) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](std::size_t row) { return row >= count; }),
               rows.end());
    return rows;
}

}  // namespace

// Updates the button states but not the window; the list's signal handler follows this with
// RefreshSelections.
void CDlgImportDirectory::SelectImportRows(std::vector<std::size_t> rows) {
    importSelected_ = Normalised(std::move(rows), ImportCount());
    OnImportItemChanged();
}

void CDlgImportDirectory::SelectDoNotImportRows(std::vector<std::size_t> rows) {
    doNotImportSelected_ = Normalised(std::move(rows), m_doNotImport.size());
    OnDoNotImportItemChanged();
}

void CDlgImportDirectory::SelectOtherRows(std::vector<std::size_t> rows) {
    otherSelected_ = Normalised(std::move(rows), m_other.size());
    OnOtherItemChanged();
}

void CDlgImportDirectory::Enable(Control control, bool enable) {
    enabled_[control] = enable;
}

void CDlgImportDirectory::OnImportItemChanged() {
    const bool any = !importSelected_.empty();
    Enable(RemoveSelected, any);
    Enable(ViewImport, any);
    Enable(RemoveAll, ImportCount() > 0);
    // The selection is sorted, so its front is the topmost row. With rows 0 and 2 selected Move Up
    // is off, although MoveSelectedRows could still move row 2.
    Enable(MoveUp, any && importSelected_.front() != 0);
    Enable(MoveDown, any && importSelected_.back() + 1 != ImportCount());
    // One selected file with a number format is enough; OnEditFormat passes over the others in the
    // selection.
    bool format = false;
    for (std::size_t row : importSelected_)
        format = format || ImportRecord(row).HasNumberFormat();
    Enable(EditFormat, format);
}

void CDlgImportDirectory::OnDoNotImportItemChanged() {
    Enable(AddSelected, !doNotImportSelected_.empty());
    Enable(AddAll, !m_doNotImport.empty());
}

void CDlgImportDirectory::OnOtherItemChanged() {
    Enable(ViewOther, !otherSelected_.empty());
}

void CDlgImportDirectory::OnMoveUp() {
    MoveSelectedRows(true);
}

void CDlgImportDirectory::OnMoveDown() {
    MoveSelectedRows(false);
}

// Swaps records in the context's results and moves the selected flags with them, so the selection
// follows the files. Moving up with rows 0, 1 and 3 selected leaves 0 and 1 in place and brings 3
// to 2, so the selection becomes 0, 1, 2.
void CDlgImportDirectory::MoveSelectedRows(bool up) {
    std::vector<CFileInfo>& results = m_context->m_results;
    // Beyond saving work, this keeps an empty list away from the downward loop, where size() - 1
    // would wrap around.
    if (importSelected_.empty())
        return;
    // Each selected row moves one place; a row stays when the place is taken by another selected
    // row that could not move, so a block keeps together at either end.
    std::vector<bool> selected(results.size(), false);
    for (std::size_t row : importSelected_)
        selected[row] = true;
    if (up) {
        // The pass starts at the end that the rows move towards. Each row that moves frees its
        // place for the selected row behind it, and no row is met twice, so none moves more than
        // one place.
        for (std::size_t row = 1; row < results.size(); ++row) {
            if (selected[row] && !selected[row - 1]) {
                std::swap(results[row], results[row - 1]);
                selected[row - 1] = true;
                selected[row] = false;
            }
        }
    } else {
        // Starts at the row before the last, as the last has nowhere to go. With rows 1 and 2 of
        // four selected, 2 goes to 3 first and then 1 to 2.
        for (std::size_t row = results.size() - 1; row-- > 0;) {
            if (selected[row] && !selected[row + 1]) {
                std::swap(results[row], results[row + 1]);
                selected[row + 1] = true;
                selected[row] = false;
            }
        }
    }
    // Rebuilt from the flags in ascending order, which keeps the selection sorted.
    importSelected_.clear();
    for (std::size_t row = 0; row < selected.size(); ++row) {
        if (selected[row])
            importSelected_.push_back(row);
    }
    OnImportItemChanged();
    RefreshWindow();
}

void CDlgImportDirectory::OnRemoveSelected() {
    std::vector<CFileInfo>& results = m_context->m_results;
    // The topmost selected row goes first, each to the top of Do Not Import.
    for (std::size_t n = 0; n < importSelected_.size(); ++n) {
        // Each removal shifts the later rows up by one, hence the minus n, which is right only for
        // a sorted selection. From A, B, C, D with rows 1 and 3 selected, B goes first and D is
        // then found at row 2; Do Not Import now begins D, B.
        const std::size_t row = importSelected_[n] - n;
        m_doNotImport.insert(m_doNotImport.begin(), std::move(results[row]));
        results.erase(results.begin() + static_cast<std::ptrdiff_t>(row));
    }
    importSelected_.clear();
    doNotImportSelected_.clear();
    OnImportItemChanged();
    OnDoNotImportItemChanged();
    RefreshWindow();
}

void CDlgImportDirectory::OnRemoveAll() {
    std::vector<CFileInfo>& results = m_context->m_results;
    // The whole list goes in as one block and keeps its order, unlike single removals, which end
    // up reversed. The records are moved from here, so the results are cleared right after.
    m_doNotImport.insert(m_doNotImport.begin(), std::make_move_iterator(results.begin()),
                         std::make_move_iterator(results.end()));
    results.clear();
    importSelected_.clear();
    doNotImportSelected_.clear();
    OnImportItemChanged();
    OnDoNotImportItemChanged();
    RefreshWindow();
}

void CDlgImportDirectory::OnAddSelected() {
    std::vector<CFileInfo>& results = m_context->m_results;
    for (std::size_t n = 0; n < doNotImportSelected_.size(); ++n) {
        // The same shift as in OnRemoveSelected: with rows 0 and 2 of X, Y, Z selected, X is taken
        // from row 0 and Z from row 1, and the Import list begins Z, X.
        const std::size_t row = doNotImportSelected_[n] - n;
        results.insert(results.begin(), std::move(m_doNotImport[row]));
        m_doNotImport.erase(m_doNotImport.begin() + static_cast<std::ptrdiff_t>(row));
    }
    // The insertions at the top have pushed the Import rows down, so the old row numbers there
    // would point at other files.
    importSelected_.clear();
    doNotImportSelected_.clear();
    OnImportItemChanged();
    OnDoNotImportItemChanged();
    RefreshWindow();
}

void CDlgImportDirectory::OnAddAll() {
    std::vector<CFileInfo>& results = m_context->m_results;
    results.insert(results.begin(), std::make_move_iterator(m_doNotImport.begin()),
                   std::make_move_iterator(m_doNotImport.end()));
    m_doNotImport.clear();
    importSelected_.clear();
    doNotImportSelected_.clear();
    OnImportItemChanged();
    OnDoNotImportItemChanged();
    RefreshWindow();
}

// Edits a copy of the first selected record and hands its format to every selected file that has a
// number format. The format dialog changes its record at once, even when it is cancelled, so
// working on a copy is what keeps the list untouched by a Cancel.
void CDlgImportDirectory::OnEditFormat() {
    if (importSelected_.empty())
        return;
    std::vector<CFileInfo>& results = m_context->m_results;
    IMPORT_GUESSFILE guess;
    guess.info = results[importSelected_.front()];
    // A copy that lives through the dialog, as guess.path points into it. With several files
    // selected the path is null, and the dialog edits a common format without measuring.
    const std::string path = guess.info.m_fileName;
    guess.path = importSelected_.size() == 1 ? path.c_str() : nullptr;
    const std::string typeText = std::string(CamFileTypeShortName(guess.info.m_type)) + " file.";
    if (RunEditFormatDialog(guess, typeText) != DialogOk)
        return;
    const CFileInfo& edited = guess.info;
    for (std::size_t row : importSelected_) {
        CFileInfo& record = results[row];
        if (!record.HasNumberFormat())
            continue;
        // Only the format goes across. Name, type and board size stay each file's own, and the
        // size is measured again below with the new format.
        record.m_english = edited.m_english;
        record.m_intDigits = edited.m_intDigits;
        record.m_decDigits = edited.m_decDigits;
        record.m_arcs360 = edited.m_arcs360;
        record.m_zeroMode = edited.m_zeroMode;
        record.m_starBlocks = edited.m_starBlocks;
        record.m_absolute = edited.m_absolute;
        record.m_stated = edited.m_stated;
        record.m_toolUnitsOpposite = edited.m_toolUnitsOpposite;
        // A numbered error that ends the measurement ends it for this file only: the dialog stays,
        // and the row shows that its size is not known.
        try {
            RescanFile(c_, *m_context, record, record.m_fileName, false);
        } catch (const ConversionAbortJump&) {
            record.m_boardSizeText = UnmeasuredSizeText;
        } catch (const ConversionEndJump&) {
            record.m_boardSizeText = UnmeasuredSizeText;
        }
    }
    // The rows and their order are unchanged, so the selection stays valid; the refresh rebuilds
    // the rows with their new texts and colours and selects them again.
    OnImportItemChanged();
    RefreshWindow();
}

void CDlgImportDirectory::OnViewImport() {
    for (std::size_t row : importSelected_)
        OpenFileToView(ImportRecord(row).m_fileName);
}

void CDlgImportDirectory::OnViewOther() {
    for (std::size_t row : otherSelected_)
        OpenFileToView(m_other[row].m_fileName);
}

// A help text holds the status line, a line feed and then the tip. "Remove\nRemoves the files"
// sends "Remove" to the callback, and a text without a line feed is sent whole. An empty text
// makes no call, so the status shown before stays. The pointer belongs to a local string, so a
// callback that needs the text later must copy it.
std::string CDlgImportDirectory::OnToolTipText(const std::string& helpText) {
    if (helpText.empty())
        return {};
    const std::size_t lineFeed = helpText.find('\n');
    std::string status = lineFeed == std::string::npos ? helpText : helpText.substr(0, lineFeed);
    if (m_record && m_record->statusCallback)
        m_record->statusCallback(status.c_str());
    return status;
}

// ---- The window ----

namespace {

// The move buttons' icons: an arrow to the right (to Do Not Import) or to the left (to Import),
// single for the selected files, with a bar for all of them.
QIcon ArrowIcon(bool towardsRight, bool all) {
    constexpr int size = 16;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 96, 160));
    QPainterPath arrow;
    if (towardsRight) {
        arrow.moveTo(3, 6);
        arrow.lineTo(8, 6);
        arrow.lineTo(8, 2);
        arrow.lineTo(14, 8);
        arrow.lineTo(8, 14);
        arrow.lineTo(8, 10);
        arrow.lineTo(3, 10);
    } else {
        // The right arrow mirrored about x = 8, so that 3 becomes 13 and the tip at 14 comes to 2;
        // a change to one shape needs the same in the other.
        arrow.moveTo(13, 6);
        arrow.lineTo(8, 6);
        arrow.lineTo(8, 2);
        arrow.lineTo(2, 8);
        arrow.lineTo(8, 14);
        arrow.lineTo(8, 10);
        arrow.lineTo(13, 10);
    }
    arrow.closeSubpath();
    painter.drawPath(arrow);
    if (all)
        painter.drawRect(towardsRight ? QRectF(14, 2, 2, 12) : QRectF(0, 2, 2, 12));
    // Painting has to end before the pixmap is used for the icon.
    painter.end();
    return QIcon(pixmap);
}

// An Import row takes the colour of how sure its format is.
void OnCustomDrawImport(QTreeWidgetItem& item, const CFileInfo& record) {
    const RowColour colour = ImportRowColour(record);
    const QBrush brush(QColor(colour.red, colour.green, colour.blue));
    for (int column = 0; column < item.columnCount(); ++column)
        item.setForeground(column, brush);
}

// The item has no parent yet; it belongs to the caller until a list takes it over. columns may be
// at most 9, the size of texts.
QTreeWidgetItem* MakeRow(const std::array<std::string, 9>& texts, int columns) {
    auto* item = new QTreeWidgetItem;
    for (int column = 0; column < columns; ++column)
        item->setText(column, DisplayText(texts[static_cast<std::size_t>(column)]));
    return item;
}

}  // namespace

// The widgets of one open window. It is a QObject so that it can filter the buttons' events and be
// owned by the QDialog. While updating is true, selection signals come from the program's own
// changes and are ignored.
struct CDlgImportDirectory::Window : QObject {
    QDialog* dialog = nullptr;
    Ui::CDlgImportDirectory ui;
    CDlgImportDirectory* owner = nullptr;
    bool updating = false;

    // The place in this array is the Control value that indexes enabled_, so a button added or
    // moved here needs the same change in the enum.
    std::array<QPushButton*, ControlCount> Buttons() {
        return {ui.editFormatButton,  ui.viewImportButton,     ui.moveUpButton,
                ui.moveDownButton,    ui.removeSelectedButton, ui.removeAllButton,
                ui.addSelectedButton, ui.addAllButton,         ui.viewOtherButton};
    }

    // The lists' shares of their widths, but never narrower than a column's heading, so that
    // every heading can be read (a list too narrow for them scrolls).
    void SetColumnWidths() {
        const ImportColumnWidths widths =
            ComputeColumnWidths(ui.importList->viewport()->width(), ui.doNotImportList->viewport()->width(),
                                ui.otherList->viewport()->width());
        const auto fit = [](QTreeWidget* list, const std::vector<int>& shares) {
            const QHeaderView* header = list->header();
            const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
            std::vector<int> needed;
            for (int column = 0; column < static_cast<int>(shares.size()); ++column) {
                // Headings and cells are measured each with their own font, as the two can differ;
                // the widest text in the column sets its need.
                int widest = header->fontMetrics().horizontalAdvance(list->headerItem()->text(column));
                for (int row = 0; row < list->topLevelItemCount(); ++row)
                    widest = std::max(
                        widest, list->fontMetrics().horizontalAdvance(list->topLevelItem(row)->text(column)));
                needed.push_back(widest + margin);
            }
            const std::vector<int> fitted = FitColumnWidths(shares, needed, list->viewport()->width());
            for (int column = 0; column < static_cast<int>(fitted.size()); ++column)
                list->setColumnWidth(column, fitted[static_cast<std::size_t>(column)]);
        };
        fit(ui.importList, {widths.import.begin(), widths.import.end()});
        fit(ui.doNotImportList, {widths.doNotImport.begin(), widths.doNotImport.end()});
        fit(ui.otherList, {widths.other});
    }

    void OnSize() { SetColumnWidths(); }

    void Arrange();

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter) {
            const QVariant help = watched->property(HelpTextProperty);
            if (help.isValid())
                owner->OnToolTipText(LibraryText(help.toString()));
        }
        // The event is only observed, so the button still gets it.
        return QObject::eventFilter(watched, event);
    }

    // The rows come in whatever order the list reports them; the Select methods sort them.
    static std::vector<std::size_t> SelectedRows(QTreeWidget* list) {
        std::vector<std::size_t> rows;
        for (QTreeWidgetItem* item : list->selectedItems())
            rows.push_back(static_cast<std::size_t>(list->indexOfTopLevelItem(item)));
        return rows;
    }
};

// Rebuilds the three lists from the data, then sets their selections and the buttons. Each
// selected row must exist in its list, since topLevelItem returns null for one that does not, so
// handlers correct the selections before they call this.
void CDlgImportDirectory::RefreshWindow() {
    if (!window_ || !filled_)
        return;
    Window& w = *window_;
    // setSelected raises the lists' selection signal. Without the flag its handler would read a
    // half-selected list and replace the very selection that is being walked through here.
    w.updating = true;
    Ui::CDlgImportDirectory& ui = w.ui;
    ui.importList->clear();
    QList<QTreeWidgetItem*> rows;
    for (const CFileInfo& record : m_context->m_results) {
        QTreeWidgetItem* item = MakeRow(ImportRowTexts(record), 9);
        OnCustomDrawImport(*item, record);
        rows.append(item);
    }
    ui.importList->addTopLevelItems(rows);
    for (std::size_t row : importSelected_)
        ui.importList->topLevelItem(static_cast<int>(row))->setSelected(true);
    ui.doNotImportList->clear();
    rows.clear();
    for (const CFileInfo& record : m_doNotImport)
        rows.append(MakeRow(ImportRowTexts(record), 2));
    ui.doNotImportList->addTopLevelItems(rows);
    for (std::size_t row : doNotImportSelected_)
        ui.doNotImportList->topLevelItem(static_cast<int>(row))->setSelected(true);
    ui.otherList->clear();
    rows.clear();
    for (const CFileInfo& record : m_other)
        rows.append(MakeRow(ImportRowTexts(record), 1));
    ui.otherList->addTopLevelItems(rows);
    for (std::size_t row : otherSelected_)
        ui.otherList->topLevelItem(static_cast<int>(row))->setSelected(true);
    const auto buttons = w.Buttons();
    for (int control = 0; control < ControlCount; ++control)
        buttons[static_cast<std::size_t>(control)]->setEnabled(enabled_[static_cast<std::size_t>(control)]);
    w.updating = false;
}

void CDlgImportDirectory::RefreshSelections() {
    if (!window_ || !filled_)
        return;
    Window& w = *window_;
    w.updating = true;
    // The rows stay: a list is never rebuilt while it reports its own selection.
    const auto select = [](QTreeWidget* list, const std::vector<std::size_t>& rows) {
        // The binary search needs the sorted rows that Normalised leaves. Only items whose state
        // differs are touched.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const bool selected = std::binary_search(rows.begin(), rows.end(), static_cast<std::size_t>(i));
            if (list->topLevelItem(i)->isSelected() != selected)
                list->topLevelItem(i)->setSelected(selected);
        }
    };
    select(w.ui.importList, importSelected_);
    select(w.ui.doNotImportList, doNotImportSelected_);
    select(w.ui.otherList, otherSelected_);
    const auto buttons = w.Buttons();
    for (int control = 0; control < ControlCount; ++control)
        buttons[static_cast<std::size_t>(control)]->setEnabled(enabled_[static_cast<std::size_t>(control)]);
    w.updating = false;
}

// Closes the window with a result code of its own, apart from OK and Cancel; the scan itself is
// not started here.
void CDlgImportDirectory::OnReScan() {
    if (window_)
        window_->dialog->done(ImportDialogReScan);
}

// The lists' headings and growth, the legends' colours, the buttons' icons and tips.
void CDlgImportDirectory::Window::Arrange() {
    // The Import list takes most of the growth; the lists below it the rest. Under the Import
    // list stand two columns: its buttons, the arrows and Do Not Import on the left, the legends
    // and Other Files on the right, each list taking whatever height its column leaves.
    ui.mainLayout->setStretch(0, 1);
    // The lower half gets the same stretch as the Import list, and within each lower column the
    // list is the item that stretches.
    ui.mainLayout->setStretch(1, 1);
    ui.lowerLeft->setStretch(2, 1);
    ui.lowerRight->setStretch(1, 1);
    // The lists below ask for no more than a few rows, so that the stretch decides their share.
    for (QTreeWidget* list : {ui.doNotImportList, ui.otherList})
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    for (QTreeWidget* list : {ui.doNotImportList, ui.otherList})
        list->setMinimumHeight(list->fontMetrics().height() * 4);

    ui.importList->setHeaderLabels({"File Name", "File Type", "~ Board Size", "Units", "Left of Decimal",
                                    "Right of Decimal", "Omit Zeros", "Coordinates", "Arcs"});
    ui.doNotImportList->setHeaderLabels({"File Name", "File Type"});
    ui.otherList->setHeaderLabels({"File Name"});
    ui.otherList->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (QTreeWidget* list : {ui.importList, ui.doNotImportList, ui.otherList})
        list->header()->setStretchLastSection(false);

    const auto legend = [](QLabel* label, QColor colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    };
    // These colours explain the rows' colours but are set separately from them, so a change to the
    // colours of ImportRowColour has to be repeated here.
    legend(ui.redLegend, QColor(255, 0, 0));
    legend(ui.blueLegend, QColor(0, 0, 255));
    legend(ui.greenLegend, QColor(0, 155, 0));

    ui.removeSelectedButton->setIcon(ArrowIcon(true, false));
    ui.removeAllButton->setIcon(ArrowIcon(true, true));
    ui.addSelectedButton->setIcon(ArrowIcon(false, false));
    ui.addAllButton->setIcon(ArrowIcon(false, true));

    // The tip is what follows the line feed of a control's help text.
    for (QPushButton* button : Buttons()) {
        const QVariant help = button->property(HelpTextProperty);
        if (help.isValid()) {
            const QString text = help.toString();
            const qsizetype lineFeed = text.indexOf('\n');
            if (lineFeed >= 0)
                button->setToolTip(text.mid(lineFeed + 1));
        }
        // On entry of the pointer the filter sends the first line of the same help text to
        // OnToolTipText.
        button->installEventFilter(this);
    }
    ui.importList->setMinimumHeight(ui.importList->fontMetrics().height() * 8);
    // Legends wide enough to take two lines each rather than the height of the Import list.
    for (QLabel* label : {ui.orderNote, ui.redLegend, ui.blueLegend, ui.greenLegend})
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 56);
}

// The buttons and the lists' selections to their handlers.
void CDlgImportDirectory::ConnectHandlers(Window& w) {
    Ui::CDlgImportDirectory& ui = w.ui;
    // The QDialog is the context of each connection, so the connections end with the window.
    const auto connectButton = [&](QPushButton* button, void (CDlgImportDirectory::*handler)()) {
        QObject::connect(button, &QPushButton::clicked, w.dialog, [this, handler] { (this->*handler)(); });
    };
    connectButton(ui.editFormatButton, &CDlgImportDirectory::OnEditFormat);
    connectButton(ui.viewImportButton, &CDlgImportDirectory::OnViewImport);
    connectButton(ui.moveUpButton, &CDlgImportDirectory::OnMoveUp);
    connectButton(ui.moveDownButton, &CDlgImportDirectory::OnMoveDown);
    connectButton(ui.removeSelectedButton, &CDlgImportDirectory::OnRemoveSelected);
    connectButton(ui.removeAllButton, &CDlgImportDirectory::OnRemoveAll);
    connectButton(ui.addSelectedButton, &CDlgImportDirectory::OnAddSelected);
    connectButton(ui.addAllButton, &CDlgImportDirectory::OnAddAll);
    connectButton(ui.viewOtherButton, &CDlgImportDirectory::OnViewOther);
    connectButton(ui.reScanButton, &CDlgImportDirectory::OnReScan);
    QObject::connect(ui.okButton, &QPushButton::clicked, w.dialog, &QDialog::accept);
    QObject::connect(ui.cancelButton, &QPushButton::clicked, w.dialog, &QDialog::reject);
    ui.okButton->setDefault(true);
    // The handler may hold w by reference because w is a child of the QDialog that ends the
    // connection.
    QObject::connect(ui.importList, &QTreeWidget::itemSelectionChanged, w.dialog, [this, &w] {
        if (!w.updating) {
            SelectImportRows(Window::SelectedRows(w.ui.importList));
            RefreshSelections();
        }
    });
    QObject::connect(ui.doNotImportList, &QTreeWidget::itemSelectionChanged, w.dialog, [this, &w] {
        if (!w.updating) {
            SelectDoNotImportRows(Window::SelectedRows(w.ui.doNotImportList));
            RefreshSelections();
        }
    });
    QObject::connect(ui.otherList, &QTreeWidget::itemSelectionChanged, w.dialog, [this, &w] {
        if (!w.updating) {
            SelectOtherRows(Window::SelectedRows(w.ui.otherList));
            RefreshSelections();
        }
    });
}

std::unique_ptr<QDialog> CDlgImportDirectory::CreateWindow(QWidget* owner) {
    auto dialog = std::make_unique<QDialog>(owner);
    auto window = std::make_unique<Window>();
    window->dialog = dialog.get();
    window->owner = this;
    Ui::CDlgImportDirectory& ui = window->ui;
    ui.setupUi(dialog.get());
    dialog->setWindowTitle(DisplayText(Title()));
    window->Arrange();

    Window* w = window.get();
    ConnectHandlers(*w);
    // Once the QDialog is gone, the refresh methods and OnReScan find no window and leave the
    // widgets alone. The handler writes into this object, which therefore has to outlive the
    // QDialog.
    QObject::connect(dialog.get(), &QObject::destroyed, [this] { window_ = nullptr; });

    // Set before the lists are filled, because RefreshWindow does nothing without it.
    window_ = w;
    // The window is owned by the dialog, which lives as long as it.
    window.release()->setParent(dialog.get());
    // Lists marked as kept are shown with the sorting they already have; otherwise the files are
    // classified afresh. Either way the selections start empty.
    if (m_listsKept)
        FillLists(true);
    else
        ClassifyAndFill(true);
    // The lists' own sizes, which their layout has set by the time they are shown or resized.
    for (QTreeWidget* list : {w->ui.importList, w->ui.doNotImportList, w->ui.otherList})
        KeepColumnsFitted(*list, [w] { w->OnSize(); });
    return dialog;
}

}  // namespace kestrovane
