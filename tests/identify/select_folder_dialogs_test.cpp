// The folder and archive pickers of an import: what Select accepts, and their windows.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>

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
    TempFolder folder;
    folder.Write("file.txt", "x");
    const std::string base = folder.path().string();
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
        const std::optional<std::string> chosen = CheckFolderSelection(k.path);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(chosen, k.chosen) << k.path;
        if (k.message.empty())
            EXPECT_EQ(printed, "") << k.path;
        else
            EXPECT_NE(printed.find(k.message), std::string::npos) << k.path << ": " << printed;
    }
}

struct PickerTest : ::testing::Test {
    BoardLimitsInches limits;
    IMPORT_SCAN_CONTEXT context{limits};
    TempFolder folder;
};

TEST_F(PickerTest, FolderPickerSelectsTheFolderInItsBoxAndStaysOpenOnARefusal) {
    const std::string sub = (folder.path() / "job").string();
    std::filesystem::create_directory(sub);
    CSelectFolderDialog dialog(context, true, folder.path().string(),
                               FileDialogFlag::HideReadOnly | FileDialogFlag::OverwritePrompt, "", nullptr,
                               "Current Folder");
    dialog.SetTitle("Select Folder to Import");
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
    const ScopedModalDrivers drivers({[&](QWidget& window) {
                                          EXPECT_EQ(window.windowTitle(), "Import Zip File");
                                          auto* fileDialog = qobject_cast<QFileDialog*>(&window);
                                          EXPECT_EQ(fileDialog->labelText(QFileDialog::Accept), "Select");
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
    EXPECT_TRUE(dialog.GetPathName().empty());
}

}  // namespace
}  // namespace kestrovane::testing
