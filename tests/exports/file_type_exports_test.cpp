// GuessFileType and FileType as the host calls them: quiet and interactive, with the dialog that
// each kind of file gets (or none), the type texts, and the settings text.

#include "exports/file_type_exports.h"
#include "common/widgets.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "common/temp_folder.h"
#include "exports/module.h"
#include "platform/gui.h"

namespace kestrovane::testing {
namespace {

// The format 24 means two whole and four decimal digits, so 10000 is 1.0 inch. The line runs from
// (1, 1) to (3, 2), which gives the 2.0 x 1.0 board expected below.
constexpr const char* kExtendedGerber =
    "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nD10*\nX10000Y10000D02*\nX30000Y20000D01*\nM02*\n";
// Neither its units nor its format: measured as 2 x 1 inches at 2.4.
constexpr const char* kPlainDrill = "M48\nT01C0.020\n%\nT01\nX10000Y10000\nX30000Y20000\nM30\n";
// Plain text that carries no mark of a board format, for the cases where nothing may match.
constexpr const char* kProse = "Permission is hereby granted, free of charge, to any person\n";

class FileTypeExportTest : public ::testing::Test {
  protected:
    // The record of a guess of the file written into the test's folder.
    IMPORT_GUESSFILE Guess(const std::string& name, const std::string& content) {
        // The text is stored before its address is taken. A pointer into the temporary string
        // would dangle as soon as the statement ends, while this one lasts as long as the fixture.
        paths_.push_back(folder_.Write(name, content).string());
        IMPORT_GUESSFILE guess;
        guess.path = paths_.back().c_str();
        return guess;
    }

    // Every test gets a fresh module, so board limits set by a settings text in one test do not
    // reach the next.
    ExportsModule module_;
    TempFolder folder_;
    // The paths that the records point to; a deque keeps them where they are.
    std::deque<std::string> paths_;
};

TEST_F(FileTypeExportTest, NoMatchIsFalseAndLeavesTheRecord) {
    IMPORT_GUESSFILE guess = Guess("LICENSE", kProse);
    {
        // With no drivers given, this object just counts windows; the inner block ends its watch
        // before the interactive part installs its own.
        const ScopedModalDrivers drivers({});
        EXPECT_FALSE(RunGuessFileType(module_, guess, KSV_QUIET, nullptr));
        EXPECT_EQ(drivers.WindowsShown(), 0u);
    }
    // Environment with an empty name is what the record held before the call, so these values mean
    // "not written" and not a type that was found.
    EXPECT_EQ(guess.info.m_type, CAM_FILE::Environment);
    EXPECT_TRUE(guess.info.m_fileName.empty());

    // Interactive, the user is told.
    std::string text;
    const ScopedModalDrivers drivers({[&](QWidget& box) {
        // "qt_msgbox_label" is the name QMessageBox gives to the label with its text. The message
        // is expected to name the file without its folder.
        text = Child<QLabel>(box, "qt_msgbox_label")->text().toStdString();
        static_cast<QDialog&>(box).accept();
    }});
    EXPECT_FALSE(RunGuessFileType(module_, guess, KSV_INTERACTIVE, nullptr));
    EXPECT_EQ(text, "No file type match found for:\nLICENSE");
}

TEST_F(FileTypeExportTest, QuietGerberAndDrillFilesAreMeasuredWithoutADialog) {
    const ScopedModalDrivers drivers({});
    IMPORT_GUESSFILE drill = Guess("plain.drl", kPlainDrill);
    EXPECT_TRUE(RunGuessFileType(module_, drill, KSV_QUIET, nullptr));
    EXPECT_EQ(drill.info.m_type, CAM_FILE::NcExcellon);
    EXPECT_EQ(drill.info.m_fileName, "plain.drl");
    // The drill file states no format, so the size rests on a measured guess and is only checked
    // to be there. The Gerber file states its format and is checked exactly.
    EXPECT_GT(drill.info.m_boardWidth, 0);

    IMPORT_GUESSFILE gerber = Guess("top.gbr", kExtendedGerber);
    EXPECT_TRUE(RunGuessFileType(module_, gerber, KSV_QUIET, nullptr));
    EXPECT_EQ(gerber.info.m_type, CAM_FILE::ExtendedGerber);
    EXPECT_NEAR(gerber.info.m_boardWidth, 2.0, 1e-9);
    EXPECT_NEAR(gerber.info.m_boardHeight, 1.0, 1e-9);
    EXPECT_EQ(drivers.WindowsShown(), 0u);
}

TEST_F(FileTypeExportTest, ArchivesAndSomeFormatsGetNoDialog) {
    struct Case {
        const char* name;
        const char* content;
        CAM_FILE::TYPE type;
    };
    // The files a.pak and job.tgz are empty, so their names alone must give the type; the others
    // also have a first line typical of their format.
    const Case cases[] = {
        {"a.zip", "PK", CAM_FILE::Zip},
        {"a.pak", "", CAM_FILE::Pak},
        {"outline.dxf", "0\nSECTION\n2\nHEADER\n", CAM_FILE::Dxf},
        {"a.dpf", "Barco DPF\n", CAM_FILE::Dpf},
        {"chip.gds", "BGNLIB\n", CAM_FILE::GdsText},
        {"board.xml", "<IPC-2581 revision=\"B\">\n", CAM_FILE::Ipc2581},
        {"job.tgz", "", CAM_FILE::OdbPlusPlus},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Made anew for each file, so the count of windows belongs to that file alone. The calls
        // are interactive, which makes zero windows a property of the type and not of quiet mode.
        const ScopedModalDrivers drivers({});
        IMPORT_GUESSFILE guess = Guess(test.name, test.content);
        EXPECT_TRUE(RunGuessFileType(module_, guess, KSV_INTERACTIVE, nullptr));
        EXPECT_EQ(guess.info.m_type, test.type);
        EXPECT_EQ(drivers.WindowsShown(), 0u);
    }
}

TEST_F(FileTypeExportTest, OtherFilesAreShownByTheirType) {
    IMPORT_GUESSFILE guess = Guess("pens.plt", "IN;SP1;PU0,0;PD100,0;PD100,100;PD0,100;PD0,0;PU;");
    std::string title;
    std::string type;
    const ScopedModalDrivers drivers({[&](QWidget& window) {
        title = window.windowTitle().toStdString();
        type = Child<QLineEdit>(window, "typeText")->text().toStdString();
        QTest::mouseClick(Child<QPushButton>(window, "cancelButton"), Qt::LeftButton);
    }});
    // False has two meanings: no match, which leaves the record alone, and a cancelled window as
    // here, where the record already holds the type that was found.
    EXPECT_FALSE(RunGuessFileType(module_, guess, KSV_INTERACTIVE, nullptr));
    EXPECT_EQ(title, "Guess File Result for pens.plt");
    EXPECT_EQ(type, "HPGL/ HPGL2 file.");
    EXPECT_EQ(guess.info.m_type, CAM_FILE::Hpgl);
}

TEST_F(FileTypeExportTest, TheFormatDialogEditsTheCallersRecord) {
    IMPORT_GUESSFILE guess = Guess("plain.drl", kPlainDrill);
    std::string type;
    {
        const ScopedModalDrivers drivers({[&](QWidget& window) {
            type = Child<QLineEdit>(window, "typeText")->text().toStdString();
            QRadioButton* metric = Child<QRadioButton>(window, "metric");
            // A radio button reacts only to clicks on its mark and text. The default click at the
            // centre can miss both when the button is stretched, so the click goes to the mark
            // near the left edge.
            QTest::mouseClick(metric, Qt::LeftButton, {}, QPoint(6, metric->height() / 2));
            QTest::mouseClick(Child<QPushButton>(window, "cancelButton"), Qt::LeftButton);
        }});
        // Cancelled after a change: false, and the record carries the change.
        EXPECT_FALSE(RunGuessFileType(module_, guess, KSV_INTERACTIVE, nullptr));
    }
    EXPECT_EQ(type, "Excellon NC file.");
    EXPECT_FALSE(guess.info.m_english);

    const ScopedModalDrivers drivers({[&](QWidget& window) {
        QTest::mouseClick(Child<QPushButton>(window, "okButton"), Qt::LeftButton);
    }});
    // The same record is used again, and OK instead of Cancel is what turns the answer into true.
    EXPECT_TRUE(RunGuessFileType(module_, guess, KSV_INTERACTIVE, nullptr));
    EXPECT_EQ(drivers.WindowsShown(), 1u);
}

TEST_F(FileTypeExportTest, TheSettingsTextSetsTheExpectedBoard) {
    IMPORT_GUESSFILE guess = Guess("top.gbr", kExtendedGerber);
    EXPECT_TRUE(
        RunGuessFileType(module_, guess, KSV_QUIET, "MinSizeX=1, MaxSizeX=10, MaxSizeY=12, BoardUnits=Inch"));
    EXPECT_DOUBLE_EQ(module_.CurrentBoardLimits.minX, 1.0);
    // The text has no MinSizeY, so this 1.0 does not come from it: a key left out still gets a
    // value.
    EXPECT_DOUBLE_EQ(module_.CurrentBoardLimits.minY, 1.0);
    EXPECT_DOUBLE_EQ(module_.CurrentBoardLimits.maxX, 10.0);
    EXPECT_DOUBLE_EQ(module_.CurrentBoardLimits.maxY, 12.0);
    // A guess without the text takes the settings store's, here the defaults.
    EXPECT_TRUE(RunGuessFileType(module_, guess, KSV_QUIET, nullptr));
    // The 10 of the call before is gone; limits from a settings text hold for that call and are
    // replaced by the next.
    EXPECT_DOUBLE_EQ(module_.CurrentBoardLimits.maxX, 26.0);
}

TEST_F(FileTypeExportTest, ApertureListsAreNamedByTheirSource) {
    const std::string list = folder_
                                 .Write("board.apt",
                                        "Aperture Table - Dimensions in mils\r\n"
                                        "Dcode    Shape     Width/O.D. Height/I.D.     OTHER\r\n"
                                        "D10 ROUND 10\r\nD11 RECTANGLE 60 40\r\n")
                                 .string();
    // Filled by hand without a guess, so the source's name has to come from reading the file at
    // m_path.
    CFileInfo record;
    record.m_type = CAM_FILE::Aperture;
    record.m_path = list;
    EXPECT_EQ(GuessTypeText(module_, record), "Ap Source 7 aperture file.");
    // Neither a layout nor a built-in source: the bare words, with their leading blank.
    record.m_path = folder_.Write("prose.txt", kProse).string();
    EXPECT_EQ(GuessTypeText(module_, record), " aperture file.");
    record.m_type = CAM_FILE::NcWessel;
    // The path still leads to the prose file. For this type the words follow from the type alone,
    // without a source name.
    EXPECT_EQ(GuessTypeText(module_, record), "Wessel NC file.");
}

TEST_F(FileTypeExportTest, FileTypeGivesTheShortName) {
    // The record is a temporary, but its path points into the fixture's deque and stays valid.
    EXPECT_STREQ(RunFileType(module_, Guess("top.gbr", kExtendedGerber).path), "EXT. GERBER");
    EXPECT_STREQ(RunFileType(module_, Guess("prose.txt", kProse).path), "");
    // A file that cannot be read gives an empty string and not null, so a caller can use the
    // result without a check. The null path below is answered in the same way.
    EXPECT_STREQ(RunFileType(module_, (folder_.path() / "missing.gbr").c_str()), "");
    // The export itself, on the library's own module state.
    EXPECT_STREQ(FileType((folder_.path() / "missing.gbr").c_str()), "");
    EXPECT_STREQ(FileType(nullptr), "");
}

}  // namespace
}  // namespace kestrovane::testing
