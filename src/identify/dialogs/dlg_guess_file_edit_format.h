#pragma once

// "Scan File Result": the number format of a Gerber or NC-drill file as it was guessed, for the
// user to confirm or correct. Every change measures the file again and shows the board size that
// the format gives, beside the expected board it was guessed against:
//
//     File Type : [Excellon NC file.          ]   ~ Board Size : [2.50 X 3.10 in  ]
//                                                                [63.50 X 78.74 mm]
//     Decimal Placement  << 2 . 4 >>      Data Units  (o) English ( ) Metric
//     Zeros  (o) Omit trailing zeros ...  Position Coordinates  ( ) Incremental (o) Absolute
//     ...
//     [ ] Override Parameters                         OK  Reset  View File  Cancel
//
// What the file states itself (its stated bits) is greyed out until "Override Parameters" is
// checked. The dialog edits the caller's record in place at every change, so after Cancel the
// record holds the values last applied.
//
// Without a path the dialog edits the common format of a group of files: nothing is measured, and
// the board size shown is the record's, scaled by each shift of the decimal point.

#include <kestrovane/records.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "conversion/conversion.h"
#include "identify/import_settings.h"
#include "platform/dialog.h"

namespace kestrovane {

class CDlgGuessFileEditFormat : public ModalDialog, public BoardSizeLimits {
  public:
    // The controls whose state the dialog's rules decide.
    enum Control : int {
        ShiftLeft,   // "<<"
        ShiftRight,  // ">>"
        IntegerDigits,
        DecimalDigits,
        GuessAgain,
        English,
        Metric,
        Incremental,
        Absolute,
        OmitTrailingZeros,
        OmitLeadingZeros,
        ExplicitDecimal,
        Quadrant,
        Degree360,
        Asterisk,
        CrLf,
        OppositeUnits,  // "Tool diameters in opposite units"
        Override,
        Reset,
        ViewFile,
        Ok,
        Cancel,
        ArcGroup,        // "Arc Interpretation" with its two radios
        DelimiterGroup,  // "Block Delimiter" with its two radios
        ControlCount,
    };

    // The format of the record as the dialog received it: Reset, and Override unchecked, go back
    // to it.
    struct InitialFormat {
        bool english = true;
        std::int32_t intDigits = 2;
        std::int32_t decDigits = 4;
        bool absolute = true;
        bool arcs360 = false;
        CFileInfo::ZeroMode zeroMode = CFileInfo::LeadingZerosOmitted;
        bool starBlocks = true;
        bool toolUnitsOpposite = false;
    };

    // guess.path is the file to measure again, or null for a group of files; guess.info is the
    // record that the dialog edits. limits: the expected board to start with; null reads it from
    // the settings store, and OK saves it there. The current limits follow the dialog from here
    // on, and keep its limits after it ends.
    CDlgGuessFileEditFormat(Conversion& c, BoardLimitsInches& currentBoardLimits, std::string typeText,
                            IMPORT_GUESSFILE& guess, const BoardSizeLimits* limits);
    ~CDlgGuessFileEditFormat() override;

    // ---- The values the controls show ----

    std::string m_typeText;
    // The file name without folder; empty for a group.
    std::string m_fileName;
    std::string m_path;
    // Two lines joined by CR LF: the size, and the size in the other units (or the range error).
    std::string m_boardSizeText;
    // The record's board size when the dialog was built, moved with the decimal point; shown when
    // there is no file to measure.
    double m_storedWidth = -1;
    double m_storedHeight = -1;
    bool m_storedEnglish = true;
    std::int32_t m_intDigits = 0;
    std::int32_t m_decDigits = 0;
    // 0 Quadrant, 1 360 Degree.
    std::int32_t m_arcChoice = 0;
    // 0 omit trailing zeros, 1 omit leading zeros, 2 explicit decimal point.
    std::int32_t m_zeroChoice = 0;
    // 0 English, 1 Metric.
    std::int32_t m_unitsChoice = 0;
    // 0 Incremental, 1 Absolute.
    std::int32_t m_coordinateChoice = 1;
    // 0 asterisk, 1 CR/LF.
    std::int32_t m_delimiterChoice = 0;
    bool m_override = false;
    bool m_oppositeUnits = false;
    // The limits came from the settings store and go back there on OK.
    bool m_saveLimits = false;

    InitialFormat m_initial;
    // The record being edited (the caller's).
    CFileInfo* m_record;
    // The scan that measures the file again, with the default settings.
    IMPORT_SCAN_CONTEXT m_scanContext;

    // ---- The rules ----

    // The choices from the record, and back.
    void LoadFromRecord();
    void StoreToRecord();
    // Stores the choices, measures the file again (a drill file that does not state its format
    // getting it guessed anew, with guess) and shows the size.
    void Apply(bool guess);
    void ShowBoardSize(bool measured);
    // The digit fields that the record's zero mode leaves open.
    void EnableDigitFields();
    // Every group that the file states goes back to its initial value and is greyed out.
    void LockStatedGroups();
    void DisableAll();
    void EnableAll();
    // What a change of a format option does: read, apply, lock what is stated, show.
    void ApplyFormatChange();

    // ---- Opening and the handlers ----

    // The title, the groups that the file type has, the locks, and a first measurement.
    void OnInitDialog();
    void OnGuessAgain();
    void OnFormatOption();
    void OnExplicitDecimal();
    void OnOverride();
    void OnShiftLeft();
    void OnShiftRight();
    void OnReset();
    void OnViewFile();
    // The shown limits validated first: false, with the problem shown, when one lies outside 0 to
    // 1000 (the dialog stays open). Else the choices go into the record, the limits into the
    // settings store when they came from there, and true.
    bool OnOK();

    bool IsEnabled(Control control) const { return enabled_[control]; }
    bool IsShown(Control control) const { return shown_[control]; }
    const std::string& WindowTitle() const { return windowTitle_; }

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    struct Window;

    // With a window: its controls into the values (true), or the values into its controls (false).
    // False when a limit was refused; the values read before it stand. Without a window: true.
    bool UpdateData(bool saveAndValidate);
    void Enable(Control control, bool enable);
    void Show(Control control, bool show);
    // The initial format back into the record (its zero mode marked as stated).
    void RestoreInitialFormat();
    // Shows the enabled and shown state of every control in the window.
    void ShowControlStates();

    Conversion& c_;
    std::array<bool, ControlCount> enabled_{};
    std::array<bool, ControlCount> shown_{};
    std::string windowTitle_;
    std::unique_ptr<Window> window_;
};

}  // namespace kestrovane
