// The dialogs that edit one row of the mapping, in their real windows: what OK accepts, what it
// refuses (the dialog stays, the problem shown), and what the values are afterwards.

#include <QLabel>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

#include "conversion/units.h"
#include "platform/gui.h"
#include "wizard/dialogs/shape_dialogs.h"
#include "wizard/wizard_window.h"

namespace kestrovane::testing {
namespace {

// Each test fills a dialog's values, runs it through OkWith and checks the outcome and the values
// left in the dialog. A dialog object is often run several times and opens with what the last run
// left, so the order of the runs within a test matters.
class ShapeDialogsTest : public WizardWindowTest {
  protected:
    struct Outcome {
        // What DoModal returned. A refused OK ends as DialogCancel, because the helper then
        // cancels the dialog.
        int result = 0;
        std::string problem;  // the last box shown on OK, "" when none
        std::string title;
    };

    // Shows the dialog; `fill` works its controls, then OK is pressed. The boxes that shows get the
    // answers in turn; when the dialog is still open then, it is cancelled.
    Outcome OkWith(ModalDialog& dialog, const std::function<void(QWidget&)>& fill,
                   std::initializer_list<QMessageBox::StandardButton> answers = {QMessageBox::Ok}) {
        Outcome outcome;
        // The first driver works the dialog itself, and the ones added below answer the boxes that
        // its OK opens. It refers to outcome and fill, which both live until DoModal has returned.
        std::deque<ScopedModalDrivers::Driver> drivers{[&](QWidget& w) {
            outcome.title = w.windowTitle().toStdString();
            fill(w);
            Press(w, QDialogButtonBox::Ok);
            // A dialog still visible after OK has refused the entry. Without the Cancel, DoModal
            // would go on waiting.
            if (w.isVisible())
                Press(w, QDialogButtonBox::Cancel);
        }};
        // The answers share one problem string, so after two boxes the text of the second remains.
        // An answer for which no box appears goes unused, so the default also suits dialogs that
        // accept.
        for (const QMessageBox::StandardButton answer : answers)
            drivers.push_back(Answer(&outcome.problem, answer));
        // The drivers must be in place before DoModal, which blocks until the window is closed.
        const ScopedModalDrivers modal(std::move(drivers));
        outcome.result = dialog.DoModal();
        return outcome;
    }

    // The lambda keeps the two pointers and not copies of the text, so the strings must outlive
    // the run, as literals do.
    static std::function<void(QWidget&)> Type(const char* edit, const char* text) {
        return [edit, text](QWidget& w) { Child<QLineEdit>(w, edit)->setText(QString::fromUtf8(text)); };
    }
};

TEST_F(ShapeDialogsTest, DimensionsAreLimitedToTheLargestSizeInTheFilesUnits) {
    SetUnitsIndex(c, 0);
    CDlgDimensions circle(c);
    circle.m_values.size = "0.05";
    const Outcome big = OkWith(circle, Type("sizeEdit", "1001"));
    EXPECT_EQ(big.title, "Circle Dimensions");
    EXPECT_EQ(big.problem, "Size: greater than 1000.");
    EXPECT_EQ(big.result, DialogCancel);
    // The limit itself is allowed: 1000 passes where 1001 was refused.
    const Outcome fits = OkWith(circle, Type("sizeEdit", "1000"));
    EXPECT_EQ(fits.problem, "");
    EXPECT_EQ(fits.result, DialogOk);
    EXPECT_EQ(circle.m_values.size, "1000");

    // The drawn cross's second value is the D code that draws it, whatever the size limit.
    SetUnitsIndex(c, 1);
    CDlgDimensions cross(c);
    cross.m_values.title = "Drawn Cross";
    cross.m_values.secondLabel = "DCode:";
    std::string label;
    const Outcome code = OkWith(cross, [&label](QWidget& w) {
        label = Child<QLabel>(w, "secondLabel")->text().toStdString();
        // A thousand inches are 1,000,000 mils, so 999999 passes the size check and the box that
        // appears is about the second value.
        Child<QLineEdit>(w, "sizeEdit")->setText("999999");
        Child<QLineEdit>(w, "secondEdit")->setText("3");
    });
    EXPECT_EQ(code.title, "Drawn Cross");
    EXPECT_EQ(label, "DCode:");
    EXPECT_EQ(code.problem, "3 - invalid D Code");
}

TEST_F(ShapeDialogsTest, TheDCodeDialogAsksOnceAboutTheReservedCodes) {
    CDlgDCode dialog(c);
    struct Case {
        const char* entry;
        QMessageBox::StandardButton answer;
        const char* problem;
        const char* code;  // m_code afterwards
    };
    // 7 asks, and Yes allows it; after a No, 8 fails without asking again.
    for (const Case& test : {Case{"12", QMessageBox::Ok, "", "D12"}, Case{"?", QMessageBox::Ok, "", "D?"},
                             Case{"3", QMessageBox::Ok, "Invalid D Code", "3"}}) {
        SCOPED_TRACE(test.entry);
        const Outcome outcome = OkWith(dialog, Type("codeEdit", test.entry), {test.answer});
        EXPECT_EQ(outcome.problem, test.problem);
        // An accepted entry gets its D in front, so 12 becomes D12. The refused 3 stays as it was
        // typed.
        EXPECT_EQ(dialog.m_code, test.code);
    }
    // Yes lets the dialog finish, so the question itself is the last box recorded.
    const Outcome asked = OkWith(dialog, Type("codeEdit", "7"), {QMessageBox::Yes});
    EXPECT_THAT(
        asked.problem,
        ::testing::AllOf(::testing::StartsWith("D Codes 4 through 9 are reserved D Codes"),
                         ::testing::EndsWith("\nDo you want to allow redefinition of these D Codes?")));
    EXPECT_EQ(dialog.m_code, "D7");

    // Takes back the permission given by the Yes above and the note that the question was put.
    // With the note left set, the next run would not ask again.
    c.emit.DCodes4Thru9Allowed = 0;
    c.emit.DCodes4Thru9Asked = 0;
    // Two boxes are expected here: the question, answered No, and then the refusal.
    const Outcome refused = OkWith(dialog, Type("codeEdit", "7"), {QMessageBox::No, QMessageBox::Ok});
    EXPECT_EQ(refused.problem, "Invalid D Code");
    EXPECT_EQ(refused.result, DialogCancel);
    EXPECT_EQ(OkWith(dialog, Type("codeEdit", "8")).problem, "Invalid D Code");
}

TEST_F(ShapeDialogsTest, ACustomApertureIsAFileOrAMarkedTextString) {
    CDlgCustom dialog(c);
    // The angle brackets mark a text string; a value without them is taken as a file name.
    dialog.m_values.text = "<OLD>";
    // Starts as true so that the check below can hold only if the dialog really ran.
    bool browseEnabled = true;
    std::string shown;
    const Outcome text = OkWith(dialog, [&](QWidget& w) {
        // A marked text opens in text mode without its marks.
        shown = Child<QLabel>(w, "leftMark")->text().toStdString() +
                Child<QLineEdit>(w, "textEdit")->text().toStdString() +
                Child<QLabel>(w, "rightMark")->text().toStdString();
        browseEnabled = Child<QPushButton>(w, "browseButton")->isEnabled();
        Child<QLineEdit>(w, "textEdit")->setText("ABC");
    });
    EXPECT_EQ(shown, "<OLD>");
    EXPECT_FALSE(browseEnabled);
    EXPECT_EQ(text.result, DialogOk);
    EXPECT_EQ(dialog.m_values.text, "<ABC>");

    // Chooses text mode itself, because a refused entry is kept without marks and so no longer
    // says that it is a text. The lambda holds its own copy of the entry, which lets callers pass
    // a temporary.
    const auto asText = [](std::string entry) {
        return [entry](QWidget& w) {
            Click(Child<QRadioButton>(w, "textStringRadio"));
            Child<QLineEdit>(w, "textEdit")->setText(QString::fromStdString(entry));
        };
    };
    EXPECT_EQ(OkWith(dialog, asText(std::string(29, 'A'))).problem,
              "Text string is longer than 28 characters.");
    // A refused entry is kept as typed, without its marks.
    EXPECT_EQ(dialog.m_values.text, std::string(29, 'A'));
    EXPECT_EQ(OkWith(dialog, asText("TWO WORDS")).problem, "Text string cannot contain spaces.");
    // An empty text is accepted and leaves just the two marks.
    EXPECT_EQ(OkWith(dialog, asText("")).result, DialogOk);
    EXPECT_EQ(dialog.m_values.text, "<>");

    // A file name must name a file; the system says why it does not.
    std::filesystem::current_path(folder.path());
    folder.Write("logo.mac", "%AMLOGO*%\n");
    dialog.m_values.text = "";
    const Outcome missing = OkWith(dialog, Type("textEdit", "missing.mac"));
    // The wording comes from the system and can differ, so the test asks only for some text.
    EXPECT_FALSE(missing.problem.empty());
    EXPECT_EQ(missing.result, DialogCancel);
    EXPECT_EQ(OkWith(dialog, Type("textEdit", "logo.mac")).result, DialogOk);
    EXPECT_EQ(dialog.m_values.text, "logo.mac");
    EXPECT_EQ(dialog.m_mode, 0);
}

TEST_F(ShapeDialogsTest, TheDrillTargetThermalAndRoundedRectangleDialogs) {
    SetUnitsIndex(c, 0);
    CDlgNCTooling drill(c);
    drill.m_values = {"0", "0.035", 3};
    const Outcome tooling = OkWith(drill, [](QWidget& w) {
        auto* type = Child<QComboBox>(w, "holeTypeCombo");
        // The entry is looked up by its text. Were it missing, findText would give -1 and clear
        // the selection.
        type->setCurrentIndex(type->findText("Tooling"));
    });
    EXPECT_EQ(tooling.result, DialogOk);
    // The hole type is kept as the text of its number, and the tool code that was not touched
    // stays 3.
    EXPECT_EQ(drill.m_values.holeType, "2");
    EXPECT_EQ(drill.m_values.tCode, 3);
    EXPECT_EQ(OkWith(drill, Type("toolCodeEdit", "256")).problem,
              "Valid T Codes are between 1 and 255 inclusive.");

    CDlgTarget target(c);
    target.m_values = {"6", "0.1"};
    std::string first;
    const auto choose = [&first](int kind) {
        return [&first, kind](QWidget& w) {
            auto* kinds = Child<QComboBox>(w, "targetCombo");
            // Notes the entry shown on opening, before the choice changes it.
            first = kinds->currentText().toStdString();
            kinds->setCurrentIndex(kind);
        };
    };
    EXPECT_EQ(OkWith(target, choose(7)).problem, "7    Square with square hole is an invalid target ID");
    // Has to be checked before the next run, which writes first again.
    EXPECT_EQ(first, "6    Crosshair");
    EXPECT_EQ(OkWith(target, choose(2)).result, DialogOk);
    EXPECT_EQ(target.m_values.kind, "2");

    CDlgThermal thermal(c);
    thermal.m_values = {"0.05", "0.03", "0.04", "4", "45"};
    EXPECT_EQ(OkWith(thermal, [](QWidget&) {}).problem,
              "The cut width cannot be greater than half the outer diameter.");
    EXPECT_EQ(OkWith(thermal,
                     [](QWidget& w) {
                         // Half of the 0.05 outer diameter is 0.025, so 0.02 passes and the dialog
                         // gets as far as refusing the nine cuts.
                         Child<QLineEdit>(w, "cutWidthEdit")->setText("0.02");
                         Child<QLineEdit>(w, "cutsEdit")->setText("9");
                     })
                  .problem,
              "8 is the maximum number of cuts.");

    CDlgRoundedRectangle rounded(c);
    EXPECT_EQ(OkWith(rounded, Type("yEdit", "1000.5")).problem, "Y Dimension: greater than 1000.");

    // This dialog is made without the conversion and takes the ID exactly as typed.
    CDlgPolygon polygon;
    EXPECT_EQ(OkWith(polygon, Type("idEdit", "whatever")).result, DialogOk);
    EXPECT_EQ(polygon.m_values.id, "whatever");
}

}  // namespace
}  // namespace kestrovane::testing
