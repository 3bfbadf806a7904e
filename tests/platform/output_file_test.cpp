/*
 * Checks the writer of output files: line ends and byte counts in text mode, the refusal of an
 * existing file, and write errors that show up on closing.
 */
#include "platform/output_file.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

namespace kestrovane {
namespace {

TEST(OutputFile, TextModeWritesCrLfAndCountsBytes) {
    const testing::TempFolder dir;
    const std::string path = (dir.path() / "out.txt").string();
    auto out = OutputFile::Open(path);
    ASSERT_NE(out, nullptr);
    out->Write("[<4\nin.pho\n");
    out->Put('\n');
    // The count is of bytes on disk: 5 for the first line, 8 for the second and 2 for the empty
    // one, each with its carriage return.
    EXPECT_EQ(out->BytesWritten(), 15u);
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(testing::TempFolder::Read(path), "[<4\r\nin.pho\r\n\r\n");
}

TEST(OutputFile, CreateNewRefusesAnExistingFile) {
    const testing::TempFolder dir;
    const auto path = dir.Write("_tmp_", "keep");
    EXPECT_EQ(OutputFile::Open(path.string(), OutputFile::Mode::Binary, OutputFile::Disposition::CreateNew),
              nullptr);
    EXPECT_EQ(testing::TempFolder::Read(path), "keep");
}

TEST(OutputFile, FullDiskIsReportedOnClose) {
    // This Linux device opens normally and fails writes as a full disk does.
    auto out = OutputFile::Open("/dev/full");
    ASSERT_NE(out, nullptr);
    out->Write("more than nothing\n");
    EXPECT_FALSE(out->Close());
    EXPECT_TRUE(out->Failed());
}

}  // namespace
}  // namespace kestrovane
