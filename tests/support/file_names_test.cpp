#include "support/file_names.h"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

TEST(FileExtension, IsTheTextBehindTheLastDotOfTheName) {
    const struct {
        const char* name;
        const char* withDot;
        const char* extension;
    } cases[] = {
        {"board.GTL", ".GTL", "GTL"},
        {"archive.tar.gz", ".gz", "gz"},
        {"name.", ".", ""},
        {"..\\readme", "", ""},
        {"proj.v2/top", "", ""},
        {"C:\\jobs.2\\top.drl", ".drl", "drl"},
        {"noext", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtensionWithDot(c.name), c.withDot) << c.name;
        EXPECT_EQ(GetFileExtension(c.name), c.extension) << c.name;
    }
    // The views point into the name, at its end when there is no extension.
    const std::string_view name = "top";
    EXPECT_EQ(GetFileExtension(name).data(), name.data() + 3);

    EXPECT_TRUE(HasFileExtension("TOP.Gbr", "gbr"));
    EXPECT_FALSE(HasFileExtension("", ""));
    EXPECT_FALSE(HasFileExtension("top.gbr", "gb"));
    EXPECT_TRUE(HasAnyFileExtension("holes.DRL", "txt", "drl"));
    EXPECT_FALSE(HasAnyFileExtension("holes", ""));
    EXPECT_FALSE(HasAnyFileExtension("holes.drl"));
    EXPECT_TRUE(IsDriFile("X.DRI"));
    EXPECT_FALSE(IsDriFile("x.drl"));
}

TEST(FileExtension, IsMadeAndChanged) {
    EXPECT_EQ(MakeExtension("txt"), ".txt");
    EXPECT_EQ(MakeExtension(".txt"), ".txt");
    EXPECT_EQ(MakeExtension(""), "");
    EXPECT_EQ(MakeExtension(nullptr), "");

    const struct {
        const char* path;
        const char* ext;
        const char* changed;
    } cases[] = {
        {"C:\\out\\board.gbr", "env", "C:\\out\\board.env"},
        {"board.gbr", nullptr, "board"},
        {"board", ".ver", "board.ver"},
        {"rev.2/board", "gbr", "rev.2/board.gbr"},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        ChangeFileExtension(path, c.ext);
        EXPECT_EQ(path, c.changed) << c.path;
        EXPECT_EQ(WithFileExtension(c.path, c.ext), c.changed) << c.path;
    }

    std::string report = "report.TXT";
    EnsureFileExtension(report, "txt");
    EnsureFileExtension(report, ".txt");
    EXPECT_EQ(report, "report.TXT");
    std::string bare = "report";
    EnsureFileExtension(bare, "txt");
    EXPECT_EQ(bare, "report.txt");
}

}  // namespace
}  // namespace kestrovane
