#include "support/controls/file_dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "common/temp_folder.h"
#include "support/known_folders.h"
#include "support/paths.h"
#include "support/widgets.h"

namespace kestrovane {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

class FileDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureWidgets();
        std::filesystem::create_directories(dir_.path() / "start");
        std::filesystem::create_directories(dir_.path() / "lists");
        dir_.Write("lists/a.lst", "D10 ROUND 0.050\n");
        dir_.Write("lists/b.lst", "D11 ROUND 0.060\n");
    }

    std::string Folder(const char* name) const { return (dir_.path() / name).string(); }

    // Goes to a folder, names the files in the file-name box and presses the accept button.
    static ScopedModalDrivers::Driver Choose(std::string folder, QString names,
                                             std::function<void(QFileDialog&)> look = {}) {
        return [folder, names, look](QWidget& window) {
            auto* dialog = qobject_cast<QFileDialog*>(&window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            if (look)
                look(*dialog);
            dialog->setDirectory(QString::fromStdString(folder));
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(names);
            static_cast<QDialog*>(dialog)->accept();  // what the accept button does
        };
    }

    testing::TempFolder dir_;
    const ScopedCurrentFolder keepCurrent_{GetCurrentFolder(false)};
};

TEST_F(FileDialogs, CustomDialogHandsTheLastFolderToTheCaller) {
    std::string folder = Folder("start");
    QString okText, title, shownAtStart;
    const ScopedModalDrivers drivers({Choose(Folder("lists"), "a.lst", [&](QFileDialog& dialog) {
        okText = dialog.findChild<QDialogButtonBox*>()->buttons().front()->text();
        title = dialog.windowTitle();
        shownAtStart = dialog.directory().absolutePath();
    })});
    const std::string before = GetCurrentFolder(false);
    CCustomFileDialog dialog({}, true, nullptr, "lst", "", "Aperture Lists (*.lst)|*.lst||",
                             FileDialogFlag::FileMustExist, "&Import", "Import Aperture Files", &folder,
                             false, false);
    EXPECT_EQ(dialog.StartFolder(), Folder("start"));
    EXPECT_EQ(dialog.DoModal(), DialogOk);
    EXPECT_EQ(okText, "&Import");
    EXPECT_EQ(title, "Import Aperture Files");
    EXPECT_EQ(shownAtStart.toStdString(), Folder("start"));
    EXPECT_EQ(dialog.GetPathName(), Folder("lists") + "/a.lst");
    EXPECT_EQ(folder, Folder("lists"));
    EXPECT_EQ(GetCurrentFolder(false), before);  // a folder out-parameter without change-folder
}

TEST_F(FileDialogs, CustomDialogWithoutOutParameterChangesTheCurrentFolder) {
    ChangeFolder(Folder("start"));
    const ScopedModalDrivers drivers(
        {Choose(Folder("lists"), "b.lst"), [](QWidget& window) { static_cast<QDialog&>(window).reject(); }});
    CCustomFileDialog dialog({}, true, nullptr, "", "", "", 0, nullptr, nullptr, nullptr, true, false);
    EXPECT_EQ(dialog.Title(), "Open");
    EXPECT_EQ(dialog.DoModal(), DialogOk);
    EXPECT_EQ(GetCurrentFolder(false), Folder("lists"));
    ChangeFolder(Folder("start"));
    EXPECT_EQ(dialog.DoModal(), DialogCancel);  // Cancel changes nothing
    EXPECT_EQ(GetCurrentFolder(false), Folder("start"));
}

TEST_F(FileDialogs, RunWalksTheChosenFilesWithTheExtraButton) {
    int actions = 0;
    QString buttonText;
    const auto clickOptions = [&](QFileDialog& dialog) {
        auto* options = dialog.findChild<QPushButton*>("options");
        ASSERT_NE(options, nullptr);
        buttonText = options->text();
        QTest::mouseClick(options, Qt::LeftButton);
    };
    ChangeFolder(Folder("start"));
    std::vector<std::string> walked;
    const auto walk = [&walked](const std::string& path) {
        walked.push_back(path);
        return path.ends_with("b.lst");
    };
    {
        const ScopedModalDrivers drivers({Choose(Folder("lists"), "\"a.lst\" \"b.lst\"", clickOptions),
                                          Choose(Folder("lists"), "\"b.lst\" \"a.lst\"")});
        CCustomFileWOptionsDialog dialog(
            {}, true, "Select Lists", nullptr, "options", "&Options", [&actions] { ++actions; }, true,
            nullptr, "", "", "");
        EXPECT_FALSE(RunFileDialog(dialog, walk, true));  // a.lst answers false
        EXPECT_EQ(walked, std::vector<std::string>{Folder("lists") + "/a.lst"});
        walked.clear();
        EXPECT_FALSE(RunFileDialog(dialog, walk, true));  // b.lst goes on, then a.lst answers false
        EXPECT_EQ(walked.size(), 2u);
    }
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(buttonText, "&Options");
    EXPECT_EQ(GetCurrentFolder(false), Folder("start"));  // kept, although the dialog changed it
}

TEST_F(FileDialogs, WithoutDisplayTheyAreCancelled) {
    std::string path = "board.txt";
    CaptureStderr();
    EXPECT_FALSE(BrowseForTextFile(path, nullptr, true));
    TextFileChoice choice{"notes.txt"};
    EXPECT_FALSE(choice.BrowseForTextFileInPlace("Save Notes", false));
    EXPECT_EQ(GetCapturedStderr(),
              "Kestrovane: no display for the dialog \"Browse Files\": cancelled\n"
              "Kestrovane: no display for the dialog \"Save Notes\": cancelled\n");
    EXPECT_EQ(path, "board.txt");
    EXPECT_EQ(choice.path, "notes.txt");

    CFileBrowse relative(nullptr, "txt", "board.txt", TextFilesFilter(), true, true);
    EXPECT_EQ(relative.InitialFolder(), GetCurrentFolder(false));
    CFileBrowse absolute("Pick", "txt", "/data/board.txt", TextFilesFilter(), false, true);
    EXPECT_EQ(absolute.InitialFolder(), "");
    EXPECT_EQ(TextFilesFilter(), "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(TextOrDocumentsFolder("C:/Jobs"), "C:/Jobs");
    EXPECT_EQ(TextOrDocumentsFolder(nullptr), GetDocumentsFolder());
}

TEST_F(FileDialogs, BrowseForTextFileTakesTheChosenPath) {
    dir_.Write("lists/notes.txt", "x");
    std::string path = Folder("lists") + "/none.txt";
    const ScopedModalDrivers drivers({Choose(Folder("lists"), "notes.txt", [](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Browse Files");
        EXPECT_EQ(dialog.defaultSuffix(), "txt");
        EXPECT_EQ(dialog.nameFilters().size(), 2);
    })});
    EXPECT_TRUE(BrowseForTextFile(path, nullptr, true));
    EXPECT_EQ(path, Folder("lists") + "/notes.txt");
}

}  // namespace
}  // namespace kestrovane
