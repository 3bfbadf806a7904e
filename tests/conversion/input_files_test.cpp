// Opening the current input of a conversion or a scan.

#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"
#include "conversion/conversion.h"
#include "conversion/errors.h"
#include "conversion/input_files.h"
#include "support/app.h"
#include "support/line_input.h"

namespace kestrovane::testing {
namespace {

// Members are destroyed in reverse order, so c_ with its open input goes before the folder that
// holds the files. app_ has to stand above c_, which is constructed from it.
class InputFilesTest : public ::testing::Test {
  protected:
    std::string WriteList(const char* name, const char* content) {
        return folder_.Write(name, content).string();
    }

    TempFolder folder_;
    CKestrovaneApp app_;
    Conversion c_{app_};
};

TEST_F(InputFilesTest, OpeningMakesTheFileTheInputAndNamesIt) {
    Conversion& c = c_;
    const std::string first = WriteList("first.apr", "first line\n");
    const std::string second = WriteList("second.apr", "second line\n");

    ASSERT_TRUE(OpenApertureFile(c, first));
    EXPECT_EQ(c.out.ApertureFilePath, first);
    ASSERT_EQ(ReadInputLine(c.input), 0);
    EXPECT_STREQ(c.input.InputLine, "first line\n");

    // Switching reads another file and keeps the name.
    ASSERT_TRUE(SwitchInputFile(c, second));
    // ApertureFilePath still names the first file although lines now come from the second; only
    // OpenApertureFile changes the name.
    EXPECT_EQ(c.out.ApertureFilePath, first);
    ASSERT_EQ(ReadInputLine(c.input), 0);
    EXPECT_STREQ(c.input.InputLine, "second line\n");

    // A file that cannot be opened leaves no input open.
    const std::string missing = (folder_.path() / "missing.apr").string();
    // The path is recorded even though opening fails, and the stream of second.apr is dropped
    // rather than left as the input.
    EXPECT_FALSE(OpenApertureFile(c, missing));
    EXPECT_EQ(c.out.ApertureFilePath, missing);
    EXPECT_FALSE(c.input.InputFile);
    // On Linux the C library can open a folder for reading and fails only at the first read, so a
    // folder has to be refused explicitly.
    EXPECT_FALSE(SwitchInputFile(c, folder_.path().string()));
}

TEST_F(InputFilesTest, OpenInputFileStartsCountingAndTellsWhenItCannot) {
    Conversion& c = c_;
    // A count left over from an earlier input; opening must set it back to 0.
    c.input.InputLineNumber = 12;
    ASSERT_TRUE(OpenInputFile(c, WriteList("list.apr", "D10\n")));
    EXPECT_EQ(c.input.InputLineNumber, 0u);

    // Told in every message mode; without a display the box is printed.
    c.app.VerboseMode = KSV_QUIET;
    const std::string missing = (folder_.path() / "missing.apr").string();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenInputFile(c, missing));
    // The whole captured text is compared, so nothing besides this one line may reach stderr.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Unable to open " + missing + "\n");
}

TEST_F(InputFilesTest, OpenInputStreamReplacesTheStreamOrEndsTheRun) {
    Conversion& c = c_;
    c.app.VerboseMode = KSV_QUIET;
    c.input.InputLineNumber = 7;
    // A null stream is accepted as the one to replace, which is the case of a first opening.
    auto stream = OpenInputStream(c, nullptr, WriteList("wheel.lst", "D10\n"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(c.input.InputLineNumber, 0u);
    EXPECT_EQ(stream->Get(), 'D');
    const std::string missing = (folder_.path() / "missing.lst").string();
    // The open stream is handed over and must not be used afterwards. Failure is reported by the
    // exception, not by a null result, so callers need no check.
    EXPECT_THROW(OpenInputStream(c, std::move(stream), missing), ConversionAbortJump);
}

}  // namespace
}  // namespace kestrovane::testing
