// The import dialog "Import Aperture Files": its type list and buttons without a window, then its
// real window on the offscreen platform, driven as a person would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/source_table.h"
#include "exports/dialogs/dlg_kestrovane.h"
#include "exports/import_fixture.h"
#include "exports/kestrovane_export.h"
#include "platform/gui.h"

// Qt after the library's headers: its keyword macros ("emit") would rename their members.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace kestrovane::testing {
namespace {

// The control is looked up by object name and type at any depth below the window. A name that
// exists on a control of another type counts as missing, and a missing control throws, so callers
// can use the reference at once. The window keeps ownership, so the reference is good only while
// the window lives.
template <typename T>
T& Child(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return *child;
}

class ImportDialogTest : public ImportTest {
  protected:
    // A wizard directory that holds exactly "Layout 0" to "Layout <count - 1>".
    std::filesystem::path SetLayouts(int count) {
        // A test may call this several times in the same folder, as the type list test does, so
        // layouts of an earlier call must go first or the count would be wrong. Removing a
        // directory that does not exist is no error.
        std::filesystem::remove_all(folder_.path() / "layouts");
        std::vector<std::pair<std::string, CWizardTemplate>> layouts;
        // The numbers are not padded, so in text order "Layout 10" comes before "Layout 2". Tests
        // that rely on the position of one named layout therefore stay with a few layouts.
        for (int i = 0; i < count; ++i)
            layouts.emplace_back("Layout " + std::to_string(i), MilsLayout());
        return UseLayouts(layouts);
    }
};

// The list is one run of indexes: the layouts first, then the sources, so source s stands at
// layouts + s. With 2 layouts "Alpha-C" is at 2; with none, the index is the source number itself.
TEST_F(ImportDialogTest, TheTypeListHoldsTheLayoutsThenTheSources) {
    // The list index is not cut to a byte: with many layouts the sources are still found.
    for (const int layouts : {0, 2, 130, 300}) {
        SCOPED_TRACE(layouts);
        SetLayouts(layouts);
        CDlgKestrovane dialog(module_, true, "", "");
        // The name has to be set before the list is filled, since filling is what turns it into a
        // selection.
        dialog.m_typeName = "Ap Source 7";
        dialog.FillTypeList();
        // An assertion that stops the test, because the next lines index the list and would read
        // past the end of a shorter one.
        ASSERT_EQ(dialog.TypeList().size(), static_cast<std::size_t>(layouts) + ApertureSourceCount);
        EXPECT_EQ(dialog.m_wizardCount, layouts);
        EXPECT_EQ(dialog.TypeList()[static_cast<std::size_t>(layouts)], "Alpha-C");
        EXPECT_EQ(dialog.SelectedIndex(), layouts + ApSource7Source);
        EXPECT_EQ(dialog.SourceChosen(), ApSource7Source);
        EXPECT_FALSE(dialog.LayoutChosen());
        // With 300 layouts this is index 411, which eight bits would cut to 155, the place of a
        // layout. Getting 111 back shows that the full index is kept.
        dialog.SelectIndex(layouts + 111);
        EXPECT_EQ(dialog.SourceChosen(), 111);
        if (layouts > 0) {
            // The last layout is the direct neighbour of the first source, so an offset wrong by
            // one shows here. Without layouts the index would be -1, which is no selection, hence
            // the condition.
            dialog.SelectIndex(layouts - 1);
            EXPECT_TRUE(dialog.LayoutChosen());
            EXPECT_EQ(dialog.SourceChosen(), NoApertureSource);
        }
        dialog.m_typeName = "ap source 7";  // the selection is by the exact text
        dialog.FillTypeList();
        // -1 means that nothing is selected. Something was selected just before, so this also
        // shows that filling the list drops the old selection when the name is not found.
        EXPECT_EQ(dialog.SelectedIndex(), -1);
    }
}

TEST_F(ImportDialogTest, GuessTypeSelectsWhatRecognisesTheFile) {
    SetLayouts(2);
    CDlgKestrovane dialog(module_, true, "", "");
    dialog.FillTypeList();
    const std::string list = WriteList("board.apr", kGuessableMilsList);

    dialog.OnGuessType(list);
    EXPECT_EQ(dialog.SelectedIndex(), 2 + ApSource7Source);
    // Guessing also leaves the path in the conversion, not just a selection in the list.
    EXPECT_EQ(module_.conversion.out.ApertureFilePath, list);
    EXPECT_FALSE(IsQuietMode(module_.conversion));

    const std::string note = WriteList("note.txt", "A note\r\n");
    ::testing::internal::CaptureStderr();
    dialog.OnGuessType(note);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Not familiar with format of " + note + ".\n");
    // A failed guess clears the selection. If the source found before stayed selected, the note
    // would be taken for that type.
    EXPECT_EQ(dialog.SelectedIndex(), -1);

    // A saved layout that recognises the file is chosen before the built-in formats.
    folder_.Write("layouts/Layout 1.wzd", WizardTemplateText(MilsLayout({"Aperture Table"})));
    // The list is not filled again after the layout was rewritten, so the new text must be read
    // from the disk during the guess. The same list gave a built-in source above, when the layout
    // did not yet carry the title.
    dialog.OnGuessType(list);
    EXPECT_EQ(dialog.SelectedIndex(), 1);

    // An empty path is no error here; it just clears the selection, which was 1 until now.
    dialog.OnGuessType("");
    EXPECT_EQ(dialog.SelectedIndex(), -1);
}

TEST_F(ImportDialogTest, OptionsListTheLayoutsAnewAndKeepTheSelection) {
    const std::filesystem::path layouts = SetLayouts(2);
    CDlgKestrovane dialog(module_, true, "", "");
    dialog.m_typeName = "Ap Source 7";
    dialog.FillTypeList();

    // Starts as the opposite of what is expected, so the check below fails if the driver never
    // ran.
    bool shownWith = true;
    {
        // A layout saved meanwhile; OK with autoload checked.
        ScopedModalDrivers drivers({[&](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Options");
            QCheckBox& autoLoad = Child<QCheckBox>(window, "autoLoadCheck");
            shownWith = autoLoad.isChecked();
            autoLoad.setChecked(true);
            // Written while the options window is open, after the list was filled with two
            // layouts. The count of 3 can therefore come only from reading the directory again on
            // OK.
            folder_.Write("layouts/Layout 2.wzd", WizardTemplateText(MilsLayout()));
            QTest::mouseClick(Child<QDialogButtonBox>(window, "buttons").button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        }});
        // The call blocks until the options window is closed, so the driver that closes it has to
        // be installed beforehand.
        dialog.OnOptions();
    }
    EXPECT_FALSE(shownWith);
    EXPECT_TRUE(dialog.m_autoLoad);
    EXPECT_EQ(dialog.m_wizardCount, 3);
    EXPECT_EQ(dialog.TypeList().size(), 3 + ApertureSourceCount);
    // The source is kept, not its index: the added layout moves it from 2 + ApSource7Source to 3 +
    // ApSource7Source.
    EXPECT_EQ(dialog.SourceChosen(), ApSource7Source);

    dialog.SelectIndex(1);  // "Layout 1"
    std::filesystem::remove(layouts / "Layout 1.wzd");
    std::filesystem::remove(layouts / "Layout 2.wzd");
    {
        ScopedModalDrivers drivers({[](QWidget& window) {
            QTest::mouseClick(Child<QDialogButtonBox>(window, "buttons").button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        }});
        dialog.OnOptions();
    }
    // Just "Layout 0" is left, so index 1 now belongs to "Alpha-C". Keeping the bare number would
    // silently turn the removed layout into that source; no selection is the right outcome.
    EXPECT_EQ(dialog.SelectedIndex(), -1);
    EXPECT_EQ(dialog.TypeList()[1], "Alpha-C");

    // Cancel changes nothing.
    folder_.Write("layouts/Layout 3.wzd", WizardTemplateText(MilsLayout()));
    {
        ScopedModalDrivers drivers({[](QWidget& window) { dynamic_cast<QDialog&>(window).reject(); }});
        dialog.OnOptions();
    }
    // "Layout 3" is on the disk, but a cancelled window does not read the directory again.
    // Autoload stays as the first OK set it.
    EXPECT_EQ(dialog.m_wizardCount, 1);
    EXPECT_TRUE(dialog.m_autoLoad);
}

TEST_F(ImportDialogTest, UseWizardNeedsAFile) {
    CDlgKestrovane dialog(module_, true, "", "");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(dialog.OnUseWizard(""));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Select a file.\n");
    // The test never creates this file: a name is enough to leave for the wizard, and the name is
    // stored for the caller together with the flag.
    EXPECT_TRUE(dialog.OnUseWizard("/data/board.apr"));
    EXPECT_TRUE(dialog.m_useWizard);
    EXPECT_EQ(dialog.m_wizardFile, "/data/board.apr");
}

// ---- The window ----

// Names the file, picks the type and presses Open.
ScopedModalDrivers::Driver ChooseFileAndType(std::string path, std::string type) {
    // The strings are captured by value because the driver runs later, when the window appears,
    // long after this function and its parameters are gone.
    return [path, type](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        QLineEdit& name = Child<QLineEdit>(window, "fileNameEdit");
        name.setText(QString::fromStdString(path));
        // An empty type leaves the list as the dialog opened it, which is how a test asks for a
        // guess.
        if (!type.empty()) {
            QComboBox& types = Child<QComboBox>(window, "typeCombo");
            // findText gives -1 for a text that is not in the list, and that index clears the
            // selection. A misspelt type thus behaves like no type.
            types.setCurrentIndex(types.findText(QString::fromStdString(type)));
        }
        QDialogButtonBox& buttons = Child<QDialogButtonBox>(window, "buttonBox");
        QTest::mouseClick(buttons.button(QDialogButtonBox::Open), Qt::LeftButton);
        // A file dialog that refuses the name stays open with its result still Rejected, so the
        // click alone proves nothing.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    };
}

ScopedModalDrivers::Driver Accept() {
    return [](QWidget& window) { dynamic_cast<QDialog&>(window).accept(); };
}

TEST_F(ImportDialogTest, TheWindowAddsTheTypeAndItsButtonsToAFileDialog) {
    SetLayouts(2);
    const std::string list = WriteList("board.apr", kMilsList);
    CDlgKestrovane dialog(module_, true, "", list);
    dialog.m_typeName = "Ap Source 7";
    bool looked = false;
    ScopedModalDrivers drivers({[&](QWidget& window) {
        looked = true;
        EXPECT_EQ(window.windowTitle(), "Import Aperture Files");
        EXPECT_EQ(Child<QLabel>(window, "typeLabel").text(), "Type:");
        EXPECT_EQ(Child<QPushButton>(window, "guessTypeButton").text(), "Guess Type");
        EXPECT_EQ(Child<QPushButton>(window, "useWizardButton").text(), "Use Wizard");
        EXPECT_EQ(Child<QPushButton>(window, "optionsButton").text(), "Options");
        QComboBox& types = Child<QComboBox>(window, "typeCombo");
        EXPECT_EQ(types.count(), 2 + static_cast<int>(ApertureSourceCount));
        EXPECT_EQ(types.currentText(), "Ap Source 7");
        // The file dialog starts at the file; the type list stands under its name, the buttons
        // under Open and Cancel.
        EXPECT_EQ(Child<QLineEdit>(window, "fileNameEdit").text(), "board.apr");
        // These positions exist because the dialog is Qt's own widget version with a grid layout;
        // "fileNameEdit" and "buttonBox" are the object names that Qt gives its parts.
        auto* grid = qobject_cast<QGridLayout*>(window.layout());
        ASSERT_NE(grid, nullptr);
        int row = 0, column = 0, nameColumn = -1, buttonsColumn = -1, span = 0;
        // Only the columns are compared. The row and the spans have to be passed but are
        // overwritten by each call, so one variable serves for both spans.
        grid->getItemPosition(grid->indexOf(&types), &row, &column, &span, &span);
        const int typeColumn = column;
        grid->getItemPosition(grid->indexOf(&Child<QLineEdit>(window, "fileNameEdit")), &row, &nameColumn,
                              &span, &span);
        grid->getItemPosition(grid->indexOf(&Child<QDialogButtonBox>(window, "buttonBox")), &row,
                              &buttonsColumn, &span, &span);
        EXPECT_EQ(typeColumn, nameColumn);
        int guessColumn = 0;
        grid->getItemPosition(grid->indexOf(&Child<QWidget>(window, "buttonsPanel")), &row, &guessColumn,
                              &span, &span);
        EXPECT_EQ(guessColumn, buttonsColumn);
        dynamic_cast<QDialog&>(window).reject();
    }});
    EXPECT_EQ(dialog.DoModal(), DialogCancel);
    EXPECT_TRUE(looked);
}

TEST_F(ImportDialogTest, AFileAndATypeChosenInTheDialogAreConvertedAndRecorded) {
    const std::string list = WriteList("board.apr", kMilsList);
    ScopedModalDrivers drivers({ChooseFileAndType(list, "Ap Source 7"), Accept()});  // then the summary box
    IMPORT_APERTURE_INFO info = SingleImport();
    ASSERT_TRUE(RunKestrovane(module_, info));
    // Each window uses up one driver in order, so zero left means that both the file dialog and
    // the summary were shown.
    EXPECT_EQ(drivers.Remaining(), 0u);
    EXPECT_EQ(TempFolder::Read(EnvironmentFile()), kMilsEnvironment);
    const std::string expected = "FileName=" + list + ", FileType=Ap Source 7, AutoLoadGerberFiles=False";
    EXPECT_EQ(info.result, expected);

    // The result list, passed back, repeats the import without the dialog.
    std::filesystem::remove(EnvironmentFile());
    ScopedModalDrivers summary({Accept()});
    IMPORT_APERTURE_INFO again = SingleImport(expected);
    ASSERT_TRUE(RunKestrovane(module_, again));
    // One window, the summary: a complete parameter list leaves nothing to ask. The environment
    // file was deleted before, so reading it below shows that the conversion really ran again.
    EXPECT_EQ(summary.WindowsShown(), 1u);
    EXPECT_EQ(again.result, expected);
    EXPECT_EQ(TempFolder::Read(EnvironmentFile()), kMilsEnvironment);
}

TEST_F(ImportDialogTest, WithoutATypeTheChosenFileIsGuessedAndTheGuessRecorded) {
    const std::string list = WriteList("board.apr", kGuessableMilsList);
    ScopedModalDrivers drivers({ChooseFileAndType(list, ""), Accept()});
    IMPORT_APERTURE_INFO info = SingleImport();
    ASSERT_TRUE(RunKestrovane(module_, info));
    // The type was never picked in the window, so the name in the result comes from the guess. A
    // replay of this text then has no need to guess.
    EXPECT_EQ(info.result, "FileName=" + list + ", FileType=Ap Source 7, AutoLoadGerberFiles=False");
}

TEST_F(ImportDialogTest, AFileThatCannotBeGuessedBringsTheDialogBack) {
    const std::string list = WriteList("board.apr", "A note\r\n");
    bool told = false;
    // Three windows in this order: the file dialog, the message, and the file dialog again.
    ScopedModalDrivers drivers({ChooseFileAndType(list, ""),
                                [&told](QWidget& box) {
                                    told = dynamic_cast<QMessageBox&>(box).text() ==
                                           "Unable to guess Aperture Type.\nPlease select Aperture Type.";
                                    dynamic_cast<QDialog&>(box).accept();
                                },
                                [list](QWidget& window) {
                                    // It opens at the file chosen before.
                                    EXPECT_EQ(Child<QLineEdit>(window, "fileNameEdit").text(), "board.apr");
                                    dynamic_cast<QDialog&>(window).reject();
                                }});
    IMPORT_APERTURE_INFO info = SingleImport();
    // A marker that must survive: cancelling the file dialog returns without writing the result.
    // Cancelling the wizard is different, as the next test shows.
    info.result = "untouched";
    EXPECT_FALSE(RunKestrovane(module_, info));
    EXPECT_TRUE(told);
    EXPECT_EQ(drivers.Remaining(), 0u);
    EXPECT_EQ(info.result, "untouched");
}

TEST_F(ImportDialogTest, UseWizardEndsTheDialogAndRunsTheWizardOnTheFile) {
    const std::string list = WriteList("board.apr", kMilsList);
    std::string wizard;
    ScopedModalDrivers drivers(
        {[list](QWidget& window) {
             Child<QLineEdit>(window, "fileNameEdit").setText(QString::fromStdString(list));
             // This button ends the dialog by itself, without Open and without a type, which is
             // why FileType is empty in the recorded choice.
             QTest::mouseClick(&Child<QPushButton>(window, "useWizardButton"), Qt::LeftButton);
         },
         [&wizard](QWidget& window) {
             // A new layout of the file: step 1 with its three lines.
             wizard = window.windowTitle().toStdString() + " " +
                      std::to_string(Child<QListWidget>(window, "fileLines").count());
             dynamic_cast<QDialog&>(window).reject();
         }});
    IMPORT_APERTURE_INFO info = SingleImport();
    // Cancelled in the wizard: nothing converted, but the choice is recorded.
    EXPECT_FALSE(RunKestrovane(module_, info));
    // The last 3 is the number of lines in the wizard's list, joined to the window title by the
    // driver.
    EXPECT_EQ(wizard, "Aperture File Wizard - Step 1 of 5 3");
    EXPECT_EQ(info.result, "FileName=" + list + ", FileType=, AutoLoadGerberFiles=False");
}

TEST_F(ImportDialogTest, GuessTypeAndOptionsWorkInTheWindow) {
    SetLayouts(1);
    const std::string list = WriteList("board.apr", kGuessableMilsList);
    ScopedModalDrivers drivers(
        {[list](QWidget& window) {
             Child<QLineEdit>(window, "fileNameEdit").setText(QString::fromStdString(list));
             // The guess works on the text in the name field; the file need not be opened first.
             QTest::mouseClick(&Child<QPushButton>(window, "guessTypeButton"), Qt::LeftButton);
             EXPECT_EQ(Child<QComboBox>(window, "typeCombo").currentText(), "Ap Source 7");
             // The options dialog, with autoload checked (next driver).
             QTest::mouseClick(&Child<QPushButton>(window, "optionsButton"), Qt::LeftButton);
             // The options window runs inside the click above, so the next driver has already
             // closed it when this line is reached. The list was filled anew and must still show
             // the guessed type.
             EXPECT_EQ(Child<QComboBox>(window, "typeCombo").currentText(), "Ap Source 7");
             QTest::mouseClick(Child<QDialogButtonBox>(window, "buttonBox").button(QDialogButtonBox::Open),
                               Qt::LeftButton);
         },
         [](QWidget& window) {
             Child<QCheckBox>(window, "autoLoadCheck").setChecked(true);
             QTest::mouseClick(Child<QDialogButtonBox>(window, "buttons").button(QDialogButtonBox::Ok),
                               Qt::LeftButton);
         },
         Accept()});
    IMPORT_APERTURE_INFO info = SingleImport();
    ASSERT_TRUE(RunKestrovane(module_, info));
    EXPECT_EQ(info.autoLoad, 1);
    EXPECT_EQ(info.result, "FileName=" + list + ", FileType=Ap Source 7, AutoLoadGerberFiles=True");
}

// A list named by the short keys with a type that is none is chosen again in the window: the
// result list then holds only the choice, so that a replay converts what was chosen.
TEST_F(ImportDialogTest, TheChoiceReplacesTheCallersShortKeys) {
    const std::string list = WriteList("board.apr", kMilsList);
    std::vector<std::string> titles;
    const auto accept = [&titles](QWidget& window) {
        titles.push_back(window.windowTitle().toStdString());
        // A window that is no dialog is recorded but left alone; the titles are printed if the
        // import fails, to show which windows came up.
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            dialog->accept();
    };
    ScopedModalDrivers drivers({ChooseFileAndType(list, "Ap Source 7"), accept});
    const std::string params = "FileN=old.apr, FileT=Router";
    IMPORT_APERTURE_INFO info = SingleImport(params);
    ASSERT_TRUE(RunKestrovane(module_, info)) << ::testing::PrintToString(titles);
    EXPECT_EQ(TempFolder::Read(EnvironmentFile()), kMilsEnvironment);
    // Neither FileN nor FileT is left over. If they stayed beside the new keys, a replay could
    // pick up old.apr again.
    EXPECT_EQ(info.result, "FileName=" + list + ", FileType=Ap Source 7, AutoLoadGerberFiles=False");
}

}  // namespace
}  // namespace kestrovane::testing
