// The format dialog of a guessed file: its rules without a window (shifting the decimal point,
// locking what the file states, Override and Reset, what each type shows), and its real window.

#include "identify/dialogs/dlg_guess_file_edit_format.h"
#include "common/widgets.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "identify/board_size.h"
#include "identify/dialogs/dlg_guess_file_view.h"
#include "identify/file_type_guesser.h"
#include "identify/import_settings.h"
#include "platform/gui.h"
#include "support/app.h"

namespace kestrovane::testing {
namespace {

using Dialog = CDlgGuessFileEditFormat;

// A drill file that states neither its units nor its format: 2 x 1 inches as 2.4.
constexpr const char* kPlainDrill =
    "M48\n"
    "T01C0.020\n"
    "%\n"
    "T01\n"
    "X010000Y010000\n"
    "X030000Y020000\n"
    "M30\n";

// A click on a radio button's circle, where a person clicks it.
void ClickRadio(QWidget& window, const char* name) {
    QRadioButton* radio = Child<QRadioButton>(window, name);
    // Without a point, QTest::mouseClick aims at the widget's centre, which can miss the part that
    // reacts when the button is stretched wider than its label.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Holds what a dialog works on. The dialog writes its changes into guess while it runs, so tests
// fill guess first, build the dialog on it and then read the results from guess.info. The member
// order matters: c is built from app, so app must be declared before it.
class EditFormatTest : public ::testing::Test {
  protected:
    EditFormatTest() : c(app) {
        app.VerboseMode = KSV_QUIET;
        SetQuietMode(c, true);
    }

    // The record that guessing the file gives; guess.path names the file.
    void GuessFile(const std::string& name, const std::string& content) {
        // The text lives in a member because guess.path points into it; a local string would leave
        // that pointer dangling. A second call replaces the text and sets the pointer anew.
        path = folder.Write(name, content).string();
        IMPORT_SCAN_CONTEXT context(limits);
        CamFileGuess scope;
        GuessCamFileGuarded(c, context, path, scope);
        // front() on an empty list is undefined, so this has to stop the helper. It leaves only
        // the helper, though: the calling test goes on with the old record.
        ASSERT_FALSE(context.m_results.empty());
        guess.path = path.c_str();
        guess.info = context.m_results.front();
    }

    // A record of a group of files: nothing to measure.
    void GroupRecord(CAM_FILE::TYPE type, int intDigits, int decDigits, std::uint8_t stated = 0) {
        // Without a path there is no file to measure, so the dialog has only the stored width and
        // height to show.
        guess.path = nullptr;
        // Starts from a fresh record, so that nothing an earlier dialog applied leaks into the
        // next round of a loop.
        guess.info = CFileInfo{};
        guess.info.m_type = type;
        guess.info.m_intDigits = intDigits;
        guess.info.m_decDigits = decDigits;
        guess.info.m_stated = stated;
        guess.info.m_boardWidth = 2.5;
        guess.info.m_boardHeight = 1.5;
        guess.info.m_english = true;
    }

    CKestrovaneApp app;
    Conversion c;
    BoardLimitsInches limits;
    TempFolder folder;
    std::string path;
    IMPORT_GUESSFILE guess;
};

TEST_F(EditFormatTest, ShiftingMovesTheDecimalPointAndTheStoredSize) {
    GroupRecord(CAM_FILE::BasicGerber, 2, 4);
    Dialog dialog(c, limits, "Basic Gerber file.", guess, nullptr);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.WindowTitle(), "Change Settiungs For Selected Group");
    // There is no file to view for a group, so the button is hidden.
    EXPECT_FALSE(dialog.IsShown(Dialog::ViewFile));
    EXPECT_EQ(dialog.m_boardSizeText,
              FormatBoardSize(2.5, 1.5, true, false) + "\r\n" + FormatBoardSize(2.5, 1.5, true, true));

    dialog.m_override = true;  // keeps the shifts open
    // Shifting left turns 2.4 into 3.3. The same digits now have one decimal fewer, so each value
    // is ten times as large: 2.5 x 1.5 becomes 25 x 15.
    dialog.OnShiftLeft();
    EXPECT_EQ(dialog.m_intDigits, 3);
    EXPECT_EQ(dialog.m_decDigits, 3);
    EXPECT_EQ(guess.info.m_intDigits, 3);
    EXPECT_EQ(guess.info.m_decDigits, 3);
    // Nothing is measured for a group: the stored size moves with the point.
    EXPECT_EQ(dialog.m_boardSizeText,
              FormatBoardSize(25, 15, true, false) + "\r\n" + FormatBoardSize(25, 15, true, true));

    dialog.OnShiftRight();
    dialog.OnShiftRight();
    EXPECT_EQ(dialog.m_intDigits, 1);
    EXPECT_EQ(dialog.m_decDigits, 5);
    // Two shifts to the right lead from 3.3 to 1.5, which divides the width by 100: 25 becomes
    // 0.25.
    EXPECT_DOUBLE_EQ(dialog.m_storedWidth, 0.25);

    // Six digits on a side are the most.
    dialog.m_intDigits = 6;
    dialog.m_decDigits = 0;
    // At 6.0 the shift is refused as a whole: neither side changes.
    dialog.OnShiftLeft();
    EXPECT_EQ(dialog.m_intDigits, 6);
    EXPECT_EQ(dialog.m_decDigits, 0);
    // With no integer digits, only the decimal digits grow.
    dialog.m_intDigits = 0;
    dialog.m_decDigits = 4;
    // Here the total number of digits grows from 4 to 5, as there is no integer digit to take; the
    // point still moves by one place.
    dialog.OnShiftRight();
    EXPECT_EQ(dialog.m_intDigits, 0);
    EXPECT_EQ(dialog.m_decDigits, 5);
}

TEST_F(EditFormatTest, EachTypeShowsItsOwnGroups) {
    struct Case {
        CAM_FILE::TYPE type;
        bool arcsAndDelimiter;
        bool oppositeUnits;
    };
    // The arc and delimiter groups appear together, for the three Gerber types and for NcTapDrill.
    // The opposite units are offered for NcExcellon alone.
    const Case cases[] = {
        {CAM_FILE::NcExcellon, false, true},     {CAM_FILE::NcWessel, false, false},
        {CAM_FILE::NcSiebMeyer, false, false},   {CAM_FILE::NcTapDrill, true, false},
        {CAM_FILE::BasicGerber, true, false},    {CAM_FILE::Mda, true, false},
        {CAM_FILE::ExtendedGerber, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        GroupRecord(test.type, 2, 4);
        Dialog dialog(c, limits, "", guess, nullptr);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.IsShown(Dialog::ArcGroup), test.arcsAndDelimiter);
        EXPECT_EQ(dialog.IsShown(Dialog::DelimiterGroup), test.arcsAndDelimiter);
        EXPECT_EQ(dialog.IsShown(Dialog::OppositeUnits), test.oppositeUnits);
    }
}

TEST_F(EditFormatTest, WhatTheFileStatesIsLockedUntilOverride) {
    // One bit for each group that can be locked. No bit covers the arc mode, so the arc choice
    // stays open below.
    constexpr std::uint8_t stated = CFileInfo::StatedUnits | CFileInfo::StatedZeroMode |
                                    CFileInfo::StatedNumberFormat | CFileInfo::StatedCoordinateMode;
    GroupRecord(CAM_FILE::ExtendedGerber, 2, 5, stated);
    Dialog dialog(c, limits, "Gerber extended file.", guess, nullptr);
    dialog.OnInitDialog();
    // Shifting and guessing again are locked with the rest, since both would change a format that
    // the file states.
    for (const Dialog::Control control :
         {Dialog::English, Dialog::Metric, Dialog::OmitTrailingZeros, Dialog::OmitLeadingZeros,
          Dialog::ExplicitDecimal, Dialog::ShiftLeft, Dialog::ShiftRight, Dialog::GuessAgain,
          Dialog::Incremental, Dialog::Absolute}) {
        EXPECT_FALSE(dialog.IsEnabled(control)) << control;
    }
    for (const Dialog::Control control :
         {Dialog::Quadrant, Dialog::Degree360, Dialog::Override, Dialog::Reset, Dialog::Ok, Dialog::Cancel}) {
        EXPECT_TRUE(dialog.IsEnabled(control)) << control;
    }

    // A locked group goes back to what the file states.
    dialog.m_unitsChoice = 1;
    dialog.OnFormatOption();
    EXPECT_TRUE(guess.info.m_english);
    // An open group takes the change.
    dialog.m_arcChoice = 1;
    dialog.OnFormatOption();
    EXPECT_TRUE(guess.info.m_arcs360);

    // Override opens everything, and what is applied then counts as the user's.
    dialog.m_override = true;
    dialog.OnOverride();
    EXPECT_TRUE(dialog.IsEnabled(Dialog::Metric));
    EXPECT_TRUE(dialog.IsEnabled(Dialog::ShiftLeft));
    dialog.m_unitsChoice = 1;
    dialog.OnFormatOption();
    EXPECT_FALSE(guess.info.m_english);
    // Once a format is applied under Override, no part of it counts as stated by the file any
    // more.
    EXPECT_EQ(guess.info.m_stated, 0);

    // Unchecked again, the record goes back to the format the dialog received.
    dialog.m_override = false;
    dialog.OnOverride();
    EXPECT_TRUE(guess.info.m_english);
    EXPECT_EQ(guess.info.m_intDigits, 2);
    EXPECT_EQ(guess.info.m_decDigits, 5);
    // The arc mode was changed before Override was checked, and it goes back too: the whole
    // received format returns, not just what Override had opened.
    EXPECT_FALSE(guess.info.m_arcs360);
    // The record came with four stated bits, and StatedZeroMode is the one that is set after this
    // step.
    EXPECT_EQ(guess.info.m_stated, CFileInfo::StatedZeroMode);
    EXPECT_EQ(dialog.m_unitsChoice, 0);
}

TEST_F(EditFormatTest, ResetGoesBackToTheFormatReceived) {
    GroupRecord(CAM_FILE::BasicGerber, 3, 3);
    // Differs from the default of a new record, so the checks after the reset can tell the
    // received format from a default one.
    guess.info.m_zeroMode = CFileInfo::TrailingZerosOmitted;
    Dialog dialog(c, limits, "", guess, nullptr);
    dialog.OnInitDialog();
    dialog.m_override = true;
    dialog.m_unitsChoice = 1;
    dialog.m_coordinateChoice = 0;
    // The zero choices run 0 for trailing zeros omitted, 1 for leading zeros omitted and 2 for an
    // explicit decimal point.
    dialog.m_zeroChoice = 1;
    dialog.OnFormatOption();
    // Proves that the changes reached the record. Without this, the checks after OnReset would
    // also pass if nothing had been applied.
    ASSERT_FALSE(guess.info.m_english);
    ASSERT_EQ(guess.info.m_zeroMode, CFileInfo::LeadingZerosOmitted);

    dialog.OnReset();
    EXPECT_FALSE(dialog.m_override);
    EXPECT_TRUE(guess.info.m_english);
    EXPECT_TRUE(guess.info.m_absolute);
    EXPECT_EQ(guess.info.m_zeroMode, CFileInfo::TrailingZerosOmitted);
    EXPECT_EQ(dialog.m_zeroChoice, 0);
    EXPECT_EQ(dialog.m_unitsChoice, 0);
}

TEST_F(EditFormatTest, AnExplicitDecimalPointIsTakenAsItStands) {
    GuessFile("points.drl", "M48\nT01C0.020\n%\nT01\nX1.5Y2.5\nX3.5Y4.0\nM30\n");
    Dialog dialog(c, limits, "Excellon NC file.", guess, nullptr);
    dialog.OnInitDialog();
    dialog.m_override = true;
    dialog.m_unitsChoice = 0;
    dialog.m_zeroChoice = 2;
    dialog.OnExplicitDecimal();
    EXPECT_EQ(guess.info.m_zeroMode, CFileInfo::ExplicitDecimalPoint);
    // The point stands in the numbers themselves, so there is nothing to shift, even with Override
    // checked.
    EXPECT_FALSE(dialog.IsEnabled(Dialog::ShiftLeft));
    EXPECT_FALSE(dialog.IsEnabled(Dialog::ShiftRight));
    // X runs from 1.5 to 3.5 and Y from 2.5 to 4.0, which gives 2.0 x 1.5.
    EXPECT_NEAR(guess.info.m_boardWidth, 2.0, 1e-9);
    EXPECT_NEAR(guess.info.m_boardHeight, 1.5, 1e-9);
}

TEST_F(EditFormatTest, TheSizeTextTellsOfNoDataAndOfCoordinatesOutOfRange) {
    GroupRecord(CAM_FILE::ExtendedGerber, 2, 4);
    guess.info.m_boardSizeText = "No Data Found";
    {
        // The block ends this dialog before guess is filled again for the next one. The text is
        // checked without OnInitDialog because the constructor already sets it; the stored 2.5 x
        // 1.5 is not shown when the record says that no data was found.
        Dialog dialog(c, limits, "", guess, nullptr);
        EXPECT_EQ(dialog.m_boardSizeText, "0 x 0");
    }
    // A file with its format and apertures but no coordinate, measured as it is shown.
    GuessFile("empty.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\nM02*\n");
    {
        Dialog dialog(c, limits, "", guess, nullptr);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.m_boardSizeText, "0 x 0");
    }
    // With four decimals, X99990000 is 9999 inches, far enough out to be refused.
    GuessFile("far.gbr",
              "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\nX0Y0D02*\nX99990000Y10000D01*\nM02*\n");
    Dialog dialog(c, limits, "", guess, nullptr);
    dialog.OnInitDialog();
    // Only the part from the first line end on is compared, so the size on the first line is left
    // open. If the text had a single line, substr would throw and the test would fail.
    EXPECT_EQ(dialog.m_boardSizeText.substr(dialog.m_boardSizeText.find("\r\n")),
              "\r\nERROR: Coordinates outside limits");
}

TEST_F(EditFormatTest, LimitsGivenAreCurrentAndNotSaved) {
    GroupRecord(CAM_FILE::BasicGerber, 2, 4);
    BoardSizeLimits given(limits);
    // Units 1 are millimetres: the minimum of 25.4 must arrive in limits as 1 inch and the maximum
    // Y of 508 as 20 inches. The constructor does this, before OnInitDialog runs.
    given.m_boardUnits = 1;
    given.m_minX = 25.4;
    given.m_minY = 25.4;
    given.m_maxX = 254;
    given.m_maxY = 508;
    Dialog dialog(c, limits, "", guess, &given);
    EXPECT_FALSE(dialog.m_saveLimits);
    EXPECT_DOUBLE_EQ(limits.minX, 1.0);
    EXPECT_DOUBLE_EQ(limits.maxY, 20.0);
    dialog.OnInitDialog();
    // The dialog's own fields keep the units they were given in, so 254 is shown and not 10.
    EXPECT_DOUBLE_EQ(dialog.m_dlgMaxX, 254);
}

// ---- The window ----

TEST_F(EditFormatTest, TheWindowAppliesEveryChangeAndValidatesTheLimits) {
    GuessFile("drill.drl", kPlainDrill);
    // The opposite units are shown for this type only, so a wrong guess would make the later
    // checks meaningless.
    ASSERT_EQ(guess.info.m_type, CAM_FILE::NcExcellon);
    Dialog dialog(c, limits, "Excellon NC file.", guess, nullptr);

    std::string title;
    QString sizeBefore;
    QString sizeAfter;
    // These flags start as the opposite of what is expected, so a driver that never ran cannot
    // pass the test.
    bool oppositeShown = false;
    bool arcsShown = true;
    bool metricRecorded = false;
    std::string refusal;
    // The first driver works the dialog and the second the message box that the refused OK opens.
    // The box appears while the first driver is still inside its click, so the two run nested.
    ScopedModalDrivers drivers({
        [&](QWidget& window) {
            title = window.windowTitle().toStdString();
            sizeBefore = Child<QPlainTextEdit>(window, "boardSizeText")->toPlainText();
            // isVisibleTo asks whether the widget would show along with the window, so the answer
            // does not depend on the window's own state.
            oppositeShown = Child<QCheckBox>(window, "oppositeUnits")->isVisibleTo(&window);
            arcsShown = Child<QGroupBox>(window, "arcGroup")->isVisibleTo(&window);
            ClickRadio(window, "metric");
            // Read while the window is still open: a click on the choice changes the record at
            // once, without waiting for OK.
            metricRecorded = !guess.info.m_english;
            sizeAfter = Child<QPlainTextEdit>(window, "boardSizeText")->toPlainText();
            QLineEdit* maxX = Child<QLineEdit>(window, "maxX");
            // Above the upper bound of 1000, so OK must refuse it.
            maxX->setText("2000");
            QTest::mouseClick(Child<QPushButton>(window, "okButton"), Qt::LeftButton);
            // The refusal kept the window open.
            EXPECT_TRUE(window.isVisible());
            maxX->setText("40");
            QTest::mouseClick(Child<QPushButton>(window, "okButton"), Qt::LeftButton);
        },
        [&](QWidget& box) {
            // qt_msgbox_label is the object name that Qt gives the text label of a QMessageBox.
            refusal = Child<QLabel>(box, "qt_msgbox_label")->text().toStdString();
            // Closes the box, which lets the click on OK in the first driver return.
            static_cast<QDialog&>(box).accept();
        },
    });
    EXPECT_EQ(dialog.DoModal(), DialogOk);
    EXPECT_EQ(title, "Guess File Result for drill.drl");
    EXPECT_TRUE(oppositeShown);
    EXPECT_FALSE(arcsShown);
    EXPECT_TRUE(metricRecorded);
    EXPECT_NE(sizeBefore, sizeAfter);
    EXPECT_NE(sizeAfter.indexOf(" mm"), -1) << sizeAfter.toStdString();
    EXPECT_EQ(refusal, "Please enter a number between 0 and 1000.");
    EXPECT_FALSE(guess.info.m_english);
    // The limits shown became current, in inches.
    EXPECT_DOUBLE_EQ(limits.maxX, 40.0);
}

// Cancel does not undo anything: the metric choice was written to the record when it was clicked,
// and closing the window changes only the returned code. Going back to the received format is the
// work of Reset.
TEST_F(EditFormatTest, CancelKeepsWhatWasAppliedLast) {
    GuessFile("drill.drl", kPlainDrill);
    Dialog dialog(c, limits, "Excellon NC file.", guess, nullptr);
    ScopedModalDrivers drivers({[&](QWidget& window) {
        ClickRadio(window, "metric");
        QTest::mouseClick(Child<QPushButton>(window, "cancelButton"), Qt::LeftButton);
    }});
    EXPECT_EQ(dialog.DoModal(), DialogCancel);
    EXPECT_FALSE(guess.info.m_english);
}

TEST_F(EditFormatTest, TheViewWindowNamesTheType) {
    const std::string file = folder.Write("outline.dxf", "0\nSECTION\n2\nHEADER\n").string();
    CDlgGuessFileView view(file, "AutoCad DXF file.");
    std::string title;
    QString type;
    bool viewEnabled = false;
    ScopedModalDrivers drivers({[&](QWidget& window) {
        title = window.windowTitle().toStdString();
        type = Child<QLineEdit>(window, "typeText")->text();
        viewEnabled = Child<QPushButton>(window, "viewFileButton")->isEnabled();
        QTest::mouseClick(Child<QPushButton>(window, "okButton"), Qt::LeftButton);
    }});
    EXPECT_EQ(view.DoModal(), DialogOk);
    // The window receives the full path but shows only the file name.
    EXPECT_EQ(title, "Guess File Result for outline.dxf");
    // The type text is the one passed in, shown unchanged.
    EXPECT_EQ(type.toStdString(), "AutoCad DXF file.");
    EXPECT_TRUE(viewEnabled);
}

}  // namespace
}  // namespace kestrovane::testing
