/*
 * Checks how version details are read from a text file named after the program with ".version"
 * added, and how a loaded library is found by name. The tests write small pairs of files and
 * compare the parsed strings and the packed numbers. A malformed line makes the whole resource
 * absent; nothing is returned in part.
 */
#include "platform/version_resource.h"

#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"

namespace kestrovane {
namespace {

using testing::TempFolder;

TEST(VersionResource, ReadsTheTextFileBesideTheFile) {
    const TempFolder dir;
    const std::string program = dir.Write("camviewer", "program").string();
    dir.Write("camviewer.version",
              "# the viewer\r\n"
              "10.2.7\r\n"
              "  ProductName = Cam Viewer \r\n"
              "\r\n"
              "ProductVersion=10, 2\r\n"
              "translation=04070000\r\n");
    const auto resource = ReadVersionResource(program);
    ASSERT_TRUE(resource);
    EXPECT_EQ(VersionResourcePath(program), program + ".version");
    EXPECT_EQ(resource->translation, 0x04070000u);
    // Three strings come from six lines: the bare number counts as FileVersion, two keys follow,
    // and the comment and the blank line add nothing. The translation goes to its own field and is
    // not listed here.
    ASSERT_EQ(resource->strings.size(), 3u);
    EXPECT_EQ(resource->strings[0], (std::pair<std::string, std::string>("FileVersion", "10.2.7")));
    EXPECT_EQ(resource->strings[1], (std::pair<std::string, std::string>("ProductName", "Cam Viewer")));
    // Two 16-bit parts share each word, the earlier one in the high half: 10.2.7 gives 10 and 2
    // here, then 7 and a missing fourth part read as 0 in the next word.
    EXPECT_EQ(resource->fixed.fileVersionMS, 0x000A0002u);
    EXPECT_EQ(resource->fixed.fileVersionLS, 0x00070000u);
    // "10, 2" is split at the comma and the space is ignored, giving the same word as "10.2".
    EXPECT_EQ(resource->fixed.productVersionMS, 0x000A0002u);
    EXPECT_EQ(resource->fixed.productVersionLS, 0u);
    // The block keeps the raw text, including the comment that parsing skips.
    EXPECT_EQ(resource->block.substr(0, 12), "# the viewer");

    dir.Write("plain", "");
    dir.Write("plain.version", "1.2.3.70000");
    const auto plain = ReadVersionResource((dir.path() / "plain").string());
    ASSERT_TRUE(plain);
    // Without a translation line this default applies.
    EXPECT_EQ(plain->translation, 0x040904B0u);
    EXPECT_EQ(plain->fixed.fileVersionLS, 0x0003FFFFu);  // a number above 65535 is 65535
    // Without a ProductVersion line the product number follows the file version, here 1.2.
    EXPECT_EQ(plain->fixed.productVersionMS, 0x00010002u);
}

TEST(VersionResource, WhatIsNoVersionResource) {
    const TempFolder dir;
    const std::string file = dir.Write("lib.so", "x").string();
    EXPECT_FALSE(ReadVersionResource(file)) << "no .version file";
    EXPECT_FALSE(ReadVersionResource("")) << "no file";

    dir.Write("orphan.version", "1.0.0");
    EXPECT_FALSE(ReadVersionResource((dir.path() / "orphan").string())) << "the file it describes is missing";

    // In turn: a line without '=', an empty key, a translation with characters that are not hex
    // digits, and a text of 70000 digits.
    for (const std::string& text : {std::string("1.0\nnot a version line\n"), std::string("=value\n"),
                                    std::string("Translation=0409zz\n"), std::string(70000, '1')}) {
        dir.Write("lib.so.version", text);
        EXPECT_FALSE(ReadVersionResource(file)) << text.substr(0, 30);
    }
}

TEST(VersionResource, FindsLoadedModulesWithoutLoadingAny) {
    // The test program links the C++ library: libstdc++.so.6.
    const std::string path = LoadedModulePath("stdc++");
    EXPECT_NE(path.find("libstdc++.so"), std::string::npos) << path;
    // Case is ignored, and a full path finds itself, so a result can be passed in again.
    EXPECT_EQ(LoadedModulePath("LIBSTDC++.SO.6"), path);
    EXPECT_EQ(LoadedModulePath(path), path);
    EXPECT_EQ(LoadedModulePath("no-such-module"), "");
    EXPECT_EQ(LoadedModulePath(""), "");
}

}  // namespace
}  // namespace kestrovane
