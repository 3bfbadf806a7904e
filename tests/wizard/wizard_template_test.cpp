/*
 * Checks that a wizard layout survives its trips between a CWizardTemplate record, its text file
 * and the template sheet, and pins down when saving, reading and comparing must refuse. The file
 * tests share a fixture whose layout directory lies in a temporary folder, and several of them
 * point that setting elsewhere midway, so the order of their steps matters. IsSame serves as the
 * main check after a round trip. It skips the guess settings, which is why those are compared
 * field by field.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion/units.h"
#include "platform/gui.h"
#include "wizard/layout_matching.h"
#include "wizard/wizard_template.h"
#include "wizard_fixture.h"

namespace kestrovane {
namespace {

using testing::Crlf;
using testing::TempFolder;
using Strings = std::vector<std::string>;

// A layout of separated fields with a little of everything.
CWizardTemplate SeparatedLayout() {
    CWizardTemplate t;
    t.unitsIndex = 1;
    t.startLine = 3;
    t.space = 1;
    t.comma = 1;
    t.otherSeparators = {"|", "#"};
    t.consecutiveAsOne = 1;
    t.textQualifier = "\"";
    t.dCodeField = 1;
    t.shapeField = 2;
    t.xField = 3;
    t.yField = 4;
    t.shapeWords = {"ROUND", "RECT"};
    t.shapeNames = {"Round", "Rectangle"};
    // Mode 1 goes with the guess strings: the file then lists them under "Guess Strings", where
    // mode 2 writes a "Guess Number Mapped" line.
    t.guessMode = 1;
    t.guessStrings = {"APERTURE", "LIST"};
    t.commasAsDecimal = 1;
    return t;
}

class TemplateFileTest : public testing::WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        directory = Path("layouts");
        // Made on disk up front, because a save into a directory that does not exist asks first
        // and, with no display to ask on, returns false.
        std::filesystem::create_directories(directory);
        ASSERT_TRUE(SetWizardDirectory(app, directory));
    }

    // Saves t as `name` and reads it back into a new record.
    CWizardTemplate SavedAndRead(const CWizardTemplate& t, const std::string& name = "Mine") {
        // Overwriting is allowed so that one test can save under the same name repeatedly without
        // the question. EXPECT is used since gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(SaveTemplate(app, t, name, true));
        CWizardTemplate back;
        back.path = WizardTemplatePath(directory, name);
        EXPECT_TRUE(back.Read(c, true));
        return back;
    }

    // Reads a file of the given text.
    bool ReadText(const std::string& text, CWizardTemplate& t) {
        // Only the path is set here. Whatever else the caller put in t is still there when Read
        // starts, so a test can see which values a file leaves alone.
        t.path = folder.Write("test.wzd", text).string();
        return t.Read(c, true);
    }

    std::string directory;
};

TEST_F(TemplateFileTest, TheFileLineByLine) {
    ASSERT_TRUE(SaveTemplate(app, SeparatedLayout(), "Mine", false));
    // "Comma" appears twice: the first is the separator flag, the last is commasAsDecimal. Reading
    // therefore depends on the order of the lines and not on their labels alone. The defaults 4
    // and 0.015 come from the record, as SeparatedLayout does not set them.
    const std::string expected =
        "Units Index : 1\nStart Import Line : 3\nTab : 0\nSpace : 1\nComma : 1\nSemicolon : 0\n"
        "CharToDigit : 0\nDigitToChar : 0\nOther : |, #\nTreat Consecutive Separators as one : 1\n"
        "Text Qualifier : \"\nAperture Position : 0\nD Code : 1\nShape : 2\nCustom : 0\nX : 3\nY : 4\n"
        "Hole : 0\nRotation : 0\nOuter : 0\nInner : 0\nInner Default : 0\nCuts : 0\nCuts Default : 4\n"
        "Cut Width : 0\nCut Width Default : 0.015\nAngle : 0\nAngle Default : 0\nShapes :\n\tROUND = Round\n"
        "\tRECT = Rectangle\nGuess Mode : 1\nGuess Strings :\n\tAPERTURE\n\tLIST\nComma : 1\n";
    EXPECT_EQ(TempFolder::Read(WizardTemplatePath(directory, "Mine")), Crlf(expected));

    CWizardTemplate columns;
    columns.columns = 1;
    columns.breaks = {6, 14};
    columns.guessMode = 2;
    columns.guessNumberMapped = 7;
    const std::string text = WizardTemplateText(columns);
    // The "Columns" line stands directly between the start line and the aperture position, so it
    // takes the place of the whole block from "Tab" to "Text Qualifier".
    EXPECT_NE(text.find("Start Import Line : 0\nColumns : 6, 14\nAperture Position : 0\n"),
              std::string::npos);
    EXPECT_NE(text.find("Guess Mode : 2\nGuess Number Mapped : 7\nComma : 0\n"), std::string::npos);
    EXPECT_EQ(text.find("Tab :"), std::string::npos);
}

TEST_F(TemplateFileTest, WhatIsSavedReadsBack) {
    CWizardTemplate t = SeparatedLayout();
    // A comma among the other separators, a long word and one holding '=', a long guess string,
    // an empty qualifier and a cut width default that six digits cannot hold.
    t.otherSeparators = {",", "|", ","};
    t.textQualifier = "";
    t.shapeWords = {std::string(60, 'W'), "A=B", "SQ"};
    // The third shape has a word but no name. Its entry must still be kept, or the word and name
    // lists would no longer match by position.
    t.shapeNames = {"Round", "Square", ""};
    t.guessStrings = {std::string(70, 'G'), "", "END"};
    // With six significant digits this would come back as 0.0123457, and the IsSame check below
    // would fail.
    t.cutWidthDefault = 0.0123456789;
    const CWizardTemplate back = SavedAndRead(t);
    EXPECT_EQ(back.otherSeparators, t.otherSeparators);
    EXPECT_EQ(back.textQualifier, "");
    EXPECT_EQ(back.shapeWords, t.shapeWords);
    EXPECT_EQ(back.shapeNames, t.shapeNames);
    EXPECT_EQ(back.guessStrings, t.guessStrings);
    EXPECT_EQ(back.commasAsDecimal, 1);
    EXPECT_TRUE(back.IsSame(t));
    EXPECT_EQ(back.guessMode, 1);
    // The units of the layout are the conversion's now.
    EXPECT_EQ(c.units.UnitsIndex, 1);
    // Read was given the conversion c, so reading a layout also changes c: index 1 brings a scale
    // of 0.001.
    EXPECT_DOUBLE_EQ(c.units.UnitsScale, 0.001);

    CWizardTemplate qualified = SeparatedLayout();
    qualified.textQualifier = NoTextQualifier;
    EXPECT_EQ(SavedAndRead(qualified).textQualifier, NoTextQualifier);

    // A break at 0 and an empty list are the edge cases. With no breaks at all the layout must
    // still read back as one of columns, not of separators.
    for (const std::vector<std::uint32_t>& breaks : {std::vector<std::uint32_t>{0}, {0, 6, 14}, {}}) {
        CWizardTemplate columns;
        columns.columns = 1;
        columns.breaks = breaks;
        columns.guessMode = 2;
        columns.guessNumberMapped = 9;
        const CWizardTemplate back2 = SavedAndRead(columns, "Columns");
        EXPECT_EQ(back2.columns, 1);
        EXPECT_EQ(back2.breaks, breaks);
        EXPECT_EQ(back2.guessNumberMapped, 9);
        EXPECT_TRUE(back2.IsSame(columns));
    }
}

TEST_F(TemplateFileTest, FilesOfOtherShapes) {
    // Stops just before the "Cuts" line, so that each case below can add its own ending.
    const std::string head =
        "Units Index : 6\nStart Import Line : 1\nColumns : 5, 10\nAperture Position : 0\n"
        "D Code : 1\nShape : 2\nCustom : 0\nX : 3\nY : 0\nHole : 0\nRotation : 0\nOuter : 0\n"
        "Inner : 0\n";
    {
        // An older file: no "Default" lines, which keep the record's own values.
        CWizardTemplate t;
        // Both differ from a new record's 4 and 0.015, so the checks can tell kept values from
        // reset ones.
        t.cutsDefault = 6;
        t.cutWidthDefault = 0.04;
        ASSERT_TRUE(ReadText(head +
                                 "Cuts : 2\nCut Width : 0\nAngle : 0\nShapes :\n\tC = Round\nGuess Mode : 0\n"
                                 "Comma : 1\n",
                             t));
        EXPECT_EQ(t.cutsDefault, 6);
        EXPECT_DOUBLE_EQ(t.cutWidthDefault, 0.04);
        EXPECT_EQ(t.cutsField, 2);
        EXPECT_EQ(t.shapeWords, Strings{"C"});
        EXPECT_EQ(t.commasAsDecimal, 1);
        EXPECT_EQ(t.breaks, (std::vector<std::uint32_t>{5, 10}));
    }
    {
        // A file that ends after "Shapes :" reads; the guess settings stay.
        CWizardTemplate t;
        ASSERT_TRUE(ReadText(head + "Cuts : 0\nCut Width : 0\nAngle : 0\nShapes :", t));
        EXPECT_TRUE(t.shapeWords.empty());
        EXPECT_EQ(t.guessMode, 0);
        // 4 is what a new record holds, as nothing here sets it.
        EXPECT_EQ(t.guessNumberMapped, 4);
        EXPECT_EQ(t.commasAsDecimal, 0);
    }
    {
        // Without a "Guess Mode" line the line after the shapes is taken for it.
        CWizardTemplate t;
        // "Comma : 1" is used up as the guess mode line, so no line is left for the decimal comma
        // and it stays 0. The read still succeeds.
        ASSERT_TRUE(ReadText(head + "Cuts : 0\nCut Width : 0\nAngle : 0\nShapes :\nComma : 1\n", t));
        EXPECT_EQ(t.commasAsDecimal, 0);
    }
    // The first case cuts head after its first line break, dropping "Units Index : 6", and puts
    // index 12 in its place. In the last two, a later line stands where "Cuts" or "Shapes" is
    // required.
    const std::pair<std::string, std::string> broken[] = {
        {"units beyond the ten", "Units Index : 12\n" + head.substr(head.find('\n') + 1)},
        {"no separators and no columns", "Units Index : 0\nStart Import Line : 1\nAperture Position : 0\n"},
        {"no cuts line", head + "Cut Width : 0\n"},
        {"no shapes line", head + "Cuts : 0\nCut Width : 0\nAngle : 0\nGuess Mode : 0\n"},
    };
    for (const auto& [what, text] : broken) {
        CWizardTemplate t;
        EXPECT_FALSE(ReadText(text, t)) << what;
    }
    CWizardTemplate missing;
    missing.path = Path("none.wzd");
    EXPECT_FALSE(missing.Read(c, true));
}

TEST_F(TemplateFileTest, SavingRefusesWhatWouldBreakTheFolderOrTheFormats) {
    const CWizardTemplate t = SeparatedLayout();
    // The names of the built-in formats are taken, also when overwriting needs no question.
    EXPECT_FALSE(SaveTemplate(app, t, "Protel", true));
    // Checked before "protel" is saved: on a file system that ignores case, that file would also
    // be found under this path.
    EXPECT_FALSE(std::filesystem::exists(WizardTemplatePath(directory, "Protel")));
    // Built-in names are matched with their case, so the lower-case spelling is free to use.
    EXPECT_TRUE(SaveTemplate(app, t, "protel", true));
    EXPECT_FALSE(SaveTemplate(app, t, "", true));
    EXPECT_FALSE(SaveTemplate(app, t, "../up", true));
    EXPECT_FALSE(SaveTemplate(app, t, "a\\b", true));
    // From the layouts folder, "../up" would have landed here, one level higher.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "up.wzd"));

    // Without a display the overwrite question is answered No: the old file stays.
    const std::string path = WizardTemplatePath(directory, "protel");
    const std::string before = TempFolder::Read(path);
    CWizardTemplate other = t;
    // Changes the start line from 3 to 9, so the two files differ and comparing their text shows
    // which one is on disk.
    other.startLine = 9;
    EXPECT_FALSE(SaveTemplate(app, other, "protel", false));
    EXPECT_EQ(TempFolder::Read(path), before);
    EXPECT_TRUE(SaveTemplate(app, other, "protel", true));
    EXPECT_NE(TempFolder::Read(path), before);

    // A directory that is gone is made only when the user says so.
    ASSERT_TRUE(SetWizardDirectory(app, Path("gone")));
    // The final true covers overwriting only; it does not stand in for consent to make the
    // directory.
    EXPECT_FALSE(SaveTemplate(app, t, "Mine", true));
    EXPECT_FALSE(std::filesystem::exists(Path("gone")));

    // A file that cannot be replaced: reported, false.
    ASSERT_TRUE(SetWizardDirectory(app, directory));
    // A folder at the layout's own path blocks the file without relying on permissions.
    std::filesystem::create_directories(WizardTemplatePath(directory, "Folder"));
    EXPECT_FALSE(SaveTemplate(app, t, "Folder", true));

    // No directory yet: the folder browser has no display to show in.
    ASSERT_TRUE(SetWizardDirectory(app, ""));
    EXPECT_FALSE(SaveTemplate(app, t, "Mine", true));
    EXPECT_EQ(GetWizardDirectory(), "");
}

TEST_F(TemplateFileTest, TheFirstSaveAsksWhereLayoutsAreKept) {
    ASSERT_TRUE(SetWizardDirectory(app, ""));
    const std::string chosen = Path("chosen");
    std::filesystem::create_directories(chosen);
    QString title;
    // The driver must be in place before SaveTemplate, which does not return until its modal
    // dialog closes. The title is copied out for checking afterwards.
    const ScopedModalDrivers drivers({[&](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->setDirectory(QString::fromStdString(chosen));
        // "fileNameEdit" is the object name inside Qt's own file dialog; a native dialog has no
        // such child.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(chosen));
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    }});
    EXPECT_TRUE(SaveTemplate(app, SeparatedLayout(), "First", true));
    EXPECT_EQ(title, "Please select the directory where you would like to store your wizard files.");
    EXPECT_EQ(GetWizardDirectory(), chosen);
    EXPECT_TRUE(std::filesystem::is_regular_file(WizardTemplatePath(chosen, "First")));
}

TEST_F(TemplateFileTest, LayoutsAreListedByName) {
    // The ending matches in either case, "c.txt" is passed over, and "d.wzd/x" creates a folder
    // named d.wzd, which must not be listed as a layout.
    for (const char* name : {"b.wzd", "A.WZD", "c.txt", "d.wzd/x"})
        folder.Write(std::string("layouts/") + name, "x");
    // Titles are appended: an entry already in the list stays in front and is not sorted in with
    // the new ones.
    Strings titles = {"kept"};
    ListWizardLayouts(titles);
    EXPECT_EQ(titles, (Strings{"kept", "A", "b"}));
    Strings none;
    ListWizardLayouts(none, Path("nowhere"));
    EXPECT_TRUE(none.empty());
    // A trailing backslash on the directory must not change the resulting path.
    EXPECT_EQ(WizardTemplatePath("C:\\wiz\\", "T"), WizardTemplatePath("C:\\wiz", "T"));
}

TEST(TemplateCompare, TheGuessSettingsAndNamesDoNotCount) {
    const CWizardTemplate a = SeparatedLayout();
    CWizardTemplate b = SeparatedLayout();
    b.typeName = "other";
    b.path = "/x.wzd";
    b.guessMode = 2;
    b.guessStrings.clear();
    b.guessNumberMapped = 99;
    EXPECT_TRUE(a.IsSame(b));
    b.breaks = {4};  // breaks mean nothing in a layout of separated fields
    EXPECT_TRUE(a.IsSame(b));
    // Unlike typeName and path, the names given to shapes do count.
    b.shapeNames[1] = "Square";
    EXPECT_FALSE(a.IsSame(b));
    // Starting afresh leaves one difference at a time, so each check proves that its own field
    // counts.
    b = SeparatedLayout();
    // A difference of 0.0000000001 is enough to make two layouts differ.
    b.cutWidthDefault = 0.0150000001;
    EXPECT_FALSE(a.IsSame(b));
    b = SeparatedLayout();
    b.otherSeparators = {"|"};
    EXPECT_FALSE(a.IsSame(b));
    EXPECT_FALSE(a.IsSame(CWizardTemplate()));
    EXPECT_DOUBLE_EQ(CWizardTemplate(GerberFormat{}).cutWidthDefault, 0.015);
    GerberFormat metric;
    metric.flags |= GerberMetric;
    // The default depends on the format's flags: 0.015 without GerberMetric, 0.04 with it.
    EXPECT_DOUBLE_EQ(CWizardTemplate(metric).cutWidthDefault, 0.04);
}

TEST(TemplateSheet, GatheringAndApplyingAreInverse) {
    CKestrovaneApp app;
    Conversion c(app);
    const CWizardTemplate saved = SeparatedLayout();
    TemplateSheetData sheet;
    sheet.ApplyTemplateValues(saved);
    // Space and comma come first, then the other separators in their stored order.
    EXPECT_EQ(sheet.separators.separatorSet, " ,|#");
    EXPECT_EQ(sheet.startLine, 3);
    EXPECT_EQ(sheet.shapes.ShapeFor("RECT"), "Rectangle");

    // ApplyTemplateValues is not given the conversion, so the units index must be set on it
    // separately to match the saved layout's 1.
    SetUnitsIndex(c, 1);
    CWizardTemplate gathered;
    gathered.guessMode = 1;
    sheet.GatherTemplate(c, gathered);
    EXPECT_TRUE(gathered.IsSame(saved));
    EXPECT_EQ(gathered.guessMode, 1);
    // Gathering leaves the guess settings alone: the mode set beforehand stays 1, and the two
    // strings of the saved layout do not come through.
    EXPECT_TRUE(gathered.guessStrings.empty());

    CWizardTemplate columns;
    columns.columns = 1;
    columns.breaks = {4, 9};
    TemplateSheetData fixed;
    fixed.ApplyTemplateValues(columns);
    EXPECT_EQ(fixed.delimitingMode, 1);
    // The conversion still holds index 1 from the first half.
    SetUnitsIndex(c, 0);
    CWizardTemplate back;
    fixed.GatherTemplate(c, back);
    EXPECT_TRUE(back.IsSame(columns));
}

}  // namespace
}  // namespace kestrovane
