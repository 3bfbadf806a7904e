/*
 * Builds archives of many kinds, unpacks them and compares the resulting files, and also looks at
 * what remains in the temp folder. The fixture points TMPDIR at a private folder, so anything an
 * unpacking leaves behind can be listed. UnzipFile is expected to bring files side by side into
 * one folder, UnzipFileRaw to keep the archive's own folders, and both to return an empty string
 * on failure. Later tests set the limits by hand through UnpackArchive, or list entries through
 * FindArchiveEntry without unpacking.
 */
#include "services/archives.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "services/archive_writer.h"
#include "support/temp_files.h"

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using testing::File;
using testing::Folder;
using testing::TempFolder;
using testing::TestEntry;
using testing::TestFilter;
using testing::TestFormat;
using testing::WriteTestArchive;

// Each test gets a system temp folder of its own, so that what an unpacking leaves there shows.
class Unpacking : public ::testing::Test {
  protected:
    // The TempFolder members are constructed before this body runs, so both are made under the old
    // TMPDIR, and system_ already has a path to put in its place.
    Unpacking() {
        const char* saved = std::getenv("TMPDIR");
        // With TMPDIR unset, "/tmp" is remembered, so the variable is set to that afterwards and
        // not removed again.
        saved_ = saved != nullptr ? saved : "/tmp";
        setenv("TMPDIR", system_.path().c_str(), 1);
    }
    // This body runs before the members are destroyed, so TMPDIR stops pointing at system_ before
    // that folder goes away.
    ~Unpacking() override { setenv("TMPDIR", saved_.c_str(), 1); }

    fs::path Archive(const std::string& name, TestFormat format, TestFilter filter,
                     const std::vector<TestEntry>& entries) const {
        // Archives are written to sources_, apart from the system temp folder, so they do not show
        // up in TempContent.
        const fs::path path = sources_.path() / name;
        WriteTestArchive(path, format, filter, entries);
        return path;
    }

    // Every path below the system temp folder, relative to it, folders with a closing '/'.
    std::set<std::string> TempContent() const {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(system_.path())) {
            std::string name = fs::relative(entry.path(), system_.path()).string();
            // is_directory follows links, so a link to a folder would pass for a folder without
            // the second check.
            if (entry.is_directory() && !entry.is_symlink())
                name += '/';
            found.insert(name);
        }
        return found;
    }

    // The name of the program temp folder, the user's own.
    static std::string Maker() { return GetProgramTempFolder().filename().string(); }

    // No unpacked folder is left: at most the empty folders that hold them.
    bool NothingLeft() const {
        // Only two names are accepted, the program's temp folder and Archives in it. A single
        // file, link or unpacked folder below them makes the result false.
        for (const std::string& name : TempContent()) {
            if (name != Maker() + "/" && name != Maker() + "/Archives/")
                return false;
        }
        return true;
    }

    // The files below a folder, relative to it, with their content.
    static std::map<std::string, std::string> FilesIn(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Links are tested first, since reading one would give its target's content and hide
            // that a link was made. Empty folders do not appear in the map.
            if (entry.is_symlink())
                files[fs::relative(entry.path(), folder).string()] = "<link>";
            else if (!entry.is_directory())
                files[fs::relative(entry.path(), folder).string()] = TempFolder::Read(entry.path());
        }
        return files;
    }

    TempFolder system_;
    TempFolder sources_;

  private:
    std::string saved_;
};

// The CR LF pairs must come back unchanged, so an unpacking that converted line ends would fail
// the comparison with TwoLayerFiles.
const std::vector<TestEntry> TwoLayers = {File("top.gbr", "%FSLAX24Y24*%\r\nX0Y0D02*\r\n"),
                                          File("drill.drl", "M48\r\nT1C0.8\r\n")};
const std::map<std::string, std::string> TwoLayerFiles = {{"top.gbr", "%FSLAX24Y24*%\r\nX0Y0D02*\r\n"},
                                                          {"drill.drl", "M48\r\nT1C0.8\r\n"}};

TEST_F(Unpacking, EveryKindOfArchiveGivesAFolderNamedForItHoldingItsFiles) {
    struct Case {
        const char* name;
        TestFormat format;
        TestFilter filter;
    };
    // The name varies along with the format: short and double extensions are covered, and the last
    // case is all upper case.
    for (const Case& k : {Case{"board.zip", TestFormat::Zip, TestFilter::None},
                          Case{"board.tar", TestFormat::Tar, TestFilter::None},
                          Case{"board.tgz", TestFormat::Tar, TestFilter::Gzip},
                          Case{"board.tar.gz", TestFormat::Tar, TestFilter::Gzip},
                          Case{"board.tar.bz2", TestFormat::Tar, TestFilter::Bzip2},
                          Case{"BOARD.TAR.Z", TestFormat::Tar, TestFilter::Compress}}) {
        SCOPED_TRACE(k.name);
        const fs::path archive = Archive(k.name, k.format, k.filter, TwoLayers);
        const std::string folder = UnzipFile(archive.c_str());
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(folder.back(), '/');
        // The path ends in '/', so parent_path only drops that slash and filename gives the
        // folder. Five characters are "board" or "BOARD"; a prefix is compared because folders of
        // earlier rounds still exist and a repeated name gets a number.
        EXPECT_TRUE(
            fs::path(folder).parent_path().filename().string().starts_with(std::string(k.name).substr(0, 5)));
        EXPECT_EQ(FilesIn(folder), TwoLayerFiles);
        EXPECT_TRUE(fs::path(folder).string().starts_with((GetProgramTempFolder() / "Archives/").string()));
    }
}

// A temp folder that others may enter is not used; the line on standard error says why nothing
// was unpacked, since the archive itself is sound.
TEST_F(Unpacking, ATempFolderThatIsNotPrivateUnpacksNothingAndSaysSo) {
    // The folder is made beforehand and opened to everyone, so the unpacking meets it in this
    // state and cannot create its own with narrower rights.
    fs::create_directory(GetProgramTempFolder());
    fs::permissions(GetProgramTempFolder(), fs::perms::all);
    const fs::path archive = Archive("board.zip", TestFormat::Zip, TestFilter::None, TwoLayers);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(UnzipFile(archive.c_str()), "");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("not private to the user"), std::string::npos) << printed;
    // Not even Archives was created: the refusal comes before anything is written.
    EXPECT_EQ(TempContent(), std::set<std::string>{Maker() + "/"});
}

TEST_F(Unpacking, AFileCompressedAloneUnpacksUnderTheArchivesNameLessItsExtension) {
    for (const auto& [name, filter] :
         {std::pair{"top.gbr.gz", TestFilter::Gzip}, std::pair{"top.gbr.bz2", TestFilter::Bzip2},
          std::pair{"top.gbr.Z", TestFilter::Compress}}) {
        SCOPED_TRACE(name);
        // The entry name "data" is not stored in this format, so "top.gbr" can only come from the
        // archive's name with its last extension removed.
        const fs::path archive = Archive(name, TestFormat::Single, filter, {File("data", "X1Y2D03*\r\n")});
        const std::map<std::string, std::string> expected = {{"top.gbr", "X1Y2D03*\r\n"}};
        EXPECT_EQ(FilesIn(UnzipFile(archive.c_str())), expected);
        EXPECT_EQ(FilesIn(UnzipFileRaw(archive.c_str())), expected);
    }
}

TEST_F(Unpacking, TheFilesAreFoundBelowTheFoldersThatWrapThem) {
    // PANEL and gerber each wrap everything below them. The __MACOSX tree would be a second top
    // folder, so it has to be left out before the wrappers are looked for.
    const fs::path archive = Archive(
        "job.zip", TestFormat::Zip, TestFilter::None,
        {Folder("PANEL/"), Folder("PANEL/gerber/"), File("PANEL/gerber/top.gbr", "X0Y0D02*"),
         File("PANEL/gerber/bot.gbr", "X1Y1D02*"), File("__MACOSX/PANEL/gerber/._top.gbr", "resource fork")});
    const std::string folder = UnzipFile(archive.c_str());
    // The folder takes the name of the innermost wrapper, gerber, and not that of the archive,
    // job.
    EXPECT_EQ(fs::path(folder), GetProgramTempFolder() / "Archives/gerber/");
    EXPECT_EQ(FilesIn(folder),
              (std::map<std::string, std::string>{{"bot.gbr", "X1Y1D02*"}, {"top.gbr", "X0Y0D02*"}}));
    // The same archive again gets a folder of its own; removing the folders leaves nothing.
    const std::string again = UnzipFile(archive.c_str());
    // The first folder still exists, so the second gets "-2" and the files of the first stay
    // untouched.
    EXPECT_EQ(fs::path(again), GetProgramTempFolder() / "Archives/gerber-2/");
    EXPECT_TRUE(RemoveTempTree(folder));
    EXPECT_TRUE(RemoveTempTree(again));
    EXPECT_TRUE(NothingLeft());

    // As stored, the archive's own folders stand at the top, the Mac's included.
    const std::string raw = UnzipFileRaw(archive.c_str());
    // Two layers and the Mac's extra file make three; the raw layout drops none of them.
    EXPECT_EQ(FilesIn(raw).size(), 3u);
    EXPECT_TRUE(fs::is_directory(fs::path(raw) / "PANEL/gerber"));
    EXPECT_TRUE(fs::is_directory(fs::path(raw) / "__MACOSX"));

    // A top folder beside a file is no wrapper.
    const fs::path mixed = Archive("mixed.tar", TestFormat::Tar, TestFilter::None,
                                   {File("readme.txt", "hi"), File("gerber/top.gbr", "X0Y0D02*")});
    // readme.txt stands beside gerber, so no folder wraps everything and the archive's own name is
    // used.
    EXPECT_EQ(fs::path(UnzipFile(mixed.c_str())), GetProgramTempFolder() / "Archives/mixed/");
}

// An import lists one folder: the files of every folder of the archive come into it side by side.
TEST_F(Unpacking, FilesOfSeveralFoldersComeSideBySideUnderNamesThatTellThemApart) {
    const fs::path package = Archive("board.zip", TestFormat::Zip, TestFilter::None,
                                     {File("board/gerber/top.gtl", "T"), File("board/gerber/bot.gbl", "B"),
                                      File("board/drill/drill.drl", "D")});
    // board wraps everything, but below it gerber and drill stand side by side, so the descent
    // ends there and the files of both are brought together.
    const std::string folder = UnzipFile(package.c_str());
    EXPECT_EQ(fs::path(folder), GetProgramTempFolder() / "Archives/board/");
    EXPECT_EQ(FilesIn(folder),
              (std::map<std::string, std::string>{{"bot.gbl", "B"}, {"drill.drl", "D"}, {"top.gtl", "T"}}));

    // Files of one name, ignoring case: the one at the top keeps it, the others take their folders'
    // names in front; a name still taken gets a number.
    const fs::path clashing =
        Archive("panel.tgz", TestFormat::Tar, TestFilter::Gzip,
                {File("top.gbr", "top"), File("fab/top.gbr", "fab"),
                 File("assembly/rev b/TOP.GBR", "assembly"), File("fab_top.gbr", "already"),
                 File("fab/drill.drl", "fab drill"), File("asm/Drill.drl", "asm drill"),
                 File("fab/readme", "one"), File("asm/README", "two"), File("asm/notes.txt", "notes")});
    const std::string flat = UnzipFile(clashing.c_str());
    // fab/top.gbr would become fab_top.gbr, but the archive already has that name at its top, so
    // it becomes fab_top-2.gbr. The two drill files differ only in case and neither is at the top,
    // so both get their folder in front. notes.txt clashes with nothing and keeps its plain name.
    EXPECT_EQ(FilesIn(flat), (std::map<std::string, std::string>{
                                 {"top.gbr", "top"},
                                 {"fab_top.gbr", "already"},
                                 {"fab_top-2.gbr", "fab"},
                                 {"assembly_rev b_TOP.GBR", "assembly"},
                                 {"fab_drill.drl", "fab drill"},
                                 {"asm_Drill.drl", "asm drill"},
                                 {"fab_readme", "one"},
                                 {"asm_README", "two"},
                                 {"notes.txt", "notes"},
                             }));
    // Removing the two folders leaves nothing of the trees they were made from.
    EXPECT_TRUE(RemoveTempTree(folder));
    EXPECT_TRUE(RemoveTempTree(flat));
    EXPECT_TRUE(NothingLeft());
}

TEST_F(Unpacking, HostileEntriesStayInsideAndOnlyFoldersAndPlainFilesAreMade) {
    TestEntry link = File("link", "");
    link.type = AE_IFLNK;
    link.symlink = "/etc/passwd";
    // "up" points to the parent folder and is stored before up/through.txt. If the link were made,
    // the later file would be written through it, outside the unpacked folder; without it, "up" is
    // just a folder name.
    TestEntry up = File("up", "");
    up.type = AE_IFLNK;
    up.symlink = "..";
    TestEntry hard = File("hard", "");
    hard.hardlink = "good.txt";
    TestEntry device = File("tty", "");
    device.type = AE_IFCHR;
    TestEntry fifo = File("fifo", "");
    fifo.type = AE_IFIFO;
    TestEntry script = File("run.sh", "#!/bin/sh\n");
    // Set-user-ID and the execute bits are stored with the script, to show that they do not reach
    // the disk.
    script.perm = 04755;
    const fs::path tar = Archive(
        "hostile.tgz", TestFormat::Tar, TestFilter::Gzip,
        {File("good.txt", "ok"), File("../escaped.txt", "out"), File("a/../../climbed.txt", "out"),
         File("/rooted/abs.txt", "in"), link, up, File("up/through.txt", "in"), hard, device, fifo, script});
    const std::string folder = UnzipFile(tar.c_str());
    ASSERT_FALSE(folder.empty());
    // Entries with ".." are dropped, even where the path starts inside as in a/../../climbed.txt.
    // The absolute path is kept but placed below the folder. The links, the device and the fifo
    // leave nothing, while the ordinary files around them still arrive.
    EXPECT_EQ(FilesIn(folder),
              (std::map<std::string, std::string>{
                  {"abs.txt", "in"}, {"good.txt", "ok"}, {"run.sh", "#!/bin/sh\n"}, {"through.txt", "in"}}));
    struct stat info {};
    ASSERT_EQ(::stat((fs::path(folder) / "run.sh").c_str(), &info), 0);
    // The mask covers set-user-ID, set-group-ID, the sticky bit and the three execute bits; none
    // may remain.
    EXPECT_EQ(info.st_mode & 07111, 0u);
    // The whole temp folder is searched, since a file that climbed out would be missing from
    // FilesIn(folder) and go unnoticed there.
    for (const std::string& name : TempContent()) {
        EXPECT_EQ(name.find("escaped"), std::string::npos) << name;
        EXPECT_EQ(name.find("climbed"), std::string::npos) << name;
    }
    EXPECT_FALSE(fs::exists(sources_.path().parent_path() / "escaped.txt"));

    // Names written on Windows.
    const fs::path zip = Archive("windows.zip", TestFormat::Zip, TestFilter::None,
                                 {File("C:\\cam\\top.gbr", "in"), File("..\\escaped.txt", "out")});
    // Backslashes separate folders here and the drive is dropped, so C:\cam\top.gbr becomes
    // cam/top.gbr. The raw layout is used because it shows the folder.
    EXPECT_EQ(FilesIn(UnzipFileRaw(zip.c_str())),
              (std::map<std::string, std::string>{{"cam/top.gbr", "in"}}));
}

// The CRC-32 that zip headers carry, worked out bit by bit without a table. Empty data gives 0.
std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : data) {
        // Without the cast, a char of 0x80 or more could be sign-extended and disturb the upper 24
        // bits.
        crc ^= static_cast<unsigned char>(c);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied just for set bits, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A zip file of one entry, written byte by byte so that its flags and its method can be anything.
// `packed` is the entry's data as the file holds it; empty: `data` stored as it is.
std::string HandMadeZip(const std::string& name, const std::string& data, std::uint16_t flags,
                        std::uint16_t method = 0, std::string packed = {}) {
    if (packed.empty())
        packed = data;
    // Bit 0 of the flags marks the entry as encrypted, and then no checksum is worked out.
    // Otherwise it covers the unpacked data, not the packed bytes.
    const unsigned crc = (flags & 1) != 0 ? 0 : Crc32(data);
    std::string zip;
    // Zip numbers are stored low byte first whatever the host: 0x0800 is appended as 00 08. u32
    // writes its low half first for the same reason.
    const auto u16 = [&zip](unsigned v) {
        zip += static_cast<char>(v & 0xFF);
        zip += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto u32 = [&](unsigned v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // The local header, followed directly by the name and the packed bytes. The commas keep the
    // writes in order, left to right, which the layout depends on.
    u32(0x04034b50);
    u16(20), u16(flags), u16(method), u16(0), u16(0x21);
    u32(crc), u32(static_cast<unsigned>(packed.size())), u32(static_cast<unsigned>(data.size()));
    u16(static_cast<unsigned>(name.size())), u16(0);
    zip += name + packed;
    // Taken before the central directory is written, as the closing record must hold this offset.
    const std::size_t central = zip.size();
    u32(0x02014b50);
    u16(20), u16(20), u16(flags), u16(method), u16(0), u16(0x21);
    // Checksum, sizes and name repeat the local header; a reader may use either place, so the two
    // must agree.
    u32(crc), u32(static_cast<unsigned>(packed.size())), u32(static_cast<unsigned>(data.size()));
    u16(static_cast<unsigned>(name.size())), u16(0), u16(0), u16(0), u16(0);
    // The second zero is the offset of the local header, which is 0 because the single entry
    // starts the file.
    u32(0), u32(0);
    zip += name;
    const std::size_t end = zip.size();
    u32(0x06054b50);
    u16(0), u16(0), u16(1), u16(1);
    // The closing record gives the directory's length and then its start, so a reader can find it
    // from the end of the file.
    u32(static_cast<unsigned>(end - central)), u32(static_cast<unsigned>(central)), u16(0);
    return zip;
}

TEST_F(Unpacking, DamagedEncryptedAndForeignFilesUnpackToNothingAndLeaveNothing) {
    const std::string good = TempFolder::Read(
        Archive("good.tgz", TestFormat::Tar, TestFilter::Gzip, {File("a.gbr", std::string(20000, 'x'))}));
    std::string corrupt = good;
    // XOR with a value other than zero changes each of these 30 bytes while the length stays the
    // same, so this case differs from the truncated one.
    for (std::size_t i = 30; i < 60; ++i)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
    const std::string stored = TempFolder::Read(
        Archive("stored.zip", TestFormat::Zip, TestFilter::None, {File("a.gbr", std::string(5000, 'y'))}));

    // Each content fails in its own way: an encrypted entry, archives cut in half, altered bytes,
    // a zip signature followed by nonsense, plain text under a zip name and an empty file. The
    // encrypted data starts with 12 extra bytes, the length of the header that classic zip
    // encryption puts there.
    const std::pair<const char*, std::string> cases[] = {
        {"encrypted.zip", HandMadeZip("top.gbr", std::string(12, '\x55') + "X0Y0D02*", 1)},
        {"truncated.tgz", good.substr(0, good.size() / 2)},
        {"corrupt.tgz", corrupt},
        {"cut.zip", stored.substr(0, stored.size() / 2)},
        {"header.zip", std::string("PK\x03\x04", 4) + std::string(40, '\xFF')},
        {"text.zip", "%FSLAX24Y24*%\r\nX0Y0D02*\r\n"},
        {"empty.gz", ""},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        const fs::path path = sources_.Write(name, content);
        EXPECT_EQ(UnzipFile(path.c_str()), "");
        EXPECT_EQ(UnzipFileRaw(path.c_str()), "");
        // Checked after both layouts, so files written before the damage was met must have been
        // removed again.
        EXPECT_TRUE(NothingLeft());
    }
    // A missing file, a folder, a null pointer and an empty path all give the empty string too.
    EXPECT_EQ(UnzipFile((sources_.path() / "missing.zip").c_str()), "");
    EXPECT_EQ(UnzipFile(sources_.path().c_str()), "");
    EXPECT_EQ(UnzipFile(nullptr), "");
    EXPECT_EQ(UnzipFile(""), "");
    EXPECT_TRUE(NothingLeft());
}

TEST_F(Unpacking, ZipMethodsThatTakeTheMemoryTheirHeaderAsksForAreRefused) {
    // A zstd frame of one raw block: magic, a single-segment header with a one-byte size, and the
    // block (last, raw, its size) with the bytes. Valid and small, and refused all the same, as
    // the frame could ask for a window of 128 MiB.
    const std::string data = "X0Y0D02*";
    std::string frame("\x28\xB5\x2F\xFD\x20", 5);
    frame += static_cast<char>(data.size());
    // Bit 0 marks the last block, the two bits above it are zero for raw, and the size starts at
    // bit 3: for 8 bytes, 1 | 8 << 3 = 65, stored in three bytes as 41 00 00.
    const unsigned block = 1 | static_cast<unsigned>(data.size()) << 3;
    frame += {static_cast<char>(block & 0xFF), static_cast<char>((block >> 8) & 0xFF), '\0'};
    frame += data;
    // Method 93 is zstd in a zip file; the checksum and sizes are right, so the method is the one
    // thing to refuse.
    const fs::path zip = sources_.Write("zstd.zip", HandMadeZip("top.gbr", data, 0, 93, frame));
    EXPECT_EQ(UnzipFile(zip.c_str()), "");
    EXPECT_EQ(UnzipFileRaw(zip.c_str()), "");
    EXPECT_TRUE(NothingLeft());
    // Stored, the same entry unpacks.
    const fs::path stored = sources_.Write("stored.zip", HandMadeZip("top.gbr", data, 0));
    // The same name and data go through with method 0, which shows that the refusal above was not
    // caused by the hand-made headers.
    EXPECT_EQ(FilesIn(UnzipFileRaw(stored.c_str())), (std::map<std::string, std::string>{{"top.gbr", data}}));
}

TEST_F(Unpacking, NamesBeyondAsciiAreKept) {
    // A zip entry flagged as a UTF-8 name, read whatever the locale of the process.
    const fs::path zip = sources_.Write("umlaut.zip", HandMadeZip("\xC3\x9C"
                                                                  "berseite.gbr",
                                                                  "X0Y0D02*", 0x0800));
    // The literal is split after \x9C because the "b" that follows is itself a hex digit.
    EXPECT_EQ(FilesIn(UnzipFile(zip.c_str())), (std::map<std::string, std::string>{{"\xC3\x9C"
                                                                                    "berseite.gbr",
                                                                                    "X0Y0D02*"}}));
}

TEST_F(Unpacking, AnArchiveThatUnpacksToFarMoreThanItsSizeIsRefused) {
    // 17 MiB of zeros compress to a few kilobytes: a ratio no archive of CAM files has.
    const fs::path bomb = Archive("bomb.tar.bz2", TestFormat::Tar, TestFilter::Bzip2,
                                  {File("zeros.gbr", std::string(std::size_t{17} << 20, '\0'))});
    // Confirms that the archive really is small: 17 MiB from under 20000 bytes is a ratio of more
    // than 890.
    EXPECT_LT(fs::file_size(bomb), 20000u);
    EXPECT_EQ(UnzipFile(bomb.c_str()), "");
    EXPECT_TRUE(NothingLeft());

    // The same limits in small numbers: entries of every kind count, and bytes of all files.
    const fs::path four = Archive("four.tar", TestFormat::Tar, TestFilter::None,
                                  {Folder("d/"), File("d/a", "12345"), File("d/b", "67890"), File("c", "x")});
    ArchiveLimits limits;
    // The archive has four entries with the folder counted, so 3 is one too few and 4 is just
    // enough.
    limits.maxEntries = 3;
    EXPECT_EQ(UnpackArchive(four.string(), UnpackLayout::AsStored, limits), "");
    limits.maxEntries = 4;
    // The files hold 5 + 5 + 1 = 11 bytes together. A limit of 10 refuses them and 11 lets them
    // through, so the limit itself is still allowed.
    limits.maxBytes = 10;
    // With no free allowance the ratio counts from the first byte. An uncompressed tar is larger
    // than its content, so the ratio stays below 1 and does not disturb the byte checks.
    limits.ratioFreeBytes = 0;
    EXPECT_EQ(UnpackArchive(four.string(), UnpackLayout::AsStored, limits), "");
    limits.maxBytes = 11;
    // Three files, since FilesIn leaves out the folder d.
    EXPECT_EQ(FilesIn(UnpackArchive(four.string(), UnpackLayout::AsStored, limits)).size(), 3u);
    // With a ratio of 0 even these 11 bytes are too many, although the entry and byte limits still
    // fit.
    limits.maxRatio = 0;
    EXPECT_EQ(UnpackArchive(four.string(), UnpackLayout::AsStored, limits), "");
}

TEST_F(Unpacking, ThePathMayBeWrittenAsTheHostWritesIt) {
    const fs::path archive = Archive("board.zip", TestFormat::Zip, TestFilter::None, TwoLayers);
    std::string windows = archive.string();
    // Each slash is replaced, the leading one included, so the path only opens if backslashes are
    // converted back.
    std::replace(windows.begin(), windows.end(), '/', '\\');
    EXPECT_EQ(FilesIn(UnzipFile(windows.c_str())), TwoLayerFiles);
}

TEST_F(Unpacking, EntriesAreReadWithoutUnpackingThem) {
    const fs::path archive =
        Archive("job.tar.gz", TestFormat::Tar, TestFilter::Gzip,
                {Folder("job/"), File("job/matrix/matrix", "STEP {"), File("/../x", "")});
    std::vector<std::string> seen;
    // Returning false asks for the next entry, so the whole archive is walked. Each piece gets a
    // "/" in front, which makes the split into folders visible in the result.
    const auto collect = [&seen](const ArchiveEntryName& entry) {
        std::string name;
        for (const std::string& piece : entry.pieces)
            name += "/" + piece;
        seen.push_back(name + (entry.isFolder ? "/" : ""));
        return false;
    };
    EXPECT_FALSE(FindArchiveEntry(archive.string(), collect));
    // The entry with ".." is never handed to the callback, so a caller sees only names that stay
    // inside the archive.
    EXPECT_EQ(seen, (std::vector<std::string>{"/job/", "/job/matrix/matrix"}));
    EXPECT_TRUE(
        FindArchiveEntry(archive.string(), [](const ArchiveEntryName& entry) { return !entry.isFolder; }));
    // One file compressed alone is no archive of entries.
    const fs::path single = Archive("a.gz", TestFormat::Single, TestFilter::Gzip, {File("data", "x")});
    // The callback accepts whatever it is given, so false here means that the file was not treated
    // as holding entries.
    EXPECT_FALSE(FindArchiveEntry(single.string(), [](const ArchiveEntryName&) { return true; }));
    EXPECT_TRUE(NothingLeft());
}

}  // namespace
}  // namespace kestrovane
