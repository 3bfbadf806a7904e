#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "common/temp_folder.h"
#include "support/controls/button_with_action.h"
#include "support/controls/file_dialog_filter.h"
#include "support/controls/number_text.h"
#include "support/controls/tool_tips.h"
#include "support/controls/window_helpers.h"
#include "support/widgets.h"

namespace kestrovane {
namespace {

TEST(NumberTextLength, CountsWhatFollowsTheSign) {
    const std::pair<const char*, unsigned> cases[] = {
        {"", 0},  {"-", 0},  {"+1", 1}, {"-12.5", 4}, {"  12.5", 4}, {"1.2.3", 0}, {"12 ", 0},
        {".", 0}, {".5", 2}, {"5.", 2}, {"+-1", 0},   {"1e5", 0},    {"0042", 4},  {nullptr, 0},
    };
    for (const auto& [text, length] : cases) {
        EXPECT_EQ(NumberTextLength(text), length) << (text ? text : "null");
        EXPECT_EQ(IsNumberText(text), length != 0);
    }
}

TEST(FileDialogFilter, BuildsPairsWithAllFilesWhereAsked) {
    EXPECT_EQ(
        BuildFileDialogFilter(-1, {{"Zip Files", "zip"}, {"Other Archives", "tgz;tar;gz;bz2;z"}}),
        "Zip Files (*.zip)|*.zip|Other Archives (*.tgz;*.tar;*.gz;*.bz2;*.z)|*.tgz;*.tar;*.gz;*.bz2;*.z|"
        "All Files (*.*)|*.*||");
    EXPECT_EQ(BuildFileDialogFilter(1, {{"Gerber", " *.gbr ; pho"}}),
              "All Files (*.*)|*.*|Gerber (*.gbr;*.pho)|*.gbr;*.pho||");
    EXPECT_EQ(BuildFileDialogFilter(0, {{"Text Files", "txt"}, {nullptr, "ignored"}, {"After", "x"}}),
              "Text Files (*.txt)|*.txt||");
    EXPECT_EQ(BuildFileDialogFilter(0, {}), "|");
}

TEST(FileDialogFilter, NameFiltersIgnoreCaseAndMatchEveryNameForStarDotStar) {
    const std::vector<std::string> filters =
        FileDialogNameFilters("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    ASSERT_EQ(filters,
              (std::vector<std::string>{"Text Files (*.txt) (*.[tT][xX][tT])", "All Files (*.*) (*)"}));
    const QRegularExpression txt(QRegularExpression::wildcardToRegularExpression("*.[tT][xX][tT]"));
    EXPECT_TRUE(txt.match("REPORT.TXT").hasMatch());
    EXPECT_TRUE(txt.match("report.txt").hasMatch());
    EXPECT_FALSE(txt.match("report.txt.bak").hasMatch());
    EXPECT_TRUE(FileDialogNameFilters("").empty());
    EXPECT_TRUE(FileDialogNameFilters("*.*|*.*||").size() == 1);
}

class DialogHelpers : public ::testing::Test {
  protected:
    void SetUp() override { testing::EnsureWidgets(); }
};

TEST_F(DialogHelpers, ToolTipTextSplitsTheHelpTextAtTheFirstLineFeed) {
    QWidget dialog;
    auto* edit = new QPushButton(&dialog);
    edit->setObjectName("editFormat");
    edit->setProperty(HelpTextProperty, "Edit data format of selected files.\nEdit format (ALT+E)\nmore");
    auto* plain = new QPushButton(&dialog);
    plain->setObjectName("plain");
    plain->setProperty(HelpTextProperty, "Only a status text.");
    auto* bare = new QPushButton(&dialog);
    bare->setObjectName("bare");
    auto* unnamed = new QPushButton(&dialog);
    unnamed->setProperty(HelpTextProperty, "never read");

    struct Case {
        const QWidget* tool;
        const QWidget* answer;
        std::string text;
        std::string tip;
    };
    const Case cases[] = {
        {edit, edit, "Edit data format of selected files.", "Edit format (ALT+E)\nmore"},
        {plain, plain, "Only a status text.", "(left alone)"},
        {bare, bare, "", "(left alone)"},
        {unnamed, nullptr, "(left alone)", "(left alone)"},
        {nullptr, nullptr, "(left alone)", "(left alone)"},
    };
    for (const Case& c : cases) {
        ToolTipRequest request{c.tool, "(left alone)"};
        std::string text = "(left alone)";
        EXPECT_EQ(GetToolTipText(request, text), c.answer);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(request.tip, c.tip);
    }
}

TEST_F(DialogHelpers, CombosAreFilledOnceAndFoundByTheirText) {
    QWidget dialog;
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName("units");
    static constexpr const char* units[] = {"Inches", "Mils", "Millimeters", nullptr, "never"};
    EXPECT_EQ(FillComboAndSelect(&dialog, "units", units, 1), 1);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(FillComboAndSelect(&dialog, "units", units, 7), -1);  // no such entry: none selected
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(FillComboAndSelect(&dialog, "missing", units, 0), -1);
    EXPECT_EQ(GetComboSelection(combo), -1);

    combo->setEditable(true);
    combo->setCurrentIndex(0);
    EXPECT_EQ(GetComboSelection(combo), 0);
    combo->setEditText("  millimeters ");
    EXPECT_EQ(FindComboText(combo), 2);
    EXPECT_EQ(GetComboSelection(combo), 2);
    combo->setEditText("Microns");
    EXPECT_EQ(GetComboSelection(combo), -1);
}

TEST_F(DialogHelpers, TextsAsFormatsEnablingAndRemoving) {
    QWidget dialog;
    auto* count = new QLabel("%d files found in %s", &dialog);
    count->setObjectName("count");
    auto* number = new QLineEdit(" 42 mm", &dialog);
    number->setObjectName("number");
    auto* ok = new QPushButton("OK", &dialog);
    ok->setObjectName("ok");

    FormatDlgItemText(&dialog, "count", 12, "C:\\%s\\JOB");
    EXPECT_EQ(count->text(), "12 files found in C:\\%s\\JOB");
    EXPECT_EQ(count->textFormat(), Qt::PlainText);
    dialog.setWindowTitle("Exploring %s");
    FormatWindowText(&dialog, "JOB");
    EXPECT_EQ(dialog.windowTitle(), "Exploring JOB");
    EXPECT_EQ(DlgItemTextToInt(&dialog, "number"), 42);
    EXPECT_EQ(DlgItemTextToInt(&dialog, "missing"), 0);

    EnableDlgItems(&dialog, false, {"ok", "number", "missing"});
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(number->isEnabled());
    EXPECT_TRUE(count->isEnabled());
    EnableChildWindows(&dialog, true);
    EXPECT_TRUE(ok->isEnabled() && number->isEnabled());

    QPointer<QWidget> gone = ok;
    EXPECT_TRUE(IsLiveWindow(gone));
    DestroyDlgItems(&dialog, {"ok", "missing"});
    EXPECT_FALSE(IsLiveWindow(gone));
    EXPECT_EQ(FindControl(&dialog, "ok"), nullptr);
}

TEST_F(DialogHelpers, FailDataExchangeShowsTheProblemAndPreparesTheControl) {
    QWidget dialog;
    auto* width = new QLineEdit("1200", &dialog);
    dialog.show();
    QString shown;
    const ScopedModalDrivers drivers({[&shown](QWidget& window) {
        auto& box = static_cast<QMessageBox&>(window);
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        shown = box.text();
        box.accept();
    }});
    EXPECT_FALSE(FailDataExchangeFormat(width, "Width must be less than %d %s.", 1000, "mils"));
    EXPECT_EQ(shown, "Width must be less than 1000 mils.");
    EXPECT_EQ(width->selectedText(), "1200");
    EXPECT_EQ(dialog.focusWidget(), width);
}

TEST_F(DialogHelpers, KeysWaitingForAWindowAreDiscarded) {
    QLineEdit edit;
    QLineEdit other;
    edit.show();
    other.show();
    for (QLineEdit* target : {&edit, &other})
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    DiscardKeyboardMessages(&edit);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(other.text(), "a");
    QCoreApplication::processEvents();
    QTest::keyClick(&edit, 'b');  // the discarding is over
    EXPECT_EQ(edit.text(), "b");
}

TEST_F(DialogHelpers, ButtonImagesAndAContextMenuAtTheCursor) {
    const testing::TempFolder dir;
    const std::string image = (dir.path() / "move.png").string();
    QPixmap picture(24, 16);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(image)));
    QWidget dialog;
    auto* move = new QPushButton(&dialog);
    move->setObjectName("moveAll");
    auto* back = new QPushButton(&dialog);
    back->setObjectName("moveBack");
    EXPECT_EQ(SetButtonIcons(&dialog, {{"moveAll", image}, {"moveBack", image}, {"missing", image}}),
              "moveBack");
    EXPECT_FALSE(move->icon().isNull());
    SetButtonBitmaps(&dialog, {{"moveBack", image}});
    EXPECT_EQ(back->iconSize(), QSize(24, 16));

    QWidget list;
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    int menus = 0;
    QObject::connect(&list, &QWidget::customContextMenuRequested, [&menus] { ++menus; });
    list.show();
    PostContextMenuAtCursor(&list);
    EXPECT_EQ(menus, 0);  // posted, not sent
    QCoreApplication::processEvents();
    EXPECT_EQ(menus, 1);
}

TEST_F(DialogHelpers, OwnersButtonsModifiersAndIdentifiers) {
    QWidget window;
    EXPECT_EQ(ChooseOwnerWindow(&window), &window);
    window.showMinimized();
    EXPECT_EQ(ChooseOwnerWindow(&window), nullptr);
    FocusIfVisible(nullptr);

    int clicks = 0;
    CButtonWithAction button([&clicks] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    CButtonWithAction idle;
    QTest::mouseClick(&idle, Qt::LeftButton);  // no action: nothing happens

    EXPECT_EQ(GetModifierKeys() & ~7, 0);
    const std::string id = NewGuidText();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(QString::fromStdString(id))
                    .hasMatch())
        << id;
    EXPECT_NE(NewGuidText(), id);
}

}  // namespace
}  // namespace kestrovane
