// The conversion's dialogs, opened on the offscreen platform and worked through their controls.

#include "common/widgets.h"
#include "conversion/conversion.h"
#include "conversion/dialogs/dlg_report_errors.h"
#include "conversion/dialogs/dlg_units2.h"
#include "conversion/dialogs/dlg_wheel.h"
#include "conversion/driver.h"
#include "conversion/source_table.h"
#include "conversion/units.h"
#include "conversion_fixture.h"
#include "platform/gui.h"
#include "support/line_input.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kestrovane::testing {
namespace {

// Puts a list in the conversion's input by hand, so that a dialog can be asked for directly,
// without a run of the driver.
class DialogsTest : public ConversionTest {
  protected:
    void Open(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder.Write(name, text);
        c.out.ApertureFileRealPath = file.string();
        c.out.ApertureFilePath = file.string();
        // Only a to z change. This spelling is the one the dialog shows, "LIST.TXT" for list.txt,
        // while the stream is opened by the path as written.
        for (char& ch : c.out.ApertureFilePath)
            ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        c.input.InputFile = InputStream::Open(file.string());
        ASSERT_TRUE(c.input.InputFile);
    }
};

TEST_F(DialogsTest, UnitsDialogShowsTheFileAndAppliesTheChoice) {
    const std::string longLine(600, 'x');
    Open("list.txt", "D10 ROUND 5\n" + longLine + "\nlast line");
    c.units.UnitsIndex = Mils;
    ReadInputLine(c.input);

    std::string title;
    std::string caption;
    QString content;
    int rows = 0;
    int selected = -1;
    // The driver must be in place before AskApertureUnits, which returns only when the modal
    // window has closed. What the window shows is copied into locals while it is open and checked
    // afterwards.
    ScopedModalDrivers drivers({[&](QWidget& window) {
        title = window.windowTitle().toStdString();
        caption = Child<QLabel>(window, "contentLabel")->text().toStdString();
        content = Child<QPlainTextEdit>(window, "fileContent")->toPlainText();
        QListWidget* list = Child<QListWidget>(window, "unitsList");
        rows = list->count();
        selected = list->currentRow();
        // The list starts on row 1, the Mils set above, and five Down keys take it to row 6 of the
        // ten, which must come back as Millimetres.
        list->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        Press(window, QDialogButtonBox::Ok);
    }});
    EXPECT_TRUE(AskApertureUnits(c));
    EXPECT_EQ(drivers.WindowsShown(), 1u);
    EXPECT_EQ(title, "Units used in LIST.TXT");
    EXPECT_EQ(caption, "File content of LIST.TXT");
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(selected, 1);
    // The 600 characters, read in two pieces, are one line; the last line shows without an end.
    EXPECT_EQ(content.toStdString(), "D10 ROUND 5\n" + longLine + "\nlast line");
    EXPECT_EQ(c.units.UnitsIndex, Millimetres);
    EXPECT_DOUBLE_EQ(c.units.UnitsScale, 0.1);
    EXPECT_EQ(app.m_result, "Units=mm");
    // The reader that asked keeps its line and its place.
    EXPECT_EQ(c.input.InputLineNumber, 1u);
    EXPECT_STREQ(c.input.InputLine, "D10 ROUND 5\n");
    ReadInputLine(c.input);
    EXPECT_EQ(std::string(c.input.InputLine), std::string(500, 'x'));
}

TEST_F(DialogsTest, UnitsDialogTextAndCancel) {
    Open("a.lst", "one\r\ntwo\n" + std::string(497, 'y') + "\nz");
    CDlgUnits2 dialog(c);
    // Called directly, so that the text is built without a window being shown.
    dialog.OnInitDialog();
    // Lines shorter than 498 characters with their line end get CR LF; longer ones keep theirs.
    EXPECT_EQ(dialog.FileText(), "one\r\ntwo\r\n" + std::string(497, 'y') + "\nz");

    ScopedModalDrivers drivers({[](QWidget& window) { Press(window, QDialogButtonBox::Cancel); }});
    c.units.UnitsIndex = TenthMils;
    EXPECT_FALSE(AskApertureUnits(c));
    // Cancel must leave the earlier choice standing and add nothing to the recorded parameters.
    EXPECT_EQ(c.units.UnitsIndex, TenthMils);
    EXPECT_EQ(app.m_result, "");
}

TEST_F(DialogsTest, WheelDialogOffersTheFilesCountAnd24) {
    std::string first;
    bool firstChecked = false;
    ScopedModalDrivers drivers({[&](QWidget& window) {
        QRadioButton* own = Child<QRadioButton>(window, "ownSize");
        first = own->text().toStdString();
        firstChecked = own->isChecked();
        // The button takes a click on its circle or its text.
        QRadioButton* size24 = Child<QRadioButton>(window, "size24");
        QTest::mouseClick(size24, Qt::LeftButton, {}, QPoint(6, size24->height() / 2));
        Press(window, QDialogButtonBox::Ok);
    }});
    // The count passed in, 37, must be the text of the first button, and that button must start
    // out checked. The driver then picks 24, so the results below can only come from the click.
    EXPECT_TRUE(AskWheelSize(c, 37));
    EXPECT_EQ(first, "37");
    EXPECT_TRUE(firstChecked);
    EXPECT_EQ(c.units.WheelSizeIndex, 1);
    EXPECT_EQ(app.m_result, "WheelSize=24");
    EXPECT_EQ(c.units.WheelListHeading, "#    24 apertures, 6 special shapes");
}

TEST_F(DialogsTest, ErrorReportNamesTheFile) {
    // No such file is made here: both the name and the message come from the path alone, with its
    // folders left off.
    DlgReportErrors dialog("/tmp/Quandrivel/QDV3.err");
    EXPECT_EQ(dialog.m_fileName(), "QDV3.err");
    EXPECT_EQ(
        dialog.m_message(),
        "Error messages were output to QDV3.err.\nIf you believe these errors are incorrect, please contact "
        "Quandrivel Technical Support.");
}

// The report is shown while its file is still there, and the file goes once the dialog is closed.
TEST_F(DialogsTest, ConversionWithErrorsShowsItsReport) {
    app.m_params = "Map=False";
    // One OVAL line gives one error, which is enough for the report to appear.
    const std::filesystem::path file = folder.Write("list.txt", "D10 OVAL 0.1\n");
    c.CurrentApertureSource = ApSource7Source;
    std::string shownReport;
    std::string title;
    std::string message;
    ScopedModalDrivers drivers({[&](QWidget& window) {
        title = window.windowTitle().toStdString();
        message = Child<QLabel>(window, "message")->text().toStdString();
        // The report has to be read inside the callback, since its file is gone by the time the
        // conversion returns.
        shownReport = TempFolder::Read(c.errors.ErrorFilePath);
        QTest::mouseClick(Child<QPushButton>(window, "okButton"), Qt::LeftButton);
    }});
    ConvertBuiltInApertureFile(c, file.string(), true, info);
    EXPECT_EQ(title, "Error Report Generated");
    // With position 0, rfind can match only at the very start, so this checks the beginning of the
    // message and leaves the rest of the file name open.
    EXPECT_EQ(message.rfind("Error messages were output to QDV", 0), 0u);
    // The file was read as bytes, so the expected text is written with LF and passed through Crlf.
    // ApertureFilePath is taken after the run because the driver fills it in.
    EXPECT_EQ(shownReport, Crlf("Quandrivel - KestroVane Error File -\n"
                                "\nError number 4:\nUnrecognized shape line 1\nD10 OVAL 0.1\nin " +
                                c.out.ApertureFilePath +
                                ".\n"
                                "\nFormat = Ap Source 7\n"
                                "Choose units = inches\n"
                                "All aperture files use same units (Wildcard) = False\n"
                                "Units for aperture list defined = False\n"
                                "Macro running = True\n"
                                "Macro units not defined in file\n"
                                "Macro record string dump:\nMap=False\n"));
    // ErrorFilePath still holds the name after the file is deleted, which is what makes this check
    // possible.
    EXPECT_FALSE(std::filesystem::exists(c.errors.ErrorFilePath));
}

}  // namespace
}  // namespace kestrovane::testing
