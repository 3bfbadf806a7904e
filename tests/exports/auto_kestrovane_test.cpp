// The aperture import of a Gerber file being loaded: no list for a Gerber file with its own
// apertures, the one list beside it, the user's choice among several, and the refusals.

#include "exports/auto_kestrovane.h"
#include "common/widgets.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "conversion/source_table.h"
#include "exports/dialogs/dlg_specify_apt_list.h"
#include "exports/import_fixture.h"
#include "platform/gui.h"

namespace kestrovane::testing {
namespace {

// Defines D10 itself with %ADD10, so the import has nothing to look for.
constexpr const char* kExtendedGerber =
    "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nD10*\nX10000Y10000D02*\nX30000Y20000D01*\nM02*\n";
// RS-274-D: its apertures are in a list of their own.
constexpr const char* kBasicGerber = "D10*\nX10000Y10000D02*\nX30000Y20000D01*\nM02*\n";
// Its D-codes, 20 and 21, differ from those the tests expect of the other list, so a record in the
// environment file shows which of the two was converted.
constexpr const char* kOtherMilsList =
    "Aperture Table - Dimensions in mils\r\n"
    "Dcode    Shape     Width/O.D. Height/I.D.     OTHER\r\n"
    "D20 ROUND 30\r\n"
    "D21 ROUND 40\r\n";
constexpr const char* kIpcD356 =
    "C  IPC-D-356 netlist\n"
    "P  UNITS CUST 0\n"
    "317GND              VIA         D  24PA00X  14900Y   1450X 396Y 396\n"
    "999\n";
// A list whose conversion would have to change the Gerber files as well. During a load that is
// refused, so the tests use it for the refusal and for the Gerber file staying as it was.
constexpr const char* kParList =
    "PAR APERTURE LIST\nENGLISH UNITS\nPLOTMODE ABSOLUTE\nNOZERO LEADING\nFORMAT 2,4\n"
    "STATIONNUMBER 1 LINEWIDTH 10 FLASHNUMBER D10 ;ROUND\n"
    "STATIONNUMBER 2 LINEWIDTH 20 FLASHNUMBER D11 ;ROUND\n"
    "STATIONNUMBER 3 LINEWIDTH 60 FLASHNUMBER D12 ;SQUARE\n";

class AutoKestrovaneTest : public ImportTest {
  protected:
    // A quiet import of the Gerber file, as the host loads it.
    IMPORT_APERTURE_INFO Load(const std::string& gerber) {
        // The import info holds a pointer into this string, not a copy, so the string is a member
        // and outlives the call. A second Load in the same test replaces the text, and an earlier
        // info must have been run by then.
        gerber_ = gerber;
        IMPORT_APERTURE_INFO info = SingleImport();
        info.verboseMode = KSV_QUIET;
        info.gerberPath = gerber_.c_str();
        return info;
    }
    // Gives an empty text when no file was written, so that a failed import shows up as a missing
    // record and not as a read error.
    std::string Environment() const {
        return std::filesystem::exists(EnvironmentFile()) ? TempFolder::Read(EnvironmentFile())
                                                          : std::string();
    }

    std::string gerber_;
};

TEST_F(AutoKestrovaneTest, AGerberFileWithItsOwnAperturesNeedsNoList) {
    // A list that could be converted lies beside the file on purpose. The missing environment file
    // then shows that it was passed over, not that there was none to find.
    WriteList("board.apt", kGuessableMilsList);
    // A named string, because the info keeps a bare pointer to its characters until the import has
    // run.
    const std::string params = "AllowDCodes4Thru9=True";
    IMPORT_APERTURE_INFO info = Load(WriteList("board.gbr", kExtendedGerber));
    info.params = params.c_str();
    EXPECT_TRUE(RunAutoKestrovane(module_, info));
    // With nothing to convert, the parameters come back unchanged as the result.
    EXPECT_EQ(info.result, params);
    EXPECT_FALSE(std::filesystem::exists(EnvironmentFile()));
    // The look into the Gerber file must not leave it open in the conversion, or the next read
    // would start with a file in hand.
    EXPECT_FALSE(module_.conversion.input.InputFile);
    EXPECT_TRUE(HasEmbeddedApertures(module_, (folder_.path() / "board.gbr").string()));
    EXPECT_FALSE(HasEmbeddedApertures(module_, WriteList("basic.gbr", kBasicGerber)));
}

TEST_F(AutoKestrovaneTest, TheOneListBesideTheGerberFileIsConverted) {
    WriteList("board.apt", kGuessableMilsList);
    // Beside it a netlist and a drill file, which no aperture source reads.
    WriteList("board.ipc", kIpcD356);
    WriteList("board.drl", "M48\nT01C0.020\n%\nT01\nX10000Y10000\nM30\n");
    // A list that can be read but has another base name. It must not become a second candidate,
    // which would bring up the choice.
    WriteList("other.apt", kOtherMilsList);
    IMPORT_APERTURE_INFO info = Load(WriteList("board.gbr", kBasicGerber));
    // No window is expected, so there are no drivers. The object is here to count the windows that
    // appear, and the count must be 0.
    const ScopedModalDrivers drivers({});
    EXPECT_TRUE(RunAutoKestrovane(module_, info));
    EXPECT_EQ(drivers.WindowsShown(), 0u);
    EXPECT_EQ(module_.conversion.CurrentApertureSource, ApSource7Source);
    EXPECT_NE(Environment().find("11 2 0.06 0.04\r\n"), std::string::npos) << Environment();
    EXPECT_FALSE(module_.conversion.input.InputFile);
}

TEST_F(AutoKestrovaneTest, OnlyTheFileNameLosesItsExtension) {
    // The folder name has a dot and the file name has none. Cutting the whole path at its last dot
    // would leave "job" and look for the list in the wrong place.
    std::filesystem::create_directories(folder_.path() / "job.v2");
    WriteList("job.v2/board.apt", kGuessableMilsList);
    IMPORT_APERTURE_INFO info = Load(WriteList("job.v2/board", kBasicGerber));
    EXPECT_TRUE(RunAutoKestrovane(module_, info));
    // The environment file is written to the folder of the Gerber file.
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "job.v2" / "__wtmp__.env"));
}

TEST_F(AutoKestrovaneTest, TheUserChoosesAmongSeveralLists) {
    WriteList("board.ap1", kGuessableMilsList);
    WriteList("board.ap2", kOtherMilsList);
    IMPORT_APERTURE_INFO info = Load(WriteList("board.gbr", kBasicGerber));
    std::string message;
    int rows = 0;
    std::string shown;
    // Runs while the dialog is open, so the labels are read at that point and kept in locals for
    // the checks after the import. The dialog starts on the first list. The driver moves to the
    // second, reads the title that follows the selection, and closes with OK.
    const ScopedModalDrivers drivers({[&](QWidget& window) {
        message = Child<QLabel>(window, "message")->text().toStdString();
        QListWidget* list = Child<QListWidget>(window, "candidates");
        rows = list->count();
        list->setCurrentRow(1);
        shown = Child<QLabel>(window, "contentTitle")->text().toStdString();
        QTest::mouseClick(Child<QDialogButtonBox>(window, "buttons")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }});
    EXPECT_TRUE(RunAutoKestrovane(module_, info));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(message, "Please specify the Aperture File that defines apertures for " + gerber_ + ".");
    EXPECT_EQ(shown, "File content of " + (folder_.path() / "board.ap2").string());
    // The second list was converted.
    EXPECT_NE(Environment().find("20 0 0.03 0\r\n"), std::string::npos) << Environment();
}

TEST_F(AutoKestrovaneTest, WithoutAListNothingIsConvertedOrWrittenBack) {
    // The netlist has the right base name, but no source reads it, so there is no candidate and
    // the import falls back to asking for a file.
    WriteList("board.ipc", kIpcD356);
    IMPORT_APERTURE_INFO info = Load(WriteList("board.gbr", kBasicGerber));
    // No display: the file dialog that asks for the list is cancelled.
    EXPECT_FALSE(RunAutoKestrovane(module_, info));
    // A cancelled import leaves nothing behind: no result text, no environment file and no open
    // input.
    EXPECT_TRUE(info.result.empty());
    EXPECT_FALSE(std::filesystem::exists(EnvironmentFile()));
    EXPECT_FALSE(module_.conversion.input.InputFile);
}

TEST_F(AutoKestrovaneTest, AListThatRewritesGerberFilesIsRefused) {
    const std::string list = WriteList("board.par", kParList);
    IMPORT_APERTURE_INFO info = Load(WriteList("board.gbr", kBasicGerber));
    // Load asks for a quiet import, which would refuse without a word. The message box is part of
    // this test, so messages are turned on.
    info.verboseMode = KSV_INTERACTIVE;
    std::string text;
    {
        // Takes the text before the box is closed, as the label goes away with it. The inner block
        // ends the drivers before the second, quiet import.
        const ScopedModalDrivers drivers({[&](QWidget& box) {
            text = Child<QLabel>(box, "qt_msgbox_label")->text().toStdString();
            static_cast<QDialog&>(box).accept();
        }});
        EXPECT_FALSE(RunAutoKestrovane(module_, info));
    }
    EXPECT_EQ(text,
              list +
                  " requires modification of the gerber files which is not allowed during Autoload.  Use "
                  "Import Apertures instead.");
    EXPECT_TRUE(info.result.empty());
    EXPECT_FALSE(std::filesystem::exists(EnvironmentFile()));
    // The same list named as the list itself.
    IMPORT_APERTURE_INFO named = Load((folder_.path() / "board.par").string());
    // Naming the list directly skips the search beside the Gerber file but not the refusal.
    named.pathIsApertureList = 1;
    EXPECT_FALSE(RunAutoKestrovane(module_, named));
    // The bytes are compared after both attempts, as neither may have touched the Gerber file.
    EXPECT_EQ(TempFolder::Read(folder_.path() / "board.gbr"), kBasicGerber);
}

TEST_F(AutoKestrovaneTest, AListNamedItselfIsConvertedAsItIs) {
    IMPORT_APERTURE_INFO info = Load(WriteList("board.apt", kGuessableMilsList));
    // With this flag the path is read as the list itself, and no other file beside it is looked
    // for.
    info.pathIsApertureList = 1;
    EXPECT_TRUE(RunAutoKestrovane(module_, info));
    EXPECT_NE(Environment().find("10 0 0.01 0\r\n"), std::string::npos);

    // An extended Gerber file named as the list needs none; anything else is no list.
    IMPORT_APERTURE_INFO gerber = Load(WriteList("top.gbr", kExtendedGerber));
    gerber.pathIsApertureList = 1;
    EXPECT_TRUE(RunAutoKestrovane(module_, gerber));
    // Text that no source recognizes fails the import and leaves the result empty, although the
    // file exists and can be read.
    IMPORT_APERTURE_INFO prose = Load(WriteList("notes.txt", "Nothing to see here.\n"));
    prose.pathIsApertureList = 1;
    EXPECT_FALSE(RunAutoKestrovane(module_, prose));
    EXPECT_TRUE(prose.result.empty());
}

// ---- The dialog on its own ----

TEST_F(AutoKestrovaneTest, TheChoiceShowsTheContentOfTheSelectedList) {
    // The middle line is longer than one read of the line input, so it arrives in pieces. They
    // have to be joined without a line end between them, which the single run of 600 characters
    // below checks.
    WriteList("board.ap1", "D10 ROUND 10\n" + std::string(600, 'x') + "\nlast");
    WriteList("board.ap2", kOtherMilsList);
    // The candidates are bare names. The dialog finds them in the folder of the Gerber file, as
    // the title with its full path shows.
    CDlgSpecifyAptList dialog(module_.conversion, (folder_.path() / "board.gbr").string(),
                              {"board.ap1", "board.ap2"});
    // Called directly, without showing a window. It selects the first list and loads its content.
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_selection, 0);
    // Each line ends in CR LF, except the piece of a line cut by the line input.
    EXPECT_EQ(dialog.m_content, "D10 ROUND 10\r\n" + std::string(600, 'x') + "\r\nlast");
    // The preview must close its file again, because the conversion that follows opens its list
    // through the same input.
    EXPECT_FALSE(module_.conversion.input.InputFile);
    dialog.OnSelChange(1);
    EXPECT_EQ(dialog.m_contentTitle, "File content of " + (folder_.path() / "board.ap2").string());
    dialog.OnOK();
    // The choice comes back as the bare name it was given, so the caller has to add the folder
    // itself.
    EXPECT_EQ(dialog.m_selected, "board.ap2");
}

}  // namespace
}  // namespace kestrovane::testing
