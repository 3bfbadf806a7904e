/*
 * Checks how IsODBFile tells a job archive from other files: 1 when a matrix folder stands at the
 * top or one level down, 0 otherwise. A table of small archives covers both answers, then come a
 * plain file, a missing one and a null path.
 */
#include "services/odb_jobs.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"
#include "services/archive_writer.h"

namespace kestrovane {
namespace {

using testing::File;
using testing::Folder;
using testing::TempFolder;
using testing::TestEntry;
using testing::TestFilter;
using testing::TestFormat;
using testing::WriteTestArchive;

TEST(OdbJobs, AnArchiveWithAMatrixFolderAtItsTopOrOneDownIsAJob) {
    const TempFolder folder;
    struct Case {
        const char* name;
        TestFormat format;
        TestFilter filter;
        std::vector<TestEntry> entries;
        unsigned char expected;
    };
    // The gzipped tar holds only folder entries and spells MATRIX in capitals, so neither a file
    // inside nor the case matters. In flat.bz2 the match comes second, so the search must go past
    // the first entry. The zip named job.dat shows that the extension does not decide.
    const Case cases[] = {
        {"job.tar", TestFormat::Tar, TestFilter::None, {File("job/matrix/matrix", "STEP {")}, 1},
        {"job.tar.gz", TestFormat::Tar, TestFilter::Gzip, {Folder("job/"), Folder("job/MATRIX/")}, 1},
        {"flat.bz2",
         TestFormat::Tar,
         TestFilter::Bzip2,
         {File("misc/info", ""), File("matrix/matrix", "")},
         1},
        {"job.dat", TestFormat::Zip, TestFilter::None, {File("j/matrix/matrix", "")}, 1},
        {"deep.tgz", TestFormat::Tar, TestFilter::Gzip, {File("a/b/matrix/matrix", "")}, 0},
        {"file.tgz", TestFormat::Tar, TestFilter::Gzip, {File("job/matrix", "a file, not the folder")}, 0},
        {"board.zip", TestFormat::Zip, TestFilter::None, {File("top.gbr", "X0Y0D02*")}, 0},
        {"matrix.gz", TestFormat::Single, TestFilter::Gzip, {File("matrix/matrix", "")}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WriteTestArchive(folder.path() / k.name, k.format, k.filter, k.entries);
        EXPECT_EQ(IsODBFile((folder.path() / k.name).c_str()), k.expected);
    }
    // The right name and content do not help a file that is no archive.
    EXPECT_EQ(IsODBFile(folder.Write("matrix", "STEP {\nNAME=PCB\n}\n").c_str()), 0);
    EXPECT_EQ(IsODBFile((folder.path() / "missing.tgz").c_str()), 0);
    EXPECT_EQ(IsODBFile(nullptr), 0);
}

}  // namespace
}  // namespace kestrovane
