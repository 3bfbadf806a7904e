/*
 * Sorts hand-made scan records into the dialog's three lists, runs its commands on them and checks
 * the contents and order that result. A record enters through the scan context; classification
 * leaves the importable ones in the context's results and moves the others to two lists that the
 * dialog holds. Dialog and tests share that context, so a move made by a command shows up in it
 * directly. Tests without a window call the selection and command methods themselves. Those that
 * open the window do so through DoModal, where queued drivers act as the user and have to close it
 * again.
 */
#include "identify/dialogs/dlg_import_directory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "identify/cam_file_types.h"
#include "platform/gui.h"
#include "support/app.h"

namespace kestrovane {
namespace {

// Size and coordinate count are set so that a test needing an empty or tiny drill file has to
// overwrite them. The other fields keep their defaults, and some expectations rest on these: 2
// integer digits, 4 decimal digits and English units.
CFileInfo Record(std::string name, CAM_FILE::TYPE type) {
    CFileInfo record;
    record.m_fileName = std::move(name);
    record.m_type = type;
    record.m_fileSize = 5000;
    record.m_coordCount = 100;
    return record;
}

// The board is square, with the same number of inches both ways. The size text is only a filler; a
// test that compares the size column sets its own.
CFileInfo Board(std::string name, CAM_FILE::TYPE type, double inches) {
    CFileInfo record = Record(std::move(name), type);
    record.m_boardWidth = inches;
    record.m_boardHeight = inches;
    record.m_boardSizeText = "x";
    return record;
}

class ScanResultsTest : public ::testing::Test {
  protected:
    ScanResultsTest() : c(app), context(limits), dialog(c, &context, "Import Directory Scan Results", &info) {
        app.VerboseMode = KSV_QUIET;
    }

    std::vector<std::string> Names(const std::vector<CFileInfo>& records) const {
        std::vector<std::string> names;
        for (const CFileInfo& record : records)
            names.push_back(record.m_fileName);
        return names;
    }
    // The Import list is the context's own result vector and not a copy in the dialog, so this
    // shows what the dialog's caller finds there after a command.
    std::vector<std::string> ImportNames() const { return Names(context.m_results); }

    // Takes the place of a finished scan. Only the results are replaced: unmatched names have to
    // be in the context before this call, because they are read while the lists are being filled.
    void Fill(std::vector<CFileInfo> records) {
        context.m_results = std::move(records);
        dialog.ClassifyAndFill(false);
    }

    // Members are constructed in this order, whatever the initialiser list says. The conversion
    // takes the application, the context takes the limits, and the dialog takes the conversion and
    // the addresses of context and info, so each has to stay below what it uses.
    CKestrovaneApp app;
    Conversion c;
    BoardLimitsInches limits;
    IMPORT_SCAN_CONTEXT context;
    IMPORT_DIR_INFO info;
    CDlgImportDirectory dialog;
};

TEST_F(ScanResultsTest, ImportOrderPutsAperturesBeforeTheirPartners) {
    // The bottom layer is handed over before the top one and also comes first in the alphabet, yet
    // it is expected behind it: the layer kinds decide the order of the two.
    CFileInfo top = Record("top.gbr", CAM_FILE::ExtendedGerber);
    top.m_layerKind = LayerKind::CPU;
    CFileInfo bot = Record("bot.gbr", CAM_FILE::ExtendedGerber);
    bot.m_layerKind = LayerKind::CPL;
    // A list and its data file are paired by base name without regard to case, which makes TOP.LST
    // a second candidate for top.gbr beside top.lst.
    Fill({Record("drill.lst", CAM_FILE::Aperture), bot, Record("top.lst", CAM_FILE::Aperture),
          Record("drill.drl", CAM_FILE::NcExcellon), Record("bot.lst", CAM_FILE::Aperture), top,
          Record("lone.lst", CAM_FILE::Aperture), Record("nets.ipc", CAM_FILE::IpcD356),
          Record("board.dxf", CAM_FILE::Dxf), Record("image.bin", CAM_FILE::Bin),
          Record("all.zip", CAM_FILE::Zip), Record("TOP.LST", CAM_FILE::Aperture)});
    // Added after the lists were filled, so it must not appear among the other files below.
    context.m_unmatchedNames.push_back("readme.txt");
    // The list without a partner leads. Then each aperture list stands directly before its own
    // data file, Gerber layers before drill data, and the netlist and the DXF drawing close the
    // list.
    EXPECT_EQ(ImportNames(), (std::vector<std::string>{"lone.lst", "top.lst", "top.gbr", "bot.lst", "bot.gbr",
                                                       "drill.lst", "drill.drl", "nets.ipc", "board.dxf"}));
    // A second aperture list of a partnered base name waits in Do Not Import.
    EXPECT_EQ(Names(dialog.m_doNotImport), (std::vector<std::string>{"image.bin", "TOP.LST"}));
    // An archive is kept apart from image.bin: the latter waits in a list from which it can still
    // be added to the import.
    EXPECT_EQ(Names(dialog.m_other), (std::vector<std::string>{"all.zip"}));
}

TEST_F(ScanResultsTest, UnmatchedNamesJoinOtherFiles) {
    context.m_unmatchedNames = {"readme.txt"};
    Fill({Record("all.zip", CAM_FILE::Zip)});
    // An unmatched name has no record from the scan. It gets one here, placed behind the
    // identified file that went to the same list.
    EXPECT_EQ(Names(dialog.m_other), (std::vector<std::string>{"all.zip", "readme.txt"}));
    EXPECT_TRUE(context.m_results.empty());
}

TEST_F(ScanResultsTest, GerberWithoutLayerKindGetsOneFromItsName) {
    Fill({Record("unnamed.gbr", CAM_FILE::ExtendedGerber)});
    // Any kind except Unknown will do, since the name hints at none in particular.
    EXPECT_NE(context.m_results[0].m_layerKind, LayerKind::Unknown);
}

TEST_F(ScanResultsTest, SmallDrillFileTakesTheStatedFormatOfItsDialect) {
    // The large file states 3.3 metric, while the small one states nothing and still has the
    // defaults 2.4 English. With 150 bytes it is small enough to take over the format of the other
    // Excellon file.
    CFileInfo large = Board("large.drl", CAM_FILE::NcExcellon, 4);
    large.m_formatInFile = true;
    large.m_intDigits = 3;
    large.m_decDigits = 3;
    large.m_english = false;
    large.m_fileSize = 20000;
    CFileInfo small = Board("small.drl", CAM_FILE::NcExcellon, 4);
    small.m_fileSize = 150;
    Fill({small, large});
    // This has to stop the test on failure, because the next line reads the second element.
    ASSERT_EQ(ImportNames(), (std::vector<std::string>{"large.drl", "small.drl"}));
    const CFileInfo& copied = context.m_results[1];
    EXPECT_EQ(copied.m_intDigits, 3);
    EXPECT_EQ(copied.m_decDigits, 3);
    EXPECT_FALSE(copied.m_english);
    // The zero mode is marked as stated after the copy, although the small file's record came in
    // without that mark.
    EXPECT_NE(copied.m_stated & CFileInfo::StatedZeroMode, 0);
    EXPECT_NE(ImportRowColour(copied), GreenText) << "the row keeps the colour of its own flags";
}

TEST_F(ScanResultsTest, DrillFileWithoutReferenceOfItsDialect) {
    // The only stated format belongs to an Excellon file, so the Wessel file has no reference in
    // its own dialect. At 9000 bytes it keeps its default of 2 integer digits; at 100 bytes it
    // falls back on the largest file of the other dialect and gets 3.
    CFileInfo largest = Board("main.drl", CAM_FILE::NcExcellon, 4);
    largest.m_formatInFile = true;
    largest.m_intDigits = 3;
    largest.m_fileSize = 20000;
    CFileInfo wessel = Board("wessel.drl", CAM_FILE::NcWessel, 4);
    wessel.m_fileSize = 9000;
    Fill({wessel, largest});
    EXPECT_EQ(context.m_results[1].m_intDigits, 2) << "a large file keeps its own format";

    CFileInfo smallWessel = wessel;
    smallWessel.m_fileSize = 100;
    smallWessel.m_formatPlausible = false;  // else it is its dialect's reference itself
    // Fill replaces only the results, so this list is emptied by hand before the second round.
    dialog.m_doNotImport.clear();
    Fill({smallWessel, largest});
    EXPECT_EQ(context.m_results[1].m_intDigits, 3) << "a small one takes the largest file's";
}

TEST_F(ScanResultsTest, EmptyDrillFileIsNoReference) {
    // Everything but coordinates speaks for this file as a reference: a stated format, the same
    // dialect and the greatest size. If it were used, small.drl would end up with 9 integer digits
    // instead of its default 2.
    CFileInfo empty = Board("empty.drl", CAM_FILE::NcExcellon, 4);
    empty.m_formatInFile = true;
    empty.m_coordCount = 0;
    empty.m_intDigits = 9;
    empty.m_fileSize = 90000;
    CFileInfo small = Board("small.drl", CAM_FILE::NcExcellon, 4);
    small.m_fileSize = 120;
    small.m_coordCount = 3;
    Fill({small, empty});
    EXPECT_EQ(context.m_results[1].m_intDigits, 2);
}

TEST_F(ScanResultsTest, RowTextsAndColours) {
    CFileInfo gerber = Board("top.gbr", CAM_FILE::ExtendedGerber, 2);
    gerber.m_boardSizeText = "2.00 X 2.00 in";
    gerber.m_zeroMode = CFileInfo::LeadingZerosOmitted;
    EXPECT_EQ(ImportRowTexts(gerber),
              (std::array<std::string, 9>{"top.gbr", "EXT. GERBER", "2.00 X 2.00 in", "English", "2", "4",
                                          "Leading", "Absolute", "Quadrant"}));
    // The copy keeps the digits and the size text, so the different texts below come from the
    // type, the zero mode and the units alone.
    CFileInfo drill = gerber;
    drill.m_type = CAM_FILE::NcExcellon;
    drill.m_zeroMode = CFileInfo::ExplicitDecimalPoint;
    drill.m_english = false;
    const auto texts = ImportRowTexts(drill);
    EXPECT_EQ(texts[3], "Metric");
    // With explicit decimal points the digit count has no meaning, so the column stays empty
    // although the record still holds 2.
    EXPECT_EQ(texts[4], "");
    EXPECT_EQ(texts[6], "Decimal");
    // For a drill file the last column holds three blanks rather than an empty text, and the
    // comparison is exact.
    EXPECT_EQ(texts[8], "   ");
    CFileInfo aperture = Record("a.lst", CAM_FILE::Aperture);
    EXPECT_EQ(ImportRowTexts(aperture)[2], "");

    // Each step changes one more field of the same record, which shows the precedence. An
    // implausible format is red, a format stated in the file turns that blue, a copied one turns
    // it green, and a board without data is red whatever the other flags say.
    CFileInfo r = gerber;
    EXPECT_EQ(ImportRowColour(r), BlackText);
    r.m_formatPlausible = false;
    EXPECT_EQ(ImportRowColour(r), RedText);
    r.m_formatInFile = true;
    EXPECT_EQ(ImportRowColour(r), BlueText);
    r.m_formatCopied = true;
    EXPECT_EQ(ImportRowColour(r), GreenText);
    r.m_boardSizeText = "No Data Found";
    EXPECT_EQ(ImportRowColour(r), RedText);
}

TEST(ScanResultsColumns, WidthsShareTheClientWidth) {
    const ImportColumnWidths widths = ComputeColumnWidths(550, 200, 180);
    EXPECT_EQ(widths.import, (std::array<int, 9>{100, 60, 120, 60, 20, 20, 60, 60, 60}));
    // The 200 are split 3 to 2 and used up completely; the single column of the other list takes
    // its whole 180.
    EXPECT_EQ(widths.doNotImport, (std::array<int, 2>{120, 80}));
    EXPECT_EQ(widths.other, 180);
}

// A column never gets less than it needs; what is too much is taken from those with more.
TEST(ScanResultsColumns, ColumnsGetWhatTheyNeedAndGiveUpTheirShareInProportion) {
    struct Case {
        std::vector<int> shares, needed;
        int available;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {{100, 60, 120}, {50, 30, 40}, 400, {100, 60, 120}},  // room for every share
        {{100, 20, 120}, {50, 80, 40}, 400, {100, 80, 120}},  // a heading wider than its share
        {{100, 20, 120}, {50, 80, 40}, 270, {89, 80, 101}},   // 30 too much: 11 and 19 of 50 and 80 over
        {{100, 20, 120}, {50, 80, 40}, 100, {50, 80, 40}},    // too narrow: the list scrolls
    };
    for (const Case& k : cases) {
        // In the third case the raised middle column brings the sum to 300, which is 30 too much.
        // The columns exceed their needs by 50, 0 and 80, together 130, so the first gives up 30 *
        // 50 / 130, which comes out as 11, and the last the other 19. That leaves 89 + 80 + 101 =
        // 270.
        const std::vector<int> widths = FitColumnWidths(k.shares, k.needed, k.available);
        EXPECT_EQ(widths, k.widths) << k.available;
    }
}

TEST_F(ScanResultsTest, MoveButtonsAndMoves) {
    Fill({Record("a", CAM_FILE::Dxf), Record("b", CAM_FILE::Dxf), Record("c", CAM_FILE::Dxf),
          Record("d", CAM_FILE::Dxf), Record("e", CAM_FILE::Dxf)});
    // Without a selection there is nothing to move, and with the top row selected there is no room
    // above it; the button is off in both cases.
    EXPECT_FALSE(dialog.IsEnabled(CDlgImportDirectory::MoveUp));
    dialog.SelectImportRows({0});
    EXPECT_FALSE(dialog.IsEnabled(CDlgImportDirectory::MoveUp));
    EXPECT_TRUE(dialog.IsEnabled(CDlgImportDirectory::MoveDown));
    EXPECT_FALSE(dialog.IsEnabled(CDlgImportDirectory::EditFormat)) << "DXF has no number format";
    // A selection with a gap: each row one place.
    dialog.SelectImportRows({1, 3});
    // Rows b and d each pass the row above them, a and c, and the selection follows them to rows 0
    // and 2. As the top row is then selected, a further move up is refused.
    dialog.OnMoveUp();
    EXPECT_EQ(ImportNames(), (std::vector<std::string>{"b", "a", "d", "c", "e"}));
    EXPECT_EQ(dialog.ImportSelection(), (std::vector<std::size_t>{0, 2}));
    EXPECT_FALSE(dialog.IsEnabled(CDlgImportDirectory::MoveUp));
    dialog.SelectImportRows({2, 3});
    // The selected neighbours d and c have to move starting with the lower one: c passes e, then d
    // does. Starting with d would swap the two with each other first and end in c, e, d.
    dialog.OnMoveDown();
    EXPECT_EQ(ImportNames(), (std::vector<std::string>{"b", "a", "e", "d", "c"}));
    EXPECT_EQ(dialog.ImportSelection(), (std::vector<std::size_t>{3, 4}));
    EXPECT_FALSE(dialog.IsEnabled(CDlgImportDirectory::MoveDown));
}

TEST_F(ScanResultsTest, MovingBetweenImportAndDoNotImport) {
    Fill({Record("a", CAM_FILE::Dxf), Record("b", CAM_FILE::Dxf), Record("c", CAM_FILE::Dxf),
          Record("x", CAM_FILE::Bin)});
    dialog.SelectImportRows({0, 2});
    // The rows go to the top of the other list one at a time: a lands above x, then c above a.
    dialog.OnRemoveSelected();
    EXPECT_EQ(ImportNames(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Names(dialog.m_doNotImport), (std::vector<std::string>{"c", "a", "x"}));
    // &A with the 2nd and 3rd rows: the 3rd arrives above the 2nd.
    dialog.SelectDoNotImportRows({1, 2});
    EXPECT_TRUE(dialog.IsEnabled(CDlgImportDirectory::AddSelected));
    dialog.OnAddSelected();
    EXPECT_EQ(ImportNames(), (std::vector<std::string>{"x", "a", "b"}));
    EXPECT_EQ(Names(dialog.m_doNotImport), (std::vector<std::string>{"c"}));
    // Row c is still there, but the selection went with the rows that moved.
    EXPECT_FALSE(dialog.IsEnabled(CDlgImportDirectory::AddSelected));
    // Unlike a selection, the whole list moves as one block and keeps its order, in front of what
    // was already there.
    dialog.OnRemoveAll();
    EXPECT_TRUE(context.m_results.empty());
    EXPECT_EQ(Names(dialog.m_doNotImport), (std::vector<std::string>{"x", "a", "b", "c"}));
    dialog.OnAddAll();
    EXPECT_EQ(ImportNames(), (std::vector<std::string>{"x", "a", "b", "c"}));
    EXPECT_TRUE(dialog.m_doNotImport.empty());
}

TEST_F(ScanResultsTest, EditFormatAppliesToEverySelectedRowWithAFormat) {
    Fill({Record("a.gbr", CAM_FILE::BasicGerber), Record("b.dxf", CAM_FILE::Dxf),
          Record("c.gbr", CAM_FILE::BasicGerber)});
    dialog.SelectImportRows({0, 1, 2});
    EXPECT_TRUE(dialog.IsEnabled(CDlgImportDirectory::EditFormat));
    std::string seenText;
    // Starts as true so that the false expected below proves that the replacement function ran.
    bool seenPath = true;
    // Takes the place of the Edit Format window. What it writes into the guess is what the user
    // would have entered, and DialogOk makes the dialog apply it.
    dialog.RunEditFormatDialog = [&](IMPORT_GUESSFILE& guess, const std::string& typeText) {
        seenText = typeText;
        seenPath = guess.path != nullptr;
        guess.info.m_intDigits = 3;
        guess.info.m_decDigits = 5;
        return DialogOk;
    };
    dialog.OnEditFormat();
    EXPECT_EQ(seenText, "GERBER file.");
    EXPECT_FALSE(seenPath) << "a group of files has no path";
    for (const CFileInfo& record : context.m_results) {
        const bool hasFormat = record.HasNumberFormat();
        // The DXF row was selected too but has no number format, so it keeps its default of 2
        // integer digits.
        EXPECT_EQ(record.m_intDigits, hasFormat ? 3 : 2) << record.m_fileName;
        // The files are not there: measuring again marks their size unknown.
        if (hasFormat) {
            EXPECT_FALSE(record.m_boardSizeText.empty());
        }
    }
}

TEST_F(ScanResultsTest, StatusTextGoesToTheHost) {
    std::string status;
    info.statusCallback = [&](const char* text) { status = text; };
    // The text has two parts separated by a line end; one is returned and one goes to the
    // callback. Both are alike here, so the split is checked but not which part goes where.
    EXPECT_EQ(dialog.OnToolTipText("View selected files.\nView selected files."), "View selected files.");
    EXPECT_EQ(status, "View selected files.");
}

TEST_F(ScanResultsTest, ViewOpensEachSelectedFile) {
    context.m_unmatchedNames = {"one.txt", "two.txt"};
    Fill({Record("a.dxf", CAM_FILE::Dxf)});
    std::vector<std::string> opened;
    // Collects the names in place of opening a viewer, so the order of the calls can be compared.
    dialog.OpenFileToView = [&](const std::string& name) { opened.push_back(name); };
    dialog.SelectOtherRows({1});
    EXPECT_TRUE(dialog.IsEnabled(CDlgImportDirectory::ViewOther));
    dialog.OnViewOther();
    dialog.SelectImportRows({0});
    dialog.OnViewImport();
    EXPECT_EQ(opened, (std::vector<std::string>{"two.txt", "a.dxf"}));
}

}  // namespace
}  // namespace kestrovane

namespace kestrovane {
namespace {

TEST_F(ScanResultsTest, WindowListsRowsAndEndsWithReScan) {
    CFileInfo top = Board("top.gbr", CAM_FILE::ExtendedGerber, 2);
    top.m_boardSizeText = "2.00 X 2.00 in";
    top.m_formatInFile = true;
    // Set directly and without Fill, so that opening the window has to do the classification
    // itself.
    context.m_results = {top, Record("top.lst", CAM_FILE::Aperture), Record("x.bin", CAM_FILE::Bin)};
    context.m_unmatchedNames = {"readme.txt"};
    // The driver runs while DoModal is waiting. Its last click closes the window and gives DoModal
    // its return value.
    ScopedModalDrivers drivers({[](QWidget& window) {
        window.resize(1000, 700);
        window.show();
        auto* list = window.findChild<QTreeWidget*>("importList");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(1)->text(0), "top.gbr");
        // Blue, because this record states its format in the file.
        EXPECT_EQ(list->topLevelItem(1)->foreground(0).color(), QColor(0, 0, 255));
        EXPECT_GT(list->columnWidth(2), list->columnWidth(4));
        auto* moveUp = window.findChild<QPushButton*>("moveUpButton");
        EXPECT_FALSE(moveUp->isEnabled());
        list->topLevelItem(1)->setSelected(true);
        EXPECT_TRUE(moveUp->isEnabled());
        window.findChild<QPushButton*>("reScanButton")->click();
    }});
    EXPECT_EQ(dialog.DoModal(), ImportDialogReScan);
    EXPECT_EQ(ImportNames(), (std::vector<std::string>{"top.lst", "top.gbr"}));
}

}  // namespace
}  // namespace kestrovane

namespace kestrovane {
namespace {

// The window at its default size: the lists under the Import list start right under the controls
// above them, with no empty band, and show a good many rows. When Edit Format closes, Scan Results
// is the active window again with the focus where it was, so that its mnemonics work at once.
TEST_F(ScanResultsTest, WindowGivesItsRoomToTheListsAndTakesTheKeysBackAfterEditFormat) {
    const testing::TempFolder folder;
    const std::filesystem::path board = std::filesystem::path(KESTROVANE_SAMPLES) / "board";
    for (const char* name : {"top.gtl", "bot.gbl"})
        std::filesystem::copy_file(board / name, folder.path() / name);
    const std::filesystem::path before = std::filesystem::current_path();
    // The records carry bare file names, which are resolved against the working directory when
    // Edit Format measures the files again.
    std::filesystem::current_path(folder.path());
    for (const char* name : {"top.gtl", "bot.gbl"}) {
        CFileInfo record = Board(name, CAM_FILE::ExtendedGerber, 2);
        record.m_boardSizeText = "2.00 X 2.00 in";
        record.m_intDigits = 2;
        record.m_decDigits = 4;
        context.m_results.push_back(record);
    }
    context.m_unmatchedNames = {"readme.txt"};
    // Filled by the driver while the window is up and compared only after it has closed.
    struct Gaps {
        int underFormatButtons = 0;
        int underArrows = 0;
        int underLegends = 0;
    } gaps;
    int rowHeight = 0;
    int doNotImportHeight = 0;
    int otherHeight = 0;
    bool activeAgain = false;
    std::string focusAfter;
    // The drivers are used in order: the first gets Scan Results, the second gets the Edit Format
    // window that the first one's click opens on top of it.
    ScopedModalDrivers drivers(
        {[&](QWidget& window) {
             // Lets the layout settle, as the positions are read right after this.
             ProcessPendingEvents();
             const auto rect = [&window](const char* name) {
                 auto* widget = window.findChild<QWidget*>(name);
                 EXPECT_NE(widget, nullptr) << name;
                 // The widgets can have different parents, so their positions are comparable only
                 // in window coordinates.
                 return widget != nullptr ? QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())
                                          : QRect();
             };
             gaps.underFormatButtons = rect("selectNote").top() - rect("editFormatButton").bottom();
             gaps.underArrows = rect("doNotImportGroup").top() - rect("removeSelectedButton").bottom();
             gaps.underLegends = rect("otherGroup").top() - rect("greenLegend").bottom();
             auto* doNotImport = window.findChild<QTreeWidget*>("doNotImportList");
             auto* other = window.findChild<QTreeWidget*>("otherList");
             rowHeight = doNotImport->fontMetrics().height();
             doNotImportHeight = doNotImport->viewport()->height();
             otherHeight = other->viewport()->height();

             auto* list = window.findChild<QTreeWidget*>("importList");
             list->topLevelItem(0)->setSelected(true);
             auto* editFormat = window.findChild<QPushButton*>("editFormatButton");
             // A real mouse click also gives the button the focus, which click() would not do, and
             // the focus is checked afterwards. The call comes back only when Edit Format has
             // closed.
             QTest::mouseClick(editFormat, Qt::LeftButton);  // the next driver presses OK
             ProcessPendingEvents();
             activeAgain = QApplication::activeWindow() == &window;
             focusAfter = QApplication::focusWidget() != nullptr
                              ? QApplication::focusWidget()->objectName().toStdString()
                              : std::string();
             window.findChild<QPushButton*>("cancelButton")->click();
         },
         [](QWidget& edit) { edit.findChild<QPushButton*>("okButton")->click(); }});
    dialog.DoModal();
    // Restored before the temporary folder is removed at the end of the test.
    std::filesystem::current_path(before);
    // A driver left over would mean that Edit Format did not open.
    EXPECT_EQ(drivers.Remaining(), 0u);
    // Nothing but the layout's spacing between a list and what stands above it.
    EXPECT_LT(gaps.underFormatButtons, rowHeight);
    EXPECT_LT(gaps.underArrows, rowHeight);
    EXPECT_LT(gaps.underLegends, rowHeight);
    EXPECT_GE(doNotImportHeight, 8 * rowHeight);
    EXPECT_GE(otherHeight, 8 * rowHeight);
    EXPECT_TRUE(activeAgain);
    EXPECT_EQ(focusAfter, "editFormatButton");
}

}  // namespace
}  // namespace kestrovane
