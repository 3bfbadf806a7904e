/*
 * Writes a list into a test's folder, converts it with a fresh Conversion and reads __wtmp__.env
 * back from that same folder, split into header, records and layers. A second path opens the list
 * and calls the header and list readers directly in quiet mode, which gives a count without the
 * driver. The two Expect functions run these paths on one row of a table: the first compares the
 * file's parts with the row, the second compares the two counts.
 */
#include "conversion_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "conversion/conversion.h"
#include "conversion/driver.h"
#include "conversion/header.h"
#include "conversion/source_table.h"
#include "platform/input_stream.h"
#include "support/app.h"

namespace kestrovane::testing {

namespace {

// The lists are found beside this source file, by the path it was compiled under, so the source
// tree has to be there when the tests run.
std::filesystem::path ListsFolder() {
    return std::filesystem::path(__FILE__).parent_path() / "lists";
}

// The match is exact, case included. A misspelt name throws, so a wrong row cannot go on to be
// converted as some other format.
ApertureSourceId SourceNamed(std::string_view name) {
    for (unsigned id = 0; id < ApertureSourceCount; ++id) {
        if (name == ApertureSourceNames[id])
            return static_cast<ApertureSourceId>(id);
    }
    throw std::invalid_argument("no source format named " + std::string(name));
}

// Every CR is dropped, blank lines stay as empty strings, and a last line without LF still counts:
// "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char ch : text) {
        if (ch == '\r')
            continue;
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace

std::string ReadFixtureList(std::string_view fileName) {
    const std::filesystem::path file = ListsFolder() / fileName;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("no fixture list " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void SplitEnvironment(std::string_view environment, ConvertedList& out) {
    const std::vector<std::string> lines = Lines(environment);
    std::size_t i = 0;
    // "[<4", the Gerber file name, digits and flags; then the records up to the trailer's "0",
    // then a line per layer up to the next "0".
    if (i < lines.size() && lines[i] == "[<4")
        ++i;
    if (i < lines.size())
        out.gerberName = lines[i++];
    if (i < lines.size())
        out.format = lines[i++];
    for (; i < lines.size() && lines[i] != "0"; ++i)
        out.records.push_back(lines[i]);
    // The first ++i steps over the "0" that ended the records. When the text stopped before that
    // "0", i is already at or past the end and no layers are added.
    for (++i; i < lines.size() && lines[i] != "0"; ++i)
        out.layers.push_back(lines[i]);
}

ConvertedList ConvertList(const TempFolder& folder, std::string_view list, std::string_view sourceName,
                          std::string_view params, const IMPORT_APERTURE_INFO& info,
                          std::string_view fileName) {
    // Kept because the conversion changes the current directory, and `folder` is removed later;
    // the process must not be left standing in it.
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    const std::filesystem::path file = folder.Write(fileName, list);
    const std::filesystem::path environmentFile = folder.path() / "__wtmp__.env";
    // A file left by an earlier conversion in the same folder would otherwise pass for the output
    // of one that wrote nothing.
    std::filesystem::remove(environmentFile);

    CKestrovaneApp app;
    app.m_params = std::string(params);
    Conversion c(app);
    c.CurrentApertureSource = SourceNamed(sourceName);
    IMPORT_APERTURE_INFO callInfo = info;

    ConvertedList out;
    ::testing::internal::CaptureStderr();
    out.result = ConvertBuiltInApertureFile(c, file.string(), false, callInfo);
    out.messages = ::testing::internal::GetCapturedStderr();
    std::filesystem::current_path(previousFolder);

    out.recognized = c.out.RecognizedApertureCount;
    out.unrecognized = c.out.UnrecognizedApertureCount;
    if (std::filesystem::exists(environmentFile)) {
        for (const std::string& line : Lines(TempFolder::Read(environmentFile)))
            out.environment += line + "\n";
        SplitEnvironment(out.environment, out);
    }
    return out;
}

int TrialRecognizedCount(const TempFolder& folder, std::string_view list, std::string_view sourceName,
                         std::string_view fileName) {
    const std::filesystem::path file = folder.Write(fileName, list);
    CKestrovaneApp app;
    Conversion c(app);
    const ApertureSourceId source = SourceNamed(sourceName);
    c.CurrentApertureSource = source;
    // The readers are called without the driver, so the paths, the open stream and the quiet mode
    // must be in place before the header is read.
    c.out.ApertureFilePath = file.string();
    c.out.ApertureFileRealPath = file.string();
    c.input.InputFile = InputStream::Open(file.string());
    if (!c.input.InputFile)
        throw std::runtime_error("cannot open " + file.string());
    SetQuietMode(c, true);
    // -1 keeps a refused header apart from a list that was read with no aperture recognised, which
    // gives 0.
    if (!ReadApertureHeader(c, source, true, false))
        return -1;
    ReadApertureList(c, source, true);
    return static_cast<int>(c.out.RecognizedApertureCount);
}

namespace {

std::string TraceOf(const ListCase& test) {
    return std::string(test.list) + " as " + test.source;
}

}  // namespace

void ExpectListGivesItsRecords(const ListCase& test) {
    SCOPED_TRACE(TraceOf(test));
    const TempFolder folder;
    const ConvertedList out = ConvertList(folder, ReadFixtureList(test.list), test.source, test.params);
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_EQ(out.gerberName, test.gerberName);
    EXPECT_EQ(out.format, test.format);
    EXPECT_THAT(out.records, ::testing::ElementsAreArray(test.records));
    EXPECT_THAT(out.layers, ::testing::ElementsAreArray(test.layers));
    if (test.recognized) {
        EXPECT_EQ(out.recognized, *test.recognized);
    }
    if (test.unrecognized) {
        EXPECT_EQ(out.unrecognized, *test.unrecognized);
    }
}

void ExpectTrialCountsAsConversion(const ListCase& test) {
    SCOPED_TRACE(TraceOf(test));
    const TempFolder folder;
    const std::string list = ReadFixtureList(test.list);
    const ConvertedList out = ConvertList(folder, list, test.source, test.params);
    const int trial = TrialRecognizedCount(folder, list, test.source);
    // The trial stops after 110 lines, so a row fits this check only when its recognised apertures
    // all come before that. A refused header gives -1, which equals no count.
    EXPECT_EQ(trial, static_cast<int>(out.recognized));
    if (test.recognized) {
        EXPECT_EQ(trial, static_cast<int>(*test.recognized));
    }
}

}  // namespace kestrovane::testing
