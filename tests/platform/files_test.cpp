/*
 * Checks the file layer on real files in temporary folders: how a path with drive letters,
 * backslashes or the wrong case is resolved, how folders are searched, and how files are made,
 * replaced and removed. Most tests build a small tree, call one function and then look at the disk
 * with std::filesystem or lstat, so that the result is judged apart from the code under test.
 * Links, pipes and permissions are put in on purpose, since these are the cases where following or
 * opening an entry would do harm. The current directory and TMPDIR belong to the whole process, so
 * the tests that change them put a value back before they end.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "common/temp_folder.h"
#include "platform/input_stream.h"
#include "platform/native_path.h"

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// lstat describes a link itself and not its target. The mask drops the file type and keeps the
// permission bits with setuid, setgid and sticky, so a plain 0600 file gives exactly 0600.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A single letter before a colon is a drive: it is dropped and the path starts at the root, even
// for C:gerber, which has no separator. A digit or two letters before the colon are no drive, so
// 1:2 and ab:c stay as they are. Without a drive a relative path stays relative and just its
// backslashes turn.
TEST(NativePath, DrivesAndBackslashes) {
    const struct {
        const char* path;
        const char* native;
    } cases[] = {
        {"C:", "/"},
        {"C:\\gerber\\top.gtl", "/gerber/top.gtl"},
        {"c:/gerber", "/gerber"},
        {"C:gerber", "/gerber"},
        {"_macro_\\1.mac", "_macro_/1.mac"},
        {"1:2", "1:2"},
        {"ab:c", "ab:c"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativeSpelling(c.path), c.native) << c.path;
}

TEST(NativePath, FindsFilesWhateverTheirCase) {
    const TempFolder dir;
    dir.Write("Gerber/Board.Gtl", "G04*");
    const std::string base = dir.path().string();
    EXPECT_EQ(NativePath(base + "/GERBER/BOARD.GTL"), base + "/Gerber/Board.Gtl");
    // A file that does not exist keeps its own name, in the folder as it is spelled on disk.
    EXPECT_EQ(NativePath(base + "\\GERBER\\NEW.ENV"), base + "/Gerber/NEW.ENV");
    // No folder matches NONE in any case, so the path comes back as it was given.
    EXPECT_EQ(NativePath(base + "/NONE/BOARD.GTL"), base + "/NONE/BOARD.GTL");
    // Opening a stream finds the file in another case too, without a call to NativePath by the
    // caller.
    EXPECT_NE(InputStream::Open(base + "/gerber/board.gtl"), nullptr);

    // An exact spelling wins over another case.
    dir.Write("Gerber/BOARD.GTL", "G04*");
    // Board.Gtl and BOARD.GTL now lie side by side, which takes a file system that tells case
    // apart.
    EXPECT_EQ(NativePath(base + "/Gerber/BOARD.GTL"), base + "/Gerber/BOARD.GTL");
}

TEST(FilePattern, MatchesAsAFolderSearchDoes) {
    // The pattern *.* takes a name without a dot as well, and ? stands for exactly one character,
    // so a? refuses a. With *abd on abcabd the first try at abc fails on its third letter, and the
    // star has to stretch to the second ab.
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"README", "*.*", true},   {"top.gbr", "*.GBR", true}, {"top.gbr.bak", "*.gbr", false},
        {"ab", "a?", true},        {"a", "a?", false},         {"abcabd", "*abd", true},
        {"abcabd", "a*c*d", true}, {"x", "*", true},           {"Board.GTL", "board.gtl", true},
        {"board", "*.gtl", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(FindFiles, FoldersAndRegularFilesInNameOrderIgnoringCase) {
    const TempFolder dir;
    dir.Write("b.txt", "bb");
    dir.Write("A.TXT", "a");
    dir.Write("c.gbr", "c");
    fs::create_directory(dir.path() / "D.txt");
    fs::create_symlink(dir.path() / "b.txt", dir.path() / "link.txt");
    // The dead link and the pipe match the pattern by name but lead to neither a folder nor a
    // regular file, so they must be left out.
    fs::create_symlink(dir.path() / "gone", dir.path() / "dead.txt");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.txt").c_str(), 0600), 0);

    std::error_code error;
    // Of the seven entries six match *.TXT in some case. Without the dead link and the pipe four
    // remain, sorted as a, b, d, link although the capital D would come before b by byte value.
    const auto found = FindFiles(dir.path().string() + "\\*.TXT", error);
    EXPECT_FALSE(error);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].name, "A.TXT");
    EXPECT_EQ(found[1].name, "b.txt");
    EXPECT_EQ(found[1].size, 2u);
    // The path keeps the folder as the caller spelled it, backslash included.
    EXPECT_EQ(found[1].path, dir.path().string() + "\\b.txt");
    EXPECT_EQ(found[2].name, "D.txt");
    EXPECT_TRUE(found[2].isFolder);
    EXPECT_EQ(found[3].name, "link.txt");
    EXPECT_TRUE(found[3].isLink);
    EXPECT_FALSE(found[3].isFolder);

    // The same four and c.gbr.
    EXPECT_EQ(FindFiles(dir.path().string() + "/*.*", error).size(), 5u);
    // A search that matches nothing is no error, whereas a missing folder is one. The list is
    // empty both times, so a caller has to look at the error to tell them apart.
    EXPECT_TRUE(FindFiles(dir.path().string() + "/*.drl", error).empty());
    EXPECT_FALSE(error);
    EXPECT_TRUE(FindFiles(dir.path().string() + "/missing/*.*", error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(FileAttributes, LengthsAndKinds) {
    const TempFolder dir;
    const auto file = dir.Write("five.txt", "12345");
    // Opening a pipe for reading waits until somebody writes to it, so its kind has to be known
    // before any opening.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(FileLength(file.string()), 5u);
    EXPECT_EQ(FileLength((dir.path() / "FIVE.TXT").string()), 5u);
    EXPECT_EQ(FileLength(dir.path().string()), std::nullopt);
    EXPECT_EQ(FileLength((dir.path() / "pipe").string()), std::nullopt);  // and does not wait
    EXPECT_EQ(FileLength((dir.path() / "none").string()), std::nullopt);

    EXPECT_TRUE(IsFolder(dir.path().string()));
    EXPECT_FALSE(IsFolder(file.string()));
    EXPECT_TRUE(PathExists(file.string()));
    // Just the owner's read bit is left, which must show as read-only.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_TRUE(GetFileAttributes(file.string())->readOnly);
}

TEST(CurrentDirectory, ChangesAndReads) {
    const TempFolder dir;
    // The directory is shared by the whole process. It is set back before dir goes out of scope,
    // so that later tests do not run in a folder that is gone.
    const std::string before = CurrentDirectory();
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(SetCurrentDirectory(dir.path().string()));
    // The system reports the directory with its links resolved, so the expected path is resolved
    // too.
    EXPECT_EQ(fs::path(CurrentDirectory()), fs::canonical(dir.path()));
    EXPECT_FALSE(SetCurrentDirectory((dir.path() / "missing").string()));
    EXPECT_TRUE(SetCurrentDirectory(before));
    EXPECT_EQ(CurrentDirectory(), before);
}

TEST(PrivateFolder, IsCreatedForTheUserAlone) {
    const TempFolder dir;
    // The parent a does not exist either, so both levels have to be made.
    const fs::path folder = dir.path() / "a" / "Quandrivel";
    EnsurePrivateFolder(folder);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EnsurePrivateFolder(folder);  // again: it is ours

    const fs::path open = dir.path() / "open";
    fs::create_directory(open);
    // This is mode 0750: access for the group alone is enough for a refusal, and the folder is not
    // quietly narrowed to 0700.
    fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_THROW(EnsurePrivateFolder(open), fs::filesystem_error);

    // A link in its place could lead anywhere, also to a private folder of the user's.
    fs::create_directory_symlink(folder, dir.path() / "link");
    EXPECT_THROW(EnsurePrivateFolder(dir.path() / "link"), fs::filesystem_error);

    const auto file = dir.Write("file", "");
    EXPECT_THROW(EnsurePrivateFolder(file), fs::filesystem_error);
}

TEST(CreateFileExclusively, NeverTakesAnExistingName) {
    const TempFolder dir;
    const fs::path name = dir.path() / "QDV0.err";
    // The function returns an error code, so false means that the file was made.
    EXPECT_FALSE(CreateFileExclusively(name.string()));
    EXPECT_EQ(ModeOf(name), 0600u);
    EXPECT_EQ(CreateFileExclusively(name.string()), std::errc::file_exists);

    const fs::path planted = dir.path() / "QDV1.err";
    // The link leads to nothing, yet its name is taken. Creating through it would make the file
    // target, which the last check rules out.
    fs::create_symlink(dir.path() / "target", planted);
    EXPECT_EQ(CreateFileExclusively(planted.string()), std::errc::file_exists);
    EXPECT_FALSE(fs::exists(dir.path() / "target"));
}

TEST(RemoveTree, RemovesLinksButNotWhatTheyLeadTo) {
    const TempFolder dir;
    const auto outside = dir.Write("outside/keep.gbr", "keep");
    dir.Write("tree/a/b.txt", "b");
    dir.Write("tree/c.txt", "c");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "tree" / "a" / "out");
    fs::create_symlink(outside, dir.path() / "tree" / "file-link");

    // Six entries go: tree, a, b.txt, c.txt and the two links. The file keep.gbr behind the links
    // is neither counted nor touched.
    EXPECT_EQ(RemoveTreeWithoutFollowingLinks(dir.path() / "tree"), 6u);
    EXPECT_FALSE(fs::exists(dir.path() / "tree"));
    EXPECT_EQ(TempFolder::Read(outside), "keep");
    // A tree that is not there counts as nothing removed.
    EXPECT_EQ(RemoveTreeWithoutFollowingLinks(dir.path() / "tree"), 0u);

    // A link given itself is removed as a link.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "link");
    EXPECT_EQ(RemoveTreeWithoutFollowingLinks(dir.path() / "link"), 1u);
    EXPECT_EQ(TempFolder::Read(outside), "keep");
}

TEST(ReplaceFile, WritesBesideAndRenamesOver) {
    const TempFolder dir;
    const auto file = dir.Write("board.gbr", "old\r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The callback writes the new content and returns true to have it put in place. Text mode is
    // the default here, so the line feed reaches the disk as a carriage return and a line feed.
    EXPECT_TRUE(ReplaceFile(file.string(), [](OutputFile& out) {
        out.Write("new\n");
        return true;
    }));
    EXPECT_EQ(TempFolder::Read(file), "new\r\n");
    // The mode 0640 comes from the old file; a file newly made for the user alone would have 0600.
    EXPECT_EQ(ModeOf(file), 0640u);
    // A single entry in the folder shows that the file written beside the old one has not been
    // left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // A new file is made as well.
    EXPECT_TRUE(ReplaceFile((dir.path() / "new.env").string(), [](OutputFile& out) {
        out.Write("x");
        return true;
    }));
    EXPECT_EQ(TempFolder::Read(dir.path() / "new.env"), "x");
}

TEST(ReplaceFile, AFailureLeavesTheOldFileWhole) {
    const TempFolder dir;
    const auto file = dir.Write("layout.wzd", "old");
    // A callback can give up in two ways. Returning false makes ReplaceFile return false, and an
    // exception passes through to the caller; the half-written content is dropped both times.
    EXPECT_FALSE(ReplaceFile(file.string(), [](OutputFile& out) {
        out.Write("half");
        return false;
    }));
    EXPECT_THROW(ReplaceFile(file.string(),
                             [](OutputFile& out) -> bool {
                                 out.Write("half");
                                 throw std::runtime_error("stop");
                             }),
                 std::runtime_error);
    EXPECT_EQ(TempFolder::Read(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // The callback would succeed, but there is no folder to write the new file in.
    EXPECT_FALSE(ReplaceFile((dir.path() / "missing" / "x").string(), [](OutputFile&) { return true; }));
}

TEST(ReplaceFile, ALinkKeepsPointingToTheReplacedFile) {
    const TempFolder dir;
    const auto target = dir.Write("real/settings.json", "{}");
    const fs::path link = dir.path() / "settings.json";
    fs::create_symlink(target, link);
    // Renaming over the link itself would turn it into a regular file and leave the real settings
    // old, so the target has to be replaced instead.
    EXPECT_TRUE(ReplaceFile(
        link.string(),
        [](OutputFile& out) {
            out.Write("{\"a\":1}");
            return true;
        },
        OutputFile::Mode::Binary));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempFolder::Read(target), "{\"a\":1}");
}

TEST(SystemTempFolder, FollowsTmpdir) {
    const char* saved = std::getenv("TMPDIR");
    // The value is copied because the pointer from getenv may no longer be good after setenv.
    const std::string keep = saved != nullptr ? saved : "";
    const TempFolder dir;
    setenv("TMPDIR", dir.path().c_str(), 1);
    EXPECT_EQ(SystemTempFolder(), dir.path());
    // A TMPDIR that leads nowhere is an error; /tmp is used when the variable is not set.
    setenv("TMPDIR", (dir.path() / "missing").c_str(), 1);
    EXPECT_THROW(SystemTempFolder(), fs::filesystem_error);
    unsetenv("TMPDIR");
    EXPECT_EQ(SystemTempFolder(), fs::path("/tmp"));
    setenv("TMPDIR", keep.c_str(), 1);
}

TEST(KnownFolder, SettingsFollowTheUsersConfigFolder) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The test needs XDG_CONFIG_HOME set by whoever runs it.
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(KnownFolder(KnownFolderId::RoamingAppData, true), fs::path(config).lexically_normal().string());
    EXPECT_EQ(KnownFolder(KnownFolderId::ProgramFiles, false), "/opt");
}

TEST(ExecutablePath, IsThisProgram) {
    // The name is that of the test program as built, so renaming the program means changing it
    // here.
    EXPECT_EQ(fs::path(ExecutablePath()).filename(), "platform_tests");
}

}  // namespace
}  // namespace kestrovane
