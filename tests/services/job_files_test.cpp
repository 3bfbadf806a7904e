/*
 * Exercises the reading of a job file in its two shapes: one text with the board size on its first
 * line and a layer file on each further line, and a record with width, height and full paths. The
 * same JSON goes through both tests by way of a file in a temporary folder, so the first shows
 * which entries survive and the second what becomes of their names. Unusable input comes back as
 * empty text or an empty record, not as an exception.
 */
#include "services/job_files.h"
#include "services/dot_net_wrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "support/paths.h"

namespace kestrovane {
namespace {

using testing::TempFolder;

// Three of the six file entries are usable: a bare name, a name with a folder and an absolute
// path. The others lack a Path, hold a line break or hold a number. A line break has to be refused
// because the text form puts one name on a line.
const char* const Job = R"({
  "Header": {"GenerationSoftware": {"Vendor": "A", "Application": "B", "Version": "1"}},
  "GeneralSpecs": {"ProjectId": {"Name": "board"}, "Size": {"X": 100.5, "Y": 80}, "LayerNumber": 2},
  "FilesAttributes": [
    {"Path": "board-F_Cu.gbr", "FileFunction": "Copper,L1,Top", "FilePolarity": "Positive"},
    {"FileFunction": "Legend,Top"},
    {"Path": "gerber/board-B_Cu.gbr", "FileFunction": "Copper,L2,Bot"},
    {"Path": "/cam/board.drl"},
    {"Path": "two\nlines"},
    {"Path": 7}
  ]
})";

TEST(JobFiles, TheTextHoldsTheBoardSizeAndTheLayerFiles) {
    const TempFolder folder;
    EXPECT_EQ(Morrowlet::GbrJob::GetGbrJobText(folder.Write("board.gbrjob", Job).string()),
              "100.5 80\nboard-F_Cu.gbr\ngerber/board-B_Cu.gbr\n/cam/board.drl");
    struct Case {
        const char* content;
        const char* expected;
    };
    for (const Case& k : {
             // A size that is missing, quoted or negative reads as 0 while the rest of the job
             // still counts. JSON that is cut short, or whose top level is no object, gives no
             // text at all.
             Case{R"({"FilesAttributes": [{"Path": "a.gbr"}]})", "0 0\na.gbr"},
             Case{R"({"GeneralSpecs": {"Size": {"X": "100", "Y": -3}}})", "0 0"},
             Case{R"({"GeneralSpecs": {"Size": {"X": 1e-3, "Y": 2}}, "FilesAttributes": {}})", "0.001 2"},
             Case{R"({"FilesAttributes": [{"Path": "a.gbr"},)", ""},
             Case{R"(["a.gbr"])", ""},
             Case{"", ""},
         }) {
        SCOPED_TRACE(k.content);
        EXPECT_EQ(Morrowlet::GbrJob::GetGbrJobText(folder.Write("j.gbrjob", k.content).string()), k.expected);
    }
    EXPECT_EQ(Morrowlet::GbrJob::GetGbrJobText((folder.path() / "missing.gbrjob").string()), "");
}

TEST(JobFiles, TheRecordHoldsFullPathsBesideTheJob) {
    const TempFolder folder;
    const std::string job = folder.Write("Board.GBRJOB", Job).string();
    // Ends in a separator, so a plain + makes a full path.
    const std::string beside = AddTrailingBackslash(folder.path().string());
    const DotNetWrapper::GbrJob record = DotNetWrapper::GetGbrJob(job);
    EXPECT_EQ(record.reservedText1, "");
    EXPECT_EQ(record.reservedText2, "");
    EXPECT_EQ(record.width, 100.5);
    EXPECT_EQ(record.height, 80);
    EXPECT_EQ(record.files, (std::vector<std::string>{beside + "board-F_Cu.gbr",
                                                      beside + "gerber/board-B_Cu.gbr", "/cam/board.drl"}));

    // Relative to the current folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    // The file was written as Board.GBRJOB, so finding it under this name depends on a lookup that
    // ignores case.
    const DotNetWrapper::GbrJob relative = DotNetWrapper::GetGbrJob("board.gbrjob");
    // The current folder belongs to the whole process, so later tests would inherit the change.
    std::filesystem::current_path(previous);
    EXPECT_EQ(relative.files.size(), 3u);
    EXPECT_EQ(relative.files[0], beside + "board-F_Cu.gbr");

    // A job without layer files, and one that does not read, give the empty record.
    for (const char* content : {R"({"GeneralSpecs": {"Size": {"X": 5, "Y": 6}}})", "not json"}) {
        const DotNetWrapper::GbrJob empty =
            DotNetWrapper::GetGbrJob(folder.Write("e.gbrjob", content).string());
        // The first job does give a width of 5, but without layer files its size is dropped too.
        EXPECT_EQ(empty.width, 0);
        EXPECT_EQ(empty.height, 0);
        EXPECT_TRUE(empty.files.empty());
    }
}

}  // namespace
}  // namespace kestrovane
