/*
 * Lets the user correct the number format found for a CAM file and shows what board size the file
 * then measures. Data passes through three places: the widgets, the choice fields, and the
 * caller's record. UpdateData moves it between widgets and fields, LoadFromRecord and
 * StoreToRecord between fields and record. A format change reads the widgets, stores the record,
 * measures the file again, sets which controls are usable and writes the widgets back. Groups that
 * the file itself states stay locked to their opening values unless Override is checked.
 */
#include "identify/dialogs/dlg_guess_file_edit_format.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string_view>

#include "conversion/errors.h"
#include "identify/board_size.h"
#include "identify/dialogs/board_size_edits.h"
#include "platform/display_text.h"
#include "platform/shell.h"
#include "platform/text_window.h"
#include "support/controls/window_helpers.h"
#include "support/paths.h"
#include "support/scan.h"
#include "support/string_util.h"
#include "ui_CDlgGuessFileEditFormat.h"

namespace kestrovane {

namespace {

// The most digits on either side of the decimal point.
constexpr std::int32_t MaxDigits = 6;

// The types whose arc and block delimiter groups OnInitDialog hides.
bool IsDrillWithoutArcs(CAM_FILE::TYPE type) {
    return type == CAM_FILE::NcExcellon || type == CAM_FILE::NcWessel || type == CAM_FILE::NcSiebMeyer;
}

}  // namespace

// The widgets while a window exists. The rules above the window code run without one: Enable and
// Show then only note the state, and UpdateData does nothing and gives true.
struct CDlgGuessFileEditFormat::Window {
    QDialog* dialog = nullptr;
    std::shared_ptr<Ui::CDlgGuessFileEditFormat> ui;
    std::array<QWidget*, ControlCount> controls{};
};

// The record is held by pointer and written at every format change, not just at OK, so `guess`
// must outlive this object. Given `limits` are copied in and not saved by OnOK; with null the
// limits come from Load and OnOK saves them.
CDlgGuessFileEditFormat::CDlgGuessFileEditFormat(Conversion& c, BoardLimitsInches& currentBoardLimits,
                                                 std::string typeText, IMPORT_GUESSFILE& guess,
                                                 const BoardSizeLimits* limits)
    : ModalDialog("Scan File Result"),
      BoardSizeLimits(currentBoardLimits),
      m_record(&guess.info),
      m_scanContext(currentBoardLimits),
      c_(c) {
    enabled_.fill(true);
    shown_.fill(true);
    const CFileInfo& record = guess.info;
    // The opening format, taken before anything can change the record. Reset, unchecking Override
    // and the locks all go back to it.
    m_initial = {record.m_english, record.m_intDigits, record.m_decDigits,  record.m_absolute,
                 record.m_arcs360, record.m_zeroMode,  record.m_starBlocks, record.m_toolUnitsOpposite};
    // The opening size is kept with its own units, since the record's units may change later. It
    // is what the box shows when there is no file to measure.
    m_storedWidth = record.m_boardWidth;
    m_storedHeight = record.m_boardHeight;
    m_storedEnglish = record.m_english;
    m_saveLimits = limits == nullptr;

    if (limits != nullptr) {
        m_minX = limits->m_minX;
        m_minY = limits->m_minY;
        m_maxX = limits->m_maxX;
        m_maxY = limits->m_maxY;
        m_boardUnits = limits->m_boardUnits;
    } else {
        Load();
    }
    MakeCurrent();

    ShowBoardSize(true);
    m_typeText = std::move(typeText);
    // A null path leaves the file name empty, which means a group of files: nothing is measured
    // and there is nothing to view.
    if (guess.path != nullptr) {
        m_path = guess.path;
        m_fileName = FileNameOf(m_path);
    }
    m_override = false;
    // The fields must be filled before the first Apply, which writes them all back into the
    // record.
    LoadFromRecord();
    windowTitle_ = "Scan File Result for " + m_fileName;
}

// Defaulted here because destroying window_ needs the complete Window type.
CDlgGuessFileEditFormat::~CDlgGuessFileEditFormat() = default;

// ---- The rules ----

void CDlgGuessFileEditFormat::LoadFromRecord() {
    const CFileInfo& record = *m_record;
    // Each choice field is the position of a radio button in its group, counted from 0: here 0 is
    // English and 1 is metric.
    m_unitsChoice = record.m_english ? 0 : 1;
    m_intDigits = record.m_intDigits;
    m_decDigits = record.m_decDigits;
    m_coordinateChoice = record.m_absolute ? 1 : 0;
    m_arcChoice = record.m_arcs360 ? 1 : 0;
    switch (record.m_zeroMode) {
        case CFileInfo::TrailingZerosOmitted:
            m_zeroChoice = 0;
            break;
        // NoZerosOmitted has no button of its own. It shows as leading zeros omitted, and the next
        // StoreToRecord writes it back as LeadingZerosOmitted.
        case CFileInfo::LeadingZerosOmitted:
        case CFileInfo::NoZerosOmitted:
            m_zeroChoice = 1;
            break;
        default:
            m_zeroChoice = 2;
            break;
    }
    m_delimiterChoice = record.m_starBlocks ? 0 : 1;
    m_oppositeUnits = record.m_toolUnitsOpposite;
}

// The reverse of LoadFromRecord. It works from the fields alone, so a handler that wants the
// user's latest clicks must call UpdateData(true) first.
void CDlgGuessFileEditFormat::StoreToRecord() {
    Commit();
    CFileInfo& record = *m_record;
    record.m_english = m_unitsChoice == 0;
    record.m_intDigits = m_intDigits;
    record.m_decDigits = m_decDigits;
    record.m_absolute = m_coordinateChoice == 1;
    record.m_arcs360 = m_arcChoice == 1;
    record.m_zeroMode = m_zeroChoice == 0   ? CFileInfo::TrailingZerosOmitted
                        : m_zeroChoice == 1 ? CFileInfo::LeadingZerosOmitted
                                            : CFileInfo::ExplicitDecimalPoint;
    // Must stand before the Override test below, which clears this bit with all the others.
    record.m_stated |= CFileInfo::StatedZeroMode;
    record.m_starBlocks = m_delimiterChoice == 0;
    record.m_toolUnitsOpposite = m_oppositeUnits;
    // Confirmed with Override checked, the format is the user's: the file states none of it.
    if (m_override)
        record.m_stated = 0;
}

// Stores the fields, measures the file under that format and prepares the size text. The window
// shows the new text only after the caller's UpdateData(false).
void CDlgGuessFileEditFormat::Apply(bool guess) {
    StoreToRecord();
    bool measured = false;
    if (!m_fileName.empty()) {
        try {
            RescanFile(c_, m_scanContext, *m_record, m_path, guess);
        } catch (const ConversionAbortJump&) {
            // A fatal reading problem ends the measuring; the record keeps what it has.
        } catch (const ConversionEndJump&) {
        }
        // Set after a jump as well, so the text then comes from whatever the record holds, not
        // from the opening size.
        measured = true;
    }
    ShowBoardSize(measured);
    // The counterpart of DisableAll: EnableAll leaves OK alone, so this line is what makes it
    // usable again after a format change.
    Enable(Ok, true);
}

void CDlgGuessFileEditFormat::ShowBoardSize(bool measured) {
    if (measured) {
        const CFileInfo& record = *m_record;
        if (record.HasNoData()) {
            m_boardSizeText = "0 x 0";
            return;
        }
        const std::string size =
            FormatBoardSize(record.m_boardWidth, record.m_boardHeight, record.m_english, false);
        // Out-of-range coordinates replace only the second line; the first still gives the size in
        // the record's units.
        const std::string other =
            record.m_outOfRange
                ? std::string("ERROR: Coordinates outside limits")
                : FormatBoardSize(record.m_boardWidth, record.m_boardHeight, record.m_english, true);
        m_boardSizeText = size + "\r\n" + other;
        return;
    }
    m_boardSizeText = FormatBoardSize(m_storedWidth, m_storedHeight, m_storedEnglish, false) + "\r\n" +
                      FormatBoardSize(m_storedWidth, m_storedHeight, m_storedEnglish, true);
}

// Enables the digit count that places the decimal point. With trailing zeros omitted, digits count
// from the left: "0125" with 2 integer digits is 1.25. With leading zeros omitted they count from
// the right: "1250" with 4 decimals is 0.125. An explicit point needs neither. The mode is read
// from the record, so StoreToRecord must have run after a change.
void CDlgGuessFileEditFormat::EnableDigitFields() {
    switch (m_record->m_zeroMode) {
        case CFileInfo::TrailingZerosOmitted:
            Enable(IntegerDigits, true);
            Enable(DecimalDigits, false);
            break;
        case CFileInfo::LeadingZerosOmitted:
            Enable(IntegerDigits, false);
            Enable(DecimalDigits, true);
            break;
        case CFileInfo::NoZerosOmitted:
            Enable(IntegerDigits, true);
            Enable(DecimalDigits, true);
            break;
        default:
            Enable(IntegerDigits, false);
            Enable(DecimalDigits, false);
            break;
    }
}

// For each part of the format that the file states, puts the opening value back into the record
// and disables its controls. Parts that are not stated keep their enabled state, so a caller that
// wants them usable runs EnableAll first.
void CDlgGuessFileEditFormat::LockStatedGroups() {
    CFileInfo& record = *m_record;
    const std::uint8_t stated = record.m_stated;
    if ((stated & CFileInfo::StatedNumberFormat) != 0) {
        record.m_intDigits = m_initial.intDigits;
        record.m_decDigits = m_initial.decDigits;
        for (const Control control : {ShiftLeft, ShiftRight, IntegerDigits, DecimalDigits, GuessAgain})
            Enable(control, false);
    } else {
        // Must come before the zero mode test below, which may disable the digit fields again.
        EnableDigitFields();
    }
    if ((stated & CFileInfo::StatedUnits) != 0) {
        record.m_english = m_initial.english;
        Enable(English, false);
        Enable(Metric, false);
    }
    if ((stated & CFileInfo::StatedCoordinateMode) != 0) {
        record.m_absolute = m_initial.absolute;
        Enable(Incremental, false);
        Enable(Absolute, false);
    }
    if ((stated & CFileInfo::StatedZeroMode) != 0) {
        record.m_zeroMode = m_initial.zeroMode;
        // A fixed zero mode also locks the digits and the shift buttons, even where the number
        // format itself is not stated.
        for (const Control control : {OmitTrailingZeros, OmitLeadingZeros, ExplicitDecimal, ShiftLeft,
                                      ShiftRight, IntegerDigits, DecimalDigits})
            Enable(control, false);
    }
    if ((stated & CFileInfo::StatedArcs) != 0) {
        record.m_arcs360 = m_initial.arcs360;
        Enable(Quadrant, false);
        Enable(Degree360, false);
    }
    if ((stated & CFileInfo::StatedBlockDelimiter) != 0) {
        record.m_starBlocks = m_initial.starBlocks;
        Enable(Asterisk, false);
        Enable(CrLf, false);
    }
    // These stay usable under every lock; Override in particular is the way to lift them.
    for (const Control control : {Override, Reset, ViewFile, Ok, Cancel})
        Enable(control, true);
}

namespace {

// What a format change disables while the file is measured again.
constexpr CDlgGuessFileEditFormat::Control FormatControls[] = {
    CDlgGuessFileEditFormat::ShiftLeft,
    CDlgGuessFileEditFormat::ShiftRight,
    CDlgGuessFileEditFormat::English,
    CDlgGuessFileEditFormat::Metric,
    CDlgGuessFileEditFormat::Incremental,
    CDlgGuessFileEditFormat::Absolute,
    CDlgGuessFileEditFormat::OmitTrailingZeros,
    CDlgGuessFileEditFormat::OmitLeadingZeros,
    CDlgGuessFileEditFormat::ExplicitDecimal,
    CDlgGuessFileEditFormat::Quadrant,
    CDlgGuessFileEditFormat::Degree360,
    CDlgGuessFileEditFormat::Asterisk,
    CDlgGuessFileEditFormat::CrLf,
    CDlgGuessFileEditFormat::OppositeUnits,
    CDlgGuessFileEditFormat::Override,
    CDlgGuessFileEditFormat::GuessAgain,
    CDlgGuessFileEditFormat::Reset,
    CDlgGuessFileEditFormat::ViewFile,
    CDlgGuessFileEditFormat::Cancel,
};

}  // namespace

// Keeps the controls from being used while the file is read again. OK is handled apart from the
// shared list, so that EnableAll does not bring it back.
void CDlgGuessFileEditFormat::DisableAll() {
    for (const Control control : FormatControls)
        Enable(control, false);
    Enable(Ok, false);
}

// Ignores what the file states and which digits matter. Callers narrow the result afterwards with
// EnableDigitFields and, without Override, LockStatedGroups.
void CDlgGuessFileEditFormat::EnableAll() {
    for (const Control control : FormatControls)
        Enable(control, true);
    // A decimal point stands where the file writes it: there is nothing to shift.
    const bool shiftable = m_zeroChoice != 2;
    Enable(ShiftLeft, shiftable);
    Enable(ShiftRight, shiftable);
}

// The order matters: the clicked buttons are read before Apply stores them, and the locks come
// after EnableAll, which would otherwise undo them.
void CDlgGuessFileEditFormat::ApplyFormatChange() {
    DisableAll();
    UpdateData(true);
    Apply(false);
    EnableAll();
    EnableDigitFields();
    if (shown_[Override] && !m_override)
        LockStatedGroups();
    UpdateData(false);
}

// Changes the record only. Callers follow it with LoadFromRecord, because Apply would otherwise
// store the old choices over the restored values.
void CDlgGuessFileEditFormat::RestoreInitialFormat() {
    CFileInfo& record = *m_record;
    record.m_english = m_initial.english;
    record.m_intDigits = m_initial.intDigits;
    record.m_decDigits = m_initial.decDigits;
    record.m_absolute = m_initial.absolute;
    record.m_arcs360 = m_initial.arcs360;
    record.m_zeroMode = m_initial.zeroMode;
    record.m_stated |= CFileInfo::StatedZeroMode;
    record.m_starBlocks = m_initial.starBlocks;
    record.m_toolUnitsOpposite = m_initial.toolUnitsOpposite;
}

// ---- Opening and the handlers ----

void CDlgGuessFileEditFormat::OnInitDialog() {
    Revert();
    // Without a file name the dialog edits the settings of a group, so the button for viewing a
    // file is hidden.
    if (!m_fileName.empty()) {
        windowTitle_ = "Guess File Result for " + m_fileName;
    } else {
        Show(ViewFile, false);
        windowTitle_ = "Change Settiungs For Selected Group";
    }
    if (window_)
        window_->dialog->setWindowTitle(DisplayText(windowTitle_));
    if (m_record->m_stated != 0)
        LockStatedGroups();
    else
        EnableDigitFields();
    const CAM_FILE::TYPE type = m_record->m_type;
    if (IsDrillWithoutArcs(type)) {
        Show(ArcGroup, false);
        Show(DelimiterGroup, false);
    }
    // Of all the types, only Excellon offers the opposite tool units.
    if (type != CAM_FILE::NcExcellon)
        Show(OppositeUnits, false);
    // Measures once at opening, so the size shown belongs to the format shown.
    Apply(false);
    UpdateData(false);
}

void CDlgGuessFileEditFormat::OnGuessAgain() {
    UpdateData(true);
    Apply(true);
    // Takes over what the rescan left in the record; without this the next StoreToRecord would
    // overwrite it with the earlier choices.
    LoadFromRecord();
    UpdateData(false);
}

void CDlgGuessFileEditFormat::OnFormatOption() {
    ApplyFormatChange();
}

void CDlgGuessFileEditFormat::OnExplicitDecimal() {
    ApplyFormatChange();
    Enable(ShiftRight, false);
    Enable(ShiftLeft, false);
}

void CDlgGuessFileEditFormat::OnShiftLeft() {
    // Picks up edits not yet read, such as a typed limit, before the UpdateData(false) below
    // rewrites every box.
    UpdateData(true);
    if (m_intDigits >= MaxDigits)
        return;
    // The decimal point moves one place to the right: every number reads ten times larger.
    if (m_decDigits > 0)
        --m_decDigits;
    // With leading zeros omitted, 12345 in 2.4 format is 1.2345; in 3.3 it becomes 12.345. With no
    // decimals left, only the integer digits grow, up to MaxDigits.
    ++m_intDigits;
    // The kept size follows the shift, because for a group it is shown in place of a measured one.
    m_storedWidth *= 10;
    m_storedHeight *= 10;
    m_record->m_intDigits = m_intDigits;
    m_record->m_decDigits = m_decDigits;
    // Shows the new digits before the file is measured. ApplyFormatChange reads the window again,
    // but UpdateData(true) does not read the digits, so they hold.
    UpdateData(false);
    ApplyFormatChange();
}

void CDlgGuessFileEditFormat::OnShiftRight() {
    UpdateData(true);
    if (m_decDigits >= MaxDigits)
        return;
    // The opposite step: 12345 goes from 1.2345 in 2.4 to 0.12345 in 1.5. At 0 integer digits only
    // the decimals grow, as from 0.4 to 0.5.
    if (m_intDigits > 0)
        --m_intDigits;
    ++m_decDigits;
    m_storedWidth /= 10;
    m_storedHeight /= 10;
    m_record->m_intDigits = m_intDigits;
    m_record->m_decDigits = m_decDigits;
    UpdateData(false);
    ApplyFormatChange();
}

void CDlgGuessFileEditFormat::OnOverride() {
    UpdateData(true);
    // Checking Override only frees the controls and leaves the format as it is. The stated bits
    // are cleared by the next StoreToRecord.
    if (m_override) {
        EnableAll();
        EnableDigitFields();
        UpdateData(false);
        return;
    }
    // Unchecking drops the user's format: the opening one returns, is locked where stated and is
    // measured again.
    RestoreInitialFormat();
    LoadFromRecord();
    LockStatedGroups();
    Apply(false);
    UpdateData(false);
}

void CDlgGuessFileEditFormat::OnReset() {
    RestoreInitialFormat();
    // Cleared before Apply, since StoreToRecord would otherwise wipe the stated bits. The window
    // is not read first, so text typed into the limit boxes but not yet read is replaced.
    m_override = false;
    LoadFromRecord();
    LockStatedGroups();
    Apply(false);
    UpdateData(false);
}

void CDlgGuessFileEditFormat::OnViewFile() {
    // The desktop's program for the file; else the library's own text window.
    if (!OpenWithDesktop(m_path))
        ShowTextFileWindow(m_path);
}

// False leaves the dialog open, with the message shown and the focus on the refused limit.
bool CDlgGuessFileEditFormat::OnOK() {
    if (!UpdateData(true))
        return false;
    StoreToRecord();
    if (m_saveLimits)
        Save();
    return true;
}

// ---- The window ----

void CDlgGuessFileEditFormat::Enable(Control control, bool enable) {
    // The state is noted even without a window, so that ShowControlStates can apply it to the
    // widgets later.
    enabled_[control] = enable;
    if (window_ && window_->controls[control] != nullptr)
        window_->controls[control]->setEnabled(enable);
}

void CDlgGuessFileEditFormat::Show(Control control, bool show) {
    shown_[control] = show;
    if (window_ && window_->controls[control] != nullptr)
        window_->controls[control]->setVisible(show);
}

// Brings every widget in line with the noted states, including controls that no rule has touched
// since the constructor set them all to enabled and shown.
void CDlgGuessFileEditFormat::ShowControlStates() {
    if (!window_)
        return;
    for (int i = 0; i < ControlCount; ++i) {
        if (QWidget* widget = window_->controls[static_cast<std::size_t>(i)]) {
            widget->setEnabled(enabled_[static_cast<std::size_t>(i)]);
            widget->setVisible(shown_[static_cast<std::size_t>(i)]);
        }
    }
}

// True reads the widgets into the fields, false writes the fields to the widgets. Only reading can
// fail.
bool CDlgGuessFileEditFormat::UpdateData(bool saveAndValidate) {
    if (!window_)
        return true;
    Ui::CDlgGuessFileEditFormat& ui = *window_->ui;
    if (saveAndValidate) {
        // The limits come first; a refused one ends the reading there.
        double maxX = 0;
        double maxY = 0;
        double minX = 0;
        double minY = 0;
        if (!ReadBoardSizeEdit(ui.maxX, maxX))
            return false;
        // Each limit is stored as soon as it is accepted: a refused minX leaves the new maxX and
        // maxY in place, while the choices below stay unread.
        m_dlgMaxX = maxX;
        if (!ReadBoardSizeEdit(ui.maxY, maxY))
            return false;
        m_dlgMaxY = maxY;
        if (!ReadBoardSizeEdit(ui.minX, minX))
            return false;
        m_dlgMinX = minX;
        if (!ReadBoardSizeEdit(ui.minY, minY))
            return false;
        m_dlgMinY = minY;
        m_boardUnits = ui.millimeters->isChecked() ? 1 : 0;
        m_arcChoice = ui.degree360->isChecked() ? 1 : 0;
        m_zeroChoice = ui.explicitDecimal->isChecked() ? 2 : ui.omitLeading->isChecked() ? 1 : 0;
        m_unitsChoice = ui.metric->isChecked() ? 1 : 0;
        m_coordinateChoice = ui.absolute->isChecked() ? 1 : 0;
        m_delimiterChoice = ui.crlf->isChecked() ? 1 : 0;
        m_override = ui.overrideCheck->isChecked();
        m_oppositeUnits = ui.oppositeUnits->isChecked();
        return true;
    }
    ui.maxX->setText(BoardSizeText(m_dlgMaxX));
    ui.maxY->setText(BoardSizeText(m_dlgMaxY));
    ui.minX->setText(BoardSizeText(m_dlgMinX));
    ui.minY->setText(BoardSizeText(m_dlgMinY));
    (m_boardUnits == 1 ? ui.millimeters : ui.inches)->setChecked(true);
    (m_arcChoice == 1 ? ui.degree360 : ui.quadrant)->setChecked(true);
    (m_zeroChoice == 2   ? ui.explicitDecimal
     : m_zeroChoice == 1 ? ui.omitLeading
                         : ui.omitTrailing)
        ->setChecked(true);
    (m_unitsChoice == 1 ? ui.metric : ui.english)->setChecked(true);
    (m_coordinateChoice == 1 ? ui.absolute : ui.incremental)->setChecked(true);
    ui.typeText->setText(DisplayText(m_typeText));
    std::string sizeLines = m_boardSizeText;
    // The search resumes at the same index, because erasing moves the next character there:
    // "a\r\nb" becomes "a\nb".
    for (std::size_t cr = sizeLines.find('\r'); cr != std::string::npos; cr = sizeLines.find('\r', cr))
        sizeLines.erase(cr, 1);
    ui.boardSizeText->setPlainText(DisplayText(sizeLines));
    (m_delimiterChoice == 1 ? ui.crlf : ui.asterisk)->setChecked(true);
    ui.overrideCheck->setChecked(m_override);
    // The digits are only displayed; they change through the shift buttons, Guess Again or a
    // return to the opening format.
    ui.intDigits->setText(QString::number(m_intDigits));
    ui.decDigits->setText(QString::number(m_decDigits));
    ui.oppositeUnits->setChecked(m_oppositeUnits);
    return true;
}

// The caller owns the dialog. The lambdas below and window_ refer to this object and its widgets,
// so this object must outlive the dialog.
std::unique_ptr<QDialog> CDlgGuessFileEditFormat::CreateWindow(QWidget* owner) {
    auto dialog = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::CDlgGuessFileEditFormat>();
    ui->setupUi(dialog.get());
    QDialog* const window = dialog.get();

    // Set before OnInitDialog, so that its calls to Enable, Show and UpdateData reach the real
    // widgets.
    window_ = std::make_unique<Window>();
    window_->dialog = window;
    window_->ui = ui;
    // Indexed by Control; an entry without a widget stays null, which Enable, Show and
    // ShowControlStates check for.
    std::array<QWidget*, ControlCount>& controls = window_->controls;
    controls[ShiftLeft] = ui->shiftLeft;
    controls[ShiftRight] = ui->shiftRight;
    controls[IntegerDigits] = ui->intDigits;
    controls[DecimalDigits] = ui->decDigits;
    controls[GuessAgain] = ui->guessAgainButton;
    controls[English] = ui->english;
    controls[Metric] = ui->metric;
    controls[Incremental] = ui->incremental;
    controls[Absolute] = ui->absolute;
    controls[OmitTrailingZeros] = ui->omitTrailing;
    controls[OmitLeadingZeros] = ui->omitLeading;
    controls[ExplicitDecimal] = ui->explicitDecimal;
    controls[Quadrant] = ui->quadrant;
    controls[Degree360] = ui->degree360;
    controls[Asterisk] = ui->asterisk;
    controls[CrLf] = ui->crlf;
    controls[OppositeUnits] = ui->oppositeUnits;
    controls[Override] = ui->overrideCheck;
    controls[Reset] = ui->resetButton;
    controls[ViewFile] = ui->viewFileButton;
    controls[Ok] = ui->okButton;
    controls[Cancel] = ui->cancelButton;
    controls[ArcGroup] = ui->arcGroup;
    controls[DelimiterGroup] = ui->delimiterGroup;

    OnInitDialog();
    ShowControlStates();
    window->setWindowTitle(DisplayText(windowTitle_));

    // Connected to clicked, which setChecked does not emit, so UpdateData(false) cannot start a
    // handler. The arc buttons, the limits and their units are not connected here; they are read
    // at the next UpdateData(true), at the latest in OnOK.
    for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{
             ui->english, ui->metric, ui->incremental, ui->absolute, ui->asterisk, ui->crlf, ui->omitTrailing,
             ui->omitLeading, ui->oppositeUnits}) {
        QObject::connect(option, &QAbstractButton::clicked, window, [this] { OnFormatOption(); });
    }
    QObject::connect(ui->explicitDecimal, &QAbstractButton::clicked, window, [this] { OnExplicitDecimal(); });
    QObject::connect(ui->overrideCheck, &QAbstractButton::clicked, window, [this] { OnOverride(); });
    QObject::connect(ui->shiftLeft, &QAbstractButton::clicked, window, [this] { OnShiftLeft(); });
    QObject::connect(ui->shiftRight, &QAbstractButton::clicked, window, [this] { OnShiftRight(); });
    QObject::connect(ui->resetButton, &QAbstractButton::clicked, window, [this] { OnReset(); });
    QObject::connect(ui->viewFileButton, &QAbstractButton::clicked, window, [this] { OnViewFile(); });
    QObject::connect(ui->guessAgainButton, &QAbstractButton::clicked, window, [this] { OnGuessAgain(); });
    QObject::connect(ui->okButton, &QAbstractButton::clicked, window, [this, window] {
        if (OnOK())
            window->accept();
    });
    QObject::connect(ui->cancelButton, &QAbstractButton::clicked, window, &QDialog::reject);
    // Once the dialog is gone the widget pointers dangle; dropping window_ turns later Enable,
    // Show and UpdateData calls back into the windowless case.
    QObject::connect(window, &QObject::destroyed, [this] { window_.reset(); });
    return dialog;
}

}  // namespace kestrovane
