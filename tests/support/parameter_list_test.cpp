/*
 * Checks the comma-separated list of key=value items that ParameterList reads and edits. The list
 * works on the string it was built from, so setters change that string and the tests compare
 * `text` afterwards. Lookup, replacement and removal share one rule: an item matches when its key
 * begins with the given key, whatever the case. Getters return whether an item was found and leave
 * the output alone if none was.
 */
#include "support/parameter_list.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace kestrovane {
namespace {

TEST(ParameterList, GetValueFindsTheFirstItemWhoseKeyBeginsWithTheKey) {
    struct Case {
        const char* list;
        const char* key;
        const char* value;  // null: not found
    };
    // The order of the items decides between keys with a common beginning: "Map" finds
    // MapUnrecognizedToCustoms when that stands first. An empty key begins every key and so finds
    // the first item. "A=" is found with an empty value, which differs from not found.
    const Case cases[] = {
        {"FileName=C:\\a.txt, FileType=Gerber", "FileN", "C:\\a.txt"},
        {"FileName=C:\\a.txt, FileType=Gerber", "filetype", "Gerber"},
        {"FileName=C:\\a.txt, FileType=Gerber", "Units", nullptr},
        {"Units = mm ,Wheel=24", "UNITS", "mm"},
        {"Units = mm ,Wheel=24", "Wheel", "24"},
        {"Map=1, MapUnrecognizedToCustoms=True", "MapU", "True"},
        {"MapUnrecognizedToCustoms=True, Map=1", "Map", "True"},
        {"A=1, B=2", "", "1"},
        {"", "A", nullptr},
        {"no items here", "no", nullptr},
        // Text without '=' joins the next key.
        {"Stray, Units=mm", "Units", nullptr},
        {"Stray, Units=mm", "Stray", "mm"},
        {"A=, B=2", "A", ""},
        {"A=1,B=2,", "B", "2"},
        {"Name=x=y, B=2", "Name", "x=y"},
    };
    for (const Case& c : cases) {
        std::string text = c.list;
        // A marker that no row expects as a value, so a failed lookup that writes to it shows up.
        std::string value = "untouched";
        const bool found = ParameterList(text).GetValue(c.key, value);
        EXPECT_EQ(found, c.value != nullptr) << c.list << " / " << c.key;
        EXPECT_EQ(value, c.value != nullptr ? c.value : "untouched") << c.list << " / " << c.key;
    }
}

TEST(ParameterList, BooleansAndNumbers) {
    std::string text = "A=yes, B=true, C=T, D=, E=False, Size=0.5, Bad=abc";
    const ParameterList list(text);
    bool b = true;
    // Neither 0 nor 1, so that both results below are known to have been written.
    std::int32_t w = 7;
    EXPECT_TRUE(list.GetBool("A", b));
    EXPECT_FALSE(b) << "only T or t counts";
    EXPECT_TRUE(list.GetBool("B", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(list.GetBool("D", w));
    EXPECT_EQ(w, 0) << "an empty value is false";
    EXPECT_TRUE(list.GetBool("C", w));
    EXPECT_EQ(w, 1);
    b = true;
    EXPECT_FALSE(list.GetBool("Missing", b));
    EXPECT_TRUE(b);

    double d = -1;
    EXPECT_TRUE(list.GetDouble("Size", d));
    EXPECT_EQ(d, 0.5);
    // Found but not a number: the call succeeds and gives 0, so true does not vouch for the text.
    EXPECT_TRUE(list.GetDouble("Bad", d));
    EXPECT_EQ(d, 0.0);
    d = -1;
    EXPECT_FALSE(list.GetDouble("Missing", d));
    EXPECT_EQ(d, -1);
}

TEST(ParameterList, SetReplacesEveryMatchingItemAndAppends) {
    struct Case {
        const char* list;
        const char* key;
        const char* value;
        const char* result;
    };
    // Matching items are taken out and the new one goes to the end, so units moves behind Wheel in
    // the first row. The new key keeps the caller's spelling, and the items that remain are joined
    // by ", " whatever blanks stood there before.
    const Case cases[] = {
        {"FileName=x, units=mm, Wheel=24", "Units", "inches", "FileName=x, Wheel=24, Units=inches"},
        {"", "key", "value", "key=value"},
        {"Units=mm", "Units", "in", "Units=in"},
        {"Units=mm, A=1", "Units", "in", "A=1, Units=in"},
        {"A=1,   Units=mm", "units", "in", "A=1, units=in"},
        {"A=1 ,  Units=mm  ,   B=2", "Units", "in", "A=1, B=2, Units=in"},
        // Also items whose key merely begins with the key, however many.
        {"MapX=1, B=2, MAPY=3, Map=4", "Map", "5", "B=2, Map=5"},
        {"A=1, B=2", "C", "3", "A=1, B=2, C=3"},
    };
    for (const Case& c : cases) {
        std::string text = c.list;
        ParameterList(text).SetValue(c.key, c.value);
        EXPECT_EQ(text, c.result) << c.list;
    }
}

TEST(ParameterList, RemoveAndTypedSetters) {
    std::string text = "A=1, B=2";
    ParameterList list(text);
    list.Remove("C");
    EXPECT_EQ(text, "A=1, B=2");
    // The empty key matches every item, so this clears the whole list.
    list.Remove("");
    EXPECT_EQ(text, "");

    list.SetBool("Flag", true);
    list.SetBool("Other", std::int32_t{0});
    list.SetDouble("Half", 0.5);
    list.SetDouble("Tiny", 1e-7);
    // Doubles are written with six significant digits: 1234567 becomes 1.23457e+06 and would be
    // read back as 1234570.
    list.SetDouble("Big", 1234567.0);
    list.Append("Raw item");
    EXPECT_EQ(text, "Flag=True, Other=False, Half=0.5, Tiny=1e-07, Big=1.23457e+06, Raw item");
}

TEST(ParameterList, NumbersIgnoreTheLocale) {
    // Copied into a string because a later setlocale may overwrite the storage behind the returned
    // pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // German writes a decimal comma, which in this list would also split the item: "Size=0,25".
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale here";
    std::string text;
    ParameterList list(text);
    list.SetDouble("Size", 0.25);
    double d = 0;
    EXPECT_TRUE(list.GetDouble("Size", d));
    // Restored before the last comparisons; the check above is an EXPECT, so a failure there does
    // not skip this line.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "Size=0.25");
    EXPECT_EQ(d, 0.25);
}

}  // namespace
}  // namespace kestrovane
