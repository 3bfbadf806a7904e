// The aperture import as the host calls it, with the file and its type given by the parameter
// list, found by a guess, or (headless here) left to a dialog that is cancelled.

#include <gtest/gtest.h>

#include <string>

#include "conversion/source_table.h"
#include "exports/import_fixture.h"
#include "exports/kestrovane_export.h"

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
    module_.hooks.ListWizardLayouts = [](Conversion&) { return std::vector<std::string>{"Router Report"}; };
    module_.conversion.RunApertureWizard = RecordWizardCall;
    const std::string list = WriteList("board.apr", kMilsList);
    const std::string params = "FileN=" + list + ", FileT=router REPORT";
    IMPORT_APERTURE_INFO info = SingleImport(params);
    EXPECT_TRUE(RunKestrovane(module_, info));
    EXPECT_TRUE(LastWizardCall().called);
    EXPECT_TRUE(LastWizardCall().openSaved);
    EXPECT_EQ(LastWizardCall().typeName, "router REPORT");
    EXPECT_EQ(info.result, params);
}

TEST_F(KestrovaneExportTest, WithoutATypeTheFileIsGuessed) {
    const std::string list = WriteList("board.apr", kMilsList);
    const std::string params = "FileN=" + list;
    {
        // A saved layout that recognises the file comes first.
        module_.hooks.FindMatchingWizardLayout = [](Conversion&, const std::string&) {
            return std::string("Router Report");
        };
        module_.hooks.GuessApertureSourceOfFile = [](Conversion&, const std::string&) {
            return ApSource7Source;
        };
        module_.conversion.RunApertureWizard = RecordWizardCall;
        IMPORT_APERTURE_INFO info = SingleImport(params);
        EXPECT_TRUE(RunKestrovane(module_, info));
        EXPECT_EQ(LastWizardCall().typeName, "Router Report");
        EXPECT_FALSE(std::filesystem::exists(EnvironmentFile()));
    }
    {
        // Then the built-in formats.
        module_.hooks.FindMatchingWizardLayout = nullptr;
        std::string guessed;
        module_.hooks.GuessApertureSourceOfFile = [&guessed](Conversion&, const std::string& path) {
            guessed = path;
            return ApSource7Source;
        };
        IMPORT_APERTURE_INFO info = SingleImport(params);
        EXPECT_TRUE(RunKestrovane(module_, info));
        EXPECT_EQ(guessed, list);
        EXPECT_EQ(TempFolder::Read(EnvironmentFile()), kMilsEnvironment);
    }
}

TEST_F(KestrovaneExportTest, AnUnansweredDialogLeavesTheRecordAsItWas) {
    const std::string list = WriteList("board.apr", kMilsList);
    // No file; a type that is neither a format nor a layout; a file whose type nothing can guess.
    for (const std::string& params : std::vector<std::string>{
             std::string(), "FileT=Ap Source 7", "FileN=" + list + ", FileT=Router", "FileN=" + list}) {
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
