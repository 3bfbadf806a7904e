/*
 * Writes values through CRegistry and the free helper functions, reads them back, and checks both
 * the results and what a failed call does to its outputs. The paths are relative to a root key,
 * HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE, and the same path under the two roots names separate
 * keys. Every test sets up its own values, with ASSERT where later checks depend on them. Recorder
 * turns the callbacks of Enumerate into lines of text, so that the order, paths and depths of a
 * walk can be compared as one list.
 */
#include "support/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "private_registry_fixture.h"

namespace kestrovane {
namespace {

using RegistryTest = testing::PrivateRegistry;

// The first three tests share this path. They also read a value named "Missing" below it, so none
// of them may store one.
constexpr const char* kKey = "Software\\Quandrivel\\Kestrovane Host\\Import Directory";

TEST_F(RegistryTest, GettersAnswerOnlyForTheirTypesAndLeaveTheVariableAlone) {
    const CRegistry registry;
    ASSERT_TRUE(registry.SetDWord(kKey, "Gerber units", 1));
    ASSERT_TRUE(registry.SetString(kKey, "Max board size X", "26.5"));
    const unsigned char bytes[] = {1, 2, 3};
    ASSERT_TRUE(registry.SetBinary(kKey, "Layout", bytes, 3));

    // Each output starts with a marker that was never stored ("untouched", 99, -1), so a getter
    // that writes before it fails is caught.
    std::string text = "untouched";
    EXPECT_FALSE(registry.GetString(kKey, "Gerber units", text));
    EXPECT_FALSE(registry.GetString(kKey, "Missing", text));
    EXPECT_EQ(text, "untouched");
    DWORD number = 99;
    EXPECT_FALSE(registry.GetDWord(kKey, "Max board size X", number));
    EXPECT_EQ(number, 99u);
    double size = -1;
    EXPECT_FALSE(registry.GetDouble(kKey, "Gerber units", size));
    EXPECT_EQ(size, -1);
    unsigned char buffer[4] = {};
    EXPECT_FALSE(registry.GetBinary(kKey, "Layout", buffer, 4)) << "the size must be the stored size";

    // The value was stored as "Gerber units": names are matched without regard to case.
    EXPECT_TRUE(registry.GetDWord(kKey, "GERBER UNITS", number));
    EXPECT_EQ(number, 1u);
    std::int32_t signedNumber = 0;
    EXPECT_TRUE(registry.GetDWord(kKey, "Gerber units", signedNumber));
    EXPECT_EQ(signedNumber, 1);
    EXPECT_TRUE(registry.GetString(kKey, "max board size x", text));
    EXPECT_EQ(text, "26.5");
    // GetDouble reads a text value, which is why it refused the DWORD above. 26.5 has an exact
    // binary form, so comparing with equality holds.
    EXPECT_TRUE(registry.GetDouble(kKey, "Max board size X", size));
    EXPECT_EQ(size, 26.5);
    EXPECT_TRUE(registry.GetBinary(kKey, "Layout", buffer, 3));
    EXPECT_EQ(buffer[2], 3);
}

TEST_F(RegistryTest, ValuesAsStored) {
    const CRegistry registry;
    CRegistryValue value;
    // A null text is stored as an empty one, which still takes one byte for its NUL.
    ASSERT_TRUE(registry.SetString(kKey, "Null", nullptr));
    ASSERT_TRUE(registry.QueryValue(kKey, "Null", value));
    EXPECT_EQ(value.GetType(), RegistryType::String);
    ASSERT_EQ(value.GetSize(), 1u);
    EXPECT_EQ(value.Data()[0], '\0');

    // A list of texts ends with an extra NUL after the last text's own, and even an empty list has
    // two bytes.
    CRegistryValue none;
    none.SetMultiString(nullptr, 0);
    EXPECT_EQ(none.GetSize(), 2u);
    const char* texts[] = {"a", "bc"};
    CRegistryValue two;
    two.SetMultiString(texts, 2);
    // The length must be given, because the text holds NULs: "a" takes 2 bytes, "bc" takes 3 and
    // the closing NUL 1, which makes 6.
    EXPECT_EQ(std::string(two.Data(), two.GetSize()), std::string("a\0bc\0\0", 6));
    ASSERT_TRUE(registry.SetValue(kKey, "Lines", two));
    ASSERT_TRUE(registry.QueryValue(kKey, "Lines", value));
    const char* pointer = nullptr;
    EXPECT_TRUE(value.GetTextPointer(pointer));
    EXPECT_EQ(std::string(pointer, value.GetSize()), std::string("a\0bc\0\0", 6));
    std::string text;
    EXPECT_FALSE(value.GetString(text)) << "a list of texts is not one text";

    // A big-endian DWORD is not swapped; a text without its NUL still ends.
    CRegistryValue big;
    // Read in little-endian order, the bytes 1, 2, 3, 4 give 0x04030201. A swap would give
    // 0x01020304.
    const char order[] = {1, 2, 3, 4};
    big.SetBinary(order, 4);
    big.SetType(RegistryType::DWordBigEndian);
    DWORD number = 0;
    EXPECT_TRUE(big.GetDWord(number));
    EXPECT_EQ(number, 0x04030201u);
    CRegistryValue raw("abc");
    // Three bytes leave no room for a NUL, so GetString has to stop at the size. Neither Allocate
    // nor the writes through Data change the type that the constructor set.
    raw.Allocate(3);
    raw.Data()[0] = 'x';
    raw.Data()[1] = 'y';
    raw.Data()[2] = 'z';
    EXPECT_TRUE(raw.GetString(text));
    EXPECT_EQ(text, "xyz");
    EXPECT_EQ(raw.GetType(), RegistryType::String);

    // A missing value leaves the buffer as it was.
    EXPECT_FALSE(registry.QueryValue(kKey, "Missing", raw));
    EXPECT_EQ(raw.GetSize(), 3u);
    EXPECT_FALSE(registry.QueryValue("No\\Such\\Key", "Null", raw));
}

TEST_F(RegistryTest, OneValueHelpers) {
    // 0x7FFFFFFF is the answer for a missing value and also for one of another type: the text "5"
    // below is not converted.
    EXPECT_EQ(ReadRegistryDWord(HKEY_CURRENT_USER, kKey, "Missing"), 0x7FFFFFFFu);
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kKey, "Text", "5"));
    EXPECT_EQ(ReadRegistryDWord(HKEY_CURRENT_USER, kKey, "Text"), 0x7FFFFFFFu);
    ASSERT_TRUE(WriteRegistryDWord(HKEY_CURRENT_USER, kKey, "Number", 5));
    EXPECT_EQ(ReadRegistryDWord(HKEY_CURRENT_USER, kKey, "Number"), 5u);

    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kKey, "Text"), "5");
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kKey, "Number"), "");
    // This has to run before the default value is written. A null name means the default value,
    // and so does the empty name further down.
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kKey, nullptr), "");
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kKey, nullptr, "default"));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kKey, nullptr), "default");
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kKey, ""), "default");
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, kKey, "Text"), "") << "the roots are apart";

    // CreateUserRegistryKey answers with an empty text both when it makes the key and when the key
    // is there already. The check between the two calls shows that key paths ignore case too.
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Orvenda\\Aperture Wizard"));
    EXPECT_EQ(CreateUserRegistryKey("Software\\Orvenda\\Aperture Wizard"), "");
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "software\\orvenda\\aperture wizard"));
    EXPECT_EQ(CreateUserRegistryKey("Software\\Orvenda\\Aperture Wizard"), "");
}

TEST_F(RegistryTest, DeleteAndKeyInfo) {
    const CRegistry registry;
    ASSERT_TRUE(registry.SetString("Software\\Q\\App", "a", "1"));
    ASSERT_TRUE(registry.SetString("Software\\Q\\App", "", "default"));
    // Writing to the deepest key also creates Sub on the way.
    ASSERT_TRUE(registry.SetString("Software\\Q\\App\\Sub\\Deeper", "b", "2"));

    DWORD subkeys = 9;
    DWORD values = 9;
    EXPECT_TRUE(registry.GetKeyInfo("Software\\Q\\App", subkeys, values));
    // Only direct children count: Sub does, Deeper does not. The default value counts as a value,
    // which makes two with "a".
    EXPECT_EQ(subkeys, 1u);
    EXPECT_EQ(values, 2u);
    // Unlike the getters, GetKeyInfo does not leave its outputs alone when it fails: the 1 and 2
    // from the call above become 0.
    EXPECT_FALSE(registry.GetKeyInfo("Software\\Q\\Missing", subkeys, values));
    EXPECT_EQ(subkeys, 0u);
    EXPECT_EQ(values, 0u);

    EXPECT_TRUE(registry.Delete("Software\\Q\\App", ""));  // the default value, not the key
    EXPECT_TRUE(registry.GetKeyInfo("Software\\Q\\App", subkeys, values));
    EXPECT_EQ(values, 1u);
    EXPECT_FALSE(registry.Delete("Software\\Q\\App", "missing"));
    // A null value name deletes the key itself with everything below it, while the empty name
    // above removed only the default value. The parent Software\Q must survive.
    EXPECT_TRUE(CRegistry::Delete("Software\\Q\\App", nullptr, HKEY_CURRENT_USER));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Q\\App\\Sub\\Deeper"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Q\\App"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Q"));
    EXPECT_FALSE(registry.Delete(nullptr, nullptr)) << "the root stays";
}

// Records what a walk reports; stops at a value named "stop".
class Recorder : public CRegistry {
  public:
    // The event is recorded before the name is tested, so the value that ends the walk is still
    // the last entry.
    bool OnValue(const char* keyPath, const char* valueName, CRegistryValue&, int depth) override {
        events.push_back("V " + std::string(keyPath) + " : " + valueName + " @" + std::to_string(depth));
        return std::string(valueName) != "stop";
    }
    bool OnKey(const char* subkeyName, int depth) override {
        events.push_back("K " + std::string(subkeyName) + " @" + std::to_string(depth));
        return true;
    }
    std::vector<std::string> events;
};

TEST_F(RegistryTest, EnumerateWalksDepthFirst) {
    const CRegistry registry;
    ASSERT_TRUE(registry.SetString("Top", "t", "1"));
    ASSERT_TRUE(registry.SetString("Top\\A", "a", "1"));
    ASSERT_TRUE(registry.SetString("Top\\A\\Deep", "d", "1"));
    ASSERT_TRUE(registry.SetString("Top\\B", "b", "1"));

    Recorder all;
    EXPECT_TRUE(all.Enumerate("Top", CRegistry::EnumerateValues | CRegistry::EnumerateKeys));
    // The start key has depth 0 and gets no K event. A key's values come before its subkeys, and A
    // is walked to its end before B. K events carry the bare name, V events the whole path.
    EXPECT_EQ(all.events, (std::vector<std::string>{"V Top : t @0", "K A @1", "V Top\\A : a @1", "K Deep @2",
                                                    "V Top\\A\\Deep : d @2", "K B @1", "V Top\\B : b @1"}));

    Recorder keys;
    EXPECT_TRUE(keys.Enumerate(nullptr, CRegistry::EnumerateKeys));
    // Here the root is the start at depth 0, so Top is reported as a subkey and every depth is one
    // more than in the walk above.
    EXPECT_EQ(keys.events, (std::vector<std::string>{"K Top @1", "K A @2", "K Deep @3", "K B @2"}));

    Recorder values;
    EXPECT_TRUE(values.Enumerate("", CRegistry::EnumerateValues));
    EXPECT_EQ(values.events.front(), "V Top : t @1") << "below the root a path is the subkey name alone";

    // The walk reports t, then a, then stop, and ends there with three events; Deep and B are not
    // reached.
    ASSERT_TRUE(registry.SetString("Top\\A", "stop", "1"));
    Recorder stopped;
    EXPECT_FALSE(stopped.Enumerate("Top", CRegistry::EnumerateValues));
    EXPECT_EQ(stopped.events.back(), "V Top\\A : stop @1");
    EXPECT_EQ(stopped.events.size(), 3u);

    // A missing start key gives the same false as a walk that was stopped.
    Recorder missing;
    EXPECT_FALSE(missing.Enumerate("Nowhere", CRegistry::EnumerateValues));
    // The base class answers false and so ends any walk.
    CRegistry plain;
    EXPECT_FALSE(plain.Enumerate("Top", CRegistry::EnumerateValues));
}

TEST_F(RegistryTest, RootsAndConnect) {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    // SetRoot hands back the root it replaces.
    EXPECT_EQ(registry.SetRoot(HKEY_CURRENT_USER), HKEY_LOCAL_MACHINE);
    // A Connect that fails must keep the root set just before.
    EXPECT_FALSE(registry.Connect("\\\\OTHER-PC", HKEY_LOCAL_MACHINE));
    EXPECT_EQ(registry.GetRoot(), HKEY_CURRENT_USER);
    // With a null machine name Connect succeeds and simply takes the given root.
    EXPECT_TRUE(registry.Connect(nullptr, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(registry.GetRoot(), HKEY_LOCAL_MACHINE);
    const CRegistry copy = registry;
    EXPECT_EQ(copy.GetRoot(), HKEY_LOCAL_MACHINE);

    // The registry object now writes below HKEY_LOCAL_MACHINE, so the same path under
    // HKEY_CURRENT_USER stays without the value.
    ASSERT_TRUE(registry.SetString("Software\\Q", "m", "machine"));
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Q", "m"), "machine");
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Q", "m"), "");
}

}  // namespace
}  // namespace kestrovane
