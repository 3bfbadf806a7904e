/*
 * Fixes what the path helpers return for Windows and POSIX spellings and how they deal with the
 * file system. Both '\\' and '/' are understood as separators. The joining and splitting helpers
 * keep the separators they are given and add '/', while FolderOf and the functions that build full
 * paths return '/' throughout. Tests whose results depend on the current folder use the InFolder
 * fixture, which moves into a temporary folder first.
 */
#include "support/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "common/temp_folder.h"

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Runs a test in a folder of its own and goes back afterwards.
class InFolder : public ::testing::Test {
  protected:
    // dir_ is declared before before_, so the folder exists and the old one is noted before the
    // body changes over.
    InFolder() : before_(fs::current_path()) { fs::current_path(dir_.path()); }
    // Goes back before the members are destroyed, so dir_ is no longer the current folder when it
    // is torn down.
    ~InFolder() override { fs::current_path(before_); }
    // canonical resolves symbolic links, as the system does when it reports the current folder;
    // without it the texts could differ where the temporary folder lies behind a link.
    std::string Here() const { return fs::canonical(dir_.path()).string() + "/"; }

    TempFolder dir_;

  private:
    fs::path before_;
};

TEST(JoinPath, PartsAreJoinedByOneSeparator) {
    // A trailing backslash gives way to '/', but a leading one on the next part is kept and serves
    // as the separator, as the next check shows.
    EXPECT_EQ(JoinPath("C:\\dir\\", "sub\\", "file.txt"), "C:\\dir/sub/file.txt");
    EXPECT_EQ(JoinPath("C:\\dir", "\\file"), "C:\\dir\\file");
    EXPECT_EQ(JoinPath("/", "tmp", "QDV0.err"), "/tmp/QDV0.err");
    EXPECT_EQ(JoinPath("a", "", "b"), "a/b");
    // A null part ends the list: nothing is left when it comes first, and "b" is dropped when it
    // stands in the middle. An empty part is merely skipped.
    EXPECT_EQ(JoinPath(static_cast<const char*>(nullptr), "a"), "");
    EXPECT_EQ(JoinPath("a", static_cast<const char*>(nullptr), "b"), "a");
    EXPECT_EQ(JoinPath(std::string("jobs"), std::string_view("x.gbr")), "jobs/x.gbr");
    EXPECT_EQ(JoinPathList({"C:", "jobs\\", "x.gbr"}), "C:/jobs/x.gbr");
}

TEST(PathParts, NamesTitlesAndExtensionsOfPaths) {
    // `name` also cuts behind a drive, `last` does not: "C:board.gtl" gives "board.gtl" and
    // "C:board.gtl". A colon after two characters, as in "12:30.gbr", is no drive. With a trailing
    // separator `name` is empty, yet `last` is "board". A dot in a folder name starts no
    // extension, and of "c.tar.gz" only ".gz" goes.
    const struct {
        const char* path;
        const char* name;
        const char* title;
        const char* last;
        const char* stripped;
    } cases[] = {
        {"C:\\jobs\\board.gtl", "board.gtl", "board", "board.gtl", "C:\\jobs\\board"},
        {"C:board.gtl", "board.gtl", "board", "C:board.gtl", "C:board"},
        {"/jobs/rev.2/top", "top", "top", "top", "/jobs/rev.2/top"},
        {"jobs/board/", "", "", "board", "jobs/board/"},
        {"a:b/c.tar.gz", "c.tar.gz", "c.tar", "c.tar.gz", "a:b/c.tar"},
        {"file", "file", "file", "file", "file"},
        {"12:30.gbr", "12:30.gbr", "12:30", "12:30.gbr", "12:30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
        EXPECT_STREQ(FileNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(FileTitleOf(c.path), c.title) << c.path;
        EXPECT_EQ(LastPathComponent(c.path), c.last) << c.path;
        EXPECT_EQ(StripExtension(c.path), c.stripped) << c.path;
    }
    EXPECT_TRUE(IsSameFileName("C:\\A\\TOP.GTL", "b/top.gtl"));
    EXPECT_FALSE(IsSameFileName("top.gtl", "top.gbl"));
}

TEST(AddTrailingBackslash, FoldersEndInOneSeparator) {
    // A bare drive stays as it is, since "C:/" would mean its root and not its current folder.
    // "ab:" is no drive and gets a separator. A final "." component is dropped after a separator,
    // but the dot of "rev." belongs to the name.
    const struct {
        const char* folder;
        const char* result;
    } cases[] = {
        {"", ""},    {"C:", "C:"},  {"C:\\dir", "C:\\dir/"}, {"dir/", "dir/"},  {"dir\\", "dir\\"},
        {".", "./"}, {"..", "../"}, {"dir\\.", "dir\\"},     {"rev.", "rev./"}, {"ab:", "ab:/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddTrailingBackslash(c.folder), c.result) << c.folder;
    EXPECT_EQ(RemoveTrailingSeparator("C:\\dir\\"), "C:\\dir");
    EXPECT_EQ(RemoveTrailingSeparator("/"), "/");
    EXPECT_EQ(JoinFolderAndName("C:\\dir", "x.gbr"), "C:\\dir/x.gbr");
    EXPECT_EQ(MakePath("out", "board", "gbr"), "out/board.gbr");
    EXPECT_EQ(MakePath("out/", "board", ".gbr"), "out/board.gbr");
}

TEST_F(InFolder, FolderOf) {
    fs::create_directory(dir_.path() / "data");
    EXPECT_EQ(FolderOf("file.txt"), Here());
    EXPECT_EQ(FolderOf(""), Here());
    EXPECT_EQ(FolderOf("./file.txt"), Here());
    EXPECT_EQ(FolderOf("C:/data/list.txt"), "C:/data/");
    EXPECT_EQ(FolderOf("C:\\list.txt"), "C:/");
    EXPECT_EQ(FolderOf("/list.txt"), "/");
    EXPECT_EQ(FolderOf("jobs\\a\\list.txt"), "jobs/a/");
    EXPECT_EQ(FolderOf("data"), "data/");  // an existing folder is itself
    // The folder is found although its case differs, and the result keeps the spelling of the
    // argument.
    EXPECT_EQ(FolderOf("DATA"), "DATA/");
    EXPECT_EQ(MoveFileNameToFolder("C:\\new\\x.env", "old/top.gtl"), "C:/new/top.gtl");
    std::string folder, name;
    SplitPath("jobs/top.gtl", folder, name);
    EXPECT_EQ(folder, "jobs/");
    EXPECT_EQ(name, "top.gtl");
}

TEST_F(InFolder, FullPathBasedOnModel) {
    // The model lends its folder to relative names alone: a drive or a leading separator makes the
    // name stand for itself, and without a model the current folder is used.
    EXPECT_EQ(full_path_name_based_on_model("lay1.gbr", "C:\\jobs\\job.gbrjob"), "C:/jobs/lay1.gbr");
    EXPECT_EQ(full_path_name_based_on_model("D:\\x.gbr", "C:\\jobs\\job.gbrjob"), "D:/x.gbr");
    EXPECT_EQ(full_path_name_based_on_model("\\x.gbr", "C:\\jobs\\job.gbrjob"), "/x.gbr");
    EXPECT_EQ(full_path_name_based_on_model("sub\\lay2.gbr", nullptr), Here() + "sub/lay2.gbr");
    EXPECT_EQ(full_path_name_based_on_model("", "C:\\jobs\\job.gbrjob"), "");
}

TEST_F(InFolder, RelativeToFolder) {
    EXPECT_EQ(RelativeToFolder("C:\\Jobs\\a.gbr", "c:/jobs/"), "a.gbr");
    // A path without a drive still matches a folder that has one.
    EXPECT_EQ(RelativeToFolder("\\jobs\\a.gbr", "C:\\jobs\\"), "a.gbr");
    EXPECT_EQ(RelativeToFolder("/other/a.gbr", "/jobs/"), "/other/a.gbr");
    EXPECT_EQ(RelativeToFolder("a.gbr", ""), "a.gbr");
    // Without a second argument the path is taken relative to the current folder.
    EXPECT_EQ(RelativeToFolder(Here() + "sub/a.gbr"), "sub/a.gbr");
}

TEST(ShortenPathForDisplay, KeepsTheFileNameAndTheLength) {
    const std::string path = "C:\\Projects\\Customer\\Board-Rev-B\\Gerber\\Output\\topcopper.gtl";
    // The expected texts below rest on this length, so a changed path must stop the test here.
    ASSERT_EQ(path.size(), 60u);
    const std::string shortened = ShortenPathForDisplay(path, 30);
    // 6 characters of the start, 3 dots and the 21 of "\\Output\\topcopper.gtl" make 30.
    EXPECT_EQ(shortened, "C:\\Pro...\\Output\\topcopper.gtl");
    EXPECT_EQ(shortened.size(), 30u);

    EXPECT_EQ(ShortenPathForDisplay("  C:\\short.gtl  ", 30), "C:\\short.gtl");
    // Too short for the whole file name: 3 dots and its last 12 characters make 15. At 3 there is
    // no room for dots, and the last 3 characters remain.
    EXPECT_EQ(ShortenPathForDisplay(path, 15), "...opcopper.gtl");
    EXPECT_EQ(ShortenPathForDisplay(path, 15).size(), 15u);
    EXPECT_EQ(ShortenPathForDisplay(path, 3), "gtl");
    EXPECT_EQ(ShortenPathForDisplay("a/bcdefghijk.gtl", 9).size(), 9u);
}

TEST_F(InFolder, CurrentFolderIsChangedAndRestored) {
    fs::create_directories(dir_.path() / "scan" / "deep");
    const auto file = dir_.Write("scan/deep/top.gtl", "G04*");
    EXPECT_EQ(GetCurrentFolder(true), Here());
    EXPECT_EQ(GetCurrentFolder(false) + "/", Here());

    ChangeFolder(file.string());  // a file moves to its folder
    EXPECT_EQ(GetCurrentFolder(true), Here() + "scan/deep/");
    ChangeFolder(Here());
    // An empty name leaves the current folder as it is.
    ChangeFolder("");
    EXPECT_EQ(GetCurrentFolder(true), Here());

    try {
        const ScopedCurrentFolder scope("scan");
        EXPECT_EQ(scope.Previous() + "/", Here());
        EXPECT_EQ(GetCurrentFolder(true), Here() + "scan/");
        // Leaves the block by an exception, so the folder can be restored only by the destructor
        // of `scope`, which runs before the handler.
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(GetCurrentFolder(true), Here());
    {
        // A null folder makes the scope do nothing: no change now, nothing noted, nothing to
        // restore.
        const ScopedCurrentFolder scope(nullptr);
        EXPECT_TRUE(scope.Previous().empty());
    }
    EXPECT_EQ(GetCurrentFolder(true), Here());
}

TEST_F(InFolder, FileLengths) {
    dir_.Write("Board.GTL", "12345");
    EXPECT_EQ(GetFileLengthByName("Board.GTL"), 5);
    EXPECT_EQ(GetFileLengthByName("BOARD.GTL"), 5);
    // Missing files and folders give 0, the same as an empty file, so 0 does not tell whether the
    // file exists.
    EXPECT_EQ(GetFileLengthByName("missing.gtl"), 0);
    EXPECT_EQ(GetFileLengthByName("."), 0);
    EXPECT_EQ(StreamLength(*InputStream::Open("Board.GTL")), 5);
    EXPECT_TRUE(IsDirectory(Here()));
    EXPECT_FALSE(IsDirectory("Board.GTL"));
}

TEST(HostProgram, FilesBesideItOrOnThePath) {
    // On Linux this link names the running program, which gives the expected folder without the
    // function under test.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(HostExecutableFolder(), self.parent_path().string() + "/");
    EXPECT_EQ(FindFileBesideHostOrOnPath(self.filename().string()), self.string());
    // Found through PATH; its folder varies between systems, so just the name is compared.
    EXPECT_EQ(FileNameOf(FindFileBesideHostOrOnPath("sh")), "sh");
    EXPECT_EQ(FindFileBesideHostOrOnPath("no-such-program-here"), "");
}

}  // namespace
}  // namespace kestrovane
