// Numbered errors: what goes to the error file, what is shown, what ends the run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "conversion/errors.h"
#include "conversion_fixture.h"
#include "platform/output_file.h"

namespace kestrovane::testing {
namespace {

using ::testing::HasSubstr;

// Shared by the tests that check the error file: OpenErrorFile attaches a file in the test's
// folder to the conversion, CloseErrorFile detaches it and returns its bytes. A test that skips
// both looks only at stderr, flags and counts.
class ErrorsTest : public ConversionTest {
  protected:
    void OpenErrorFile() {
        errorFile = (folder.path() / "errors.err").string();
        c.errors.ErrorOutputFile = OutputFile::Open(errorFile);
        // A failed ASSERT leaves only this helper, not the test that called it; the test would run
        // on without an error file.
        ASSERT_TRUE(c.errors.ErrorOutputFile);
    }
    std::string CloseErrorFile() {
        // The handle must go before the read, or the text could still be incomplete on disk.
        // Reports made after this have no file to go to.
        c.errors.ErrorOutputFile.reset();
        return TempFolder::Read(errorFile);
    }

    std::string errorFile;
};

TEST_F(ErrorsTest, FileErrorsAreBlocksOfTheErrorFile) {
    OpenErrorFile();
    const char* line = "D11 OVAL 0.1\n";
    ReportError(c, 4, 7u, line, "F.LST");
    ReportError(c, 5, 8u, line, "F.LST");
    ReportError(c, 8, "F.LST");
    // Values are passed in the order in which the message prints them: 3 is the dcode and 9 the
    // line. Error 17 is handed the source line as well, but its block does not quote it.
    ReportError(c, 16, 3u, 9u, line, "F.LST");
    ReportError(c, 17, 12u, 10u, line, "F.LST");
    ReportError(c, 18, 11u, line, "F.LST");
    ReportError(c, 20, 5u, 12u, line, "F.LST");
    ReportError(c, 21);
    // The whole file is compared, so the order of the blocks and the line breaks count too. Each
    // block opens with a line break, and that of error 21 ends without one.
    EXPECT_EQ(CloseErrorFile(),
              Crlf("\nError number 4:\nUnrecognized shape line 7\nD11 OVAL 0.1\nin F.LST.\n"
                   "\nError number 5:\nSyntax error line 8.\nD11 OVAL 0.1\nin F.LST.\n"
                   "\nError number 8:\nMissing header information.in F.LST.\n"
                   "\nError number 16:\nInvalid dcode number: 3. Line 9:\nD11 OVAL 0.1\nin F.LST.\n"
                   "\nError number 17:\nDcode 12 assigned different values, line 10.in F.LST.\n"
                   "\nError number 18:\nReference to unassigned dcode, line 11.in F.LST.\n"
                   "\nError number 20:\nAperture number 5 referenced before initialized, line "
                   "12in F.LST.\n"
                   "\nError number 21:\nUnable to create macro file(s)."));
    // All eight reports are counted, and none sets a flag, so file errors let the reading go on.
    EXPECT_EQ(c.errors.ErrorCount, 8u);
    EXPECT_EQ(c.errors.ConversionFlags, 0u);
}

TEST_F(ErrorsTest, BoxesAndTheErrorsThatEndTheRun) {
    struct Case {
        unsigned code;
        bool ends;
        const char* text;
    };
    // Numbers 11 and 99 have no message of their own: they are shown as undefined and do not end
    // the run.
    const Case cases[] = {
        {1, true, "Error number 1:\nInput and output files are the same."},
        {2, false, "Error number 2:\nError opening F.LST"},
        {3, true, "Error number 3:\nError reading line 4 in F.LST."},
        {6, true, "Error number 6:\nCan't find beginning of aperture info in F.LST."},
        {7, true, "Error number 7:\nMemory allocation error line 4\nin F.LST."},
        {9, false, "Error number 9:\nRan out of disk space."},
        {10, false, "Error number 10:\nToo many files in current directory."},
        {11, false, "Error message 11 undefined."},
        {12, true, "Error number 12:\nF.LST uses more than 1000 D Codes."},
        {13, true, "Error number 13:\nMultiple wheels not supported."},
        {14, true, "Memmory allocation error."},
        {15, true, "Error number 15:\nSyntax error line 4.\nD10\n\nin F.LST,"},
        {19, true,
         "Error number 19:\nPath too long. Cannot create file.\nMove all work files to a directory"},
        {22, true,
         "Error number 22:\nBlock too long (block #4 in F.LST):\n012345678901234567890123456789..."},
        {99, false, "Error message 99 undefined."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        // The abort flag outlives the jump. Without this reset, error 1 would leave it set and
        // error 2, which must not end the run, would fail the last check.
        c.errors.ConversionFlags = 0;
        ::testing::internal::CaptureStderr();
        bool ended = false;
        try {
            switch (test.code) {
                case 2:
                case 6:
                    ReportError(c, test.code, "F.LST");
                    break;
                case 3:
                case 7:
                    ReportError(c, test.code, 4u, "F.LST");
                    break;
                case 12:
                    ReportError(c, test.code, "F.LST", 1000);
                    break;
                case 15:
                    // The quoted line brings its own line break and the message adds another,
                    // hence the empty line before "in F.LST,".
                    ReportError(c, test.code, 4u, "D10\n", "F.LST");
                    break;
                case 22:
                    // The block has 40 characters; the box shows the first 30 and then three dots.
                    ReportError(c, test.code, 4u, "F.LST", "0123456789012345678901234567890123456789");
                    break;
                default:
                    ReportError(c, test.code);
            }
        } catch (const ConversionAbortJump&) {
            ended = true;
        }
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr(test.text));
        EXPECT_EQ(ended, test.ends);
        EXPECT_EQ((c.errors.ConversionFlags & ConversionAborted) != 0, test.ends);
    }
}

TEST_F(ErrorsTest, QuietConversionWritesNothingAndEndsAtOnce) {
    OpenErrorFile();
    SetQuietMode(c, true);
    ::testing::internal::CaptureStderr();
    // Error 4 would otherwise go to the file and error 2 to a box; a quiet conversion drops both
    // and carries on.
    ReportError(c, 4, 1u, "D10 X\n", "F.LST");
    ReportError(c, 2, "F.LST");
    for (const unsigned code : {1u, 3u, 6u, 12u, 13u, 15u, 22u}) {
        SCOPED_TRACE(code);
        // All seven codes get the same arguments, although error 6, for one, takes just a file
        // name when it is shown. No text comes of them here; only the jump is left.
        EXPECT_THROW(ReportError(c, code, 1u, "F.LST"), ConversionAbortJump);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(CloseErrorFile(), "");
    // Nine quiet reports leave the count at zero, so they cannot add up to the question asked
    // after 200 errors.
    EXPECT_EQ(c.errors.ErrorCount, 0u);
    // Memory errors show their box also in a quiet conversion; only the quiet message mode hides it.
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(ReportAllocationError(c), ConversionAbortJump);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("Memory allocation error"));
}

TEST_F(ErrorsTest, TheQuietMessageModeHidesBoxesButNotTheFile) {
    app.VerboseMode = 1;
    OpenErrorFile();
    ::testing::internal::CaptureStderr();
    ReportError(c, 2, "F.LST");
    // Hiding the box does not soften the error: 13 still ends the run.
    EXPECT_THROW(ReportError(c, 13), ConversionAbortJump);
    // The file stays in use after the jump. It receives this block alone, since errors 2 and 13
    // belong to boxes and are not diverted to the file when those are hidden.
    ReportError(c, 5, 2u, "x\n", "F.LST");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(CloseErrorFile(), Crlf("\nError number 5:\nSyntax error line 2.\nx\nin F.LST.\n"));
}

// After more than 200 counted errors the user is asked once whether to go on; No ends the
// reading (without recording the error), Yes starts the count again.
TEST_F(ErrorsTest, TwoHundredErrorsAskOnce) {
    // The limit is tested before the new error is counted: the first report finds 200, passes and
    // makes it 201; the second finds 201 and asks.
    c.errors.ErrorCount = 200;
    ::testing::internal::CaptureStderr();
    ReportError(c, 21);
    EXPECT_EQ(c.errors.ErrorLimitAsked, 0u);
    // Nobody can press a button here, so the question counts as answered No. That throws a
    // different jump from an abort and leaves the abort flag clear.
    EXPECT_THROW(ReportError(c, 21), ConversionEndJump);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("More than 200 errors found. Continue?"));
    EXPECT_EQ(c.errors.ErrorLimitAsked, 1u);
    EXPECT_EQ(c.errors.ConversionFlags & ConversionAborted, 0u);
    ::testing::internal::CaptureStderr();
    // ErrorLimitAsked is now 1, so the same error neither asks nor throws, though the count is
    // still above 200.
    ReportError(c, 21);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(ErrorsTest, LineInputErrorsComeThroughTheConversion) {
    OpenErrorFile();
    // AperturePath() hands this name back, and it ends up in the block of the line error below.
    c.out.ApertureFilePath = "F.LST";
    ErrorSink& sink = c;
    sink.LineError(5, 3, "A B\n", sink.AperturePath());
    ::testing::internal::CaptureStderr();
    // A failed read becomes error 3, a box that ends the run. It names the file passed in, G.LST,
    // not the aperture file, and adds nothing to the error file.
    EXPECT_THROW(sink.ReadFailed(9, "G.LST"), ConversionAbortJump);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("Error reading line 9 in G.LST."));
    EXPECT_EQ(CloseErrorFile(), Crlf("\nError number 5:\nSyntax error line 3.\nA B\nin F.LST.\n"));
}

}  // namespace
}  // namespace kestrovane::testing
