/*
 * Exercises the helpers that delete, list, create and copy folders, find the home and settings
 * folders, and read trimmed lines. Each test fills a TempFolder of its own with small files, calls
 * the helpers on path strings and checks the return value together with what is then on disk.
 * Steps inside a test build on each other: a later call meets the files that an earlier one left,
 * so their order counts. The home folder test also changes environment variables, which the whole
 * process shares.
 */
#include "support/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/temp_folder.h"
#include "support/known_folders.h"
#include "support/temp_files.h"
#include "support/trimmed_lines.h"

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Gives the relative paths of files and folders below `folder`. The order in which a directory is
// iterated is unspecified, so the sort is what makes the result comparable; it goes by bytes, so
// "sub" comes before "sub/d.txt". A link to a folder is listed but not entered, which is the
// iterator's default.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DeleteFiles, DeletesWhatThePatternsMatch) {
    const TempFolder dir;
    dir.Write("a.txt", "");
    dir.Write("B.LOG", "");
    dir.Write("c.gbr", "");
    dir.Write("sub/d.txt", "");
    // Patterns are separated by a comma and matched without regard to case, so "*.log" takes
    // B.LOG. With the last argument false the subfolders are left alone: sub/d.txt fits "*.txt"
    // but stays, and the count is 2.
    EXPECT_EQ(DeleteFiles(dir.path().string(), "*.txt, *.log", false), 2);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"c.gbr", "sub", "sub/d.txt"}));
    // An empty pattern list matches nothing, and a missing folder counts as 0 deleted files. A
    // refusal is told apart from both by -1, and it leaves the files as they were.
    EXPECT_EQ(DeleteFiles(dir.path().string(), "", false), 0);
    EXPECT_EQ(DeleteFiles((dir.path() / "missing").string(), "*.*", false), 0);
    // Emptying a tree is for the temp folder only.
    EXPECT_EQ(DeleteFiles(dir.path().string(), "*.*", true), -1);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"c.gbr", "sub", "sub/d.txt"}));
}

TEST(DeleteFiles, EmptiesATreeInTheTempFolderWithoutFollowingLinks) {
    const TempFolder outside;
    const auto kept = outside.Write("keep.txt", "keep");
    // The tree has to come from MakeUniqueTempSubfolder: DeleteFiles refuses to empty a
    // TempFolder, as the test above shows.
    const fs::path tree = MakeUniqueTempSubfolder("delete-test");
    for (const char* name : {"a.txt", "sub/b.txt", "sub/deeper/c.txt", "other/d.gbr"}) {
        fs::create_directories((tree / name).parent_path());
        std::ofstream(tree / name) << "x";
    }
    // keep.txt can be reached through this link. If the deletion followed it, the count would be 5
    // and the file outside the tree would be gone.
    fs::create_directory_symlink(outside.path(), tree / "sub" / "link");
    // The count covers the four files only. The emptied folders sub/deeper and other are removed
    // as well but not counted, and the tree's own folder remains.
    EXPECT_EQ(DeleteFiles(tree.string(), "*.*", true), 4);
    // The link is no folder of the tree: it stays, and so does the folder that holds it.
    EXPECT_EQ(Names(tree), (std::vector<std::string>{"sub", "sub/link"}));
    EXPECT_EQ(TempFolder::Read(kept), "keep");
    // No TempFolder owns this tree, so the test has to remove it itself.
    RemoveTempTree(tree.string());
}

TEST(ForEachFile, VisitsWithoutDeleting) {
    const TempFolder dir;
    dir.Write("b.gbr", "");
    dir.Write("A.GBR", "");
    dir.Write("c.txt", "");
    std::vector<std::string> seen;
    // The lambda captures nothing, so its results travel through the `user` pointer. The cast has
    // to name the same type as the object whose address is passed below.
    const auto collect = [](const std::string& path, void* user) {
        static_cast<std::vector<std::string>*>(user)->push_back(fs::path(path).filename().string());
    };
    // The result is the number of files visited. b.gbr was written first, yet A.GBR is visited
    // first, so the visits do not follow the order of creation.
    EXPECT_EQ(ForEachFile(dir.path().string(), "*.gbr", false, collect, &seen), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"A.GBR", "b.gbr"}));

    std::size_t count = 0;
    ForEachFileFn(dir.path().string(), "*.*", true, [&count](const std::string&) { ++count; });
    EXPECT_EQ(count, 3u);
    // Calling an empty std::function throws, and the exception reaches the caller instead of being
    // swallowed.
    EXPECT_THROW(ForEachFileFn(dir.path().string(), "*.*", false, {}), std::bad_function_call);
    EXPECT_EQ(Names(dir.path()).size(), 3u);
}

TEST(ListFolders, SubfoldersAndFiles) {
    const TempFolder dir;
    dir.Write("zeta/x", "");
    dir.Write("Alpha/y", "");
    dir.Write("top.gtl", "");
    dir.Write("bot.gbl", "");
    EXPECT_EQ(ListSubfolderNames(dir.path().string()), (std::vector<std::string>{"Alpha", "zeta"}));
    EXPECT_EQ(ListFileNames(dir.path().string(), "*.G?L"), (std::vector<std::string>{"bot.gbl", "top.gtl"}));
    // A path comes back only if there is exactly one subfolder. The top folder has two, Alpha and
    // zeta, and zeta at first has none, so both give an empty string. Once "only" exists the full
    // path is returned; the file x beside it does not count.
    EXPECT_EQ(SingleSubfolder(dir.path().string()), "");
    EXPECT_EQ(SingleSubfolder((dir.path() / "zeta").string()), "");
    fs::create_directory(dir.path() / "zeta" / "only");
    EXPECT_EQ(SingleSubfolder((dir.path() / "zeta").string()), (dir.path() / "zeta" / "only").string());
    EXPECT_TRUE(ListSubfolderNames((dir.path() / "missing").string()).empty());
}

TEST(CreateFolders, TreesAndWhatStandsInTheirWay) {
    const TempFolder dir;
    const auto file = dir.Write("file", "");
    EXPECT_TRUE(CreateFolderTree((dir.path() / "a" / "b").string()));
    // Creating a folder that already exists succeeds, so callers need not look first.
    EXPECT_TRUE(CreateFolderTree((dir.path() / "a" / "b").string()));
    EXPECT_FALSE(CreateFolderTree(file.string()));
    EXPECT_TRUE(CreateDirectories((dir.path() / "c" / "d").string()));
    EXPECT_TRUE(CreateDirectories((dir.path() / "c" / "d").string()));
    EXPECT_FALSE(CreateDirectories(file.string()));
    // A file at the path itself gives false, but a file in the place of a parent folder throws, so
    // callers of CreateDirectories have two kinds of failure to handle.
    EXPECT_THROW(CreateDirectories((dir.path() / "file" / "sub").string()), fs::filesystem_error);
}

TEST(CopyFolderContents, CopiesIntoANewOrExistingFolder) {
    const TempFolder dir;
    dir.Write("src/top.gtl", "new");
    dir.Write("src/drill/holes.drl", "T1");
    const auto old = dir.Write("dst/top.gtl", "old");
    // Without overwriting, an existing file is skipped and the copy still reports success: top.gtl
    // keeps "old" while the missing drill/holes.drl is added.
    EXPECT_TRUE(CopyFolderContents((dir.path() / "src").string(), (dir.path() / "dst").string(), false));
    EXPECT_EQ(TempFolder::Read(old), "old");
    EXPECT_EQ(TempFolder::Read(dir.path() / "dst/drill/holes.drl"), "T1");
    EXPECT_TRUE(CopyFolderContents((dir.path() / "src").string(), (dir.path() / "dst").string(), true));
    EXPECT_EQ(TempFolder::Read(old), "new");
    // Neither x nor x/y exists yet, so the copy has to create the parents too. A destination that
    // is a file gives false instead.
    EXPECT_TRUE(CopyFolderContents((dir.path() / "src").string(), (dir.path() / "x" / "y").string(), true));
    EXPECT_EQ(TempFolder::Read(dir.path() / "x/y/top.gtl"), "new");
    EXPECT_FALSE(CopyFolderContents((dir.path() / "src").string(), old.string(), true));

    // The folder x exists since the copy above, so the file lands inside it under its own name.
    EXPECT_TRUE(ShellCopy((dir.path() / "src" / "top.gtl").string(), (dir.path() / "x").string(), 0));
    EXPECT_EQ(TempFolder::Read(dir.path() / "x/top.gtl"), "new");
}

TEST(KnownFolders, HomeAndTheMakersFolders) {
    const TempFolder dir;
    setenv("QUANDRIVEL_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(GetHomeFolder(), dir.path().string());
    // A variable that names a missing folder is passed over, and HOMEDRIVE joined with HOMEPATH
    // comes next. The result keeps the text as it was set, drive letter and closing backslash
    // included.
    setenv("QUANDRIVEL_HOME", (dir.path() / "missing").c_str(), 1);
    setenv("HOMEDRIVE", "C:", 1);
    setenv("HOMEPATH", (dir.path().string() + "\\").c_str(), 1);
    EXPECT_EQ(GetHomeFolder(), "C:" + dir.path().string() + "\\");
    // A HOMEPATH that brings its own drive is taken alone: the result starts with "D:", not with
    // "C:D:".
    setenv("HOMEPATH", ("D:" + dir.path().string()).c_str(), 1);
    EXPECT_EQ(GetHomeFolder(), "D:" + dir.path().string());
    setenv("HOMEPATH", (dir.path() / "missing").c_str(), 1);
    EXPECT_EQ(GetHomeFolder(), "");
    // The environment belongs to the process, so values left here would reach the tests that run
    // later.
    unsetenv("QUANDRIVEL_HOME");
    unsetenv("HOMEDRIVE");
    unsetenv("HOMEPATH");

    // XDG_CONFIG_HOME must be set when the test runs, since getenv gives null otherwise and a path
    // cannot be built from null. Its value must not end in a slash, as one is added below.
    const std::string config = fs::path(std::getenv("XDG_CONFIG_HOME")).lexically_normal().string();
    EXPECT_EQ(GetMakerAppDataFolder(), config + "/Quandrivel/Kestrovane/");
    EXPECT_EQ(FindInstalledFile("no-such-file"), "");
}

TEST(TrimmedLines, ReadsNonEmptyLines) {
    const TempFolder dir;
    const auto file = dir.Write("list.txt", "  \r\n\n  first line \r\n0123456789\nlast");
    auto stream = InputStream::Open(file.string());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadNonEmptyLine(*stream, 80), "first line");
    // The limit splits a line without losing text: 4 characters are returned, and the next call
    // goes on with "456789".
    EXPECT_EQ(ReadTrimmedLine(*stream, 4), "0123");
    EXPECT_EQ(ReadTrimmedLine(*stream, 80), "456789");
    EXPECT_EQ(ReadNonEmptyLine(*stream, 80), "last");
    // An empty string marks the end of the input, which is unambiguous because empty lines are
    // skipped.
    EXPECT_EQ(ReadNonEmptyLine(*stream, 80), "");

    std::istringstream text("\n \t\n" + std::string(300, 'x') + "\n y \n");
    // A text line is handed out in pieces of at most 299 characters, so the 300 x's arrive as 299
    // and then 1.
    EXPECT_EQ(ReadNonEmptyTextLine(text), std::string(299, 'x'));
    EXPECT_EQ(ReadNonEmptyTextLine(text), "x");
    EXPECT_EQ(ReadNonEmptyTextLine(text), "y");
    EXPECT_EQ(ReadNonEmptyTextLine(text), "");
}

}  // namespace
}  // namespace kestrovane
