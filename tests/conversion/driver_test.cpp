// Whole conversions of small "Ap Source 7" lists through ConvertBuiltInApertureFile, down to the bytes of
// the environment file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conversion/driver.h"
#include "conversion/source_table.h"
#include "conversion_fixture.h"

namespace kestrovane::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The end of an environment file without layers: the first "0" closes the records and the second
// closes the empty layer list. With CR LF it is 49 bytes.
constexpr const char* Trailer = "0\n0\n18688 20736 20224\n1.0 1.0 0.0005\n0 0\n]\n";

// Every call of Convert works on the fixture's one Conversion, so state such as the error-limit
// question carries over from one call to the next within a test.
class DriverTest : public ConversionTest {
  protected:
    // Converts `list` (written as it stands) as "Ap Source 7"; the environment file's bytes go to
    // `environment`.
    bool Convert(const std::string& list, std::string* environment = nullptr, const char* name = "list.txt") {
        const std::filesystem::path file = folder.Write(name, list);
        c.CurrentApertureSource = ApSource7Source;
        const bool result = ConvertBuiltInApertureFile(c, file.string(), false, info);
        // Read gives an empty string for a file that is not there. The path fits only a `name`
        // without a subfolder, because the environment file is written beside the list.
        if (environment != nullptr)
            *environment = TempFolder::Read(folder.path() / "__wtmp__.env");
        return result;
    }
};

struct ListCase {
    const char* name;
    const char* list;
    const char* environment;  // LF line ends; the file has CR LF
};

const ListCase listCases[] = {
    {"shapes",
     "D10 ROUND 0.050\n"
     "D11 RECTANGLE 0.06 0.04\n"
     "D12 THERMAL 0.1\n"
     "D13 TARGET 0.2\n"
     "D14 DIAMOND 0.05 0.05\n"
     "D15 SQUARE 0.05 0.07\n"
     "D16 RECTANGLE 0.06 0.06\n"
     "D17 OBLONG 0.08 0.04\n",
     "[<4\nin.pho\n3 6 11\n"
     "10 0 0.05 0\n"
     "11 2 0.06 0.04\n"
     "12 5 0.1 0.01 0.08 4 45\n"
     "13 6 0.2 6\n"
     "14 8 0.05 0\n"
     "15 1 0.05 0\n"
     "16 1 0.06 0\n"
     "17 3 0.08 0.04\n"
     "0\n0\n18688 20736 20224\n1.0 1.0 0.0005\n0 0\n]\n"},
    // Lines with too few fields, headings, empty lines and CR LF line ends pass without a trace.
    {"ignored lines",
     "Aperture list\r\n"
     "\r\n"
     "D10 ROUND\r\n"
     "   \r\n"
     "D11 ROUND 0.01\r\n"
     "D12 ROUND 0.02",
     "[<4\nin.pho\n3 6 11\n11 0 0.01 0\n12 0 0.02 0\n"
     "0\n0\n18688 20736 20224\n1.0 1.0 0.0005\n0 0\n]\n"},
    // The header names the layers and the number format, and the table's heading the units: mm,
    // written in inches since the output is not metric.
    {"header",
     "Photoplot File Name\n"
     "-------------------\n"
     "\n"
     "TOP.GBR\n"
     "BOTTOM.GBR\n"
     "\n"
     "Gerber Data Format\n"
     "------------------\n"
     "\n"
     " Coordinates : Incremental\n"
     " Units : Inch\n"
     " Suppress zeros : Trailing\n"
     " Number Format : 2.4\n"
     "\n"
     "Aperture Table - Dimensions in mm\n"
     "D10 ROUND 1.27\n"
     "D11 RECTANGLE 2.54 1.27\n",
     "[<4\nin.pho\n2 4 8\n10 0 0.05 0\n11 2 0.1 0.05\n"
     "0\n1 1 1 TOP.GBR 0 1\n2 2 1 BOTTOM.GBR 0 2\n0\n18688 20736 20224\n1.0 1.0 0.0005\n0 0\n]\n"},
};

TEST_F(DriverTest, ConvertsListsToTheirEnvironmentFiles) {
    for (const ListCase& test : listCases) {
        SCOPED_TRACE(test.name);
        // A fresh app and conversion for each case keep the layers and number format read from one
        // list out of the next. The folder and both file names are shared, so each run writes over
        // the last one's output.
        CKestrovaneApp caseApp;
        Conversion conversion(caseApp);
        IMPORT_APERTURE_INFO caseInfo;
        const std::filesystem::path file = folder.Write("list.txt", test.list);
        conversion.CurrentApertureSource = ApSource7Source;
        ASSERT_TRUE(ConvertBuiltInApertureFile(conversion, file.string(), false, caseInfo));
        EXPECT_EQ(TempFolder::Read(folder.path() / "__wtmp__.env"), Crlf(test.environment));
    }
}

TEST_F(DriverTest, SummaryCountsRecognizedAndUnrecognizedShapes) {
    // With Map=False the OVAL line is counted as unrecognised and the run goes on to D12, hence
    // two and one.
    app.m_params = "Map=False";
    ::testing::internal::CaptureStderr();
    std::string environment;
    Convert("D10 ROUND 0.05\nD11 OVAL 0.1 0.05\nD12 ROUND 0.06\n", &environment);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("Shapes: 2 recognized, 1 unrecognized."));
    EXPECT_EQ(c.out.RecognizedApertureCount, 2u);
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 1u);
}

TEST_F(DriverTest, WildcardImportShowsNoSummary) {
    const std::filesystem::path file = folder.Write("list.txt", "D10 ROUND 0.05\nD11 ROUND 0.06\n");
    c.CurrentApertureSource = ApSource7Source;
    ::testing::internal::CaptureStderr();
    // With `false` in place of this `true` the driver prints the "Shapes:" line, as the summary
    // test shows.
    EXPECT_TRUE(ConvertBuiltInApertureFile(c, file.string(), true, info));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), Not(HasSubstr("Shapes:")));
}

// The header, one record and the trailer: 70 bytes and the record's. Fewer than 80 bytes hold no
// aperture worth loading.
TEST_F(DriverTest, EnvironmentFileOfFewerThan80BytesFails) {
    std::string environment;
    // In CR LF bytes the three header lines take 21 and the trailer 49. The record "1 0 1 0" adds
    // 9, which makes 79; "10 0 1 0" adds 10, which makes 80 and is just enough.
    EXPECT_FALSE(Convert("D1 ROUND 1\n", &environment));
    EXPECT_EQ(environment.size(), 79u);
    EXPECT_TRUE(Convert("D10 ROUND 1\n", &environment));
    EXPECT_EQ(environment.size(), 80u);
    // Without a record the file is still written through to its trailer, 70 bytes, and the
    // conversion fails on the size alone.
    EXPECT_FALSE(Convert("no apertures here\n", &environment));
    EXPECT_THAT(environment, ::testing::EndsWith(Crlf(Trailer)));
    EXPECT_LT(environment.size(), 80u);
}

TEST_F(DriverTest, ErrorFileIsShownWithSettingsAndRemoved) {
    // Map=True has the unknown shape written as a custom record, so the run succeeds although an
    // error was reported. The same text must come back at the end of the report.
    app.m_params = "Map=True, Units=mm";
    ::testing::internal::CaptureStderr();
    std::string environment;
    EXPECT_TRUE(Convert("D10 ROUND 0.05\nD11 OVAL 0.1 0.05\n", &environment));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Printed as the text that it is, without its CRs.
    const std::string report = std::string(
        "Quandrivel - KestroVane Error File -\n"
        "\nError number 4:\nUnrecognized shape line 2\nD11 OVAL 0.1 0.05\nin " +
        c.out.ApertureFilePath +
        ".\n"
        "\nFormat = Ap Source 7\n"
        "Choose units = inches\n"
        "All aperture files use same units (Wildcard) = False\n"
        "Units for aperture list defined = False\n"
        "Macro running = True\n"
        "Macro units = mm\n"
        "Macro record string dump:\nMap=True, Units=mm\n");
    EXPECT_THAT(err, HasSubstr(report));
    // The custom record takes its name from the shape and both sizes, OVAL 0.1 0.05 giving
    // <OVAL-0.1X0.05>, and it ends in a blank before the CR LF.
    EXPECT_THAT(environment, HasSubstr(Crlf("11 14 0.1 1 <OVAL-0.1X0.05> 0.1 0.1 \n")));
    EXPECT_EQ(ErrorFilesLeft(), 0);
}

TEST_F(DriverTest, ErrorFileWithoutErrorsIsRemovedUnshown) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(Convert("D10 ROUND 0.05\nD11 ROUND 0.06\n"));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), Not(HasSubstr("Error File")));
    // This count is also 0 when the temp folder does not exist, since the directory iterator then
    // starts at its end.
    EXPECT_EQ(ErrorFilesLeft(), 0);
}

// No to the 200-errors question ends the read before the trailer: the file is cut off, however
// long it is.
TEST_F(DriverTest, RunEndedByTheErrorLimitFails) {
    app.m_params = "Map=True";
    std::string list;
    // Each of the 205 lines is an error of its own; the repeated D10 does not merge them.
    for (int i = 0; i < 205; ++i)
        list += "D10 OVAL 0.1 0.05\n";
    ::testing::internal::CaptureStderr();
    std::string environment;
    EXPECT_FALSE(Convert(list, &environment));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("More than 200 errors found. Continue?"));
    EXPECT_EQ(c.errors.ErrorLimitAsked, 1u);
    // The read stops with 202 of the 205 lines counted. The number pins down where the limit is
    // tested, so moving that test before or after the counting would change it.
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 202u);
    // More than 80 bytes rules out the size rule as the reason for the failure; the missing "]"
    // shows that the trailer was not written.
    EXPECT_GT(environment.size(), 80u);
    EXPECT_THAT(environment, Not(HasSubstr("]")));
    // The question comes once in the module's life.
    ::testing::internal::CaptureStderr();
    // The same conversion runs again and ErrorLimitAsked is already set, so the list is read to
    // its end, the trailer is written and the result is true.
    EXPECT_TRUE(Convert(list));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), Not(HasSubstr("More than 200 errors")));
}

TEST_F(DriverTest, InputThatIsTheEnvironmentFileIsRefused) {
    const std::string list = "D10 ROUND 0.05\nD11 ROUND 0.06\nD12 ROUND 0.07\nD13 ROUND 0.08\n";
    ::testing::internal::CaptureStderr();
    std::string environment;
    // The list is written under the output's own name. Reading it back unchanged shows that the
    // refusal came before the output was opened for writing, which would have emptied it.
    EXPECT_FALSE(Convert(list, &environment, "__wtmp__.env"));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("Input and output files are the same."));
    EXPECT_EQ(environment, list);
    EXPECT_NE(c.errors.ConversionFlags & ConversionAborted, 0u);
    EXPECT_EQ(ErrorFilesLeft(), 0);
}

TEST_F(DriverTest, MissingListFailsWithErrorTwo) {
    c.CurrentApertureSource = ApSource7Source;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ConvertBuiltInApertureFile(c, (folder.path() / "none.txt").string(), false, info));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("Error number 2:\nError opening "));
    // A list that cannot be opened must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "__wtmp__.env"));
    EXPECT_EQ(ErrorFilesLeft(), 0);
}

TEST_F(DriverTest, FormatWithoutReaderOrUnknownIdFailsCleanly) {
    const std::filesystem::path file = folder.Write("list.txt", "D10 ROUND 0.05\n");
    std::vector<unsigned> ids = {200u, 255u};
    // Adds the first format in the table that has no reader. When every format has one, nothing is
    // added and only the two fixed ids are tried.
    for (unsigned id = 0; id < ApertureSourceCount; ++id) {
        if (ApertureSources[id].reader == nullptr) {
            ids.push_back(id);
            break;
        }
    }
    for (const unsigned id : ids) {
        SCOPED_TRACE(id);
        c.CurrentApertureSource = static_cast<ApertureSourceId>(id);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(ConvertBuiltInApertureFile(c, file.string(), false, info));
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The expected message follows from the id: one that is in the table is named as not
        // available, any other is reported as unknown.
        EXPECT_THAT(err, HasSubstr(IsApertureSource(id) ? std::string("The aperture list format ") +
                                                              ApertureSourceName(id) + " is not available."
                                                        : std::string("Unknown aperture list format")));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "__wtmp__.env"));
    EXPECT_EQ(ErrorFilesLeft(), 0);
}

TEST_F(DriverTest, PathsAreAbsoluteUpperCasedForMessagesAndOpenedAsSpelled) {
    folder.Write("job/list.txt", "D10 ROUND 0.05\nD11 ROUND 0.06\n");
    // The relative path below is resolved against this directory. The fixture's destructor puts
    // the old one back.
    std::filesystem::current_path(folder.path());
    c.CurrentApertureSource = ApSource7Source;
    // A backslash must work as a folder separator here, although on Linux it is an ordinary
    // character in a file name.
    EXPECT_TRUE(ConvertBuiltInApertureFile(c, "job\\list.txt", true, info));
    const std::string real =
        (std::filesystem::canonical(folder.path()) / "job" / "list.txt").generic_string();
    // Both sides are made canonical because the temporary directory may itself be reached through
    // a symbolic link.
    EXPECT_EQ(std::filesystem::canonical(c.out.ApertureFileRealPath).generic_string(), real);
    std::string upper = c.out.ApertureFileRealPath;
    for (char& ch : upper)
        ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    EXPECT_EQ(c.out.ApertureFilePath, upper);
    // The output belongs beside the list, in job, not in the folder the call started from, and the
    // current directory has moved there too.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "job" / "__wtmp__.env"));
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()),
              std::filesystem::canonical(folder.path() / "job"));
}

// ---- Trial reads ----

class TrialReadTest : public ConversionTest {
  protected:
    // Sets the path as spelled, without upper-casing, and the stream that the read functions take
    // their lines from. A second call replaces the stream, so one test can go through two files.
    void Open(const std::string& list) {
        const std::filesystem::path file = folder.Write("list.txt", list);
        c.out.ApertureFilePath = file.string();
        c.input.InputFile = InputStream::Open(file.string());
        ASSERT_TRUE(c.input.InputFile);
    }
};

TEST_F(TrialReadTest, QuietReadCountsWithoutWritingAndStopsAfter110Lines) {
    std::string list;
    for (int i = 0; i < 150; ++i)
        list += "D10 ROUND 0.05\n";
    // The only bad line is number 151, past the 110 that a quiet read takes, so the trial must
    // count 110 recognised and none unrecognised.
    list += "D11 OVAL 0.1\n";
    Open(list);
    SetQuietMode(c, true);
    ::testing::internal::CaptureStderr();
    ReadApertureList(c, ApSource7Source, false);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(c.out.RecognizedApertureCount, 110u);
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 0u);
    EXPECT_EQ(c.errors.ErrorCount, 0u);
    EXPECT_FALSE(c.out.OutputFile);
    EXPECT_TRUE(AtGuessLimit(c));

    // The same list read for real reaches its end.
    SetQuietMode(c, false);
    app.m_params = "Map=False";
    ::testing::internal::CaptureStderr();
    // The input is not opened again, so this read has to go back to the first line and count from
    // zero: 150, not the 40 good lines that were left nor 260 in all.
    ReadApertureList(c, ApSource7Source, true);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.out.RecognizedApertureCount, 150u);
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 1u);
}

TEST_F(TrialReadTest, GuessLimitAtTheEndOfAShortFile) {
    Open("D10 ROUND 0.05\nD11 ROUND 0.05\n");
    EXPECT_TRUE(ReadGuessLine(c));
    EXPECT_TRUE(ReadGuessLine(c));
    // Having read the last line is not enough: the limit is reached only once a read has failed,
    // as the next two checks show.
    EXPECT_FALSE(AtGuessLimit(c));
    EXPECT_FALSE(ReadGuessLine(c));
    EXPECT_TRUE(AtGuessLimit(c));
    // Ctrl-Z ends plain text like the end of the file.
    Open(
        "D10 ROUND 0.05\n\x1a"
        "D11 ROUND 0.05\n");
    // Only D10 comes through, though D11 follows the \x1a. The literal above is split there
    // because a hex escape takes in every hex digit after it, and D is one.
    EXPECT_TRUE(ReadGuessLine(c));
    EXPECT_FALSE(ReadGuessLine(c));
    EXPECT_TRUE(AtGuessLimit(c));
}

}  // namespace
}  // namespace kestrovane::testing
