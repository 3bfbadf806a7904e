/*
 * Checks where the program's temp folder lies, who may enter it, how file names in it are reserved
 * and what may be deleted. The fixture points TMPDIR at a folder of its own, and the tests compare
 * the helpers' results with the path from Temp() and with what is really on disk. Within a test
 * the order of calls matters, since a reserved name leaves a file that shifts the next number.
 */
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/temp_folder.h"
#include "support/paths.h"

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Each test gets a system temp folder of its own, so that its program temp folder starts empty.
class ProgramTemp : public ::testing::Test {
  protected:
    // system_ is built before this body runs, so its path is ready. The old value is copied first,
    // because setenv may change the text that getenv points to.
    ProgramTemp() {
        const char* saved = std::getenv("TMPDIR");
        saved_ = saved != nullptr ? saved : "/tmp";
        setenv("TMPDIR", system_.path().c_str(), 1);
    }
    ~ProgramTemp() override { setenv("TMPDIR", saved_.c_str(), 1); }
    fs::path Temp() const { return system_.path() / ("Quandrivel-" + std::to_string(::geteuid())); }

    TempFolder system_;

  private:
    std::string saved_;
};

// Uses lstat so that a link reports its own mode, not its target's; the mask drops the file type
// and keeps the permission bits.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(ProgramTemp, TheFolderIsPrivateToTheUser) {
    EXPECT_EQ(GetProgramTempFolder(), Temp());
    EXPECT_FALSE(fs::exists(Temp()));
    EXPECT_EQ(CreateProgramTempFolder(), Temp().string());
    EXPECT_EQ(ModeOf(Temp()), 0700u);
}

// Two users of one machine: the folder that another user made first is theirs, and this user's
// conversions and archives go to a folder of their own.
TEST_F(ProgramTemp, EachUserHasAFolderOfTheirOwn) {
    const fs::path others = system_.path() / "Quandrivel";
    fs::create_directory(others);
    fs::permissions(others, fs::perms::owner_all);
    const fs::path otherUser = system_.path() / "Quandrivel-65534";
    fs::create_directory(otherUser);
    fs::permissions(otherUser, fs::perms::owner_all);
    // Changing a folder's owner takes root. Without root both folders stay with the current user,
    // and the test still shows that neither is used.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(otherUser.c_str(), 65534, 65534), 0);
    }
    // When the tests run as user 65534, the second folder is the user's own and these checks
    // wouldn't hold.
    if (::geteuid() != 65534) {
        EXPECT_EQ(MakeTempFileName("err"), (Temp() / "QDV0.err").string());
        EXPECT_EQ(ModeOf(Temp()), 0700u);
        EXPECT_TRUE(fs::is_empty(others));
        EXPECT_TRUE(fs::is_empty(otherUser));
    }
    // A folder of this user's name that someone else owns is still refused.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Temp().c_str(), 65534, 65534), 0);
        EXPECT_THROW(CreateProgramTempFolder(), fs::filesystem_error);
    }
}

TEST_F(ProgramTemp, AFolderThatOthersMayEnterIsRefused) {
    fs::create_directory(Temp());
    fs::permissions(Temp(), fs::perms::others_exec, fs::perm_options::add);
    EXPECT_THROW(CreateProgramTempFolder(), fs::filesystem_error);
    EXPECT_THROW(MakeTempFileName("err"), fs::filesystem_error);
}

TEST_F(ProgramTemp, TempFileNamesAreTheFirstFreeNumberAndAreReserved) {
    const std::string first = MakeTempFileName(nullptr);
    EXPECT_EQ(first, (Temp() / "QDV0.tmp").string());
    EXPECT_EQ(ModeOf(first), 0600u);
    // The first call left a file on disk, so 0 is taken. Each extension counts by itself: err
    // starts at 0 again.
    EXPECT_EQ(MakeTempFileName(nullptr), (Temp() / "QDV1.tmp").string());
    EXPECT_EQ(MakeTempFileName("err"), (Temp() / "QDV0.err").string());
    EXPECT_EQ(TempFileName("err").Name(), (Temp() / "QDV1.err").string());

    // A link planted under the next name is not taken.
    fs::create_symlink(system_.path() / "elsewhere", Temp() / "QDV2.err");
    EXPECT_EQ(MakeTempFileName("err"), (Temp() / "QDV3.err").string());
    EXPECT_FALSE(fs::exists(system_.path() / "elsewhere"));

    // A name is a name only: its '%' is no format.
    EXPECT_EQ(MakeTempFileName("%s%n"), (Temp() / "QDV0.%s%n").string());
    EXPECT_EQ(TempTextFileName("%d report"), (Temp() / "%d report.txt").string());

    std::string path = first;
    RemoveAndClearFile(path);
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(fs::exists(first));
}

TEST_F(ProgramTemp, TreesAreRemovedOnlyInsideTheTempFolder) {
    CreateProgramTempFolder();
    const TempFolder outside;
    const auto kept = outside.Write("keep/board.gbr", "keep");
    fs::create_directories(Temp() / "zip" / "a");
    // Deleting zip meets this link on its way down; it has to remove the link and leave keep
    // alone.
    fs::create_directory_symlink(outside.path() / "keep", Temp() / "zip" / "a" / "link");
    fs::create_directory_symlink(outside.path(), Temp() / "out");

    EXPECT_FALSE(RemoveTempTree(Temp().string()));
    EXPECT_FALSE(RemoveTempTree((Temp() / "..").string()));
    // The path starts inside the temp folder but resolves to its parent, so comparing the
    // beginning of the text wouldn't be enough.
    EXPECT_FALSE(RemoveTempTree((Temp() / "zip" / ".." / "..").string()));
    EXPECT_FALSE(RemoveTempTree((outside.path() / "keep").string()));
    EXPECT_FALSE(RemoveTempTree((Temp() / "out" / "keep").string()));  // leads out through a link
    EXPECT_FALSE(RemoveTree((outside.path() / "keep").string()));
    EXPECT_TRUE(fs::exists(Temp()));
    EXPECT_EQ(TempFolder::Read(kept), "keep");

    EXPECT_TRUE(RemoveTempTree((Temp() / "zip").string() + "\\"));
    EXPECT_FALSE(fs::exists(Temp() / "zip"));
    EXPECT_EQ(TempFolder::Read(kept), "keep");
    EXPECT_TRUE(RemoveTempTree((Temp() / "out").string()));  // the link itself
    EXPECT_EQ(TempFolder::Read(kept), "keep");
    EXPECT_FALSE(RemoveTempTree((Temp() / "gone").string()));
    EXPECT_TRUE(RemoveTempTree(""));
}

TEST_F(ProgramTemp, UniqueSubfoldersLiveForTheirScope) {
    std::string path;
    {
        const ScopedTempFolder folder("unzip");
        path = folder.Path();
        EXPECT_EQ(fs::path(path).parent_path(), Temp() / "unzip");
        EXPECT_EQ(fs::path(path).filename().string().size(), 36u);
        EXPECT_TRUE(fs::is_directory(path));
        fs::create_directories(fs::path(path) / "sub");
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(MakeUniqueTempSubfolder("unzip"), MakeUniqueTempSubfolder("unzip"));
    // A leading slash doesn't make the name absolute, although joining it with the path operator
    // would replace Temp(), and a backslash separates folders as a slash does.
    EXPECT_EQ(fs::path(MakeUniqueTempSubfolder("/x")).parent_path(), Temp() / "x");
    EXPECT_EQ(fs::path(MakeUniqueTempSubfolder("a\\b")).parent_path(), Temp() / "a" / "b");

    // A name that climbs out of the temp folder makes nothing.
    for (const char* name : {"..", "../outside", "a/../../outside", "a\\..\\..\\outside"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(MakeUniqueTempSubfolder(name), fs::filesystem_error);
    }
    // The three names with outside in them all resolve to this path, next to Temp().
    EXPECT_FALSE(fs::exists(system_.path() / "outside"));
}

}  // namespace
}  // namespace kestrovane
