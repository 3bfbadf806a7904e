/*
 * Checks a registry kept in a JSON file: roots, keys in keys, and typed values held as raw bytes.
 * The fixture makes a new SettingsStore on the same path for most reads, so that a value has to
 * come back from the file and not from memory. Beyond plain reading and writing, the tests hold
 * the store to three promises: names ignore case but keep their first spelling, a damaged file is
 * moved aside and not lost, and a write that fails leaves the old file as it was. The last test
 * changes environment variables of the whole process and sets them again at its end.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "common/temp_folder.h"

namespace kestrovane {
namespace {

using testing::TempFolder;

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string B(const char (&text)[N]) {
    // The array length counts the NUL that the language adds, and N - 1 drops just that one.
    // B("26\0") is therefore three bytes, the last a NUL, where a string built from the pointer
    // alone would stop after 26.
    return std::string(text, N - 1);
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir.path() / "kestrovane" / "registry.json"; }
    // A new store for each call, so that one call sees the work of another through the file.
    SettingsStore Store() const { return SettingsStore(File().string()); }
    // A missing value gives a text that no test stores, so that it cannot be taken for an empty
    // value.
    std::string Bytes(const char* key, const char* name) const {
        const auto value = Store().ReadValue(RegistryRoot::CurrentUser, key, name);
        return value ? value->data : "<none>";
    }

    TempFolder dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveInAFreshStoreByteForByte) {
    struct Case {
        const char* name;
        RegistryType type;
        std::string data;
        const char* encoding;  // how the file writes it
    };
    // A readable form is used when it can give back the same bytes, else hex. Text needs valid
    // UTF-8 and its closing NUL, so caf\xe9 and the bare abc go to hex; a DWORD needs four bytes,
    // so the one with two does as well. The empty name is a value like the others.
    const Case cases[] = {
        {"Gerber units", RegistryType::DWord, B("\x01\x00\x00\x00"), "dword"},
        {"Max board size X", RegistryType::String, B("26\0"), "string"},
        {"Folder", RegistryType::ExpandString, B("C:\\Jobs \xc3\xa9t\xc3\xa9\0"), "string"},
        {"Latin-1", RegistryType::String, B("caf\xe9\0"), "hex"},
        {"No NUL", RegistryType::String, "abc", "hex"},
        {"Layout", RegistryType::Binary, B("\x00\xff\x10"), "hex"},
        {"Lines", RegistryType::MultiString, B("a\0bc\0\0"), "strings"},
        {"No lines", RegistryType::MultiString, B("\0\0"), "strings"},
        {"Short DWORD", RegistryType::DWord, B("\x01\x02"), "hex"},
        {"", RegistryType::String, B("default\0"), "string"},
    };
    const char* key = "Software\\Quandrivel\\Kestrovane Host\\Import Directory";
    // Each write comes from a new store, so it has to read the values already in the file and keep
    // them.
    for (const Case& c : cases)
        ASSERT_TRUE(Store().WriteValue(RegistryRoot::CurrentUser, key, c.name, c.type, c.data)) << c.name;

    // The file is read here with a JSON parser directly, which pins down the layout on disk and
    // not just what the store makes of it.
    const auto document = nlohmann::json::parse(TempFolder::Read(File()));
    const auto& values = document["HKEY_CURRENT_USER"]["keys"]["Software"]["keys"]["Quandrivel"]["keys"]
                                 ["Kestrovane Host"]["keys"]["Import Directory"]["values"];
    EXPECT_EQ(values["Gerber units"]["type"], "REG_DWORD");
    // The bytes 01 00 00 00 are the number 1, lowest byte first.
    EXPECT_EQ(values["Gerber units"]["dword"], 1);
    // The closing NUL is left out of the file and put back on reading, as the comparison of bytes
    // below shows.
    EXPECT_EQ(values["Max board size X"]["string"], "26");
    for (const Case& c : cases) {
        const auto value = SettingsStore(File().string()).ReadValue(RegistryRoot::CurrentUser, key, c.name);
        ASSERT_TRUE(value) << c.name;
        EXPECT_EQ(value->type, c.type) << c.name;
        EXPECT_EQ(value->data, c.data) << c.name;
        EXPECT_TRUE(values.at(c.name).contains(c.encoding)) << c.name;
    }
}

TEST_F(SettingsStoreTest, KeysAndNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    SettingsStore store = Store();
    ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "Software\\Quandrivel", "Board Units",
                                 RegistryType::DWord, std::string(4, '\0')));
    ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "SOFTWARE\\quandrivel\\Import", "x",
                                 RegistryType::String, B("1\0")));
    // This names the first value again in another case, so it must replace its data and add no
    // second value.
    ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "software\\QUANDRIVEL", "BOARD UNITS",
                                 RegistryType::DWord, B("\x02\0\0\0")));

    const auto root = Store().ReadKey(RegistryRoot::CurrentUser, "");
    ASSERT_TRUE(root);
    // Three spellings of Software were written, and they must have ended up in one key.
    ASSERT_EQ(root->subkeys.size(), 1u);
    EXPECT_EQ(root->subkeys[0].name, "Software");
    const auto company = Store().ReadKey(RegistryRoot::CurrentUser, "sOfTwArE\\QuAnDrIvEl");
    ASSERT_TRUE(company);
    EXPECT_EQ(company->name, "Quandrivel");
    ASSERT_EQ(company->values.size(), 1u);
    EXPECT_EQ(company->values[0].name, "Board Units");
    EXPECT_EQ(company->values[0].data, B("\x02\0\0\0"));
    ASSERT_EQ(company->subkeys.size(), 1u);
    EXPECT_EQ(company->subkeys[0].name, "Import");

    // Empty levels do not count, and the roots are apart.
    EXPECT_TRUE(store.KeyExists(RegistryRoot::CurrentUser, "\\Software\\\\Quandrivel\\"));
    // An empty path names the root itself.
    EXPECT_TRUE(store.KeyExists(RegistryRoot::CurrentUser, ""));
    EXPECT_FALSE(store.KeyExists(RegistryRoot::LocalMachine, "Software"));
    EXPECT_FALSE(store.KeyExists(RegistryRoot::CurrentUser, "Software\\Quandrivel\\Import\\Deeper"));
}

TEST_F(SettingsStoreTest, DeletingValuesAndKeys) {
    SettingsStore store = Store();
    const std::string one("1\0", 2);
    // Writing to A\B\C makes the keys on the way, so A and B need no step of their own.
    ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "A\\B\\C", "v", RegistryType::String, one));
    ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "A\\B", "w", RegistryType::String, one));
    ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "A", "keep", RegistryType::String, one));

    EXPECT_FALSE(store.DeleteValue(RegistryRoot::CurrentUser, "A\\B", "missing"));
    EXPECT_TRUE(store.DeleteValue(RegistryRoot::CurrentUser, "a\\b", "W"));
    EXPECT_FALSE(store.ReadValue(RegistryRoot::CurrentUser, "A\\B", "w"));

    // Deleting B takes C with it, and the separator at the end does not count.
    EXPECT_TRUE(store.DeleteKey(RegistryRoot::CurrentUser, "a\\B\\"));
    EXPECT_FALSE(store.KeyExists(RegistryRoot::CurrentUser, "A\\B\\C"));
    EXPECT_FALSE(store.KeyExists(RegistryRoot::CurrentUser, "A\\B"));
    EXPECT_EQ(Bytes("A", "keep"), one);
    // Deleting what is already gone is reported as false, like the missing value above.
    EXPECT_FALSE(store.DeleteKey(RegistryRoot::CurrentUser, "A\\B"));
    // The whole tree of a user is never removed in one go.
    EXPECT_FALSE(store.DeleteKey(RegistryRoot::CurrentUser, ""));
    // A lone separator leaves an empty path, so it names the root just as the empty string does
    // and must be refused as well.
    EXPECT_FALSE(store.DeleteKey(RegistryRoot::CurrentUser, "\\"));
    EXPECT_EQ(Bytes("A", "keep"), one);
}

TEST_F(SettingsStoreTest, ADamagedFileReadsAsEmptyAndIsSetAside) {
    // The brackets are balanced, so nothing but the depth is wrong. A reader that calls itself for
    // each level could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // This one has the right shape for keys within keys, 600 deep. Each round opens two objects,
    // which is why two braces close it.
    std::string deepKeys;
    for (int i = 0; i < 600; ++i)
        deepKeys += "{\"keys\":{\"k\":";
    deepKeys += "{}";
    for (int i = 0; i < 600; ++i)
        deepKeys += "}}";
    // The files fail at different stages: some are no JSON, some have the wrong shape, and some
    // hold a value that cannot be taken. Among the values are hex with an odd count of digits, one
    // with two encodings at once, an unknown type name, and 4294967296, which is one more than 32
    // bits can hold.
    const std::string damaged[] = {
        B("\x00\xff garbage \x1a"),
        "",
        "{\"HKEY_CURRENT_USER\": {\"keys\": {\"Software\": {}",  // cut short
        "[1, 2, 3]",
        "{\"HKEY_CURRENT_USER\": 5}",
        "{\"HKEY_CURRENT_USER\": {\"values\": {\"v\": {\"type\": \"REG_SZ\", \"hex\": \"abc\"}}}}",
        "{\"HKEY_CURRENT_USER\": {\"values\": {\"v\": {\"type\": \"REG_SZ\", \"string\": \"a\", \"hex\": "
        "\"\"}}}}",
        "{\"HKEY_CURRENT_USER\": {\"values\": {\"v\": {\"type\": \"REG_TEXT\", \"string\": \"a\"}}}}",
        "{\"HKEY_CURRENT_USER\": {\"values\": {\"v\": {\"type\": 4, \"dword\": 4294967296}}}}",
        deep,
        "{\"HKEY_CURRENT_USER\": " + deepKeys + "}",
    };
    int n = 0;
    for (const std::string& content : damaged) {
        SCOPED_TRACE(n);
        std::filesystem::create_directories(File().parent_path());
        dir.Write("kestrovane/registry.json", content);
        // A mere question is enough to have the file read, found damaged and moved.
        EXPECT_FALSE(Store().KeyExists(RegistryRoot::CurrentUser, "Software"));
        // The count goes up before the name is made, so the first file ends in 1. The earlier ones
        // stay in the folder, and each new one has to take the next free number.
        ++n;
        const std::filesystem::path aside = File().string() + ".damaged-" + std::to_string(n);
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_EQ(TempFolder::Read(aside), content);
    }

    // What is written next starts a new file and leaves the damaged ones alone.
    ASSERT_TRUE(
        Store().WriteValue(RegistryRoot::CurrentUser, "Software", "v", RegistryType::String, B("x\0")));
    EXPECT_EQ(Bytes("Software", "v"), B("x\0"));
    EXPECT_EQ(TempFolder::Read(File().string() + ".damaged-1"), damaged[0]);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeitherSetAsideNorReplaced) {
    // Reading fails here for a reason that says nothing about the content, so the store may not
    // treat it as damage.
    std::filesystem::create_directories(File());  // a folder where the file should be
    SettingsStore store = Store();
    EXPECT_FALSE(store.ReadValue(RegistryRoot::CurrentUser, "Software", "v"));
    // A write would replace content that the store has not seen, so it is refused and the reason
    // is left in LastError.
    EXPECT_FALSE(
        store.WriteValue(RegistryRoot::CurrentUser, "Software", "v", RegistryType::String, B("x\0")));
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".damaged-1"));
}

TEST_F(SettingsStoreTest, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(
        Store().WriteValue(RegistryRoot::CurrentUser, "Software", "small", RegistryType::String, B("x\0")));
    const std::string before = TempFolder::Read(File());

    // Files may grow no larger than the old one: the new file cannot be written whole.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the size limit raises this signal, which ends the process by default. Ignored, it
    // lets the write fail with an error that the store can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The soft limit alone is lowered, so that it can be raised again afterwards. Sixteen bytes
    // more than the old file is far too little for a value of 4096 bytes.
    small.rlim_cur = before.size() + 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, because the limit holds for
    // whatever this process writes to a file, a test report included.
    const bool written = Store().WriteValue(RegistryRoot::CurrentUser, "Software", "large",
                                            RegistryType::Binary, std::string(4096, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(TempFolder::Read(File()), before);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
        ++files;
    EXPECT_EQ(files, 1u);  // nothing left beside it
}

TEST(SettingsStorePath, FollowsXdgConfigHomeElseHome) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Both values are copied before the first change, since setenv and unsetenv may spoil the
    // pointers that getenv gave.
    const std::string saved = config != nullptr ? config : "";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";

    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(SettingsStore::DefaultPath(), "/cfg/kestrovane/registry.json");
    // HOME counts when XDG_CONFIG_HOME is not set, and .config is then added below it.
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(SettingsStore::DefaultPath(), "/home/someone/.config/kestrovane/registry.json");

    setenv("HOME", savedHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    // A store made without a path uses the default one, worked out from the environment at that
    // moment.
    EXPECT_EQ(SettingsStore().Path(), saved + "/kestrovane/registry.json");
}

}  // namespace
}  // namespace kestrovane
