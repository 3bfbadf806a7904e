// The folder and archive pickers of an import: what Select accepts, and their windows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QtTest/QTest>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "identify/board_size.h"
#include "identify/dialogs/select_folder_dialogs.h"
#include "identify/import_settings.h"
#include "platform/dialog.h"
#include "platform/gui.h"
#include "support/controls/file_dialogs.h"

namespace kestrovane::testing {
namespace {

// Without a display the refusals go to standard error; the test reads them there.
TEST(CheckFolderSelection, AcceptsAFolderWithOneFinalSeparatorAndRefusesTheRest) {
    // The folder and its one file give real paths to try. The cases hang their endings on base,
    // which itself ends in no separator.
    TempFolder folder;
    folder.Write("file.txt", "x");
    const std::string base = folder.path().string();
    // No chosen value stands for a refusal. An empty message means that nothing at all may be
    // printed.
    struct Case {
        std::string path;
        std::optional<std::string> chosen;
        std::string message;
    };
    const Case cases[] = {
        {base, base + "/", ""},
        {base + "/", base + "/", ""},
        {base + "\\", base + "/", ""},
        {"/", "/", ""},
        {base + "//sub", std::nullopt, "Invalid Selection"},
        {base + "\\\\sub", std::nullopt, "Invalid Selection"},
        {"//server-that-is-not-here/share", std::nullopt, "Selection does not exist."},
        {base + "/missing", std::nullopt, "Selection does not exist."},
        {base + "/file.txt", std::nullopt, "Selection does not exist."},
    };
    for (const Case& k : cases) {
        ::testing::internal::CaptureStderr();
        // The capture is opened just before this call and read just after it, so that the text
        // belongs to this one path.
        const std::optional<std::string> chosen = CheckFolderSelection(k.path);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(chosen, k.chosen) << k.path;
        // An empty message is compared as a whole, because a search for an empty string succeeds
        // in any text and would let an unexpected message through.
        if (k.message.empty())
            EXPECT_EQ(printed, "") << k.path;
        else
            EXPECT_NE(printed.find(k.message), std::string::npos) << k.path << ": " << printed;
    }
}

// The limits stand before the context because members are built in the order of their declaration,
// and the context is built from the limits.
struct PickerTest : ::testing::Test {
    BoardLimitsInches limits;
    IMPORT_SCAN_CONTEXT context{limits};
    TempFolder folder;
};

TEST_F(PickerTest, FolderPickerSelectsTheFolderInItsBoxAndStaysOpenOnARefusal) {
    // The folder to be picked lies below the one the dialog opens in, so a result equal to the
    // starting folder cannot pass by mistake.
    const std::string sub = (folder.path() / "job").string();
    std::filesystem::create_directory(sub);
    CSelectFolderDialog dialog(context, true, folder.path().string(),
                               FileDialogFlag::HideReadOnly | FileDialogFlag::OverwritePrompt, "", nullptr,
                               "Current Folder");
    dialog.SetTitle("Select Folder to Import");
    // The driver has to be in place before DoModal, which does not return until the window has
    // ended. The lambda then runs with the open window and plays the user.
    const ScopedModalDrivers drivers({[&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Select Folder to Import");
        auto* box = window.findChild<QLineEdit*>("folderBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), folder.path().string());
        EXPECT_NE(window.findChild<QPushButton*>("optionsButton"), nullptr);
        auto* fileDialog = qobject_cast<QFileDialog*>(&window);
        EXPECT_EQ(fileDialog->labelText(QFileDialog::Accept), "Select");
        // A refused path leaves the window open; then the folder typed in the box is taken.
        box->setText(QString::fromStdString(sub + "/missing"));
        Q_EMIT window.findChild<QDialogButtonBox*>("buttonBox")->accepted();
        EXPECT_TRUE(window.isVisible());
        // The typed path already ends in a separator, and GetFolder must give it back with that
        // one, not with two.
        box->setText(QString::fromStdString(sub + "/"));
        Q_EMIT window.findChild<QDialogButtonBox*>("buttonBox")->accepted();
    }});
    EXPECT_EQ(dialog.DoModal(), DialogOk);
    EXPECT_EQ(dialog.GetFolder(), sub + "/");
}

TEST_F(PickerTest, ArchivePickerListsArchivesAndOffersTheSettings) {
    CSelectZipFileDialog dialog(context, true, folder.path().string(),
                                FileDialogFlag::HideReadOnly | FileDialogFlag::OverwritePrompt,
                                "Zip Files (*.zip)|*.zip|All Files (*.*)|*.*||", nullptr, "File name");
    dialog.SetTitle("Import Zip File");
    bool settingsShown = false;
    // One driver serves each window, in the order in which they open: the first works the picker,
    // the second the settings window that its options button brings up. The click comes back when
    // that inner window has closed, so settingsShown can be checked on the very next line.
    const ScopedModalDrivers drivers({[&](QWidget& window) {
                                          EXPECT_EQ(window.windowTitle(), "Import Zip File");
                                          auto* fileDialog = qobject_cast<QFileDialog*>(&window);
                                          EXPECT_EQ(fileDialog->labelText(QFileDialog::Accept), "Select");
                                          // The filter string holds two pairs of a label and a
                                          // pattern, parted by bars and closed by two of them, so
                                          // two name filters must come out.
                                          EXPECT_EQ(fileDialog->nameFilters().size(), 2);
                                          window.findChild<QPushButton*>("optionsButton")->click();
                                          EXPECT_TRUE(settingsShown);
                                          qobject_cast<QDialog*>(&window)->reject();
                                      },
                                      [&](QWidget& window) {
                                          settingsShown = true;
                                          qobject_cast<QDialog*>(&window)->reject();
                                      }});
    EXPECT_EQ(dialog.DoModal(), DialogCancel);
    // A cancelled picker gives no path, not the folder it was opened in.
    EXPECT_TRUE(dialog.GetPathName().empty());
}

// Both pickers open wide enough for their list in detail: each file's size, type and date stand
// whole in their columns, beside a name that is read whole too, and nothing scrolls sideways.
TEST_F(PickerTest, PickersShowTheSizeAndTypeOfEveryFileWhole) {
    // The long name and the sizes of several digits give the columns text that a narrow default
    // width could cut.
    folder.Write("board-of-the-week.zip", std::string(1'150'000, 'x'));
    folder.Write("drill.drl", std::string(1'095, 'x'));
    // The folder is the third row that the driver waits for, next to the two files.
    std::filesystem::create_directory(folder.path() / "gerber");
    const std::uint32_t flags = FileDialogFlag::HideReadOnly | FileDialogFlag::OverwritePrompt;
    CSelectFolderDialog folderPicker(context, true, folder.path().string(), flags, "", nullptr,
                                     "Current Folder");
    folderPicker.SetTitle("Select Folder to Import");
    CSelectZipFileDialog archivePicker(context, true, folder.path().string(), flags, "All Files (*.*)|*.*||",
                                       nullptr, "File name");
    archivePicker.SetTitle("Import Zip File");
    // Both pickers go through the same checks by way of their common base. Each round has its own
    // drivers, used up by that round's window.
    for (FileDialog* picker : std::initializer_list<FileDialog*>{&folderPicker, &archivePicker}) {
        SCOPED_TRACE(picker->Title());
        // The starting values of rows and scrolls fail the checks after DoModal. A driver that
        // stops early at its ASSERT, which leaves the lambda and not the test, therefore cannot
        // pass as a success.
        std::vector<std::string> cut;
        int rows = 0;
        bool scrolls = true;
        const ScopedModalDrivers drivers({[&](QWidget& window) {
            auto* view = window.findChild<QTreeView*>("treeView");
            ASSERT_NE(view, nullptr);
            // The list has to be in detail view for its columns to be measured.
            qobject_cast<QFileDialog*>(&window)->setViewMode(QFileDialog::Detail);
            QAbstractItemModel& model = *view->model();
            const QModelIndex root = view->rootIndex();
            // The folder is read in the background.
            EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount(root) == 3; }, 5000));
            // Work queued by the arrival of the rows is done first, so that the widths are
            // measured as the user would see them.
            ProcessPendingEvents();
            rows = model.rowCount(root);
            const QFontMetrics metrics = view->fontMetrics();
            // What a cell keeps clear on either side of its text; a text wider than the rest is cut.
            const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < 4; ++column) {
                    const QString text = model.index(row, column, root).data().toString();
                    // The margin counts on both sides: with a margin of 3, a text 60 pixels wide
                    // needs a column of at least 66.
                    if (metrics.horizontalAdvance(text) + 2 * margin > view->columnWidth(column))
                        cut.push_back(text.toStdString());
                }
            }
            // A scroll bar whose maximum is 0 has nowhere to go, so the columns together fit the
            // view.
            scrolls = view->horizontalScrollBar()->maximum() > 0;
            qobject_cast<QDialog*>(&window)->reject();
        }});
        picker->DoModal();
        EXPECT_EQ(rows, 3);
        EXPECT_THAT(cut, ::testing::IsEmpty());
        EXPECT_FALSE(scrolls);
    }
}

}  // namespace
}  // namespace kestrovane::testing
