/*
 * Reads sample files into a list of lines, whatever their line ends, and measures and expands TABs
 * in them. Loading appends to the lines already held and sets the count to the newly read ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "support/app.h"
#include "wizard/sample_text.h"

namespace kestrovane {
namespace {

using Strings = std::vector<std::string>;

TEST(SampleText, LineEndsOfEveryKindAndCtrlZ) {
    struct Case {
        const char* what;
        std::string content;
        Strings lines;
    };
    // A CR at the very end leaves an empty line after it, while a final LF does not. In
    // "abc\r\r\n" the first CR ends abc, and the CR LF then ends an empty line. The Ctrl-Z literal
    // is split because the c after it would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"CR LF", "D10 C 5\r\nD11 S 6\r\n", {"D10 C 5", "D11 S 6"}},
        {"LF alone, no end on the last line", "a\nb", {"a", "b"}},
        {"CR alone", "a\rb\r", {"a", "b", ""}},
        {"CR CR LF gives an empty line", "abc\r\r\n", {"abc", ""}},
        {"Ctrl-Z ends the text",
         "a\r\nb\x1A"
         "c\r\n",
         {"a", "b"}},
        {"empty lines stay", "\n\nx\n", {"", "", "x"}},
    };
    for (const Case& c : cases) {
        testing::TempFolder folder;
        const auto path = folder.Write("list.apr", c.content);
        CKestrovaneApp app;
        SampleText sample;
        std::int32_t count = -1;
        ASSERT_TRUE(LoadSampleLines(app, path.string(), sample, &count)) << c.what;
        EXPECT_EQ(sample.lines, c.lines) << c.what;
        EXPECT_EQ(count, static_cast<std::int32_t>(c.lines.size())) << c.what;
    }
}

TEST(SampleText, LoadingAppendsAndMeasuresTheWidestLine) {
    testing::TempFolder folder;
    const auto path = folder.Write("list.apr", "ab\tc\nD10\n");
    CKestrovaneApp app;
    SampleText sample;
    sample.lines = {"kept"};
    std::int32_t count = 0;
    ASSERT_TRUE(LoadSampleLines(app, path.string(), sample, &count));
    EXPECT_EQ(sample.lines, (Strings{"kept", "ab\tc", "D10"}));
    EXPECT_EQ(count, 2);
    // A TAB at column 2 expands by 6 and counts 7.
    EXPECT_EQ(sample.widestWidth, 10);
}

TEST(SampleText, AFileThatCannotBeOpenedLoadsNothing) {
    testing::TempFolder folder;
    CKestrovaneApp app;
    app.VerboseMode = KSV_QUIET;
    SampleText sample;
    std::int32_t count = 7;
    EXPECT_FALSE(LoadSampleLines(app, (folder.path() / "missing.apr").string(), sample, &count));
    EXPECT_TRUE(sample.lines.empty());
    // A failed load leaves the caller's count untouched.
    EXPECT_EQ(count, 7);
}

TEST(SampleText, TabsExpandToStopsOfEight) {
    std::string text = "a\tb\t\tc";
    ExpandTabs(text);
    // The first TAB moves from column 1 to 8; the next two move from 9 to 16 and on to 24.
    EXPECT_EQ(text, "a       b               c");
    std::string full = "12345678\tx";
    ExpandTabs(full);
    // A TAB that already stands on a stop still moves a full eight columns.
    EXPECT_EQ(full, "12345678        x");
    EXPECT_EQ(SampleLineWidth("12345678\tx"), 10 + 8);

    const Strings lines = {"\tD10"};
    // The expanded line comes with its CR LF, while an index past the end gives an empty string.
    EXPECT_EQ(GetExpandedLine(lines, 0), "        D10\r\n");
    EXPECT_EQ(GetExpandedLine(lines, 1), "");
}

}  // namespace
}  // namespace kestrovane
