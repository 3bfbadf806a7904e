// The aperture import as the host calls it, with the file and its type given by the parameter
// list, found by a guess, or (headless here) left to a dialog that is cancelled.

#include <gtest/gtest.h>

#include <string>

#include "common/widgets.h"
#include "conversion/source_table.h"
#include "exports/import_fixture.h"
#include "exports/kestrovane_export.h"
#include "platform/gui.h"

#include <QAbstractButton>
#include <QWizard>
#include <QtTest/QTest>

namespace kestrovane::testing {
namespace {

using KestrovaneExportTest = ImportTest;

TEST_F(KestrovaneExportTest, ConvertsTheListThatTheParametersName) {
    const std::string list = WriteList("board.apr", kMilsList);
    struct Case {
        const char* type;  // the "FileT" value
        const char* extra;
    };
    // A type is found by the beginning of its name, ignoring case; "FileName" answers "FileN".
    for (const Case& test : {Case{"Ap Source 7", ""}, Case{"ap source 7", ", AutoLoad=True"}}) {
        SCOPED_TRACE(test.type);
        const std::string params = "FileName=" + list + ", FileType=" + test.type + test.extra;
        IMPORT_APERTURE_INFO info = SingleImport(params);
        ASSERT_TRUE(RunKestrovane(module_, info));
        EXPECT_EQ(TempFolder::Read(EnvironmentFile()), kMilsEnvironment);
        // Nothing was asked, so the result list is the parameter list.
        EXPECT_EQ(info.result, params);
        EXPECT_EQ(module_.conversion.CurrentApertureSource, ApSource7Source);
        EXPECT_EQ(info.autoLoad, std::string(test.extra).empty() ? 0 : 1);
        EXPECT_TRUE(ErrorFilesLeft().empty());
    }
}

TEST_F(KestrovaneExportTest, FileTypeTakesTheFirstNameThatBeginsWithIt) {
    const std::string list = WriteList("board.apr", kMilsList);
    const std::string params = "FileN=" + list + ", FileT=Cad";
    IMPORT_APERTURE_INFO info = SingleImport(params);
    RunKestrovane(module_, info);
    EXPECT_EQ(module_.conversion.CurrentApertureSource, 3);  // "CAD3D", before "Cadence"
}

TEST_F(KestrovaneExportTest, ACommaInTheFileNameTravelsAsATab) {
    const std::string list = WriteList("left,right.apr", kMilsList);
    std::string carried = list;
    carried.replace(carried.find(','), 1, "\t");
    const std::string params = "FileN=" + carried + ", FileT=Ap Source 7";
    IMPORT_APERTURE_INFO info = SingleImport(params);
    EXPECT_TRUE(RunKestrovane(module_, info));
    EXPECT_EQ(TempFolder::Read(EnvironmentFile()), kMilsEnvironment);
}

TEST_F(KestrovaneExportTest, ATypeThatIsASavedLayoutRunsTheWizard) {
    UseLayouts({{"Router Report", MilsLayout()}});
    const std::string list = WriteList("board.apr", kMilsList);
    // A layout is named ignoring case, as its file is.
    const std::string params = "FileN=" + list + ", FileT=router REPORT";
    IMPORT_APERTURE_INFO info = SingleImport(params);
    std::string shown;
    ScopedModalDrivers drivers({[&shown](QWidget& window) {
        // The wizard opens at its last step with the layout filled in.
        shown = window.windowTitle().toStdString();
        Click(qobject_cast<QWizard*>(&window)->button(QWizard::FinishButton));
    }});
    EXPECT_TRUE(RunKestrovane(module_, info));
    EXPECT_EQ(shown, "Aperture File Wizard - Step 5 of 5");
    // The wizard writes what the built-in reader of the format writes.
    EXPECT_EQ(TempFolder::Read(EnvironmentFile()), kMilsEnvironment);
    EXPECT_EQ(info.result, params);
}

TEST_F(KestrovaneExportTest, WithoutATypeTheFileIsGuessed) {
    const std::string list = WriteList("board.apr", kMilsList);
    const std::string params = "FileN=" + list;
    {
        // A saved layout that recognises the file comes first.
        UseLayouts({{"Router Report", MilsLayout({"Aperture Table", "mils"})}});
        IMPORT_APERTURE_INFO info = SingleImport(params);
        ScopedModalDrivers drivers(
            {[](QWidget& window) { Click(qobject_cast<QWizard*>(&window)->button(QWizard::FinishButton)); }});
        EXPECT_TRUE(RunKestrovane(module_, info));
        EXPECT_EQ(drivers.WindowsShown(), 1u);
        EXPECT_EQ(TempFolder::Read(EnvironmentFile()), kMilsEnvironment);
    }
    {
        // Then the built-in formats.
        SetWizardDirectory(module_.theApp, "");
        std::filesystem::remove(EnvironmentFile());
        const std::string guessable = WriteList("guessable.apr", kGuessableMilsList);
        const std::string named = "FileN=" + guessable;
        IMPORT_APERTURE_INFO info = SingleImport(named);
        EXPECT_TRUE(RunKestrovane(module_, info));
        EXPECT_EQ(module_.conversion.CurrentApertureSource, ApSource7Source);
        EXPECT_EQ(TempFolder::Read(EnvironmentFile()), kMilsEnvironment);
    }
}

TEST_F(KestrovaneExportTest, AnUnansweredDialogLeavesTheRecordAsItWas) {
    const std::string list = WriteList("board.apr", kMilsList);
    const std::string note = WriteList("note.txt", "A note\r\n");
    // No file; a type that is neither a format nor a layout; a file whose type nothing can guess.
    for (const std::string& params : std::vector<std::string>{
             std::string(), "FileT=Ap Source 7", "FileN=" + list + ", FileT=Router", "FileN=" + note}) {
        SCOPED_TRACE(params);
        IMPORT_APERTURE_INFO info = SingleImport(params);
        info.result = "untouched";
        info.autoLoad = 1;
        info.unitsIndex = 7;
        EXPECT_FALSE(RunKestrovane(module_, info));
        EXPECT_EQ(info.result, "untouched");
        EXPECT_EQ(info.autoLoad, 1);
        EXPECT_EQ(info.unitsIndex, 7);
        EXPECT_FALSE(std::filesystem::exists(EnvironmentFile()));
        EXPECT_FALSE(module_.conversion.input.InputFile);
    }
}

TEST_F(KestrovaneExportTest, AFailedConversionStillWritesTheResultsBack) {
    const std::string params =
        "FileN=" + (folder_.path() / "missing.apr").string() + ", FileT=Ap Source 7, AllowDCodes4Thru9=True";
    IMPORT_APERTURE_INFO info = SingleImport(params);
    EXPECT_FALSE(RunKestrovane(module_, info));
    EXPECT_EQ(info.result, params);
    EXPECT_EQ(info.allowDCodes4Thru9, 1);
    EXPECT_TRUE(ErrorFilesLeft().empty());
}

TEST_F(KestrovaneExportTest, TheExportTurnsAMissingRecordIntoFalse) {
    EXPECT_FALSE(Kestrovane(nullptr));
}

}  // namespace
}  // namespace kestrovane::testing
