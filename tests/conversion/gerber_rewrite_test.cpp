// The two formats that add their apertures to the Gerber files ("Ap Source 13" and "Par"): what a
// rewritten file holds, byte for byte, and that a Gerber file stays as it was after No, after
// Cancel in the progress window and after a failed write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "conversion/errors.h"
#include "conversion/header.h"
#include "conversion/readers/gerber_rewrite.h"
#include "conversion/source_table.h"
#include "conversion_fixture.h"
#include "conversion_harness.h"
#include "platform/gui.h"

namespace kestrovane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderContent(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = TempFolder::Read(entry.path());
    return files;
}

// A message box driver: presses `button` and keeps the box's text.
ScopedModalDrivers::Driver Answer(QMessageBox::StandardButton button, std::vector<std::string>* texts) {
    return [button, texts](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_NE(box, nullptr) << window.windowTitle().toStdString();
        texts->push_back(box->text().toStdString());
        ASSERT_NE(box->button(button), nullptr);
        box->button(button)->click();
    };
}

// What the Gerber files dialog showed.
struct FilesDialogSeen {
    std::string title;
    std::string prompt;
    std::vector<std::string> filters;
};

// The Gerber files dialog: names the files in its file-name box and opens them.
ScopedModalDrivers::Driver ChooseFiles(std::filesystem::path folder, QString names, FilesDialogSeen* seen) {
    return [folder, names, seen](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        seen->title = dialog->windowTitle().toStdString();
        if (auto* label = dialog->findChild<QLabel*>("prompt"))
            seen->prompt = label->text().toStdString();
        for (const QString& filter : dialog->nameFilters())
            seen->filters.push_back(filter.toStdString());
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        dialog->setDirectory(QString::fromStdString(folder.string()));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(names);
        static_cast<QDialog*>(dialog)->accept();
    };
}

// The progress window while it is up.
QWidget* ProgressWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "CDlgModifyingGerber" && widget->isVisible())
            return widget;
    }
    return nullptr;
}

class GerberRewriteTest : public ConversionTest {
  protected:
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        return folder.Write(name, content);
    }
    std::vector<std::string> boxes;
};

// ---- "Ap Source 13" ----

// The report describes three files: values in mils, in inches and in millimetres (a metric file).
// On disk they are spelled in other cases than in the report.
const std::string top = "G04 top*\r\nX0Y0D02*\xFF\r\nX100Y0D01*\nM02*\n";
const std::string bottom = "G04 bottom*\nM02*\n";
const std::string inner = "G04 inner*\nM02*\n";

void WriteApSource13Gerbers(const TempFolder& folder) {
    folder.Write("top.gbr", top);
    folder.Write("BOTTOM.GBR", bottom);
    folder.Write("inner.gbr", inner);
}

TEST_F(GerberRewriteTest, ApSource13AddsEachFilesDefinitionsInItsOwnUnits) {
    WriteApSource13Gerbers(folder);
    Write("_tmp_", "a file of the user's own\n");
    const ScopedModalDrivers drivers(
        {Answer(QMessageBox::Yes, &boxes), Answer(QMessageBox::Ok, &boxes), Answer(QMessageBox::Ok, &boxes)});
    const ConvertedList out = ConvertList(folder, ReadFixtureList("ap-source-13.lst"), "Ap Source 13", "");

    EXPECT_FALSE(out.result);  // the host is to import the Gerber files themselves
    EXPECT_EQ(out.recognized, 7u);
    EXPECT_EQ(out.unrecognized, 0u);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(
        boxes[0],
        "In order to import this aperture information Kestrovane will add extended Gerber information to "
        "TOP.GBR, BOTTOM.GBR, INNER.GBR.  Continue?");
    EXPECT_EQ(boxes[1], "Extended Gerber information has been added to TOP.GBR, BOTTOM.GBR, INNER.GBR.");
    EXPECT_THAT(boxes[2], HasSubstr("Shapes: 7 recognized, 0 unrecognized."));

    std::map<std::string, std::string> files = FolderContent(folder.path());
    EXPECT_EQ(files["top.gbr"],
              "*%FSLAX24Y24*%\r\n%MOIN*%\r\n"
              "%ADD10C,0.05*%\r\n%ADD11R,0.06X0.06*%\r\n%ADD100P,0.06X8*%\r\n"
              "%AMPAD1*1,1,0.05,0,0*1,0,0.02,0,0*20,1,0.01,-0.025,0,0.025,0*%\r\n%ADD12PAD1*%\r\n"
              "G04 top*\r\nX0Y0D02*\xFF\r\nX100Y0D01*\r\nM02*\r\n");
    EXPECT_EQ(
        files["BOTTOM.GBR"],
        "*%FSLAX35Y35*%\r\n%MOIN*%\r\n%ADD10C,0.05*%\r\n%ADD11R,0.07X0.07*%\r\nG04 bottom*\r\nM02*\r\n");
    EXPECT_EQ(files["inner.gbr"], "*%FSTAX35Y35*%\r\n%MOMM*%\r\n%ADD10C,0.5*%\r\nG04 inner*\r\nM02*\r\n");
    EXPECT_EQ(files["_tmp_"], "a file of the user's own\n");
    // No environment file and no temporary copy is left.
    files.erase("list.apt");
    EXPECT_EQ(files.size(), 4u);
}

TEST_F(GerberRewriteTest, ApSource13ChangesNothingAfterNo) {
    WriteApSource13Gerbers(folder);
    const std::map<std::string, std::string> before = FolderContent(folder.path());
    // Without a display the question is answered No.
    const ConvertedList out = ConvertList(folder, ReadFixtureList("ap-source-13.lst"), "Ap Source 13", "");
    EXPECT_FALSE(out.result);
    EXPECT_THAT(out.messages, HasSubstr("will add extended Gerber information to TOP.GBR"));
    std::map<std::string, std::string> after = FolderContent(folder.path());
    after.erase("list.apt");
    EXPECT_EQ(after, before);
}

TEST_F(GerberRewriteTest, ApSource13LeavesAFileWholeWhenItsCopyCannotBeWritten) {
    // A copy that the file-size limit cuts off fails at its close; the old file stays.
    const std::string large = "G04 top*\n" + std::string(20000, 'X') + "\nM02*\n";
    Write("top.gbr", large);
    Write("BOTTOM.GBR", bottom);
    Write("inner.gbr", inner);
    const std::string list = ReadFixtureList("ap-source-13.lst");
    const ScopedModalDrivers drivers({Answer(QMessageBox::Yes, &boxes), Answer(QMessageBox::Ok, &boxes)});
    DisplayAvailable();

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const ConvertedList out = ConvertList(folder, list, "Ap Source 13", "");
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(out.result);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Error number 9:\nRan out of disk space.");
    std::map<std::string, std::string> files = FolderContent(folder.path());
    EXPECT_EQ(files["top.gbr"], large);
    EXPECT_EQ(files["BOTTOM.GBR"], bottom);
    files.erase("list.apt");
    EXPECT_EQ(files.size(), 3u);
}

TEST_F(GerberRewriteTest, ApSource13FindsItsFilesOnlyInTheReportsFolder) {
    // The report names a file elsewhere; only its name counts, and the report's folder has none.
    const std::string report =
        "  PRINTING OF PARAMETERS AND APERTURES FOR GERBER FILE:\n"
        "  ----\n"
        "  FILE NAME: C:\\OTHER\\SECRET.GBR\n"
        " THE APERTURE DATA FOR THIS FILE - VALUES IN INCHES\n"
        " D 10 - ROUND 0.05\n";
    std::filesystem::create_directories(folder.path() / "other");
    Write("other/secret.gbr", bottom);
    // A folder of that name beside the report is no Gerber file either.
    std::filesystem::create_directories(folder.path() / "lists" / "secret.gbr");
    const ScopedModalDrivers drivers({Answer(QMessageBox::Yes, &boxes), Answer(QMessageBox::Ok, &boxes)});
    const ConvertedList out = ConvertList(folder, report, "Ap Source 13", "", {}, "lists/report.txt");
    EXPECT_FALSE(out.result);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Error number 2:\nError opening SECRET.GBR");
    EXPECT_EQ(TempFolder::Read(folder.path() / "other/secret.gbr"), bottom);
}

TEST_F(GerberRewriteTest, ApSource13HeaderGivesEachFileItsFormatAndScale) {
    const std::filesystem::path file = Write("report.txt",
                                             "  PRINTING OF PARAMETERS AND APERTURES FOR GERBER FILE:\n"
                                             "\n"
                                             "  FILE NAME:  A.GBR \n"
                                             " FORMAT: 2.3\n"
                                             " THE APERTURE DATA FOR THIS FILE - VALUES IN MILS\n"
                                             "  PRINTING OF PARAMETERS AND APERTURES FOR GERBER FILE:\n"
                                             "\n"
                                             "  FILE NAME: B\n"
                                             " MODE: INCREMENTAL\n"
                                             "  PRINTING OF PARAMETERS AND APERTURES FOR GERBER FILE:\n"
                                             "\n"
                                             "  FILE NAME: D:\\CAM\\C.PHO\n"
                                             " FORMAT: 3.4\n");
    c.out.ApertureFilePath = file.string();
    c.input.InputFile = InputStream::Open(file.string());
    ASSERT_TRUE(ReadApertureHeader(c, ApSource13Source, false, false));
    const std::vector<GerberFileRecord>& records = c.units.GerberFileRecords;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_STREQ(records[0].name, "A.GBR");
    EXPECT_STREQ(records[1].name, "B");
    EXPECT_STREQ(records[2].name, "C.PHO");
    EXPECT_DOUBLE_EQ(records[0].scale, 0.001);
    EXPECT_DOUBLE_EQ(records[1].scale, 1.0);  // its lines name no units
    EXPECT_EQ(records[0].format.integerDigits * 10 + records[0].format.decimalDigits, 23u);
    EXPECT_EQ(records[1].format.integerDigits * 10 + records[1].format.decimalDigits, 23u);
    EXPECT_EQ(records[1].format.flags & GerberAbsolute, 0);
    EXPECT_EQ(records[2].format.integerDigits * 10 + records[2].format.decimalDigits, 34u);
    EXPECT_EQ(records[2].format.flags & GerberAbsolute, 0);

    // Values before the first file are error 15, which ends the conversion.
    const std::filesystem::path early =
        Write("early.txt", " THE APERTURE DATA FOR THIS FILE - VALUES IN MILS\n");
    c.input.InputFile = InputStream::Open(early.string());
    SetQuietMode(c, false);
    c.app.VerboseMode = KSV_QUIET;
    EXPECT_THROW(ReadApertureHeader(c, ApSource13Source, false, false), ConversionAbortJump);
}

// ---- "Par" ----

// Wheel 1 is mounted at the start, wheel 2 by an instruction broken over lines, and wheel 3 (which
// the list began itself at its second D10) near the end. G57 goes, G54 stays; the bytes after M02
// (0xFF and Ctrl-Z among them) are kept.
const std::string parGerber =
    "G04 TOP*\n"
    "MOUNT APERTURE WHEEL 1*\n"
    "G54D10*\n"
    "X0Y0D02*\n"
    "G57*\n"
    "X100Y100D01*\n"
    "M\nOUNT APERTURE\n WHEEL 2*\n"
    "G54D10*\n"
    "X200Y200D03*\r\n"
    "MOUNT APERTURE WHEEL 3*\n"
    "M02*\n"
    "\xFF\x1A"
    "end\n";

const std::string parRewritten =
    "*%FSLAX24Y24*%\r\n%MOIN*%\r\n"
    "G04 TOP*\r\n"
    "\r\n%ADD10C,0.01*%\r\n%ADD11C,0.02*%\r\n%ADD12R,0.06X0.06*%\r\n%ADD13C,0.08X0.048*%\r\n"
    "%ADD20R,0.03X0.03*%\r\n\r\n"
    "G54D10*\r\n"
    "X0Y0D02*\r\n"
    "*\r\n"
    "X100Y100D01*\r\n"
    "\r\n%ADD10C,0.015*%\r\n\r\n"
    "G54D10*\r\n"
    "X200Y200D03*\r\n"
    "\r\n%ADD10C,0.025*%\r\n\r\n"
    "M02*\r\n"
    "\xFF\x1A"
    "end\r\n";

TEST_F(GerberRewriteTest, ParReplacesMountInstructionsByTheirWheels) {
    Write("a.gbr", parGerber);
    FilesDialogSeen seen;
    const ScopedModalDrivers drivers({Answer(QMessageBox::Yes, &boxes),
                                      ChooseFiles(folder.path(), "a.gbr", &seen),
                                      Answer(QMessageBox::Ok, &boxes)});
    const ConvertedList out = ConvertList(folder, ReadFixtureList("par.lst"), "Par", "");

    EXPECT_FALSE(out.result);
    EXPECT_EQ(seen.title, "Gerber Files");
    EXPECT_EQ(seen.prompt, "Please select all gerber files that use this aperture list.");
    // The pairs as they have always stood: "*.gbf" lists the *.gbr files.
    ASSERT_EQ(seen.filters.size(), 5u);
    EXPECT_EQ(seen.filters[1], "*.gbf (*.[gG][bB][rR])");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(
        boxes[0],
        "In order to import this aperture information Kestrovane will add extended Gerber information to "
        "your Gerber files. Continue?");
    EXPECT_EQ(
        boxes[1],
        "Aperture information has been added to selected Gerber files.  Please import these gerber files "
        "in order to load apertures.");
    std::map<std::string, std::string> files = FolderContent(folder.path());
    EXPECT_EQ(files["a.gbr"], parRewritten);
    files.erase("list.apt");
    EXPECT_EQ(files.size(), 1u);
}

TEST_F(GerberRewriteTest, ParRewritesEveryChosenFile) {
    QString names;
    for (int i = 1; i <= 27; ++i) {
        const std::string name = "g" + std::to_string(i) + ".gbr";
        Write(name, "MOUNT APERTURE WHEEL 2*\nM02*\n");
        names += QString::fromStdString("\"" + name + "\" ");
    }
    FilesDialogSeen seen;
    const ScopedModalDrivers drivers({Answer(QMessageBox::Yes, &boxes),
                                      ChooseFiles(folder.path(), names, &seen),
                                      Answer(QMessageBox::Ok, &boxes)});
    ConvertList(folder, ReadFixtureList("par.lst"), "Par", "");
    for (int i = 1; i <= 27; ++i) {
        EXPECT_EQ(TempFolder::Read(folder.path() / ("g" + std::to_string(i) + ".gbr")),
                  "*%FSLAX24Y24*%\r\n%MOIN*%\r\n\r\n%ADD10C,0.015*%\r\n\r\nM02*\r\n")
            << i;
    }
}

TEST_F(GerberRewriteTest, ParCancelInTheProgressWindowLeavesTheCurrentFileWhole) {
    const std::string body = parGerber + std::string(1500, 'X') + "\n";
    Write("a.gbr", body);
    Write("b.gbr", body);
    FilesDialogSeen seen;
    const ScopedModalDrivers drivers(
        {Answer(QMessageBox::Yes, &boxes), ChooseFiles(folder.path(), "\"a.gbr\" \"b.gbr\"", &seen)});
    DisplayAvailable();

    // Watches the progress window as the copy hands it its events: how far the bar gets in the
    // first file, and Cancel as soon as the second one is being read.
    int firstFileProgress = 0;
    bool cancelled = false;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* window = ProgressWindow();
        if (window == nullptr || cancelled)
            return;
        auto* status = window->findChild<QLabel*>("status");
        auto* bar = window->findChild<QProgressBar*>("progress");
        ASSERT_TRUE(status != nullptr && bar != nullptr);
        if (!status->text().contains("b.gbr")) {
            firstFileProgress = std::max(firstFileProgress, bar->value());
            return;
        }
        auto* buttons = window->findChild<QDialogButtonBox*>("buttons");
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        cancelled = true;
    });
    watcher.start();
    const ConvertedList out = ConvertList(folder, ReadFixtureList("par.lst"), "Par", "");
    watcher.stop();

    EXPECT_FALSE(out.result);
    EXPECT_TRUE(cancelled);
    EXPECT_GE(firstFileProgress, 40);
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_EQ(boxes.size(), 1u);  // no message that the files were changed
    std::map<std::string, std::string> files = FolderContent(folder.path());
    EXPECT_EQ(files["a.gbr"].substr(0, 25), "*%FSLAX24Y24*%\r\n%MOIN*%\r\n");
    EXPECT_EQ(files["b.gbr"], body);
    files.erase("list.apt");
    EXPECT_EQ(files.size(), 2u);
}

TEST_F(GerberRewriteTest, ParHeaderAndTrial) {
    struct Case {
        const char* lines;
        std::uint8_t flags;  // leading zeros, absolute, metric
        unsigned digits;
    };
    const Case cases[] = {
        {"ENGLISH UNITS\nPLOTMODE ABSOLUTE\nNOZERO LEADING\nFORMAT 2,4\n",
         GerberLeadingZerosOmitted | GerberAbsolute, 24},
        {"METRIC UNITS\nPLOTMODE INCREMENTAL\nNOZERO TRAILING\nFORMAT 3,3\n", GerberMetric, 33},
    };
    for (const Case& test : cases) {
        const std::filesystem::path file = Write("header.txt", test.lines);
        c.input.InputFile = InputStream::Open(file.string());
        c.units.UnitsScale = 1;
        ASSERT_TRUE(ReadApertureHeader(c, ParSource, false, false));
        const GerberFormat& format = c.out.CurrentGerberFormat;
        EXPECT_EQ(format.flags & (GerberLeadingZerosOmitted | GerberAbsolute | GerberMetric), test.flags)
            << test.lines;
        EXPECT_EQ(format.integerDigits * 10 + format.decimalDigits, test.digits) << test.lines;
        EXPECT_DOUBLE_EQ(c.units.UnitsScale, 0.001);
    }
    // A trial counts the station lines and reads its list to the end.
    EXPECT_EQ(TrialRecognizedCount(folder, ReadFixtureList("par.lst"), "Par"), 7);
}

}  // namespace
}  // namespace kestrovane::testing
