/*
 * Checks a list kept as plain text, with items such as "Size=(1, 2)" between separators. The Add
 * functions append items to the text, NextToken and the walks built on it take them off the front
 * again, and the free Item and Parse functions split one item into key and value. Most walks use
 * up the list's text, so the tests check what is left, while CountTokens, FindValue and ToMap work
 * on a copy. Parsers report failure by false and keep the earlier value of their output.
 */
#include "support/separated_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrovane {
namespace {

// The list is taken by value, so the caller's text survives although NextToken shortens the copy
// until it is empty.
std::vector<std::string> Tokens(SeparatedList list) {
    std::vector<std::string> tokens;
    std::string token;
    while (!list.text.empty())
        tokens.push_back(list.NextToken(token));
    return tokens;
}

TEST(SplitToken, TakesTheFrontAndTheRunOfSeparators) {
    struct Case {
        const char* text;
        const char* token;
        const char* rest;
    };
    // Any character of ",;" separates, and a run of them is taken as a whole: "abc,,d" leaves "d".
    // A separator at the front gives an empty token. Blanks are not touched.
    const Case cases[] = {
        {"abc,", "abc", ""}, {"abc,,d", "abc", "d"}, {"abc,d", "abc", "d"},
        {"abc", "abc", ""},  {",abc", "", "abc"},    {",", "", ""},
        {"", "", ""},        {"a;b,c", "a", "b,c"},  {"a, b", "a", " b"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // The old content shows that an empty token overwrites the output too.
        std::string out = "old";
        EXPECT_EQ(SplitToken(out, ",;", text), c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(SeparatedList, TokensAreTrimmedAndTheRestLeftTrimmed) {
    SeparatedList list;
    list.text = "a ,  b,c";
    std::string token;
    EXPECT_EQ(list.NextToken(token), "a");
    EXPECT_EQ(list.text, "b,c");
    EXPECT_EQ(list.NextToken(token), "b");
    EXPECT_EQ(list.NextToken(token), "c");
    // An empty list gives an empty token instead of failing, so the text has to be tested for the
    // end, as Tokens does.
    EXPECT_EQ(list.NextToken(token), "");

    list.text = " x ,yes";
    EXPECT_EQ(list.NextTokenRaw(token), " x ");
    EXPECT_EQ(list.text, "yes");
    EXPECT_TRUE(list.NextTokenIsTrue());
    list.text = "mixed Case, no";
    EXPECT_EQ(list.NextTokenUpper(token), "MIXED CASE");
    EXPECT_FALSE(list.NextTokenIsTrue());

    // The separator's first character alone splits.
    SeparatedList version(Separator{". "});
    version.text = "10.2.0";
    EXPECT_EQ(Tokens(version), (std::vector<std::string>{"10", "2", "0"}));
}

TEST(SeparatedList, AddingItems) {
    SeparatedList list;
    // An empty text adds neither an item nor a separator, so "first" starts the list.
    list.Add("");
    list.Add("first");
    // This value contains the separator and is put in parentheses so that it can be told from two
    // items; "top.gtl" needs none.
    list.AddKeyValue("Size", "1, 2");
    list.AddKeyValue("Name", "top.gtl");
    list.AddQuoted("q");
    list.AddInt(-3);
    list.AddDouble(0.1);
    list.AddBool(false);
    // The flag picks the second text for true and the first for false. The next call picks the
    // empty one and so adds nothing.
    list.AddChoice({"off", "on"}, true);
    list.AddChoice({"", "on"}, false);
    list.AddKeyInt("N", 7);
    list.AddKeyDouble("D", 1.0 / 3);
    list.AddKeyChoice({"Units", "Inch", "MM"}, true);
    list.AddFormat("%s-%d", "f", 2);
    list.AddFormat("%s", "");
    list.AddFormatOrSeparator("%d", 9);
    // With no format only the separator is added, which explains the ", " at the end of the
    // expected text. Plain AddFormat above dropped its empty result.
    list.AddFormatOrSeparator(nullptr);
    EXPECT_EQ(list.text,
              "first, Size=(1, 2), Name=top.gtl, \"q\", -3, 0.1, False, on, N=7, D=0.3333333333, Units=MM, "
              "f-2, 9, ");
    EXPECT_EQ(list.scratch, "");

    SeparatedList flags;
    static constexpr const char* keys[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", nullptr};
    flags.AddKeyFlags(keys, 0xFF);
    EXPECT_EQ(flags.text, "A=True, B=True, C=True, D=True, E=True, F=True, G=True, H=True, I=False");

    SeparatedList dots(Separator{"."});
    dots.AddKeyValue("v", "1.2");
    EXPECT_EQ(dots.text, "v=(1.2)");
}

TEST(SeparatedList, Constructors) {
    // Neighboring numbers are joined into a range, even if there are just two, as with 7-8.
    EXPECT_EQ(SeparatedList(Separator{"."}, std::set<int>{1, 2, 3, 5, 7, 8}).text, "1-3.5.7-8");
    EXPECT_EQ(SeparatedList(Separator{", "}, std::set<int>{1, 2, 3, 5, 7, 8}).text, "1-3, 5, 7-8");
    // -1-0 is the range from -1 to 0. 2147483647 is the largest int, so looking for its successor
    // must not overflow.
    EXPECT_EQ(SeparatedList(Separator{", "}, std::set<int>{-1, 0, 2147483647}).text, "-1-0, 2147483647");
    EXPECT_EQ(SeparatedList(Separator{", "}, std::set<int>{4}).text, "4");
    EXPECT_EQ(SeparatedList(Separator{", "}, std::set<int>{}).text, "");

    EXPECT_EQ(SeparatedList("a", "", std::string("b")).text, "a, b");
    EXPECT_EQ(SeparatedList(Separator{"."}, "1", "2").text, "1.2");
    // The empty text is skipped, whereas the null pointer ends the table, so "z" is not reached.
    static constexpr const char* texts[] = {"x", "", "y", nullptr, "z"};
    EXPECT_EQ(SeparatedList(Separator{"|"}, TextTable(texts)).text, "x|y");
}

TEST(SeparatedList, Items) {
    struct Case {
        const char* item;
        const char* key;
        const char* raw;
        const char* value;
    };
    // An item is split at its first =, so "a=b=c" has the value "b=c". Parentheses are removed
    // from the value only if there is a closing one, and the first one ends it: "(x)y)" gives "x",
    // while "(open" stays as it is.
    const Case cases[] = {
        {"Size=(1, 2)", "Size", "(1, 2)", "1, 2"},
        {"Key  = value ", "Key", "value", "value"},
        {"bare ", "bare", "", ""},
        {"a=b=c", "a", "b=c", "b=c"},
        {"p=(open", "p", "(open", "(open"},
        {"p=(x)y)", "p", "(x)y)", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemKey(c.item), c.key) << c.item;
        EXPECT_EQ(ItemRawValue(c.item), c.raw) << c.item;
        EXPECT_EQ(ItemValue(c.item), c.value) << c.item;
    }
    // Leading blanks are skipped and reading stops at the first character that is no digit, so 0x4
    // gives 0.
    EXPECT_EQ(ItemIntValue("n= 42x"), 42);
    EXPECT_EQ(ItemIntValue("n=0x4"), 0);
    for (const char* yes : {"T", "true", "Y", "yes"})
        EXPECT_TRUE(IsTrueText(yes)) << yes;
    // The text is not trimmed here, so a leading blank makes it false, and so does the number 1.
    for (const char* no : {"", "F", "1", " true"})
        EXPECT_FALSE(IsTrueText(no)) << no;

    std::string item = "Scan=Yes";
    bool b = false;
    EXPECT_TRUE(ParseBoolItem(item, b));
    EXPECT_TRUE(b);
    // Parsing also cuts the item down to its key.
    EXPECT_EQ(item, "Scan");
    item = "Scan=";
    EXPECT_FALSE(ParseBoolItem(item, b));
    std::uint8_t flags = 0x0F;
    item = "F=no";
    // A false value clears the bits of the mask and leaves the others: 0x0F without 0x02 is 0x0D.
    EXPECT_TRUE(ParseFlagItem(item, flags, 0x02));
    EXPECT_EQ(flags, 0x0D);

    double d = -1;
    EXPECT_TRUE(ParseDoubleItemInRange("x=2.5", d, 0, 1000));
    EXPECT_EQ(d, 2.5);
    EXPECT_FALSE(ParseDoubleItemInRange("x=1001", d, 0, 1000));
    EXPECT_FALSE(ParseDoubleItem("x=", d));
    EXPECT_FALSE(ParseDoubleText("-1", d, [](double v) { return v >= 0; }));
    // None of the three failed calls has changed the 2.5. The predicate saw -1, but d did not
    // receive it.
    EXPECT_EQ(d, 2.5);
    int i = -1;
    // The upper limit belongs to the range: 12 passes and 13 fails.
    EXPECT_TRUE(ParseIntItemInRange("n=12", i, 1, 12));
    EXPECT_EQ(i, 12);
    EXPECT_FALSE(ParseIntItemInRange("n=13", i, 1, 12));
    EXPECT_FALSE(ParseIntItem("n=4", i, [](int v) { return v % 2 == 1; }));
    EXPECT_EQ(i, 12);

    static constexpr const char* units[] = {"Inch", "MM", nullptr};
    std::uint8_t index = 9;
    EXPECT_TRUE(ParseEnumItem("Units=mm", units, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(ParseEnumText("cm", units, index));
    EXPECT_EQ(index, 1);
}

TEST(SeparatedList, WalkingTheList) {
    SeparatedList list;
    list.text = "Dir=C:\\jobs, Zip=a, , Zip=c, bare";
    EXPECT_EQ(list.CountTokens(), 2) << "the empty token ends the count";
    // The key in the list may be a shortened form of the name sought, so "Dir" answers for
    // "Directory". The first match wins here, whereas in ToMap the last one does, which is why Zip
    // is "a" here and "c" there.
    EXPECT_EQ(list.FindValue("Directory"), "C:\\jobs");
    EXPECT_EQ(list.FindValue("ZIP"), "a");
    EXPECT_EQ(list.FindValue("Other"), "");
    EXPECT_EQ(list.ToMap(),
              (std::map<std::string, std::string>{{"Dir", "C:\\jobs"}, {"Zip", "c"}, {"bare", ""}}));
    EXPECT_FALSE(list.text.empty()) << "CountTokens, FindValue and ToMap walk a copy";

    SeparatedList withEmptyKey;
    // An empty key is the start of every name, so it matches whatever is asked for.
    withEmptyKey.text = "=any";
    EXPECT_EQ(withEmptyKey.FindValue("Whatever"), "any");

    std::vector<std::pair<std::string, int>> seen;
    list.text = "a, , b, c";
    EXPECT_FALSE(list.ForEachToken([&](const std::string& token, int index) {
        seen.emplace_back(token, index);
        return token != "b";
    }));
    // The empty token is not reported but does take a number, so b has index 2. It was taken off
    // before the handler refused it, which leaves only "c".
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 2}}));
    EXPECT_EQ(list.text, "c");
    // A list with nothing but empty tokens gives false, although the handler would accept
    // anything.
    list.text = ", ,";
    EXPECT_FALSE(list.ForEachToken([](const std::string&, int) { return true; }));

    std::vector<std::string> all;
    list.text = "x, y";
    list.ForEachTokenFunction([&all](const std::string& token) { all.push_back(token); });
    EXPECT_EQ(all, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(list.text.empty());

    list.text = "b, b, a";
    EXPECT_EQ(list.ToSet(), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(list.text.empty());
}

TEST(SeparatedList, KnownKeysAndFlags) {
    static constexpr const char* keys[] = {"ScanForData", "ScanForApertures", "ScanForNetlists", nullptr};
    SeparatedList list;
    std::vector<int> indexes;
    const auto handler = [&indexes](const std::string&, int keyIndex) {
        indexes.push_back(keyIndex);
        return true;
    };
    // Keys may be shortened and in any case: ScanForN is index 2 and scanfordata is 0. With false
    // as the last argument the unknown key ends the walk before ScanForA; with true, below, it is
    // passed over.
    list.text = "ScanForN=1, scanfordata=0, Unknown=1, ScanForA=1";
    EXPECT_FALSE(list.ForEachKnownKey(keys, handler, false));
    EXPECT_EQ(indexes, (std::vector<int>{2, 0}));
    indexes.clear();
    list.text = "ScanForN=1, Unknown=1, ScanForA=1";
    EXPECT_TRUE(list.ForEachKnownKey(keys, handler, true));
    EXPECT_EQ(indexes, (std::vector<int>{2, 1}));

    // Yes sets bit 0, false clears bit 1 and True sets bit 2, so 0x02 becomes 0x05.
    std::uint8_t flags = 0x02;
    list.text = "ScanForData=Yes, ScanForApertures=false, ScanForNetlists=True";
    EXPECT_TRUE(list.ParseFlags(keys, flags));
    EXPECT_EQ(flags, 0x05);
    flags = 0;
    list.text = "ScanForData=T, ScanForNetlists=, ScanForApertures=T";
    EXPECT_FALSE(list.ParseFlags(keys, flags));
    EXPECT_EQ(flags, 0x01) << "an empty value stops the walk";
}

}  // namespace
}  // namespace kestrovane
