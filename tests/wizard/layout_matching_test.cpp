/*
 * Takes an aperture list through a layout from raw lines to mapped D codes, and searches a folder
 * of saved layouts for one that fits a list. The fixture gives every test its own layouts folder,
 * set as the wizard directory, and the list board.apr. Layouts saved there are found again by
 * name. Guess mode 1 matches by identification strings, mode 2 by a trial mapping, and mode 0 is
 * passed over. The trial reports through the recognized count in the conversion c, and the search
 * leaves quiet mode on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion/units.h"
#include "wizard/layout_matching.h"
#include "wizard/wizard_template.h"
#include "wizard_fixture.h"

namespace kestrovane {
namespace {

using Strings = std::vector<std::string>;

// A list in mils whose sizes have decimal commas, its fields aligned with runs of blanks.
constexpr const char* DecimalCommaList =
    "D10   ROUNDED            13,000      13,000       0,000 LINE\n"
    "D11   RECTANGULAR        24,000      80,000       0,000 FLASH\n"
    "D12   ROUNDED            24,000      80,000       0,000 FLASH\n"
    "D13   RECTANGULAR        39,370      70,866       0,000 FLASH\n"
    "\n"
    "D14   RECTANGULAR        57,087      35,433       0,000 FLASH\n";

// Fits the list above: runs of blanks as one, then code, shape, x and y in fields 1 to 4. The
// words and names of the shapes pair up by position. The five D lines give the 5 that guess mode 2
// asks for.
CWizardTemplate DecimalCommaLayout() {
    CWizardTemplate t;
    t.unitsIndex = 1;
    t.startLine = 1;
    t.space = 1;
    t.consecutiveAsOne = 1;
    t.textQualifier = NoTextQualifier;
    t.dCodeField = 1;
    t.shapeField = 2;
    t.xField = 3;
    t.yField = 4;
    t.commasAsDecimal = 1;
    t.shapeWords = {"ROUNDED", "RECTANGULAR"};
    t.shapeNames = {"Round", "Rectangle"};
    t.guessMode = 2;
    t.guessNumberMapped = 5;
    return t;
}

class LayoutMatchingTest : public testing::WizardTest {
  protected:
    // The steps below use members inherited from WizardTest, so its set-up runs first. The folder
    // is created before it is made the wizard directory.
    void SetUp() override {
        WizardTest::SetUp();
        directory = Path("layouts");
        std::filesystem::create_directories(directory);
        ASSERT_TRUE(SetWizardDirectory(app, directory));
        list = folder.Write("board.apr", DecimalCommaList).string();
    }

    // Saving under a name already in use replaces that layout, which the tests rely on to change
    // one between searches. A failed ASSERT here leaves this helper, not the calling test.
    void Save(const CWizardTemplate& t, const std::string& name) {
        ASSERT_TRUE(SaveTemplate(app, t, name, true));
    }

    std::string directory;
    std::string list;
};

TEST_F(LayoutMatchingTest, ADecimalCommaListSplitsAndMaps) {
    TemplateSheetData sheet;
    sheet.inputPath = list;
    sheet.ApplyTemplateValues(DecimalCommaLayout());
    SetUnitsIndex(c, 1);
    ASSERT_TRUE(sheet.LoadSampleLines(app, &sheet.lineCount));
    // The blank line is counted here but gives no row in the mapping, hence 6 lines and 5 rows.
    EXPECT_EQ(sheet.lineCount, 6);
    sheet.FillFieldPreview();
    EXPECT_EQ(sheet.step, 4);
    EXPECT_EQ(sheet.fieldPreview.FieldCount(), 6);
    // Row 3, counted from 0, is D13, and field 3 is its x size with the comma read as a point.
    EXPECT_EQ(sheet.GetFieldText(3, 3), "39.370");
    EXPECT_DOUBLE_EQ(sheet.GetFieldValue(3, 4, 1), 70.866);

    sheet.mapping.BuildCodeMapping(c, sheet.sample.lines, sheet.fieldPreview, sheet.fields, sheet.shapes);
    ASSERT_EQ(sheet.mapping.RowCount(), 5);
    const MappingRow& round = sheet.mapping.rows[0];
    // A round aperture keeps one size, so y becomes 0, and 13,000 is shown as 13 without its
    // trailing zeros.
    EXPECT_EQ((Strings{round.code, round.letter, round.xDim, round.yDim}), (Strings{"D10", "C", "13", "0"}));
    const MappingRow& rect = sheet.mapping.rows[4];
    EXPECT_EQ((Strings{rect.code, rect.letter, rect.xDim, rect.yDim}),
              (Strings{"D14", "R", "57.087", "35.433"}));
    EXPECT_FALSE(sheet.mapping.CheckMappingErrors(c));
    EXPECT_EQ(c.out.RecognizedApertureCount, 5u);
}

TEST_F(LayoutMatchingTest, ATrialMapsEveryLineOfTheFileItIsGiven) {
    CWizardTemplate t = DecimalCommaLayout();
    t.startLine = 4;  // no line is dropped in a trial
    t.rotationField = 5;
    Save(t, "Commas");
    // A "_macro_" left behind by the trial would land in the working directory, where it is looked
    // for below.
    std::filesystem::current_path(folder.path());
    c.out.ApertureFilePath = "/somewhere/else.apr";
    c.out.RecognizedApertureCount = 0;
    EXPECT_TRUE(RunWizardTrial(c, "Commas", list));
    EXPECT_EQ(c.out.RecognizedApertureCount, 5u);
    EXPECT_FALSE(IsQuietMode(c));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "_macro_"));
    // A layout that is not there maps nothing.
    c.out.RecognizedApertureCount = 0;
    // The result is true even without a layout, so the count is what tells the caller that nothing
    // was mapped.
    EXPECT_TRUE(RunWizardTrial(c, "Missing", list));
    EXPECT_EQ(c.out.RecognizedApertureCount, 0u);
}

TEST_F(LayoutMatchingTest, ATrialMustMapTheLayoutsNumberOfRows) {
    CWizardTemplate t = DecimalCommaLayout();
    // The list maps five rows, one short of what this layout asks for, so the search returns no
    // name.
    t.guessNumberMapped = 6;
    Save(t, "A six");
    EXPECT_EQ(FindMatchingWizardLayout(c, list), "");
    EXPECT_TRUE(IsQuietMode(c));

    t.guessNumberMapped = 5;
    // "A six" is still in the folder; its failed trial must not stop the search from reaching this
    // one.
    Save(t, "B five");
    EXPECT_EQ(FindMatchingWizardLayout(c, list), "B five");
}

TEST_F(LayoutMatchingTest, IdentificationStringsInOrderOnOneLine) {
    const std::string other =
        folder.Write("other.apr", "header\nAPERTURE LIST FOR BOARD\nD10 C 5\n").string();
    // Both strings occur in this line, but LIST stands before APERTURE, so the order fails.
    const std::string reversed = folder.Write("reversed.apr", "LIST OF APERTURES\n").string();
    CWizardTemplate t = DecimalCommaLayout();
    t.guessMode = 1;
    t.guessStrings = {"APERTURE", "LIST"};
    Save(t, "Strings");
    EXPECT_EQ(FindMatchingWizardLayout(c, other), "Strings");
    EXPECT_EQ(FindMatchingWizardLayout(c, reversed), "");
    EXPECT_TRUE(c.input.InputFile == nullptr);

    // The same string twice is found twice at the same place.
    t.guessStrings = {"LIST", "LIST"};
    Save(t, "Strings");
    EXPECT_EQ(FindMatchingWizardLayout(c, reversed), "Strings");
    // No strings: the first line matches.
    t.guessStrings.clear();
    Save(t, "Strings");
    EXPECT_EQ(FindMatchingWizardLayout(c, reversed), "Strings");
    // Even a layout that matches any first line needs a file that can be opened.
    EXPECT_EQ(FindMatchingWizardLayout(c, Path("missing.apr")), "");
}

TEST_F(LayoutMatchingTest, LayoutsThatCannotBeReadOrAreNotGuessedAreSkipped) {
    folder.Write("layouts/A broken.wzd", "Units Index : 0\n");
    CWizardTemplate never = DecimalCommaLayout();
    never.guessMode = 0;
    never.guessNumberMapped = 0;
    Save(never, "B never");
    // A folder whose name ends like a layout file must be skipped too.
    std::filesystem::create_directories(directory + "/C folder.wzd");
    Save(DecimalCommaLayout(), "D trial");
    EXPECT_EQ(FindMatchingWizardLayout(c, list), "D trial");

    ASSERT_TRUE(SetWizardDirectory(app, ""));
    // Quiet mode is turned off first, so the last check shows that the search turns it on even
    // with no directory to look in.
    SetQuietMode(c, false);
    EXPECT_EQ(FindMatchingWizardLayout(c, list), "");
    EXPECT_TRUE(IsQuietMode(c));
}

}  // namespace
}  // namespace kestrovane
