// The dialogs that manage the saved types: the options, the save of a type and its guess routine,
// in their real windows.

#include <QFileDialog>
#include <QPlainTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "conversion/units.h"
#include "platform/gui.h"
#include "wizard/dialogs/type_dialogs.h"
#include "wizard/layout_matching.h"
#include "wizard/run_wizard.h"
#include "wizard/wizard_window.h"

namespace kestrovane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The tests write type files into folders of their own, make one the wizard directory and then
// work the dialogs as nested modal windows. Results are mostly read back from the text of the
// files, which shows what was stored and where.
class TypeDialogsTest : public WizardWindowTest {
  protected:
    // A type in mils that separates its fields by blanks, with a guess routine.
    static CWizardTemplate Layout(std::int32_t guessMode, std::vector<std::string> strings = {}) {
        CWizardTemplate t;
        t.unitsIndex = 1;
        t.startLine = 1;
        t.space = 1;
        t.textQualifier = "{none}";
        t.dCodeField = 1;
        t.shapeField = 2;
        t.xField = 3;
        t.guessMode = guessMode;
        t.guessStrings = std::move(strings);
        return t;
    }
    // Writes the types straight to files, without saving through the wizard directory, so a test
    // can prepare several folders and choose later which one is stored.
    std::filesystem::path Folder(const std::string& name,
                                 const std::vector<std::pair<std::string, CWizardTemplate>>& types) const {
        std::filesystem::create_directories(folder.path() / name);
        for (const auto& [type, t] : types)
            folder.Write(name + "/" + type + ".wzd", WizardTemplateText(t));
        return folder.path() / name;
    }
};

// Chooses a folder in the folder browser.
ScopedModalDrivers::Driver ChooseFolder(std::filesystem::path chosen) {
    // The path is captured by value because the driver runs later, when the browser opens. The
    // cast gives null for any other window, and the ASSERT then leaves the lambda before the
    // pointer is used.
    return [chosen](QWidget& window) {
        auto* browser = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->windowTitle().toStdString(),
                  "Please select the directory where you would like to store your wizard files.");
        // The browser is set to the parent first, so that the chosen folder is an entry that can
        // be selected in it.
        browser->setDirectory(QString::fromStdString(chosen.parent_path().string()));
        browser->selectFile(QString::fromStdString(chosen.string()));
        // QFileDialog keeps accept protected, so it is called by name; the direct connection runs
        // it at once.
        QMetaObject::invokeMethod(browser, "accept", Qt::DirectConnection);
    };
}

TEST_F(TypeDialogsTest, OptionsChangeTheDirectoryOnlyOnOk) {
    // Without a directory the list is empty and Edit does nothing.
    {
        CDlgOptions options(c, false);
        options.FillTypeList();
        EXPECT_TRUE(options.m_types.empty());
        options.OnEditGuessRoutine();
    }
    // One type here and two in the other folder, so the length of the list tells which directory
    // is shown.
    const std::filesystem::path first = Folder("first", {{"One", Layout(0)}});
    const std::filesystem::path second = Folder("second", {{"Two", Layout(0)}, {"Three", Layout(0)}});
    ASSERT_TRUE(SetWizardDirectory(app, first.string()));
    std::vector<int> listed;
    const auto changeThen = [&](QDialogButtonBox::StandardButton end) {
        return [&listed, end](QWidget& w) {
            listed.push_back(Child<QListWidget>(w, "typesList")->count());
            Click(Child<QPushButton>(w, "changeButton"));
            listed.push_back(Child<QListWidget>(w, "typesList")->count());
            Press(w, end);
        };
    };
    // Cancel has to run first. OK stores the second directory, and a run after it would open with
    // two types instead of one.
    for (const auto end : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        CDlgOptions options(c, true);
        // The browser opens inside the click on Change, while the first driver is still running,
        // so its driver comes second.
        ScopedModalDrivers modal({changeThen(end), ChooseFolder(second)});
        options.DoModal();
        EXPECT_TRUE(options.m_autoLoad);
    }
    // Cancel left the stored directory as it was; OK stored the new one.
    EXPECT_THAT(listed, ElementsAre(1, 2, 1, 2));
    EXPECT_EQ(std::filesystem::path(GetWizardDirectory()), second);
}

TEST_F(TypeDialogsTest, OptionsEditTheGuessRoutineOfATypeWhereItWasRead) {
    // Both folders hold a type of the same name, so the name alone does not tell which file an
    // edit goes to.
    const std::filesystem::path stored = Folder("stored", {{"Same", Layout(0)}});
    const std::filesystem::path other = Folder("other", {{"Same", Layout(0)}});
    ASSERT_TRUE(SetWizardDirectory(app, stored.string()));
    // The type itself is in units 1. With 6 set here, a read that changed the conversion's units
    // would show below.
    SetUnitsIndex(c, 6);
    const auto editSame = [](QWidget& w) {
        auto* types = Child<QListWidget>(w, "typesList");
        // Edit works on the selected type, so a row is chosen first.
        types->setCurrentRow(0);
        Click(Child<QPushButton>(w, "editButton"));
    };
    const auto mapSix = [](QWidget& routine) {
        EXPECT_EQ(routine.windowTitle().toStdString(), "Guess Routine for Same");
        // The number box is enabled in this mode, so the mode is chosen before the number is set.
        Click(Child<QRadioButton>(routine, "mapRadio"));
        Child<QSpinBox>(routine, "numberSpin")->setValue(6);
        Press(routine, QDialogButtonBox::Ok);
    };
    {
        CDlgOptions options(c, false);
        // The guess routine opens inside the click on Edit and is finished before OK is pressed on
        // the options.
        ScopedModalDrivers modal({[&](QWidget& w) {
                                      editSame(w);
                                      Press(w, QDialogButtonBox::Ok);
                                  },
                                  mapSix});
        options.DoModal();
    }
    EXPECT_THAT(TempFolder::Read(stored / "Same.wzd"),
                HasSubstr("Guess Mode : 2\r\nGuess Number Mapped : 6\r\n"));
    // Reading the type did not change the units of the conversion.
    EXPECT_EQ(c.units.UnitsIndex, 6);
    EXPECT_DOUBLE_EQ(c.units.UnitsScale, 0.1);

    // A type of a directory chosen but not stored yet goes back into that directory.
    const std::string before = TempFolder::Read(stored / "Same.wzd");
    {
        CDlgOptions options(c, false);
        // Change refills the list from the other directory, so it must come before the edit. Three
        // windows open in turn: the options, the folder browser and the guess routine.
        ScopedModalDrivers modal({[&](QWidget& w) {
                                      Click(Child<QPushButton>(w, "changeButton"));
                                      editSame(w);
                                      Press(w, QDialogButtonBox::Cancel);
                                  },
                                  ChooseFolder(other), mapSix});
        options.DoModal();
    }
    EXPECT_EQ(TempFolder::Read(stored / "Same.wzd"), before);
    // The options were cancelled, yet the edit is in the file: the routine is written when its own
    // dialog is accepted, and Cancel gives up only the choice of directory.
    EXPECT_THAT(TempFolder::Read(other / "Same.wzd"),
                HasSubstr("Guess Mode : 2\r\nGuess Number Mapped : 6\r\n"));
    EXPECT_EQ(std::filesystem::path(GetWizardDirectory()), stored);
}

TEST_F(TypeDialogsTest, ATypeSavedAgainKeepsItsGuessRoutine) {
    UseApertureFile("list.txt", "D10 ROUND 10\r\n");
    const std::filesystem::path types = Folder("types", {{"Old", Layout(1, {"ALPHA", "BETA"})}});
    ASSERT_TRUE(SetWizardDirectory(app, types.string()));
    SetUnitsIndex(c, 6);
    CTmplSheet sheet(c, false, "");
    sheet.data.startLine = 3;
    // The name is only a suggestion for the name box, and the values to be saved come from the
    // sheet.
    CDlgSaveType save(c, "UnNamed", &sheet);
    std::string shownName;
    std::vector<std::string> shownStrings;
    std::string overwrite;
    // The drivers follow the order of the windows: the save dialog, the guess routine opened from
    // it, and the question about overwriting, which comes because Old.wzd exists.
    ScopedModalDrivers modal({[&](QWidget& w) {
                                  EXPECT_EQ(w.windowTitle().toStdString(), "Save Aperture List Type ");
                                  auto* name = Child<QLineEdit>(w, "nameEdit");
                                  shownName = name->text().toStdString();
                                  // The name goes in before the guess button is clicked, since the
                                  // routine shown is the one of the type named there.
                                  name->setText("Old");
                                  Click(Child<QPushButton>(w, "guessButton"));
                                  Press(w, QDialogButtonBox::Ok);
                              },
                              [&](QWidget& routine) {
                                  auto* strings = Child<QListWidget>(routine, "stringList");
                                  for (int i = 0; i < strings->count(); ++i)
                                      shownStrings.push_back(strings->item(i)->text().toStdString());
                                  EXPECT_TRUE(Child<QRadioButton>(routine, "stringsRadio")->isChecked());
                                  Press(routine, QDialogButtonBox::Ok);
                              },
                              Answer(&overwrite, QMessageBox::Yes)});
    EXPECT_EQ(save.DoModal(), DialogOk);
    EXPECT_EQ(shownName, "UnNamed");
    EXPECT_THAT(shownStrings, ElementsAre("ALPHA", "BETA"));
    // The message shows the path with forward slashes, hence generic_string.
    EXPECT_EQ(overwrite, "The file " + (types / "Old.wzd").generic_string() +
                             " already exits. Do you want to overwrite it?");
    const std::string saved = TempFolder::Read(types / "Old.wzd");
    // Units and start line are those of the sheet, not the 1 and 1 of the old file.
    EXPECT_THAT(saved, HasSubstr("Units Index : 6\r\nStart Import Line : 3\r\n"));
    // The strings are those of the old file, carried over although the sheet was never given a
    // guess routine.
    EXPECT_THAT(saved, HasSubstr("Guess Mode : 1\r\nGuess Strings :\r\n\tALPHA\r\n\tBETA\r\n"));
    EXPECT_EQ(save.m_typeName, "Old");
    // What was saved is what the sheet now counts as its type.
    CWizardTemplate gathered;
    // Collects the sheet's present values; equality with savedTemplate means that no change is
    // pending after the save.
    sheet.data.GatherTemplate(c, gathered);
    EXPECT_TRUE(gathered.IsSame(sheet.data.savedTemplate));
    EXPECT_EQ(c.units.UnitsIndex, 6);
}

TEST_F(TypeDialogsTest, TheGuessRoutineTakesItsStringsFromASampleFile) {
    std::string sample;
    // The lines are numbered so that the end of the loaded text tells where reading stopped.
    for (int i = 1; i <= 1000; ++i)
        sample += "line " + std::to_string(i) + "\r\n";
    const std::filesystem::path file = folder.Write("sample.txt", sample);
    CWizardTemplate t = Layout(0);
    t.typeName = "Sample";
    // The dialog gets a pointer to t and writes the routine into it on OK, so t must outlive the
    // dialog.
    CDlgTypeGuessRoutine routine(c, &t);
    ASSERT_TRUE(routine.LoadSampleFile(file.string()));
    // Of the 1000 lines the first 300 are kept, each with its CR LF.
    EXPECT_EQ(std::count(routine.m_fileText.begin(), routine.m_fileText.end(), '\n'), 300);
    EXPECT_THAT(routine.m_fileText, ::testing::EndsWith("line 300\r\n"));
    // A CR inside a line cuts it; Ctrl-Z ends the text.
    const std::filesystem::path cut = folder.Write("cut.txt", "abc\rdef\r\n\x1Aghi\r\n");
    ASSERT_TRUE(routine.LoadSampleFile(cut.string()));
    // The lone CR has become a CR LF, and ghi after the Ctrl-Z is left out. The text of the
    // earlier file is replaced, not added to.
    EXPECT_EQ(routine.m_fileText, "abc\r\ndef\r\n");

    std::vector<bool> enabled;
    std::string refusal;
    ScopedModalDrivers modal({[&](QWidget& w) {
                                  // Each call adds three values: the string list, the file button
                                  // and the number box.
                                  const auto state = [&] {
                                      enabled.push_back(Child<QListWidget>(w, "stringList")->isEnabled());
                                      enabled.push_back(
                                          Child<QPushButton>(w, "selectFileButton")->isEnabled());
                                      enabled.push_back(Child<QSpinBox>(w, "numberSpin")->isEnabled());
                                  };
                                  state();
                                  Click(Child<QRadioButton>(w, "stringsRadio"));
                                  state();
                                  // Nothing selected in the file box.
                                  Click(Child<QPushButton>(w, "addButton"));
                                  Click(Child<QRadioButton>(w, "mapRadio"));
                                  state();
                                  Child<QSpinBox>(w, "numberSpin")->setValue(6);
                                  Press(w, QDialogButtonBox::Ok);
                              },
                              Answer(&refusal)});
    EXPECT_EQ(routine.DoModal(), DialogOk);
    // Read in threes: with no routine everything is disabled, with strings the list and the file
    // button are enabled, and with mapping just the number box.
    EXPECT_THAT(enabled, ElementsAre(false, false, false, true, true, false, false, false, true));
    // Add was clicked with nothing selected, and the second driver answered the box so that the
    // first could go on.
    EXPECT_EQ(refusal, "You must select text in the file box before you can add it to the string box.");
    EXPECT_EQ(t.guessMode, 2);
    EXPECT_EQ(t.guessNumberMapped, 6);
}

}  // namespace
}  // namespace kestrovane::testing
