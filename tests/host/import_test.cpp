// `kestrovane import` and `kestrovane explore`, run as a user runs them without a display.

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "common/temp_folder.h"
#include "host_run.h"

namespace kestrovane::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kBoard = fs::path(KESTROVANE_SAMPLES) / "board";

constexpr const char* kBoardTable =
    "name\ttype\tlayer\tunits\tdigits\tzeros\tcoordinates\twidth\theight\tsource\n"
    "board.lst\tAPERTURE\t-\t-\t-\t-\t-\t-\t-\t";

// The host with the arguments, without a display; standard error is kept beside the output.
HostRun Host(const std::string& arguments, const TempFolder& scratch) {
    const fs::path err = scratch.path() / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(KESTROVANE_HOST) + "' " +
                                arguments + " 2>'" + err.string() + "'";
    return RunCommandLine(command);
}

// The files of the sample board in a zip file, each under the folder that `folderOf` names for it.
void ZipBoard(
    const fs::path& zip, const std::function<std::string(const std::string&)>& folderOf =
                             [](const std::string&) { return std::string("board/"); }) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, zip.c_str()), ARCHIVE_OK);
    for (const auto& file : fs::directory_iterator(kBoard)) {
        const std::string data = TempFolder::Read(file.path());
        archive_entry* e = archive_entry_new();
        const std::string name = file.path().filename().string();
        archive_entry_set_pathname(e, (folderOf(name) + name).c_str());
        archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

std::size_t CountLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(HostImport, FolderAndItsZipPrintTheSameOrderedTable) {
    TempFolder scratch;
    const HostRun folder = Host("import '" + kBoard.string() + "'", scratch);
    EXPECT_EQ(folder.status, 0);
    EXPECT_EQ(folder.out.rfind(kBoardTable, 0), 0u) << folder.out;
    EXPECT_EQ(CountLines(folder.out), 5u);
    EXPECT_LT(folder.out.find("top.gtl\tGERBER\tCPU"), folder.out.find("bot.gbl\tGERBER\tCPL"));
    EXPECT_LT(folder.out.find("bot.gbl"), folder.out.find("drill.drl\tNC-Excellon"));

    const fs::path zip = scratch.path() / "board.zip";
    ZipBoard(zip);
    const HostRun archive = Host("import --quiet '" + zip.string() + "'", scratch);
    EXPECT_EQ(archive.status, 0);
    EXPECT_EQ(archive.out, folder.out);
}

// A fabrication package with its Gerber files, its drill file and its list in folders of their own.
TEST(HostImport, AZipWithFilesInSeveralFoldersImportsThemAll) {
    TempFolder scratch;
    const HostRun folder = Host("import --quiet '" + kBoard.string() + "'", scratch);
    const fs::path zip = scratch.path() / "package.zip";
    ZipBoard(zip, [](const std::string& name) {
        return std::string(name.ends_with(".drl") ? "board/drill/" : "board/gerber/");
    });
    const HostRun archive = Host("import --quiet '" + zip.string() + "'", scratch);
    EXPECT_EQ(archive.status, 0);
    EXPECT_EQ(CountLines(archive.out), 5u) << archive.out;
    EXPECT_EQ(archive.out, folder.out);
}

TEST(HostImport, FailuresExitWithOne) {
    TempFolder scratch;
    EXPECT_EQ(Host("import /nonexistent/board", scratch).status, 1);
    // Without a display and without a folder, the picker is cancelled.
    EXPECT_EQ(Host("import", scratch).status, 1);
}

// Without a source the library's picker opens: the folder picker, or with --archive the archive
// picker. Without a display it is cancelled, with a line that names it and the parameter that
// would have answered it.
TEST(HostImport, ArchiveFlagOpensTheArchivePicker) {
    TempFolder scratch;
    struct Case {
        const char* arguments;
        const char* picker;
    };
    for (const Case& k :
         {Case{"import", "\"Select Folder to Import\": cancelled; the parameter \"Dir\""},
          Case{"import --archive", "\"Import Zip File\": cancelled; the parameter \"Zip\""}}) {
        SCOPED_TRACE(k.arguments);
        EXPECT_EQ(Host(k.arguments, scratch).status, 1);
        const std::string err = TempFolder::Read(scratch.path() / "stderr.txt");
        EXPECT_NE(err.find(k.picker), std::string::npos) << err;
    }
    const HostRun help = RunCommandLine("'" + std::string(KESTROVANE_HOST) + "' import --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--archive"), std::string::npos) << help.out;
}

TEST(HostExplore, ListsTheRecognisedFiles) {
    TempFolder scratch;
    const HostRun run = Host("explore '" + kBoard.string() + "'", scratch);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "board.lst=APERTURE, bot.gbl=GERBER, drill.drl=NC-Excellon, top.gtl=GERBER\n");
    // A folder that is not there holds nothing that the library recognises.
    const HostRun missing = Host("explore /nonexistent/board", scratch);
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.out, "\n");
}

}  // namespace
}  // namespace kestrovane::testing
