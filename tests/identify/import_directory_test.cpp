// The folder import: choosing the source, the walk, the job-file rule, import order, drill-format
// propagation and what is written back to the host's record.

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "identify/dialogs/dlg_import_directory.h"
#include "identify/import_directory.h"
#include "identify/import_order.h"
#include "identify/job_files.h"
#include "platform/dialog.h"
#include "platform/gui.h"
#include "support/app.h"
#include "support/temp_files.h"

namespace kestrovane::testing {
namespace {

namespace fs = std::filesystem;

// The folder holds board.lst, top.gtl, bot.gbl and drill.drl. Many tests below expect exactly
// these four names or a count of 4, so another sample file put there would break them.
const fs::path kBoard = fs::path(KESTROVANE_SAMPLES) / "board";

// What a folder holds, name by name, to show that a scan changes nothing.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // The map sorts by name, so two snapshots compare equal whatever order the directory iterator
    // delivers.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // This check follows links, so a dangling link and a named pipe both land in the other
        // branch and are not opened. Reading a pipe that has no writer would block the test.
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = TempFolder::Read(entry.path());
        else
            files[entry.path().filename().string()] = "<other>";
    }
    return files;
}

void CopyBoard(const fs::path& to) {
    // copy_file throws when the target exists, so the folder must be there already and must not
    // yet hold files of these names.
    for (const auto& entry : fs::directory_iterator(kBoard))
        fs::copy_file(entry.path(), to / entry.path().filename());
}

// The sample board packed as a zip, the way a CAM system sends it.
void ZipBoard(const fs::path& zip) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // A failed assertion leaves only this helper, not the test that called it, and it compiles
    // only because the helper returns void.
    ASSERT_EQ(archive_write_open_filename(a, zip.c_str()), ARCHIVE_OK);
    for (const auto& file : fs::directory_iterator(kBoard)) {
        const std::string data = TempFolder::Read(file.path());
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, file.path().filename().c_str());
        // The size has to be set before the header is written: libarchive accepts no more data for
        // an entry than its header announced. The bare file name used as the path puts the files
        // at the top of the archive, without a folder around them.
        archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    // Closing writes the central directory of the zip, without which the file would not be a
    // complete archive.
    archive_write_close(a);
    archive_write_free(a);
}

std::vector<std::string> Names(const std::vector<CFileInfo>& records) {
    std::vector<std::string> names;
    for (const CFileInfo& r : records)
        names.push_back(r.m_fileName);
    return names;
}

// Members are built in the order of their declaration, and that order matters: c refers to app,
// context to limits, and run to both c and context. A test that calls Import more than once goes
// on with the same info, so results and archiveMode carry over from one call to the next.
struct ImportFixture : ::testing::Test {
    CKestrovaneApp app;
    Conversion c{app};
    BoardLimitsInches limits;
    IMPORT_SCAN_CONTEXT context{limits};
    ImportDirectoryRun run{c, context};
    IMPORT_DIR_INFO info;
    ::SeparatedList list;
    // Owns the text that info.settingsIn points to. The pointer is taken after the assignment,
    // because assigning may move the characters, and the member keeps them alive after Import
    // returns.
    std::string settings;

    ImportFixture() { app.VerboseMode = KSV_QUIET; }

    void Import(const std::string& settingsText) {
        settings = settingsText;
        info.settingsIn = settings.c_str();
        ScanImportDirectory(run, info, &list);
    }
};

TEST_F(ImportFixture, FolderWithoutDialogIsOrderedAndWrittenBack) {
    TempFolder folder;
    CopyBoard(folder.path());
    const auto before = Snapshot(folder.path());
    const std::string cwd = fs::current_path().string();

    Import("Dir=" + folder.path().string() + ", ShowImportDialog=False");

    // The aperture list comes first because the Gerber files need it, then top before bottom, and
    // the drill file last. The folder in alphabetical order would put bot.gbl ahead of top.gtl.
    EXPECT_EQ(Names(info.results),
              (std::vector<std::string>{"board.lst", "top.gtl", "bot.gbl", "drill.drl"}));
    EXPECT_EQ(list.text, "board.lst=APERTURE, top.gtl=GERBER, bot.gbl=GERBER, drill.drl=NC-Excellon");
    // The folder is passed in as "Dir" but written back under the key "Directory".
    EXPECT_NE(info.settingsOut.find("Directory=" + folder.path().string()), std::string::npos);
    EXPECT_EQ(info.archiveMode, 0);
    for (const CFileInfo& r : info.results)
        EXPECT_EQ(fs::path(r.m_path), folder.path() / r.m_fileName);
    // The records end up in info, and the context is left empty, so a later import with it does
    // not start with old records.
    EXPECT_TRUE(context.m_results.empty());
    EXPECT_EQ(Snapshot(folder.path()), before);
    EXPECT_EQ(fs::current_path().string(), cwd);
}

TEST_F(ImportFixture, MissingFolderWritesNothingBack) {
    // A record put in beforehand shows that a failed import leaves the host's earlier results
    // alone instead of clearing them.
    info.results.resize(1);
    info.results[0].m_fileName = "kept";
    Import("Dir=/nonexistent/kestrovane-board, ShowImportDialog=False");
    EXPECT_EQ(Names(info.results), std::vector<std::string>{"kept"});
    EXPECT_TRUE(info.settingsOut.empty());
    EXPECT_TRUE(list.text.empty());
}

TEST_F(ImportFixture, CommaOfAFolderTravelsAsTab) {
    TempFolder parent;
    const fs::path folder = parent.path() / "job, rev 2";
    fs::create_directory(folder);
    CopyBoard(folder);
    std::string dir = folder.string();
    // Commas separate the settings, so "job, rev 2" would be cut after "job". The tab stands in
    // for the comma in the text, while the folder on disk keeps its comma. The path written back
    // has the tab too, so it can be passed in again.
    std::replace(dir.begin(), dir.end(), ',', '\t');
    Import("Dir=" + dir + ", ShowImportDialog=False");
    EXPECT_EQ(info.results.size(), 4u);
    EXPECT_NE(info.settingsOut.find("Directory=" + dir), std::string::npos);
}

// Whatever a folder holds besides CAM files, the walk goes on to its end.
TEST_F(ImportFixture, HostileEntriesNeitherStopNorHang) {
    TempFolder folder;
    CopyBoard(folder.path());
    folder.Write("empty.txt", "");
    std::string binary(4096, '\0');
    // 37 is odd, so the products run through all 256 byte values, zero included, before they
    // repeat: 0, 37, 74 and so on, 16 rounds in 4096 bytes.
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 37);
    folder.Write("blob.bin", binary);
    const fs::path locked = folder.Write("locked.gbr", "G54D10*\r\nX1000Y1000D02*\r\n");
    fs::permissions(locked, fs::perms::none);
    fs::create_symlink(folder.path() / "nowhere", folder.path() / "dangling.gbr");
    // Opening a pipe for reading waits for a writer, and none comes here. The walk must therefore
    // tell by the kind of entry, not by the name ending in .gbr, that it should leave this one
    // alone.
    ASSERT_EQ(mkfifo((folder.path() / "pipe.gbr").c_str(), 0600), 0);
    fs::create_directory(folder.path() / "sub");
    const auto before = Snapshot(folder.path());

    Import("Dir=" + folder.path().string() + ", ShowImportDialog=False");

    fs::permissions(locked, fs::perms::owner_all);
    // Only the lower bound is fixed, since the test leaves open which of the odd entries get a
    // record. What counts is that the walk got past them and still found the board.
    EXPECT_GE(info.results.size(), 4u);
    const auto names = Names(info.results);
    EXPECT_NE(std::find(names.begin(), names.end(), "top.gtl"), names.end());
    EXPECT_EQ(Snapshot(folder.path()), before);
}

TEST_F(ImportFixture, ZipImportKeepsItsFolderOnlyWhenAccepted) {
    TempFolder folder;
    const fs::path zip = folder.path() / "board.zip";
    ZipBoard(zip);

    // Shown and cancelled: nothing comes back and the unpacked folder goes.
    std::string shownFolder;
    // Takes the place of the results window. While it is shown, record.path names the folder the
    // archive was unpacked to; the copy taken here is what lets the test look for that folder
    // after the import has ended.
    run.showScanResults = [&](IMPORT_SCAN_CONTEXT& ctx, IMPORT_DIR_INFO& record, const std::string& title) {
        EXPECT_EQ(title, "Import Zip File Scan Results");
        EXPECT_EQ(ctx.m_results.size(), 4u);
        shownFolder = record.path;
        return DialogCancel;
    };
    Import("Zip=" + zip.string());
    EXPECT_FALSE(shownFolder.empty());
    EXPECT_FALSE(fs::exists(shownFolder));
    EXPECT_TRUE(info.results.empty());
    EXPECT_TRUE(info.settingsOut.empty());

    // "Zip" wins over "Dir"; accepted, the folder stays for the host.
    run.showScanResults = nullptr;
    // "Dir" names a folder that does not exist, so the import can succeed only if "Zip" is the one
    // used. archiveMode then reports 1, though the text did not mention it.
    Import("Dir=/nonexistent, Zip=" + zip.string() + ", ShowImportDialog=False");
    EXPECT_EQ(info.archiveMode, 1);
    EXPECT_EQ(Names(info.results),
              (std::vector<std::string>{"board.lst", "top.gtl", "bot.gbl", "drill.drl"}));
    EXPECT_TRUE(fs::is_directory(info.path));
    // After an accepted import the unpacked folder belongs to the host. The test plays the host
    // here and has to remove it, or it would stay behind in the temporary folder.
    RemoveTempTree(info.path);
}

// Cancel in the progress window ends the walk at once: nothing is written back, and the folder
// unpacked from an archive is removed.
TEST_F(ImportFixture, ProgressCancelEndsTheImport) {
    const ScopedModalDrivers drivers({});
    ASSERT_TRUE(DisplayAvailable());
    TempFolder folder;
    const fs::path zip = folder.path() / "board.zip";
    ZipBoard(zip);
    std::string title;
    // The timer fires only once events are processed, which happens inside Import while the
    // progress window is up. It must be set before that call, because Import does not return until
    // the walk has ended.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (dialog != nullptr && dialog->isVisible() && dialog->windowTitle().startsWith("Exploring ")) {
                title = dialog->windowTitle().toStdString();
                dialog->findChild<QPushButton*>("cancelButton")->click();
            }
        }
    });
    Import("Zip=" + zip.string() + ", ShowImportDialog=False");
    // A title proves that the window was found and its button clicked. Without this check an
    // import that came back empty for another reason could look like a cancelled one.
    EXPECT_FALSE(title.empty());
    EXPECT_TRUE(info.results.empty());
    EXPECT_TRUE(info.settingsOut.empty());
    EXPECT_EQ(c.readers.ProgressCancelled, 1);
    EXPECT_EQ(app.m_pProgressDlg, nullptr);
    // The whole Archives folder is expected to be empty, not just free of this archive, so a
    // folder left behind by another test would fail this one. is_empty throws if Archives itself
    // is missing.
    EXPECT_TRUE(fs::is_empty(GetProgramTempFolder() / "Archives"));
}

TEST_F(ImportFixture, ScanResultsWindowAcceptsTheImport) {
    TempFolder folder;
    CopyBoard(folder.path());
    std::string title;
    const ScopedModalDrivers drivers({[&](QWidget& window) {
        title = window.windowTitle().toStdString();
        qobject_cast<QDialog*>(&window)->accept();
    }});
    Import("Dir=" + folder.path().string());
    EXPECT_EQ(title, "Import Directory Scan Results");
    EXPECT_EQ(Names(info.results),
              (std::vector<std::string>{"board.lst", "top.gtl", "bot.gbl", "drill.drl"}));
}

TEST_F(ImportFixture, ReScanWalksAgainOnlyAfterTheSettingsAreAccepted) {
    TempFolder folder;
    CopyBoard(folder.path());
    int shown = 0;
    int settingsShown = 0;
    run.showScanResults = [&](IMPORT_SCAN_CONTEXT& ctx, IMPORT_DIR_INFO&, const std::string&) {
        ++shown;
        EXPECT_EQ(ctx.m_results.size(), 4u);
        // The first window asks for a ReScan, but the settings are cancelled, so the same results
        // are shown again. The second asks once more, the settings are accepted and the folder is
        // walked anew. The third accepts. Four records each time show that the second walk
        // replaces the first and does not add to it, which would make eight.
        return shown < 3 ? ImportDialogReScan : DialogOk;
    };
    run.showSettings = [&](IMPORT_SCAN_CONTEXT&) { return ++settingsShown == 2; };
    Import("Dir=" + folder.path().string());
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(settingsShown, 2);
    EXPECT_EQ(info.results.size(), 4u);
}

// The user's order and the two other lists survive a ReScan whose settings are cancelled.
TEST_F(ImportFixture, ACancelledReScanKeepsTheThreeListsAsTheyWere) {
    TempFolder folder;
    CopyBoard(folder.path());
    const std::string apertures = TempFolder::Read(kBoard / "board.lst");
    folder.Write("extra.lst", apertures);               // no partner: imported first, like board.lst
    folder.Write("top.apr", apertures);                 // the list of top.gtl
    folder.Write("top.lst", apertures);                 // a second list of top: Do Not Import
    folder.Write("notes.txt", "nothing of a board\n");  // unmatched: Other
    const auto rows = [](QWidget& window, const char* name) {
        // A missing list gives no rows instead of a crash, and the comparison with the expected
        // names then fails in plain sight.
        std::vector<std::string> texts;
        auto* tree = window.findChild<QTreeWidget*>(name);
        for (int i = 0; tree != nullptr && i < tree->topLevelItemCount(); ++i)
            texts.push_back(tree->topLevelItem(i)->text(0).toStdString());
        return texts;
    };
    std::vector<std::string> importRows, doNotImportRows, otherRows;
    run.showSettings = [](IMPORT_SCAN_CONTEXT&) { return false; };
    // One driver per window, in order: the first changes the order and asks for a ReScan, the
    // second compares and accepts. The first reads the rows after moving the top one down and
    // before the click that ends its window, so the vectors hold the user's order and not the
    // computed one.
    const ScopedModalDrivers drivers({[&](QWidget& window) {
                                          auto* tree = window.findChild<QTreeWidget*>("importList");
                                          ASSERT_NE(tree, nullptr);
                                          ASSERT_GE(tree->topLevelItemCount(), 2);
                                          tree->topLevelItem(0)->setSelected(true);
                                          window.findChild<QPushButton*>("moveDownButton")->click();
                                          importRows = rows(window, "importList");
                                          doNotImportRows = rows(window, "doNotImportList");
                                          otherRows = rows(window, "otherList");
                                          window.findChild<QPushButton*>("reScanButton")->click();
                                      },
                                      [&](QWidget& window) {
                                          EXPECT_EQ(rows(window, "importList"), importRows);
                                          EXPECT_EQ(rows(window, "doNotImportList"), doNotImportRows);
                                          EXPECT_EQ(rows(window, "otherList"), otherRows);
                                          qobject_cast<QDialog*>(&window)->accept();
                                      }});
    Import("Dir=" + folder.path().string());
    EXPECT_EQ(importRows, (std::vector<std::string>{"extra.lst", "board.lst", "top.apr", "top.gtl", "bot.gbl",
                                                    "drill.drl"}));  // board.lst moved down by the user
    EXPECT_EQ(doNotImportRows, std::vector<std::string>{"top.lst"});
    EXPECT_EQ(otherRows, std::vector<std::string>{"notes.txt"});
    // The host receives the rows in the order of the window, with the user's move kept.
    EXPECT_EQ(Names(info.results), importRows);
}

TEST_F(ImportFixture, PickerCancelledOrMissingArchiveEndsTheImport) {
    // Without "Dir" or "Zip" in the text a picker is asked, and archiveMode decides which: 0 the
    // one for folders, 1 the one for archives. The three runs share info, which is why the mode is
    // set back to 0 before the last.
    run.pickers.selectFolder = [](const std::string&, const std::string&, const std::string&) {
        return std::optional<std::string>();  // cancelled
    };
    Import("");
    EXPECT_TRUE(info.settingsOut.empty());

    run.pickers.selectArchive = [](const std::string& title, const std::string&,
                                   const std::string&) -> std::optional<std::string> {
        EXPECT_EQ(title, "Import Zip File");
        return std::string("/nonexistent/board.zip");
    };
    info.archiveMode = 1;
    Import("");
    EXPECT_TRUE(info.settingsOut.empty());

    TempFolder folder;
    CopyBoard(folder.path());
    run.pickers.selectFolder = [&](const std::string& title, const std::string& label,
                                   const std::string&) -> std::optional<std::string> {
        EXPECT_EQ(title, "Select Folder to Import");
        EXPECT_EQ(label, "Current Folder");
        // The trailing slash checks that a folder picked in this form is walked like one without
        // it.
        return folder.path().string() + "/";
    };
    info.archiveMode = 0;
    Import("ShowImportDialog=False");
    EXPECT_EQ(info.results.size(), 4u);
    // The run was told not to show the window, yet the settings come back with True, so the False
    // of one call does not travel into the stored settings.
    EXPECT_NE(info.settingsOut.find("ShowImportDialog=True"), std::string::npos);
    EXPECT_NE(info.settingsOut.find("ScanForNetlists="), std::string::npos);
}

// A job file that names exactly the other files stands for them; one file more and it goes.
TEST_F(ImportFixture, GerberJobFileStandsForItsLayers) {
    TempFolder folder;
    CopyBoard(folder.path());
    // TOP.GTL stands for top.gtl on disk, so names are matched without regard to case. The four
    // paths cover the four board files with none left over.
    const std::string job = R"({"FilesAttributes": [
        {"Path": "TOP.GTL"}, {"Path": "bot.gbl"}, {"Path": "drill.drl"}, {"Path": "board.lst"}]})";
    folder.Write("board.gbrjob", job);
    Import("Dir=" + folder.path().string() + ", ShowImportDialog=False");
    EXPECT_EQ(Names(info.results), std::vector<std::string>{"board.gbrjob"});

    // A fifth Gerber file that the job does not name breaks the match. The job record must then
    // give way to the single files, or this one would be missed. The second import replaces the
    // results of the first.
    folder.Write("notes.gbr", "G04 extra*\r\nX1000Y1000D02*\r\nX51000Y41000D01*\r\nM02*\r\n");
    Import("Dir=" + folder.path().string() + ", ShowImportDialog=False");
    const auto names = Names(info.results);
    EXPECT_EQ(std::find(names.begin(), names.end(), "board.gbrjob"), names.end());
    EXPECT_GE(names.size(), 4u);
}

TEST_F(ImportFixture, ExploreListsTheRecognisedFiles) {
    TempFolder folder;
    CopyBoard(folder.path());
    folder.Write("readme.txt", "nothing to see\n");
    // The list is in alphabetical order and not in import order, so bot.gbl stands ahead of
    // top.gtl here. readme.txt is not recognised and is left out.
    EXPECT_EQ(ExploreDirectory(c, limits, folder.path().string()),
              "board.lst=APERTURE, bot.gbl=GERBER, drill.drl=NC-Excellon, top.gtl=GERBER");
}

// ---- Order and propagation, without files ----

CFileInfo Record(const std::string& name, CAM_FILE::TYPE type, LayerKind kind = LayerKind::Unknown) {
    // The values describe an ordinary file with a plausible size, 1000 bytes and 100 coordinates,
    // so a test sets only the fields its rule depends on.
    CFileInfo r;
    r.m_fileName = name;
    r.m_type = type;
    r.m_layerKind = kind;
    r.m_fileSize = 1000;
    r.m_coordCount = 100;
    r.m_boardSizeText = "5.00 X 4.00 in";
    return r;
}

TEST(ImportOrder, ListsBeforeTheirFilesAndLoneListsFirst) {
    BoardLimitsInches limits;
    IMPORT_SCAN_CONTEXT context(limits);
    // The input is shuffled on purpose. lone.lst has no partner and goes first; every other list
    // kept must stand directly before the file of its base name, with DRILL.LST matching drill.drl
    // despite the capitals. top.lst is ahead of top.apr in the records and takes the place beside
    // top.gbr.
    context.m_results = {Record("top.gbr", CAM_FILE::ExtendedGerber, LayerKind::CPU),
                         Record("board.ipc", CAM_FILE::IpcD356),
                         Record("top.lst", CAM_FILE::Aperture),
                         Record("bot.gbr", CAM_FILE::ExtendedGerber, LayerKind::CPL),
                         Record("bot.lst", CAM_FILE::Aperture),
                         Record("drill.drl", CAM_FILE::NcExcellon),
                         Record("DRILL.LST", CAM_FILE::Aperture),
                         Record("lone.lst", CAM_FILE::Aperture),
                         Record("top.apr", CAM_FILE::Aperture),
                         Record("board.zip", CAM_FILE::Zip),
                         Record("blob.bin", CAM_FILE::Bin)};
    context.m_unmatchedNames = {"readme.txt"};
    // The context is reordered in place and keeps only what will be imported; the other two groups
    // come back in the return value.
    const ImportClassification rest = ClassifyAndOrder(context);
    EXPECT_EQ(Names(context.m_results),
              (std::vector<std::string>{"lone.lst", "top.lst", "top.gbr", "bot.lst", "bot.gbr", "DRILL.LST",
                                        "drill.drl", "board.ipc"}));
    EXPECT_EQ(Names(rest.other), (std::vector<std::string>{"board.zip", "readme.txt"}));
    // The second list of a base name is not lost: the user may still import it.
    EXPECT_EQ(Names(rest.doNotImport), (std::vector<std::string>{"blob.bin", "top.apr"}));
}

TEST(ImportOrder, DrillFilesTakeTheFormatOfTheirDialect) {
    TempFolder folder;
    BoardLimitsInches limits;
    IMPORT_SCAN_CONTEXT context(limits);
    // This is the reference: it states its format and has coordinates. Its 3.3 metric differs from
    // the 2.4 inches of a fresh record, so a format taken over can be told from a default.
    CFileInfo stated = Record("big.drl", CAM_FILE::NcExcellon);
    stated.m_formatInFile = true;
    stated.m_intDigits = 3;
    stated.m_decDigits = 3;
    stated.m_english = false;
    stated.m_fileSize = 5000;
    CFileInfo small = Record("small.drl", CAM_FILE::NcTapDrill);
    small.m_coordCount = 3;
    small.m_fileSize = 150;
    // Without coordinates a file states only its default format: never a reference.
    CFileInfo empty = Record("empty.drl", CAM_FILE::NcExcellon);
    empty.m_formatInFile = true;
    empty.m_coordCount = 0;
    empty.m_fileSize = 4000;
    empty.m_intDigits = 2;
    empty.m_decDigits = 4;
    CFileInfo wessel = Record("large.wes", CAM_FILE::NcWessel);
    wessel.m_fileSize = 3000;
    std::vector<CFileInfo> drills = {stated, empty, small, wessel};
    PropagateDrillFormats(context, drills);
    // The small file has 3 coordinates, too few to judge a format by, and takes over 3.3 metric.
    // It is a tap drill file and the reference an Excellon one, so the two types count as one
    // dialect. Its zero mode counts as stated afterwards.
    EXPECT_EQ(drills[2].m_intDigits, 3);
    EXPECT_EQ(drills[2].m_decDigits, 3);
    EXPECT_FALSE(drills[2].m_english);
    EXPECT_NE(drills[2].m_stated & CFileInfo::StatedZeroMode, 0);
    EXPECT_EQ(drills[3].m_intDigits, 2);  // large and plausible: keeps its own
    EXPECT_EQ(drills[1].m_intDigits, 2);
}

TEST(ImportOrder, DrillFilesWithoutSizeFirstThenLargest) {
    std::vector<CFileInfo> drills = {Record("a.drl", CAM_FILE::NcExcellon),
                                     Record("b.drl", CAM_FILE::NcExcellon),
                                     Record("c.drl", CAM_FILE::NcExcellon)};
    drills[1].m_fileSize = 9000;
    drills[2].m_boardSizeText.clear();
    // c.drl has no size text and goes first. The others follow by file size, 9000 bytes before
    // 1000, so b.drl precedes a.drl although the names say otherwise.
    SortDrillFiles(drills);
    EXPECT_EQ(Names(drills), (std::vector<std::string>{"c.drl", "b.drl", "a.drl"}));
}

TEST(ImportOrder, RedundantApertureListsAreDropped) {
    struct Case {
        std::vector<CAM_FILE::TYPE> types;
        bool toolSizes;
        std::size_t left;
    };
    // Extended Gerber and MDA carry their own apertures, so the list goes: 3 records become 2. One
    // basic Gerber file among them still needs it, and all 3 stay. A drill file makes it redundant
    // only if it holds its tool sizes. With nothing but lists, a single one is kept and two are
    // both dropped.
    const Case cases[] = {
        {{CAM_FILE::Aperture, CAM_FILE::ExtendedGerber, CAM_FILE::Mda}, false, 2},
        {{CAM_FILE::Aperture, CAM_FILE::Aperture}, false, 0},
        {{CAM_FILE::Aperture}, false, 1},
        {{CAM_FILE::Aperture, CAM_FILE::ExtendedGerber, CAM_FILE::BasicGerber}, false, 3},
        {{CAM_FILE::Aperture, CAM_FILE::NcExcellon}, true, 1},
        {{CAM_FILE::Aperture, CAM_FILE::NcExcellon}, false, 2},
    };
    for (const Case& k : cases) {
        IMPORT_DIR_INFO info;
        for (CAM_FILE::TYPE t : k.types) {
            info.results.push_back(Record("f", t));
            info.results.back().m_toolSizesInFile = k.toolSizes && t == CAM_FILE::NcExcellon;
        }
        DropRedundantApertureLists(info);
        EXPECT_EQ(info.results.size(), k.left) << k.types.size();
    }
}

}  // namespace
}  // namespace kestrovane::testing
