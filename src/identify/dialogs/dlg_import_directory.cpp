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
#include "identify/number_format.h"
#include "platform/display_text.h"
#include "platform/gui.h"
#include "platform/shell.h"
#include "platform/text_window.h"
#include "support/controls/tool_tips.h"
#include "support/layer_kinds.h"
#include "support/paths.h"
#include "support/string_util.h"
#include "ui_CDlgImportDirectory.h"

namespace kestrovane {

namespace {

std::string UpperBaseName(const std::string& fileName) {
    std::string base = StripExtension(fileName);
    for (char& ch : base)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return base;
}

// The first record of the group whose name without extension is the record's, ignoring case.
std::optional<std::size_t> FindByBaseName(const CFileInfo& record, const std::vector<CFileInfo>& group) {
    const std::string base = UpperBaseName(record.m_fileName);
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (UpperBaseName(group[i].m_fileName) == base)
            return i;
    }
    return std::nullopt;
}

// Each record of the group after the aperture list of its base name, when there is one.
void AppendWithPartners(std::vector<CFileInfo>& out, std::vector<CFileInfo>& group,
                        std::vector<CFileInfo>& partners) {
    for (CFileInfo& record : group) {
        if (const auto found = FindByBaseName(record, partners)) {
            out.push_back(std::move(partners[*found]));
            partners.erase(partners.begin() + static_cast<std::ptrdiff_t>(*found));
        }
        out.push_back(std::move(record));
    }
}

double Inches(double value, bool english) {
    return english ? value : value / 25.4;
}

// The median board of a group of three or more, by area; (0, 0) for fewer.
std::pair<double, double> MedianBoardSize(const std::vector<CFileInfo>& group) {
    if (group.size() < 3)
        return {0.0, 0.0};
    std::vector<std::pair<double, double>> sizes;
    sizes.reserve(group.size());
    for (const CFileInfo& record : group)
        sizes.emplace_back(Inches(record.m_boardWidth, record.m_english),
                           Inches(record.m_boardHeight, record.m_english));
    std::sort(sizes.begin(), sizes.end(),
              [](const auto& a, const auto& b) { return a.first * a.second < b.first * b.second; });
    return sizes[sizes.size() / 2];
}

enum class Dialect { Wessel, SiebMeyer, Excellon };

Dialect DialectOf(const CFileInfo& record) {
    switch (record.m_type) {
        case CAM_FILE::NcWessel:
            return Dialect::Wessel;
        case CAM_FILE::NcSiebMeyer:
            return Dialect::SiebMeyer;
        default:
            return Dialect::Excellon;  // Excellon and TAP drill
    }
}

// A drill file so short, or with so few coordinates, that its own format says little.
bool IsSmallDrillFile(CFileInfo& record) {
    const std::int32_t size = record.GetFileSize();
    return (size >= 1 && size <= 199) || record.m_coordCount < 5;
}

void CopyFormat(IMPORT_SCAN_CONTEXT& context, CFileInfo& record, const CFileInfo& from) {
    record.m_intDigits = from.m_intDigits;
    record.m_decDigits = from.m_decDigits;
    record.m_english = from.m_english;
    record.m_absolute = from.m_absolute;
    record.m_arcs360 = from.m_arcs360;
    record.m_zeroMode = from.m_zeroMode;
    record.m_stated |= CFileInfo::StatedZeroMode;
    UpdateBoardSize(context, record);
}

// Drill files that state no format, or whose format gives no plausible board, or that are too
// small to tell, take the format of a file of their dialect that states it (or, failing that, of
// the largest drill file). Sorted with the files without a board size first, then the larger first.
void PropagateDrillFormats(IMPORT_SCAN_CONTEXT& context, const std::vector<CFileInfo>& gerbers,
                           std::vector<CFileInfo>& drills) {
    const auto [medianWidth, medianHeight] = MedianBoardSize(gerbers);
    if (medianWidth > 0 && medianHeight > 0) {
        for (CFileInfo& record : drills) {
            if (!record.IsFormatDefinedInFile())
                GuessFormatFromExtents(record, true, medianWidth, medianHeight, context.m_settings);
        }
    }
    for (CFileInfo& record : drills)
        record.GetFileSize();
    std::stable_sort(drills.begin(), drills.end(), [](const CFileInfo& a, const CFileInfo& b) {
        const bool aEmpty = a.m_boardSizeText.empty();
        const bool bEmpty = b.m_boardSizeText.empty();
        if (aEmpty != bEmpty)
            return aEmpty;
        if (aEmpty)
            return false;
        return a.m_fileSize > b.m_fileSize;
    });
    // A file without coordinates is never a reference: its format is only a default.
    std::array<std::optional<std::size_t>, 3> reference;
    for (std::size_t i = 0; i < drills.size(); ++i) {
        const CFileInfo& record = drills[i];
        if (record.m_coordCount == 0)
            continue;
        auto& ref = reference[static_cast<std::size_t>(DialectOf(record))];
        if (record.IsFormatDefinedInFile())
            ref = i;
        else if (record.m_formatPlausible && !ref)
            ref = i;
    }
    const bool firstIsSmall = IsSmallDrillFile(drills.front());
    for (std::size_t i = 0; i < drills.size(); ++i) {
        CFileInfo& record = drills[i];
        if (record.IsFormatDefinedInFile())
            continue;
        const bool small = IsSmallDrillFile(record);
        if (record.m_formatPlausible && !small)
            continue;
        const auto& ref = reference[static_cast<std::size_t>(DialectOf(record))];
        if (ref) {
            if (*ref != i) {
                const CFileInfo from = drills[*ref];
                CopyFormat(context, record, from);
            }
        } else if (small && !firstIsSmall && i != 0) {
            const CFileInfo from = drills.front();
            CopyFormat(context, record, from);
        }
    }
}

enum class Group { Gerber, Drill, Aperture, Netlist, Other, DoNotImport, Rest };

Group GroupOf(CAM_FILE::TYPE type) {
    switch (type) {
        case CAM_FILE::BasicGerber:
        case CAM_FILE::Mda:
        case CAM_FILE::ExtendedGerber:
        case CAM_FILE::GerberJobFile:
            return Group::Gerber;
        case CAM_FILE::NcExcellon:
        case CAM_FILE::NcWessel:
        case CAM_FILE::NcSiebMeyer:
        case CAM_FILE::NcTapDrill:
            return Group::Drill;
        case CAM_FILE::Environment:
        case CAM_FILE::Aperture:
            return Group::Aperture;
        case CAM_FILE::Zip:
        case CAM_FILE::Pak:
        case CAM_FILE::Arj:
        case CAM_FILE::Lzh:
        case CAM_FILE::Job:
        case CAM_FILE::ErrorFile:
            return Group::Other;
        case CAM_FILE::Bin:
            return Group::DoNotImport;
        default:
            if (type == CAM_FILE::F04 || (type >= CAM_FILE::AdiNetlist && type <= CAM_FILE::NetSource2))
                return Group::Netlist;
            return Group::Rest;
    }
}

}  // namespace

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

std::array<std::string, 9> ImportRowTexts(const CFileInfo& record) {
    std::array<std::string, 9> texts;
    texts[0] = record.m_fileName;
    texts[1] = std::string(CamFileTypeShortName(record.m_type));
    if (record.m_boardSizeText.empty())
        return texts;
    texts[2] = record.m_boardSizeText;
    if (!record.HasNumberFormat())
        return texts;
    texts[3] = record.m_english ? "English" : "Metric";
    if (record.m_zeroMode != CFileInfo::ExplicitDecimalPoint) {
        texts[4] = std::to_string(record.m_intDigits);
        texts[5] = std::to_string(record.m_decDigits);
    }
    const int zeroMode = static_cast<int>(record.m_zeroMode);
    texts[6] = zeroMode >= 0 && zeroMode < 4 ? ZeroModeNames[zeroMode] : "";
    texts[7] = record.m_absolute ? "Absolute" : "Incremental";
    if (record.m_type == CAM_FILE::BasicGerber || record.m_type == CAM_FILE::ExtendedGerber)
        texts[8] = record.m_arcs360 ? "360" : "Quadrant";
    else
        texts[8] = "   ";
    return texts;
}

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

CDlgImportDirectory::CDlgImportDirectory(Conversion& c, IMPORT_SCAN_CONTEXT* context, std::string title,
                                         IMPORT_DIR_INFO* record)
    : ModalDialog("Scan Results"), m_context(context), m_record(record), m_title(std::move(title)), c_(c) {
    if (!m_title.empty())
        SetTitle(m_title);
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

const CFileInfo& CDlgImportDirectory::ImportRecord(std::size_t row) const {
    return m_context->m_results.at(row);
}

void CDlgImportDirectory::ClassifyAndFill(bool fill) {
    IMPORT_SCAN_CONTEXT& context = *m_context;
    std::vector<CFileInfo> gerbers, drills, apertures, netlists, rest;
    for (CFileInfo& record : context.m_results) {
        switch (GroupOf(record.m_type)) {
            case Group::Gerber:
                if (record.m_type != CAM_FILE::GerberJobFile && record.m_layerKind == LayerKind::Unknown) {
                    const LayerKind kind = GuessLayerKindFromFileName(record.m_fileName);
                    record.m_layerKind = kind == LayerKind::Unknown ? LayerKind::SIG : kind;
                }
                gerbers.push_back(std::move(record));
                break;
            case Group::Drill:
                drills.push_back(std::move(record));
                break;
            case Group::Aperture:
                apertures.push_back(std::move(record));
                break;
            case Group::Netlist:
                netlists.push_back(std::move(record));
                break;
            case Group::Other:
                m_other.push_back(std::move(record));
                break;
            case Group::DoNotImport:
                m_doNotImport.push_back(std::move(record));
                break;
            case Group::Rest:
                rest.push_back(std::move(record));
                break;
        }
    }
    context.m_results.clear();
    std::stable_sort(gerbers.begin(), gerbers.end(), CompareGerberOrder);
    if (drills.size() >= 2)
        PropagateDrillFormats(context, gerbers, drills);
    for (const std::string& name : context.m_unmatchedNames) {
        CFileInfo record;
        record.m_fileName = name;
        m_other.push_back(std::move(record));
    }
    std::vector<CFileInfo>& results = context.m_results;
    // Aperture lists of no Gerber or drill file come first.
    std::vector<CFileInfo> partners;
    for (CFileInfo& record : apertures) {
        if (!FindByBaseName(record, gerbers) && !FindByBaseName(record, drills))
            results.push_back(std::move(record));
        else
            partners.push_back(std::move(record));
    }
    AppendWithPartners(results, gerbers, partners);
    AppendWithPartners(results, drills, partners);
    for (CFileInfo& record : netlists)
        results.push_back(std::move(record));
    for (CFileInfo& record : rest)
        results.push_back(std::move(record));
    // A second aperture list of a base name that already has its partner is left for the user to
    // choose, rather than lost.
    for (CFileInfo& record : partners)
        m_doNotImport.push_back(std::move(record));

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

std::vector<std::size_t> Normalised(std::vector<std::size_t> rows, std::size_t count) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](std::size_t row) { return row >= count; }),
               rows.end());
    return rows;
}

}  // namespace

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
    Enable(MoveUp, any && importSelected_.front() != 0);
    Enable(MoveDown, any && importSelected_.back() + 1 != ImportCount());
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

void CDlgImportDirectory::MoveSelectedRows(bool up) {
    std::vector<CFileInfo>& results = m_context->m_results;
    if (importSelected_.empty())
        return;
    // Each selected row moves one place; a row stays when the place is taken by another selected
    // row that could not move, so a block keeps together at either end.
    std::vector<bool> selected(results.size(), false);
    for (std::size_t row : importSelected_)
        selected[row] = true;
    if (up) {
        for (std::size_t row = 1; row < results.size(); ++row) {
            if (selected[row] && !selected[row - 1]) {
                std::swap(results[row], results[row - 1]);
                selected[row - 1] = true;
                selected[row] = false;
            }
        }
    } else {
        for (std::size_t row = results.size() - 1; row-- > 0;) {
            if (selected[row] && !selected[row + 1]) {
                std::swap(results[row], results[row + 1]);
                selected[row + 1] = true;
                selected[row] = false;
            }
        }
    }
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
        const std::size_t row = doNotImportSelected_[n] - n;
        results.insert(results.begin(), std::move(m_doNotImport[row]));
        m_doNotImport.erase(m_doNotImport.begin() + static_cast<std::ptrdiff_t>(row));
    }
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

void CDlgImportDirectory::OnEditFormat() {
    if (importSelected_.empty())
        return;
    std::vector<CFileInfo>& results = m_context->m_results;
    IMPORT_GUESSFILE guess;
    guess.info = results[importSelected_.front()];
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
    painter.end();
    return QIcon(pixmap);
}

QTreeWidgetItem* MakeRow(const std::array<std::string, 9>& texts, int columns) {
    auto* item = new QTreeWidgetItem;
    for (int column = 0; column < columns; ++column)
        item->setText(column, DisplayText(texts[static_cast<std::size_t>(column)]));
    return item;
}

}  // namespace

struct CDlgImportDirectory::Window : QObject {
    QDialog* dialog = nullptr;
    Ui::CDlgImportDirectory ui;
    CDlgImportDirectory* owner = nullptr;
    bool updating = false;

    std::array<QPushButton*, ControlCount> Buttons() {
        return {ui.editFormatButton,  ui.viewImportButton,     ui.moveUpButton,
                ui.moveDownButton,    ui.removeSelectedButton, ui.removeAllButton,
                ui.addSelectedButton, ui.addAllButton,         ui.viewOtherButton};
    }

    void SetColumnWidths() {
        const ImportColumnWidths widths =
            ComputeColumnWidths(ui.importList->viewport()->width(), ui.doNotImportList->viewport()->width(),
                                ui.otherList->viewport()->width());
        for (int i = 0; i < 9; ++i)
            ui.importList->setColumnWidth(i, widths.import[static_cast<std::size_t>(i)]);
        for (int i = 0; i < 2; ++i)
            ui.doNotImportList->setColumnWidth(i, widths.doNotImport[static_cast<std::size_t>(i)]);
        ui.otherList->setColumnWidth(0, widths.other);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == dialog) {
            SetColumnWidths();
        } else if (event->type() == QEvent::Enter) {
            const QVariant help = watched->property(HelpTextProperty);
            if (help.isValid())
                owner->OnToolTipText(LibraryText(help.toString()));
        }
        return QObject::eventFilter(watched, event);
    }

    static std::vector<std::size_t> SelectedRows(QTreeWidget* list) {
        std::vector<std::size_t> rows;
        for (QTreeWidgetItem* item : list->selectedItems())
            rows.push_back(static_cast<std::size_t>(list->indexOfTopLevelItem(item)));
        return rows;
    }
};

void CDlgImportDirectory::RefreshWindow() {
    if (!window_ || !filled_)
        return;
    Window& w = *window_;
    w.updating = true;
    Ui::CDlgImportDirectory& ui = w.ui;
    ui.importList->clear();
    QList<QTreeWidgetItem*> rows;
    for (const CFileInfo& record : m_context->m_results) {
        QTreeWidgetItem* item = MakeRow(ImportRowTexts(record), 9);
        const RowColour colour = ImportRowColour(record);
        const QBrush brush(QColor(colour.red, colour.green, colour.blue));
        for (int column = 0; column < 9; ++column)
            item->setForeground(column, brush);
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

void CDlgImportDirectory::OnReScan() {
    if (window_)
        window_->dialog->done(ImportDialogReScan);
}

std::unique_ptr<QDialog> CDlgImportDirectory::CreateWindow(QWidget* owner) {
    auto dialog = std::make_unique<QDialog>(owner);
    auto window = std::make_unique<Window>();
    window->dialog = dialog.get();
    window->owner = this;
    Ui::CDlgImportDirectory& ui = window->ui;
    ui.setupUi(dialog.get());
    dialog->setWindowTitle(DisplayText(Title()));
    // The Import list takes most of the growth; the lists below it the rest.
    ui.mainLayout->setStretch(0, 3);
    ui.mainLayout->setStretch(2, 2);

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
    legend(ui.redLegend, QColor(255, 0, 0));
    legend(ui.blueLegend, QColor(0, 0, 255));
    legend(ui.greenLegend, QColor(0, 155, 0));

    ui.removeSelectedButton->setIcon(ArrowIcon(true, false));
    ui.removeAllButton->setIcon(ArrowIcon(true, true));
    ui.addSelectedButton->setIcon(ArrowIcon(false, false));
    ui.addAllButton->setIcon(ArrowIcon(false, true));

    // The tip is what follows the line feed of a control's help text.
    for (QPushButton* button : window->Buttons()) {
        const QVariant help = button->property(HelpTextProperty);
        if (help.isValid()) {
            const QString text = help.toString();
            const qsizetype lineFeed = text.indexOf('\n');
            if (lineFeed >= 0)
                button->setToolTip(text.mid(lineFeed + 1));
        }
        button->installEventFilter(window.get());
    }
    dialog->installEventFilter(window.get());

    Window* w = window.get();
    const auto connectButton = [&](QPushButton* button, void (CDlgImportDirectory::*handler)()) {
        QObject::connect(button, &QPushButton::clicked, dialog.get(),
                         [this, handler] { (this->*handler)(); });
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
    QObject::connect(ui.okButton, &QPushButton::clicked, dialog.get(), &QDialog::accept);
    QObject::connect(ui.cancelButton, &QPushButton::clicked, dialog.get(), &QDialog::reject);
    ui.okButton->setDefault(true);
    QObject::connect(ui.importList, &QTreeWidget::itemSelectionChanged, dialog.get(), [this, w] {
        if (!w->updating) {
            SelectImportRows(Window::SelectedRows(w->ui.importList));
            RefreshWindow();
        }
    });
    QObject::connect(ui.doNotImportList, &QTreeWidget::itemSelectionChanged, dialog.get(), [this, w] {
        if (!w->updating) {
            SelectDoNotImportRows(Window::SelectedRows(w->ui.doNotImportList));
            RefreshWindow();
        }
    });
    QObject::connect(ui.otherList, &QTreeWidget::itemSelectionChanged, dialog.get(), [this, w] {
        if (!w->updating) {
            SelectOtherRows(Window::SelectedRows(w->ui.otherList));
            RefreshWindow();
        }
    });
    QObject::connect(dialog.get(), &QObject::destroyed, [this] { window_ = nullptr; });

    window_ = w;
    // The window is owned by the dialog, which lives as long as it.
    window.release()->setParent(dialog.get());
    ClassifyAndFill(true);
    w->SetColumnWidths();
    return dialog;
}

}  // namespace kestrovane
