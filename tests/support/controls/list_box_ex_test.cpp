#include "support/controls/list_box_ex.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "support/widgets.h"

namespace kestrovane {
namespace {

class ListBoxEx : public ::testing::Test {
  protected:
    void SetUp() override { testing::EnsureWidgets(); }

    static std::vector<std::string> Lines(const CListBoxEx& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.count(); ++i)
            lines.push_back(list.GetText(i));
        return lines;
    }
};

TEST_F(ListBoxEx, ExtentFollowsTheWidestLine) {
    CListBoxEx list;
    const int shortWidth = list.GetItemTextExtent("D10");
    const int longWidth = list.GetItemTextExtent("D11 ROUND 0.050");
    ASSERT_GT(longWidth, shortWidth);
    EXPECT_EQ(shortWidth,
              list.fontMetrics().horizontalAdvance("D10") + list.fontMetrics().averageCharWidth());

    EXPECT_EQ(list.AddString("D10"), 0);
    EXPECT_EQ(list.GetHorizontalExtent(), shortWidth);
    EXPECT_EQ(list.AddString("D11 ROUND 0.050"), 1);
    EXPECT_EQ(list.GetHorizontalExtent(), longWidth);
    EXPECT_EQ(list.AddString(""), 2);  // a shorter line leaves it
    EXPECT_EQ(list.GetHorizontalExtent(), longWidth);
    EXPECT_EQ(list.GetWidestItemExtent(), longWidth);

    EXPECT_EQ(list.DeleteString(1), 2);
    EXPECT_EQ(list.GetHorizontalExtent(), shortWidth);
    EXPECT_EQ(list.DeleteString(5), ListBoxError);

    EXPECT_EQ(list.InsertString(3, "D12 RECTANGLE 0.06 0.04"), ListBoxError);  // past the end
    EXPECT_EQ(list.GetHorizontalExtent(), shortWidth);
    EXPECT_EQ(list.InsertString(0, "D12 RECTANGLE 0.06 0.04"), 0);
    EXPECT_EQ(list.InsertString(-1, "D13"), 3);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"D12 RECTANGLE 0.06 0.04", "D10", "", "D13"}));
    EXPECT_EQ(list.GetHorizontalExtent(), list.GetItemTextExtent("D12 RECTANGLE 0.06 0.04"));

    list.ResetContent();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.GetHorizontalExtent(), 0);
    EXPECT_EQ(list.GetWidestItemExtent(), 0);
}

TEST_F(ListBoxEx, ScrollRangeIsTheExtentBeyondTheVisibleWidth) {
    CListBoxEx list;
    list.resize(120, 80);
    list.show();
    list.AddString("short");
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    const std::string line(60, 'W');
    list.AddString(line);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), list.GetItemTextExtent(line) - list.viewport()->width());
    list.DeleteString(1);
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

TEST_F(ListBoxEx, DirListsTheFolderByAttributes) {
    const testing::TempFolder dir;
    dir.Write("b.TXT", "x");
    dir.Write("a.txt", "x");
    dir.Write("c.dat", "x");
    dir.Write(".hidden.txt", "x");
    const auto locked = dir.Write("d.txt", "x");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::create_directory(dir.path() / "Sub");
    const std::string folder = dir.path().string();
    namespace A = ListDirAttribute;

    struct Case {
        std::uint32_t attributes;
        std::string pattern;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {A::ReadWrite, "/*.txt", {"a.txt", "b.TXT"}},
        {A::ReadWrite, "\\*.*", {"a.txt", "b.TXT", "c.dat"}},
        {A::ReadOnly, "/*.txt", {"a.txt", "b.TXT", "d.txt"}},
        {A::Hidden, "/*.txt", {".hidden.txt", "a.txt", "b.TXT"}},
        {A::Directory, "/*", {"[..]", "a.txt", "b.TXT", "c.dat", "[Sub]"}},
        {A::Directory | A::Exclusive, "/*", {"[..]", "[Sub]"}},
        {A::ReadOnly | A::Exclusive, "/*", {"d.txt"}},
    };
    for (const Case& c : cases) {
        CListBoxEx list;
        const int last = list.Dir(c.attributes, folder + c.pattern);
        EXPECT_EQ(Lines(list), c.lines) << c.attributes << c.pattern;
        EXPECT_EQ(last, static_cast<int>(c.lines.size()) - 1);
        EXPECT_EQ(list.GetHorizontalExtent(), list.GetWidestItemExtent());
    }

    CListBoxEx list;
    list.AddString("kept");
    EXPECT_EQ(list.Dir(A::ReadWrite, folder + "/*.none"), ListBoxError);
    EXPECT_EQ(list.Dir(A::ReadWrite, folder + "/missing/*.*"), ListBoxError);
    EXPECT_EQ(Lines(list), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace kestrovane
