/*
 * Pins down the results of the text helpers for table lookup, prefix tests, splitting, trimming,
 * searching and formatting. Every test feeds literal text straight to the helpers and compares
 * what comes back, so no state passes from one test to another. Helpers that look alike report a
 * miss differently (-1, 0 or empty text), and callers have to keep them apart.
 */
#include "support/string_util.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrovane {
namespace {

using Pieces = std::vector<std::string>;

TEST(StringUtil, FindsWordsInTables) {
    static constexpr const char* sources[] = {"Ap Source 1", "Ap Source 10", "Cadence", "Cadnetix",
                                              "Cadstar"};
    EXPECT_EQ(FindStringNoCase("ap source 1", sources), 0);
    EXPECT_EQ(FindStringNoCase("AP SOURCE 10", sources), 1);
    // A word may stop short of the entry, and the first fit wins: Cad fits entries 2, 3 and 4 and
    // gives 2. The entry may not stop short of the word, so Cadstar2 finds nothing.
    EXPECT_EQ(FindStringNoCase("Cad", sources), 2);
    EXPECT_EQ(FindStringNoCase("cads", sources), 4);
    EXPECT_EQ(FindStringNoCase("Cadstar2", sources), -1);
    EXPECT_EQ(FindStringNoCase("", sources), -1);
    EXPECT_EQ(FindStringNoCase(nullptr, sources), -1);

    static constexpr const char* shapes[] = {"SQUAR", "CIRCLE"};
    // Only the first n characters count. With 5, SQUARED and SQUAR agree; with 7, the E meets the
    // end of the entry. SQ fails too, as this search accepts no shortened word.
    EXPECT_EQ(FindStringNoCaseN("SQUARED", shapes, 5), 0);
    EXPECT_EQ(FindStringNoCaseN("SQUARED", shapes, 7), -1);
    EXPECT_EQ(FindStringNoCaseN("squar", shapes, 7), 0);  // a common end before n
    EXPECT_EQ(FindStringNoCaseN("SQ", shapes, 5), -1);
    EXPECT_EQ(FindStringNoCaseN("circle", shapes, 10), 1);

    // A table that ends in a null entry ends there.
    static constexpr const char* units[] = {"INCH", "MM", nullptr, "MIL"};
    EXPECT_EQ(FindStringNoCase("mm", units), 1);
    EXPECT_EQ(FindStringNoCase("mil", units), -1);
    EXPECT_EQ(FindStringNoCaseN("mil", units, 3), -1);
    static constexpr const char* empty[] = {nullptr};
    EXPECT_EQ(FindStringNoCaseN("x", empty, 1), -1);

    static constexpr const char* prefixes[] = {"RECT", "R", ""};
    // Here the entry has to be a prefix of the text, and the result counts from 1 because 0 means
    // no match. The empty entry fits oval, though not null, so it can serve as the default at the
    // end of a table.
    EXPECT_EQ(FindPrefixEntryNoCase("rectangle", prefixes), 1);
    EXPECT_EQ(FindPrefixEntryNoCase("Round", prefixes), 2);
    EXPECT_EQ(FindPrefixEntryNoCase("oval", prefixes), 3);
    EXPECT_EQ(FindPrefixEntryNoCase(nullptr, prefixes), 0);
    static constexpr const char* none[] = {"RECT"};
    EXPECT_EQ(FindPrefixEntryNoCase("oval", none), 0);
}

TEST(StringUtil, ComparesPrefixes) {
    EXPECT_TRUE(StartsWithNoCase("FileN", "FileName"));
    EXPECT_FALSE(StartsWithNoCase("FileName", "FileN"));
    EXPECT_TRUE(StartsWithNoCase("filen", "FILENAME"));
    EXPECT_TRUE(StartsWithNoCase("", "x"));
    EXPECT_FALSE(StartsWithNoCase("", nullptr));
    EXPECT_FALSE(StartsWithNoCase("\xE4", "\xC4"));  // only a to z have cases

    EXPECT_EQ(CommonPrefixLengthNoCase("Cadstar", "CADNETIX"), 3);
    EXPECT_EQ(CommonPrefixLengthNoCase("mm", "MM"), 2);
    EXPECT_EQ(CommonPrefixLengthNoCase("", "MM"), 0);

    // The text comes first here, unlike in StartsWithNoCase. Case matters, and a missing prefix
    // gives an empty result, not the unchanged text.
    EXPECT_EQ(StripPrefix("FileT=Gerber", "FileT="), "Gerber");
    EXPECT_EQ(StripPrefix("FileT=Gerber", "filet="), "");
    EXPECT_EQ(StripPrefix("Fi", "FileT="), "");
}

TEST(StringUtil, FindsWordsInOrder) {
    const char* line = "  Position   Size  Shape";
    EXPECT_TRUE(ContainsWordsInOrder(line, "POSITION", "SHAPE"));
    EXPECT_FALSE(ContainsWordsInOrder(line, "SHAPE", "SIZE"));
    // Each search starts behind the word found before it, so the single Position can't serve
    // twice.
    EXPECT_FALSE(ContainsWordsInOrder(line, "POSITION", "POSITION"));
    EXPECT_TRUE(ContainsWordsInOrder(line, "size", "", "e"));
    EXPECT_FALSE(ContainsWordsInOrder(line, "Shape", ""));  // an empty word not at the end
    EXPECT_TRUE(ContainsWordsInOrder(line));
    EXPECT_TRUE(ContainsWordsInOrder(line, "Size", nullptr, "Position"));  // a null word ends the list
    EXPECT_FALSE(ContainsWordsInOrder(nullptr, "x"));
}

TEST(StringUtil, SplitsIntoTrimmedPieces) {
    // A quote that opens a piece hides separators up to the closing quote. If the separator
    // doesn't follow that quote at once, the split ends there: for a,"b" ,c the c isn't returned.
    // An unclosed quote yields no piece, and a separator at the end adds none.
    const struct {
        const char* text;
        char separator;
        Pieces pieces;
    } cases[] = {
        {"a, b ,c,", ',', {"a", "b", "c"}},
        {"\" x, y \",z", ',', {"x, y", "z"}},
        {"\"x\" z", ',', {"x"}},
        {"\"x\"", ',', {"x"}},
        {"\"open, z", ',', {}},
        {"a,\"b\" ,c", ',', {"a", "b"}},
        {" \"b\",c", ',', {"\"b\"", "c"}},  // blanks before a quote keep it in the piece
        {"a,,b", ',', {"a", "", "b"}},
        {",", ',', {""}},
        {"", ',', {}},
        {"key=value", ',', {"key=value"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtil::Split(c.text, c.separator), c.pieces);
    }

    std::vector<char> met = {'?'};
    // Each separator cuts by itself: blank, x and blank lie between 1.5 and 2, which leaves two
    // empty pieces.
    EXPECT_EQ(SplitAny("1.5 x 2", " x", met), (Pieces{"1.5", "", "", "2"}));
    EXPECT_EQ(met, (std::vector<char>{' ', 'x', ' '}));
    EXPECT_EQ(SplitAny("", " x", met), Pieces{});
    EXPECT_TRUE(met.empty());
    EXPECT_EQ(SplitAny("10X20x", "xX", met), (Pieces{"10", "20"}));

    EXPECT_EQ(SplitLines("one\r\ntwo\r\n\r\nfour"), (Pieces{"one", "two", "", "four"}));
    EXPECT_EQ(SplitAtLeast("a;b;c", 3, ';'), (Pieces{"a", "b", "c"}));
    try {
        SplitAtLeast("a;b", 3, ';');
        ADD_FAILURE() << "no error for too few items";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Expected at least 3 items");
    }

    // Only pieces closed by a delimiter are returned, so c is dropped. An empty delimiter closes
    // nothing.
    EXPECT_EQ(SplitByDelimiter("a::b::c", "::"), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitByDelimiter("::a::", "::"), (Pieces{"", "a"}));
    EXPECT_EQ(SplitByDelimiter("abc", ""), Pieces{});
}

TEST(StringUtil, ReadsNonBlankLines) {
    std::istringstream stream("\n   \t\n  D10 ROUND \r\n\nlast line  ");
    std::string line;
    ASSERT_TRUE(ReadNonBlankLine(stream, line));
    EXPECT_EQ(line, "D10 ROUND");
    ASSERT_TRUE(ReadNonBlankLine(stream, line));
    EXPECT_EQ(line, "last line");
    EXPECT_FALSE(ReadNonBlankLine(stream, line));
}

TEST(StringUtil, FindsPiecesOfText) {
    EXPECT_EQ(FindLastOf("C:\\dir\\file", "\\:"), 6);
    EXPECT_EQ(FindLastOf("C:file", "\\:"), 1);
    EXPECT_EQ(FindLastOf("file", "\\:"), -1);
    EXPECT_EQ(FindLastOf("", "\\:"), -1);
    EXPECT_EQ(FindLastOf("a:b", ""), -1);

    // The result is the offset just behind the match, 6 for Units:, and 0 stands for no match,
    // where FindLastOf gives -1.
    EXPECT_EQ(FindEndOf("Units: MM", "Units:"), 6);
    EXPECT_EQ(FindEndOf("Units: MM", "units:"), 0);

    EXPECT_EQ(CountLines("a\nb\n"), 2);
    EXPECT_EQ(CountLines("a\nb"), 2);
    EXPECT_EQ(CountLines(""), 1);
    EXPECT_EQ(CountLines("\n\n"), 2);

    EXPECT_EQ(TrimString(" \t x y \r\n"), "x y");
    EXPECT_EQ(TrimString(" \t\n"), "");
    EXPECT_EQ(TrimString("\xA0x\xA0"), "\xA0x\xA0");  // bytes from 128 up are no white space
    // The literal is split because a hex escape takes in every hex digit that follows, and e is
    // one.
    EXPECT_EQ(ToAsciiText("Gr\xF6\xDF"
                          "e"),
              "Gr??e");
    char text[] = " \t\v x";
    EXPECT_STREQ(SkipBlanks(text), "x");
}

TEST(StringUtil, FormatsNumbersAndTexts) {
    EXPECT_EQ(IntToString(-5), "-5");
    EXPECT_EQ(DoubleToString(0.1), "0.1");
    EXPECT_EQ(DoubleToString(1e-12), "1e-12");
    EXPECT_EQ(DoubleToString(2.0 / 3.0), "0.6666666667");
    EXPECT_EQ(FormatString("%u 14 0 %d %s 0 0 \n", 12u, -3, "_macro_\\1.mac"),
              "12 14 0 -3 _macro_\\1.mac 0 0 \n");
    EXPECT_EQ(FormatString("%5.2f|%-4s|%g", 1.5, "ab", 0.05), " 1.50|ab  |0.05");
    // Text given as an argument is never read as a format.
    EXPECT_EQ(FormatString("%s", "100%d"), "100%d");

    EXPECT_EQ(Parenthesize("mm"), "(mm)");
    EXPECT_EQ(Parenthesize(""), "");
    EXPECT_EQ(ParenthesizedSuffix("mm"), " (mm)");
    EXPECT_EQ(ParenthesizedSuffix(""), "");
    EXPECT_EQ(PrefixChar('D', "10"), "D10");
    EXPECT_EQ(QuoteText("top layer"), "\"top layer\"");

    const std::string name = "top.gbr";
    // The separator is written only once there is text in front of it: an empty first item
    // vanishes, while an empty middle one leaves two separators in a row.
    EXPECT_EQ(JoinWithSeparator(", ", "", "a", name, "b"), "a, top.gbr, b");
    EXPECT_EQ(JoinWithSeparator(", ", "a", "", "b"), "a, , b");
    EXPECT_EQ(JoinWithSeparator(";"), "");
}

}  // namespace
}  // namespace kestrovane
