// The wizard run as a user runs it: every step worked through its real window, from the first page
// to Finish, and the saved layout run again on another file.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "platform/gui.h"
#include "wizard/layout_matching.h"
#include "wizard/run_wizard.h"
#include "wizard/wizard_window.h"

namespace kestrovane::testing {
namespace {

// A list with a heading line, fields separated by blanks and decimal commas, sizes in mils: the
// code, the shape word, X, Y, the rotation and a usage word.
constexpr const char* kCommaList =
    "Apertures of SE board\r\n"
    "D10   ROUNDED            13,000      13,000       0,000 LINE\r\n"
    "D11   RECTANGULAR        24,000      80,000      90,000 FLASH\r\n"
    "D12   ROUNDED            24,000      80,000      45,000 FLASH\r\n";

constexpr const char* kTrailer = "0\r\n0\r\n18688 20736 20224\r\n1.0 1.0 0.0005\r\n0 0\r\n]\r\n";

class WizardRunTest : public WizardWindowTest {};

TEST_F(WizardRunTest, SeparatedListWithDecimalCommasIsTaughtSavedAndRecognised) {
    UseApertureFile("board.apr", kCommaList);
    const std::filesystem::path layouts = folder.path() / "layouts";
    std::filesystem::create_directories(layouts);
    ASSERT_TRUE(SetWizardDirectory(app, layouts.string()));

    std::string step1Title;
    int previewColumns = 0;
    std::string word0;
    std::string shape0;
    std::string row2;
    std::string question;
    std::deque<ScopedModalDrivers::Driver> drivers;
    drivers.push_back([&](QWidget& w) {
        step1Title = w.windowTitle().toStdString();
        // Step 1: separated fields (the default), mils, data from the second line.
        auto* lines = PageChild<QListWidget>(w, "CPage2", "fileLines");
        EXPECT_EQ(lines->count(), 4);
        lines->setCurrentRow(1);
        PageChild<QListWidget>(w, "CPage2", "unitsList")->setCurrentRow(1);
        Next(w);
        // Step 2: blanks separate, a run of them counting as one (the default).
        EXPECT_EQ(CurrentPage(w), "CPage3");
        Click(PageChild<QCheckBox>(w, "CPage3", "spaceCheck"));
        previewColumns = PageChild<QTableWidget>(w, "CPage3", "splitPreview")->columnCount();
        Next(w);
        // Step 3: D code 1, shape 2, X 3, Y 4, rotation 5, commas as decimal points. The up arrow
        // raises a number.
        EXPECT_EQ(CurrentPage(w), "CPage4");
        auto* code = PageChild<QSpinBox>(w, "CPage4", "codeSpin");
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Up);
        PageChild<QSpinBox>(w, "CPage4", "shapeSpin")->setValue(2);
        PageChild<QSpinBox>(w, "CPage4", "xSpin")->setValue(3);
        PageChild<QSpinBox>(w, "CPage4", "ySpin")->setValue(4);
        PageChild<QSpinBox>(w, "CPage4", "rotationSpin")->setValue(5);
        Click(PageChild<QCheckBox>(w, "CPage4", "commasCheck"));
        Next(w);
        // Step 4: ROUNDED is guessed a rounded rectangle; here it is an obround.
        EXPECT_EQ(CurrentPage(w), "CPage5");
        word0 = PageChild<QLabel>(w, "CPage5", "wordLabel0")->text().toStdString();
        auto* combo = PageChild<QComboBox>(w, "CPage5", "shapeCombo0");
        shape0 = combo->currentText().toStdString();
        combo->setFocus();
        combo->setCurrentIndex(combo->findText("Obround"));
        combo->activated(combo->currentIndex());
        Next(w);
        // Step 5.
        EXPECT_EQ(CurrentPage(w), "CPage6");
        row2 = RowText(*PageChild<QTreeWidget>(w, "CPage6", "mappingGrid"), 2);
        Finish(w);
    });
    drivers.push_back(Answer(&question, QMessageBox::Yes));
    drivers.push_back([&](QWidget& w) {
        // Saved as "Protel Commas", found again by a trial that maps at least 3 rows.
        auto* name = Child<QLineEdit>(w, "nameEdit");
        name->setText("Protel Commas");
        Click(Child<QPushButton>(w, "guessButton"));
        Press(w, QDialogButtonBox::Ok);
    });
    drivers.push_back([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Guess Routine for Protel Commas");
        Click(Child<QRadioButton>(w, "mapRadio"));
        Child<QSpinBox>(w, "numberSpin")->setValue(3);
        Press(w, QDialogButtonBox::Ok);
    });
    {
        ScopedModalDrivers modal(std::move(drivers));
        EXPECT_TRUE(RunApertureWizard(c, false, ""));
        EXPECT_EQ(modal.Remaining(), 0u);
    }
    EXPECT_EQ(step1Title, "Aperture File Wizard - Step 1 of 5");
    EXPECT_EQ(previewColumns, 6);
    EXPECT_EQ(word0, "ROUNDED");
    EXPECT_EQ(shape0, "Rounded Rectangle");
    EXPECT_EQ(row2, "D12|M|_macro_\\1.mac| ");
    EXPECT_EQ(question,
              "Do you want to save changes to the way the program imports this aperture list type?");
    // The obround, the rectangle turned a quarter (its sizes exchanged), the obround turned by 45
    // degrees as a macro of its own.
    EXPECT_EQ(EnvironmentText(), std::string("[<4\r\nin.pho\r\n3 6 11\r\n") +
                                     "10 3 0.013 0.013\r\n"
                                     "11 2 0.08 0.024\r\n"
                                     "12 14 0 1 _macro_\\1.mac 0 0\r\n" +
                                     kTrailer);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "_macro_" / "1.mac"));
    const std::string saved = TempFolder::Read(layouts / "Protel Commas.wzd");
    EXPECT_NE(saved.find("Units Index : 1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Start Import Line : 2\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\tROUNDED = Obround\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Guess Mode : 2\r\nGuess Number Mapped : 3\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Comma : 1\r\n"), std::string::npos);

    // A second list of the same layout is recognised by the saved type and converted with it:
    // the wizard opens at step 5 with everything filled in, and Finish asks nothing.
    const std::string second =
        UseApertureFile("other.apr",
                        "Apertures of another board\r\n"
                        "D20   RECTANGULAR        10,000      20,000       0,000 FLASH\r\n"
                        "D21   ROUNDED            50,000      50,000       0,000 LINE\r\n"
                        "D22   ROUNDED            30,000      30,000     180,000 LINE\r\n");
    EXPECT_EQ(FindMatchingWizardLayout(c, second), "Protel Commas");
    SetQuietMode(c, false);
    std::string opened;
    {
        ScopedModalDrivers modal({[&](QWidget& w) {
            opened = CurrentPage(w);
            Finish(w);
        }});
        EXPECT_TRUE(RunApertureWizard(c, true, "Protel Commas"));
        EXPECT_EQ(modal.WindowsShown(), 1u);
    }
    EXPECT_EQ(opened, "CPage6");
    EXPECT_EQ(EnvironmentText(), std::string("[<4\r\nin.pho\r\n3 6 11\r\n") +
                                     "20 2 0.01 0.02\r\n"
                                     "21 3 0.05 0.05\r\n"
                                     "22 3 0.03 0.03\r\n" +
                                     kTrailer);
}

TEST_F(WizardRunTest, AToolListIsCorrectedFromTheErrorList) {
    UseApertureFile("drill.txt",
                    "TOOL  SIZE\r\n"
                    "T1    0.0350\r\n"
                    "T2    0.0000\r\n"
                    "T3    0.0500\r\n");
    std::string heading;
    std::string before;
    std::string error;
    bool errorsShown = false;
    int selectedByError = -1;
    std::string corrected;
    std::deque<ScopedModalDrivers::Driver> drivers;
    drivers.push_back([&](QWidget& w) {
        PageChild<QListWidget>(w, "CPage2", "fileLines")->setCurrentRow(1);
        Next(w);
        Click(PageChild<QCheckBox>(w, "CPage3", "spaceCheck"));
        Next(w);
        Click(PageChild<QRadioButton>(w, "CPage4", "tCodeRadio"));
        PageChild<QSpinBox>(w, "CPage4", "codeSpin")->setValue(1);
        PageChild<QSpinBox>(w, "CPage4", "xSpin")->setValue(2);
        Next(w);
        // Step 4 is passed over; a tool of size 0 gives no row.
        ASSERT_EQ(CurrentPage(w), "CPage6");
        heading = PageChild<QLabel>(w, "CPage6", "mappingLabel")->text().toStdString();
        auto* grid = PageChild<QTreeWidget>(w, "CPage6", "mappingGrid");
        heading +=
            " " + grid->headerItem()->text(0).toStdString() + "|" + grid->headerItem()->text(3).toStdString();
        ASSERT_EQ(grid->topLevelItemCount(), 2);
        before = RowText(*grid, 0) + " " + RowText(*grid, 1);
        // The first tool made a round (the next driver closes its dialog): a tool list holds tools
        // only, so Finish shows the error and stays.
        grid->setFocus();
        grid->setCurrentItem(grid->topLevelItem(0));
        QTest::keyClick(grid, Qt::Key_C);
        grid->setCurrentItem(grid->topLevelItem(1));
        Finish(w);
        auto* errors = Child<QDialog>(w, "CDlgErrors");
        errorsShown = errors->isVisible();
        auto* list = Child<QListWidget>(*errors, "errorList");
        error = list->count() == 1 ? list->item(0)->text().toStdString() : std::string();
        // Choosing the error selects its row, which N makes a tool again (Tooling, T7).
        list->setCurrentRow(0);
        selectedByError = grid->indexOfTopLevelItem(grid->currentItem());
        QTest::keyClick(grid, Qt::Key_N);
        corrected = RowText(*grid, 0);
        Finish(w);
    });
    drivers.push_back([](QWidget& circle) {
        EXPECT_EQ(circle.windowTitle().toStdString(), "Circle Dimensions");
        Press(circle, QDialogButtonBox::Ok);
    });
    drivers.push_back([](QWidget& drill) {
        auto* type = Child<QComboBox>(drill, "holeTypeCombo");
        EXPECT_EQ(type->currentText().toStdString(), "Plated");
        type->setCurrentIndex(type->findText("Tooling"));
        Child<QLineEdit>(drill, "toolCodeEdit")->setText("7");
        Press(drill, QDialogButtonBox::Ok);
    });
    drivers.push_back(Answer(nullptr, QMessageBox::No));
    {
        ScopedModalDrivers modal(std::move(drivers));
        EXPECT_TRUE(RunApertureWizard(c, false, ""));
        EXPECT_EQ(modal.Remaining(), 0u);
    }
    EXPECT_EQ(heading, "T Code Mapping: T Code|Hole Type");
    EXPECT_EQ(before, "T1|N|0.035|Plated T3|N|0.05|Plated");
    EXPECT_TRUE(errorsShown);
    EXPECT_EQ(error, "Only NC Tool can be mapped in a T Code list - T1");
    EXPECT_EQ(selectedByError, 0);
    EXPECT_EQ(corrected, "T7|N|0.035|Tooling");
    EXPECT_EQ(EnvironmentText(), std::string("[<4\r\nin.pho\r\n3 6 11\r\n") +
                                     "-1 15 0.035 7 2\r\n"
                                     "-1 15 0.05 3 0\r\n" +
                                     kTrailer);
}

}  // namespace
}  // namespace kestrovane::testing
