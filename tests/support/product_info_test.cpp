/*
 * Covers the way from a program file or product name to a table row, and from there to registry
 * keys and the update address. LookupProduct fills a ProductInfo; its id and version choose the
 * company in the registry root, on which the versioned keys build. Version data comes from a text
 * file named like the program with ".version" added, which the tests write themselves. Functions
 * that take a table get kRows, so these checks do not hang on the built-in one. Tests that write
 * settings run on PrivateRegistry, which points the store into a temporary folder. Base64 and
 * string joining, which serve as plain text helpers, come last.
 */
#include "support/product_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "private_registry_fixture.h"

namespace kestrovane {
namespace {

using ProductInfoTest = testing::PrivateRegistry;

// Products of a test: a viewer sold under the former company name before version 10, and one that
// keeps its settings without a version.
constexpr ProductTableRow kRows[] = {
    {"Cam Viewer Pro", "CamViewer", "CAMVIEW", 20},
    {"Board Station", "Board", "bstation", 8},
    {nullptr, nullptr, nullptr, 0},
    {"Hidden", "Hidden", "hidden", 99},
};

// Makes a ProductInfo without any lookup. The base name and the exe title keep their defaults, so
// a function that reads them sees no product there.
ProductInfo Product(const char* name, ProductVersion version, std::int32_t id) {
    ProductInfo info;
    info.displayName = name;
    info.version = version;
    info.id = id;
    return info;
}

TEST(ProductVersion, ParsingAndComparing) {
    struct Case {
        const char* text;
        ProductVersion version;
    };
    // A minor part outside 0 to 99 turns the major into 0 but is itself kept: "5.100.0" gives {0,
    // 100, 0}, and -1 wraps to 0xFFFFFFFF. A fourth part is ignored, and "0x4" counts as 0 because
    // reading stops at the 'x'.
    const Case cases[] = {
        {"10", {10, 0, 0}},
        {" 9.9.9 ", {9, 9, 9}},
        {"0.5.1", {0, 5, 1}},
        {"5.100.0", {0, 100, 0}},
        {"5.-1.0", {0, 0xFFFFFFFF, 0}},
        {"1.2.3.4", {1, 2, 3}},
        {"?", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"12.0x4", {12, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseProductVersion(c.text), c.version) << c.text;
    EXPECT_FALSE(ParseProductVersion(nullptr).IsValid());

    // Parts are compared as numbers; as text, "9.9.9" would sort behind "10.0.0".
    EXPECT_TRUE(IsVersionLess({9, 9, 9}, {10, 0, 0}));
    EXPECT_TRUE(IsVersionLess({10, 0, 0}, {10, 0, 1}));
    EXPECT_FALSE(IsVersionLess({10, 0, 0}, {10, 0, 0}));
    // The first part that differs decides: minor 1 beats 0, so the 9 behind it no longer matters.
    EXPECT_EQ(CompareProductVersions({2, 1, 0}, {2, 0, 9}), 1);
    EXPECT_EQ(CompareProductVersions({2, 1, 0}, {2, 1, 0}), 0);
    EXPECT_EQ(CompareProductVersions({1, 1, 0}, {2, 0, 0}), -1);

    for (const char* valid : {"1.2", "1.2.3", "99.99.99", "0.0"})
        EXPECT_TRUE(IsValidVersionText(valid)) << valid;
    for (const char* invalid : {"1", "1.2.3.4", "1.100", "1.-1", "", "1."})
        EXPECT_FALSE(IsValidVersionText(invalid)) << invalid;
    EXPECT_EQ(VersionText({10, 2, 7}), "10.2.7");
    EXPECT_EQ(MajorMinorText({10, 2, 7}), "10.2");
}

TEST(ProductRegistryRoot, TheCompanyDependsOnIdAndVersion) {
    struct Case {
        std::int32_t id;
        ProductVersion version;
        const char* company;
    };
    // The version matters for some ids: 20 changes company exactly at 10.0.0, whereas 12 keeps the
    // former one even at 15.0.0 and 25 has the current one at 1.0.0 already.
    const Case cases[] = {
        {20, {9, 9, 9}, "Orvenda"},    {20, {10, 0, 0}, "Quandrivel"}, {24, {1, 0, 0}, "Orvenda"},
        {25, {1, 0, 0}, "Quandrivel"}, {12, {15, 0, 0}, "Orvenda"},    {30, {0, 0, 0}, "Orvenda"},
        {0, {0, 0, 0}, "Quandrivel"},  {40, {1, 0, 0}, "Quandrivel"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ProductCompanyName(Product("P", c.version, c.id)), c.company) << c.id;

    // The path need not exist: the row is found by the file name, and with no version file the
    // version stays invalid.
    const ProductInfo host = LookupProduct("/opt/kestrovane/bin/kestrovane", true);
    EXPECT_EQ(host.displayName, "Kestrovane Host");
    EXPECT_EQ(host.baseName, "Kestrovane");
    EXPECT_EQ(host.id, kCommandLineHostId);
    EXPECT_FALSE(host.version.IsValid()) << "no version resource";
    EXPECT_EQ(ProductRegistryRoot(host), "Software\\Quandrivel\\Kestrovane Host");
    // The second argument takes the place of the display name under the same company.
    EXPECT_EQ(ProductRegistryRoot(host, "Other"), "Software\\Quandrivel\\Other");
    // An unknown program has an empty name, so the root ends in a backslash. Keys built on it get
    // a double one, as VersionedUserKey() shows further down.
    EXPECT_EQ(ProductRegistryRoot(LookupProduct("C:\\Tools\\unknown.exe", true)), "Software\\Quandrivel\\");
}

TEST(ProductTable, LookingUpRows) {
    const testing::TempFolder dir;
    const std::string program = dir.Write("CamView.exe", "").string();
    // The first line is the file version, the following ones are Name=value strings.
    dir.Write("CamView.exe.version", "9.1.0\nProductName=Cam Viewer Pro\n");

    // With true the text is a program path and its version is read; with false it is a product
    // name and the version stays invalid.
    const ProductInfo byProgram = LookupProduct(program.c_str(), true, kRows);
    EXPECT_EQ(byProgram.displayName, "Cam Viewer Pro");
    EXPECT_EQ(byProgram.exeTitle, "CAMVIEW");
    // The extra parentheses are needed: the preprocessor would take the commas inside the braces
    // for macro argument separators.
    EXPECT_EQ(byProgram.version, (ProductVersion{9, 1, 0}));
    // Id 20 at 9.1.0 lies below 10, hence the former company.
    EXPECT_EQ(ProductRegistryRoot(byProgram), "Software\\Orvenda\\Cam Viewer Pro");

    const ProductInfo byName = LookupProduct("CAM VIEWER PRO", false, kRows);
    EXPECT_EQ(byName.id, 20);
    EXPECT_FALSE(byName.version.IsValid());
    EXPECT_EQ(LookupProduct("Hidden", false, kRows).id, 0) << "the table ends at its null row";
    EXPECT_EQ(LookupProduct(nullptr, false, kRows).id, 0);
    EXPECT_EQ(LookupProduct("Cam Viewer", false, kRows).id, 0) << "names match whole";

    EXPECT_EQ(ProductInfoById(8, kRows).displayName, "Board Station");
    // The null row carries id 0 as well; asking for 0 gives an empty product, and a failed lookup
    // reports the same id.
    EXPECT_EQ(ProductInfoById(0, kRows).displayName, "");
    EXPECT_EQ(ProductInfoById(kCommandLineHostId).displayName, "Kestrovane Host");
    EXPECT_EQ(ProductIdByExeTitle("BSTATION", kRows), 8);
    EXPECT_EQ(ProductIdByExeTitle("kestrovane"), kCommandLineHostId);
    EXPECT_EQ(ProductIdByExeTitle("nothing", kRows), 0);
    EXPECT_EQ(ProductIdText(ProductInfoById(8, kRows)), "08");

    // CamView.exe is already in the folder and does not count. The file must bear the exe title
    // itself, as bstation does in the next step.
    EXPECT_EQ(FindInstalledProduct(dir.path().c_str(), kRows).id, 0);
    dir.Write("bstation", "");
    dir.Write("bstation.version", "3.4");
    const ProductInfo installed = FindInstalledProduct(dir.path().c_str(), kRows);
    EXPECT_EQ(installed.displayName, "Board Station");
    EXPECT_EQ(installed.version, (ProductVersion{3, 4, 0}));

    // Without a list of editions this name has no successor, and the result is null, not the name
    // passed in.
    EXPECT_EQ(CurrentEditionName("Cam Viewer Pro"), nullptr);
    const EditionName editions[] = {{"Old Viewer", "New Viewer"}};
    EXPECT_STREQ(CurrentEditionName("old viewer", editions), "New Viewer");
}

TEST(FileVersionInfo, StringsAndNumbers) {
    const testing::TempFolder dir;
    const std::string file = dir.Write("wirevale.so", "").string();
    const std::string bare = dir.Write("bare.so", "").string();
    dir.Write("wirevale.so.version", "11.2.3\nProductName=Wirevale\nProductVersion=11.2\n");

    CFileVersionInfo info;
    // No ".version" file stands beside this one, so the load fails and the getters below return
    // empty strings rather than "?".
    EXPECT_FALSE(info.Load(bare.c_str()));
    EXPECT_FALSE(info.IsLoaded());
    EXPECT_EQ(info.GetString("FileVersion"), "");
    EXPECT_EQ(info.GetFileVersionNumbers(), "");
    FixedVersionInfo fixed;
    EXPECT_FALSE(info.GetFixedInfo(fixed));

    ASSERT_TRUE(info.Load(file.c_str()));
    EXPECT_EQ(info.Translation(), 0x040904B0u);
    EXPECT_EQ(info.GetString("fileversion"), "11.2.3");
    // A string is found under the translation that was loaded, and under another one the result is
    // empty.
    EXPECT_EQ(info.GetString("ProductName", 0x040904B0), "Wirevale");
    EXPECT_EQ(info.GetString("ProductName", 0x04070000), "") << "no strings in that language";
    EXPECT_EQ(info.GetString("CompanyName"), "");
    // Missing parts are filled with 0 up to four: 11.2.3 becomes 11,2,3,0. The product version
    // comes from its own line, 11.2, and so becomes 11,2,0,0.
    EXPECT_EQ(info.GetFileVersionNumbers(), "11,2,3,0");
    EXPECT_EQ(info.GetProductVersionNumbers(), "11,2,0,0");
    EXPECT_TRUE(info.GetFixedInfo(fixed));
    // Major in the upper 16 bits and minor in the lower: 11 is 0x000B and 2 is 0x0002.
    EXPECT_EQ(fixed.fileVersionMS, 0x000B0002u);
    EXPECT_FALSE(info.Load(bare.c_str())) << "a failed load empties the state";
    EXPECT_EQ(info.Translation(), 0u);

    EXPECT_EQ(GetFileVersionString(file.c_str()), "11.2.3");
    // The free functions give "?" where the class gives an empty string, both for a file without
    // version data and for a missing one.
    EXPECT_EQ(GetFileVersionString(bare.c_str()), "?");
    EXPECT_EQ(GetFileVersionString((dir.path() / "missing").c_str()), "?");
    EXPECT_EQ(GetFileVersionValue("ProductName", file.c_str()), "Wirevale");
    EXPECT_EQ(GetFileVersionValue("ProductName", bare.c_str()), "?");

    // The name is filled up with dots: 8 letters and 7 dots put "Version" at column 15.
    EXPECT_EQ(ModuleVersionLine("Wirevale", "11.2.3"), "Wirevale.......Version: 11.2.3");
    EXPECT_EQ(ModuleVersionReport("no-such-module.so"),
              (std::pair<std::string, std::string>("no-such-module.so", "?")));
}

TEST(ProductInfo, ModulePaths) {
    const std::string executable = GetModulePath(nullptr);
    // Depends on the name of the test program; if its build target is renamed, this check and the
    // next must follow.
    EXPECT_NE(executable.find("support_tests"), std::string::npos) << executable;
    EXPECT_EQ(GetModulePath("SUPPORT_TESTS"), executable) << "the executable is a module too";
    // Part of a file name is enough. The C++ library must be linked dynamically, or no such module
    // is loaded.
    EXPECT_NE(GetModulePath("stdc++").find("libstdc++"), std::string::npos);
    EXPECT_EQ(GetModulePath("not-loaded"), "");
    // The test program is no product that the table knows.
    EXPECT_EQ(GetHostProductName(), "?");
    EXPECT_EQ(GetHostProductInfo().id, 0);
}

TEST_F(ProductInfoTest, VersionedKeysOfAProduct) {
    const ProductInfo viewer = Product("Cam Viewer Pro", {11, 2, 3}, 20);
    // The user key holds the version as a subkey of its own, while the machine key appends it to
    // the product name after a space. A product that keeps no version has it left out there.
    EXPECT_EQ(VersionedUserKey(viewer), "Software\\Quandrivel\\Cam Viewer Pro\\11.2");
    EXPECT_EQ(VersionedMachineKey(viewer), "Software\\Quandrivel\\Cam Viewer Pro 11.2");
    EXPECT_EQ(VersionedMachineKey(Product("Board Station", {3, 4, 0}, 8)),
              "Software\\Quandrivel\\Board Station");

    // The test program is an unknown host: its keys stand under "Software\Quandrivel\".
    EXPECT_EQ(VersionedUserKey(), "Software\\Quandrivel\\\\0.0");
    EXPECT_EQ(GetUserProductString("Serial"), "???");
    EXPECT_TRUE(SetUserProductString("Serial", "K-123"));
    EXPECT_EQ(GetUserProductString("Serial"), "K-123");
    // The value just written for the user must not show through: the two stores are separate.
    EXPECT_EQ(GetMachineProductString("Serial"), "???");
    EXPECT_TRUE(SetMachineProductString("Serial", "M-9"));
    EXPECT_EQ(GetMachineProductString("Serial"), "M-9");
    EXPECT_TRUE(SetUserProductString("Empty", ""));
    EXPECT_EQ(GetUserProductString("Empty"), "???");

    // A has a subkey, so deleting it below shows that whole trees are removed.
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Orvenda\\A\\Sub", "v", "1"));
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Orvenda\\B", "v", "1"));
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Orvenda\\C", "v", "1"));
    // Version 9 with id 20 leads to the former company, under which the three keys were written.
    const ProductInfo old = Product("Cam Viewer Pro", {9, 0, 0}, 20);
    EXPECT_TRUE(DeleteProductKeys({"A", "B"}, old));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Orvenda\\A"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Orvenda\\B"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Orvenda\\C"));
    // One missing key makes the result false, yet C is deleted all the same: false does not mean
    // that nothing changed.
    EXPECT_FALSE(DeleteProductKeys({"C", "A"}, old)) << "A is gone already";
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Orvenda\\C"));
}

TEST(UpdateCheck, AddressAndLatestVersion) {
    // Name and version are sent as Base64, with '=' escaped as %3D because it has a meaning of its
    // own in a query.
    EXPECT_EQ(UpdateCheckAddress(Product("Kestrovane Host", {1, 2, 3}, 40)),
              "https://updates.example/Updates/GetUpdates.aspx?p=S2VzdHJvdmFuZSBIb3N0&v=MS4yLjM%3D");
    const EditionName editions[] = {{"Old Viewer", "New Viewer"}};
    // The new edition name depends on the version: at 11.0.0 the old name is still sent, at 12.0.0
    // the new one.
    EXPECT_EQ(UpdateCheckAddress(Product("Old Viewer", {11, 0, 0}, 1), editions),
              "https://updates.example/Updates/GetUpdates.aspx?p=T2xkIFZpZXdlcg%3D%3D&v=MTEuMC4w");
    EXPECT_EQ(UpdateCheckAddress(Product("Old Viewer", {12, 0, 0}, 1), editions),
              "https://updates.example/Updates/GetUpdates.aspx?p=TmV3IFZpZXdlcg%3D%3D&v=MTIuMC4w");

    const ProductInfo viewer = Product("Cam Viewer Pro", {11, 2, 3}, 20);
    EXPECT_EQ(CompareWithLatestVersion(viewer), -1) << "no source knows the latest version";
    // Makes a version source that ignores the product and returns a fixed text. The inner lambda
    // keeps just the pointer, which is enough for the literals passed here.
    const auto latest = [](const char* text) {
        return [text](const ProductInfo&) { return std::string(text); };
    };
    // A source that answers "?" counts as unknown, the same as no source.
    EXPECT_EQ(CompareWithLatestVersion(viewer, latest("?")), -1);
    EXPECT_EQ(CompareWithLatestVersion(viewer, latest("11.3")), 1);
    EXPECT_EQ(CompareWithLatestVersion(viewer, latest("11.2.3")), 0);
    // An older latest version is no update: the result is 0, as for an equal one.
    EXPECT_EQ(CompareWithLatestVersion(viewer, latest("10")), 0);
}

TEST(Base64, EncodingAndDecoding) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The last row gives its length because a std::string made from "\0" alone would be empty.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff"), "+/8="},
        {std::string("\0", 1), "AA=="},
    };
    for (const Case& c : cases) {
        // Both functions work in place, so `text` holds the encoded form in between and the bytes
        // again at the end.
        std::string text = c.bytes;
        EXPECT_TRUE(Base64EncodeText(text));
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(Base64DecodeText(text));
        EXPECT_EQ(text, c.bytes);
    }

    std::string line;
    // One byte more than a line holds: 57 bytes make 76 characters, and the 58th goes behind a CR
    // LF as "OQ==".
    for (int i = 0; i < 58; ++i)
        line += static_cast<char>(i);
    std::string text = line;
    Base64EncodeText(text);
    EXPECT_EQ(text, "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\r\nOQ==");
    EXPECT_TRUE(Base64DecodeText(text));
    EXPECT_EQ(text, line);

    // Blanks, the line break and the '*' do not disturb decoding, and the missing padding is
    // accepted.
    text = " Zm9v\r\nYm Fy*";
    EXPECT_TRUE(Base64DecodeText(text));
    EXPECT_EQ(text, "foobar");
    // Four characters make three bytes; the fifth carries 6 bits, too few for another. The failure
    // leaves the text as it was, without the part that could be decoded.
    text = "Zm9vY";
    EXPECT_FALSE(Base64DecodeText(text)) << "one character makes no byte";
    EXPECT_EQ(text, "Zm9vY");

    EXPECT_EQ(JoinStrings({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(JoinStrings({}, ", "), "");
}

}  // namespace
}  // namespace kestrovane
