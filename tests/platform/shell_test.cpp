/*
 * Checks copying and opening files through the return value and through what is on disk
 * afterwards. Each test builds its own TempFolder, so no test sees another's files. The last
 * argument of CopyWithShell decides whether files already at the target are replaced; a copy that
 * keeps them still counts as a success.
 */
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_folder.h"

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(CopyWithShell, FilesAndFoldersGoIntoAnExistingFolder) {
    const TempFolder dir;
    const auto file = dir.Write("src/top.gtl", "top");
    dir.Write("src/drill/holes.drl", "T1");
    fs::create_directory(dir.path() / "dst");

    EXPECT_TRUE(CopyWithShell(file.string(), (dir.path() / "dst").string(), true));
    EXPECT_EQ(TempFolder::Read(dir.path() / "dst/top.gtl"), "top");
    // A folder copied into an existing folder keeps its own name there, so holes.drl lands in
    // dst/drill and not straight in dst.
    EXPECT_TRUE(CopyWithShell((dir.path() / "src/drill").string(), (dir.path() / "dst").string(), true));
    EXPECT_EQ(TempFolder::Read(dir.path() / "dst/drill/holes.drl"), "T1");

    // A target that does not exist becomes the copy, folders on the way made without asking.
    EXPECT_TRUE(CopyWithShell((dir.path() / "src").string(), (dir.path() / "new/copy").string(), true));
    EXPECT_EQ(TempFolder::Read(dir.path() / "new/copy/drill/holes.drl"), "T1");

    EXPECT_FALSE(CopyWithShell((dir.path() / "none").string(), (dir.path() / "dst").string(), true));
    // The target lies inside the source, so the copy would have to contain itself; the call must
    // fail instead of descending without end.
    EXPECT_FALSE(CopyWithShell((dir.path() / "src").string(), (dir.path() / "src/drill").string(), true));
}

TEST(CopyWithShell, AWildcardCopiesTheMatchesAndExistingFilesAreKeptUnlessReplaced) {
    const TempFolder dir;
    dir.Write("src/a.gbr", "new a");
    dir.Write("src/b.gbr", "new b");
    dir.Write("src/c.txt", "c");
    const auto kept = dir.Write("dst/a.gbr", "old a");
    // The backslash and the upper-case extension are deliberate: the pattern must still find a.gbr
    // and b.gbr in src, so either separator works and case is ignored.
    const std::string pattern = (dir.path() / "src").string() + "\\*.GBR";

    EXPECT_TRUE(CopyWithShell(pattern, (dir.path() / "dst").string(), false));
    EXPECT_EQ(TempFolder::Read(kept), "old a");
    EXPECT_EQ(TempFolder::Read(dir.path() / "dst/b.gbr"), "new b");
    EXPECT_FALSE(fs::exists(dir.path() / "dst/c.txt"));

    EXPECT_TRUE(CopyWithShell(pattern, (dir.path() / "dst").string(), true));
    EXPECT_EQ(TempFolder::Read(kept), "new a");
}

TEST(CopyWithShell, AReplacedLinkIsNotWrittenThrough) {
    const TempFolder dir;
    dir.Write("src/a.gbr", "new");
    const auto outside = dir.Write("outside.gbr", "outside");
    fs::create_directory(dir.path() / "dst");
    // dst/a.gbr is a link to a file outside dst. Opening it for writing would follow the link and
    // change outside.gbr, so the link itself has to give way to a regular file.
    fs::create_symlink(outside, dir.path() / "dst/a.gbr");
    EXPECT_TRUE(CopyWithShell((dir.path() / "src/a.gbr").string(), (dir.path() / "dst").string(), true));
    EXPECT_EQ(TempFolder::Read(outside), "outside");
    EXPECT_FALSE(fs::is_symlink(dir.path() / "dst/a.gbr"));
    EXPECT_EQ(TempFolder::Read(dir.path() / "dst/a.gbr"), "new");
}

TEST(OpenWithDesktop, NeedsAFileAndADesktop) {
    const TempFolder dir;
    EXPECT_FALSE(OpenWithDesktop((dir.path() / "none.txt").string()));
    // No application object with a display exists in this program.
    EXPECT_FALSE(OpenWithDesktop(dir.Write("a.txt", "a").string()));
}

}  // namespace
}  // namespace kestrovane
