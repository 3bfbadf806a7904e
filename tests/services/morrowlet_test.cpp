// The bridge's plain services, and the maker's own services without a host that supplies them.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_folder.h"
#include "services/archives.h"
#include "services/dot_net_wrapper.h"
#include "services/morrowlet.h"
#include "support/temp_files.h"

namespace kestrovane::testing {
namespace {

namespace fs = std::filesystem;

TEST(Morrowlet, WrittenJobFileReadsBack) {
    TempFolder folder;
    const std::string job = (folder.path() / "board.gbrjob").string();
    // The text has the layout that GetGbrJobText returns: the size, then one name per line. The
    // quotes must be escaped in the JSON, or the file would not parse and bottom.gbr would be lost
    // as well.
    ASSERT_TRUE(DotNetWrapper::WriteGbrJob(job, "100 80\ntop \"1\".gbr\nbottom.gbr"));
    const DotNetWrapper::GbrJob read = DotNetWrapper::GetGbrJob(job);
    EXPECT_EQ(read.width, 100);
    EXPECT_EQ(read.height, 80);
    ASSERT_EQ(read.files.size(), 1u);  // a name with a '"' is no file name of a job
    EXPECT_EQ(fs::path(read.files[0]).filename(), "bottom.gbr");
    // An empty text has no size line and is refused.
    EXPECT_FALSE(DotNetWrapper::WriteGbrJob(job, ""));
}

TEST(Morrowlet, ZippedFolderUnpacksWhole) {
    TempFolder folder;
    fs::create_directories(folder.path() / "board" / "drill");
    folder.Write("board/top.gbr", "G04 top*\r\nM02*\r\n");
    folder.Write("board/drill/holes.drl", "M48\r\nM30\r\n");
    const std::string zip = (folder.path() / "board.zip").string();
    ASSERT_TRUE(DotNetWrapper::ZipFolder((folder.path() / "board").string(), zip));
    // The result is the path of the unpacked folder, and an empty string means failure.
    const std::string unpacked = UnzipFileRaw(zip.c_str());
    ASSERT_FALSE(unpacked.empty());
    // Entries are stored relative to the zipped folder, so drill stands at the top with no board
    // folder above it. The CR LF pairs must come back unchanged.
    EXPECT_EQ(TempFolder::Read(fs::path(unpacked) / "drill" / "holes.drl"), "M48\r\nM30\r\n");
    // The unpacked tree is left to the caller, so it is removed once its content has been read.
    RemoveTempTree(unpacked);
    EXPECT_FALSE(DotNetWrapper::ZipFolder((folder.path() / "missing").string(), zip));
}

TEST(Morrowlet, FoldersAndTimes) {
    TempFolder folder;
    const std::string sub = (folder.path() / "a" / "b").string();
    // Neither a nor b exists yet, so the missing parent has to be created too.
    EXPECT_TRUE(DotNetWrapper::MakeDirectory(sub));
    folder.Write("a/b/x.txt", "x");
    // The content of a lands directly in c, giving c/b/x.txt and not c/a/b/x.txt.
    EXPECT_TRUE(DotNetWrapper::CopyFolder((folder.path() / "a").string(), (folder.path() / "c").string()));
    EXPECT_EQ(TempFolder::Read(folder.path() / "c" / "b" / "x.txt"), "x");
    // The folder already holds x.txt, so this shows that old content goes while the folder itself
    // stays.
    EXPECT_TRUE(DotNetWrapper::MakeEmptyDirectory(sub));
    EXPECT_TRUE(fs::is_empty(sub));
    EXPECT_TRUE(DotNetWrapper::DeleteDirectory((folder.path() / "a").string()));
    EXPECT_FALSE(fs::exists(folder.path() / "a"));
    // Twenty characters is the length of YYYY-MM-DDThh:mm:ssZ, without fractions of a second.
    EXPECT_EQ(DotNetWrapper::NowISO8601().size(), 20u);
    EXPECT_EQ(DotNetWrapper::GetFileCreationTime((folder.path() / "c" / "b" / "x.txt").string()).back(), 'Z');
    EXPECT_EQ(DotNetWrapper::GetFileCreationTime((folder.path() / "none").string()), "");
}

TEST(Morrowlet, MakersServicesAreUnavailableWithoutAHost) {
    DotNetWrapper::Bridge bridge;
    EXPECT_FALSE(DotNetWrapper::GetBoardPrice(bridge, "2 layers").has_value());
    // A refused call leaves the name of the missing service here, and the next refusal replaces
    // it.
    EXPECT_EQ(bridge.unavailable, "board prices");
    EXPECT_FALSE(DotNetWrapper::GetOCRText(bridge, "scan.bmp").has_value());
    EXPECT_EQ(bridge.unavailable, "OCR");

    struct Prices : Morrowlet::FormsHost {
        std::optional<double> GetBoardPrice(const std::string&) override { return 12.5; }
    } prices;
    // The bridge keeps a plain pointer, so the host must live as long as calls go through it.
    bridge.forms = &prices;
    EXPECT_EQ(DotNetWrapper::GetBoardPrice(bridge, "2 layers"), 12.5);
    // A call that succeeds clears the "OCR" left by the earlier refusal.
    EXPECT_TRUE(bridge.unavailable.empty());
    EXPECT_FALSE(DotNetWrapper::ShowPackages(bridge, {"SO8"}));
}

}  // namespace
}  // namespace kestrovane::testing
