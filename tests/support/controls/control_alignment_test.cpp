/*
 * Checks the helpers that place controls and windows by their edges. The fixture's dialog holds a
 * control and a reference button, looked up by object name, and the alignment tests move edges of
 * the first to those of the second, also across a parent and its child panel. The desktop tests
 * work on plain rectangles first, where exact results can be given, and then on a real window,
 * where the screen size is not known beforehand.
 */
#include "support/controls/control_alignment.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/widgets.h"

namespace kestrovane {
namespace {

namespace E = ControlEdge;

// In dialog coordinates the control spans 10 to 70 across and 20 to 45 down, the reference 200 to
// 290 and 150 to 180. The expected rectangles below follow from these edges.
class ControlAlignment : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt cannot build a QWidget before the application object exists, so this comes first.
        testing::EnsureWidgets();
        dialog_ = std::make_unique<QWidget>();
        dialog_->setGeometry(100, 100, 400, 300);
        control_ = new QPushButton("Options", dialog_.get());
        control_->setObjectName("options");
        control_->setGeometry(10, 20, 60, 25);
        reference_ = new QPushButton("OK", dialog_.get());
        reference_->setObjectName("ok");
        reference_->setGeometry(200, 150, 90, 30);
        dialog_->show();
    }

    QRect Geometry() const { return control_->geometry(); }

    // Owns both buttons as their Qt parent, so the raw pointers below must not be deleted.
    std::unique_ptr<QWidget> dialog_;
    QPushButton* control_ = nullptr;
    QPushButton* reference_ = nullptr;
};

TEST_F(ControlAlignment, LinesEdgesUpWithTheReference) {
    struct Case {
        std::uint32_t flags;
        int offset;
        QRect result;  // x, y, width, height in the dialog
    };
    // An edge that is not named stays put, so the size changes. With Right alone the right edge
    // goes from 70 to 290 and the width becomes 290 - 10 = 280. With Left alone the width is 70 -
    // 200 = -130. The offset is added to a copied size as well: Top and Height with 5 give 155 and
    // 35.
    const Case cases[] = {
        {E::Left | E::Width, 0, QRect(200, 20, 90, 25)},  // the reference's left edge and width
        {E::Left, 0, QRect(200, 20, -130, 25)},           // only the left edge moves
        {E::Right, 0, QRect(10, 20, 280, 25)},
        {E::Top | E::Bottom, 0, QRect(10, 150, 60, 30)},
        {E::Top | E::Height, 5, QRect(10, 155, 60, 35)},
        {E::Left | E::Right | E::NoRepaint, -4, QRect(196, 20, 90, 25)},
        {0, 0, QRect(10, 20, 60, 25)},
    };
    for (const Case& c : cases) {
        // Unnamed edges keep their place, so each case needs the same start.
        control_->setGeometry(10, 20, 60, 25);
        AlignControl(dialog_.get(), "options", dialog_.get(), "ok", c.flags, c.offset);
        const QRect result = Geometry();
        EXPECT_EQ(QRect(result.x(), result.y(), result.width(), result.height()).x(), c.result.x())
            << c.flags;
        EXPECT_EQ(result.y(), c.result.y()) << c.flags;
        // Qt gives no widget a negative width, so the -130 of the table shows up as 0.
        EXPECT_EQ(result.width(), std::max(0, c.result.width())) << c.flags;
        EXPECT_EQ(result.height(), c.result.height()) << c.flags;
    }
    // A name that is missing changes nothing.
    control_->setGeometry(10, 20, 60, 25);
    AlignControl(dialog_.get(), "options", dialog_.get(), "cancel", E::Left, 0);
    EXPECT_EQ(Geometry(), QRect(10, 20, 60, 25));
}

TEST_F(ControlAlignment, MovesEdgesAndFindsTheReferenceInTheParent) {
    MoveControlEdges(control_, 7, E::Left | E::Bottom);
    // The left edge moves from 10 to 17 while the right stays at 70, leaving 53. The bottom moves
    // from 45 to 52, leaving 32.
    EXPECT_EQ(Geometry(), QRect(17, 20, 53, 32));
    MoveControlEdges(control_, 0, E::Left);
    EXPECT_EQ(Geometry(), QRect(17, 20, 53, 32));

    // A child panel of the dialog, aligned with a control of the dialog itself.
    auto* panel = new QWidget(dialog_.get());
    panel->setGeometry(50, 60, 200, 100);
    auto* type = new QWidget(panel);
    type->setObjectName("type");
    type->setGeometry(5, 5, 40, 20);
    panel->show();
    EXPECT_TRUE(ParentHasControl(panel, "ok"));
    EXPECT_FALSE(ParentHasControl(panel, "cancel"));
    // The button is the dialog's own child, but only the parent is searched and the dialog has
    // none.
    EXPECT_FALSE(ParentHasControl(dialog_.get(), "ok"));
    AlignControlInParent(panel, "type", "ok", E::Left | E::Right, 0);
    EXPECT_EQ(type->geometry(), QRect(150, 5, 90, 20));  // 200 - 50 in the panel
}

TEST(FitRectToDesktop, KeepsEachAxisOnTheDesktop) {
    const WindowRect desktop{0, 0, 1920, 1080};
    struct Case {
        WindowRect given;
        int minimum;
        WindowRect fitted;
    };
    // In the first case a width of 50 is raised to 300. Since 1800 + 300 passes 1920, the left
    // edge goes back to 1620. In the third the rectangle is long enough, so its outlying edges are
    // cut off at the desktop and not shifted.
    const Case cases[] = {
        {{1800, 100, 1850, 900}, 300, {1620, 100, 1920, 900}},
        {{1850, 900, 1800, 100}, 300, {1620, 100, 1920, 900}},  // given right to left, bottom to top
        {{-50, -20, 500, 2000}, 300, {0, 0, 500, 1080}},
        {{100, 1000, 200, 1060}, 300, {100, 780, 400, 1080}},
        {{0, 0, 100, 100}, 3000, {0, 0, 1920, 1080}},  // longer than the desktop: all of it
    };
    for (const Case& c : cases) {
        WindowRect r = c.given;
        FitRectToArea(r, desktop, c.minimum);
        EXPECT_EQ(r, c.fitted) << c.given.left << "," << c.given.top;
    }
    WindowRect r{1850, 900, 1800, 100};
    FitRectToArea(r, std::nullopt, 300);
    // Without an area the swapped edges are still put in order, but the minimum of 300 is not
    // applied.
    EXPECT_EQ(r, (WindowRect{1800, 100, 1850, 900}));
}

TEST(FitRectToDesktop, UsesThePrimaryScreenAndPlacesTheWindow) {
    testing::EnsureWidgets();
    QWidget window;
    window.show();
    // Meant to lie far outside the screen, and 100 wide where 300 is the least.
    WindowRect r{5000, 5000, 5100, 5100};
    FitRectToDesktop(r, 300);
    const WindowRect screen = ScreenRectOf(nullptr);
    EXPECT_EQ(screen, WindowRect{});
    EXPECT_EQ(r.Width(), 300);
    EXPECT_EQ(r.Height(), 300);
    // True tells that the placement was applied, and a null window gives false.
    EXPECT_TRUE(FitPlacementToDesktop(&window, {r, WindowPlacement::Show::Normal}, 300));
    EXPECT_EQ(ScreenRectOf(&window).left, r.left);
    EXPECT_EQ(ScreenRectOf(&window).Width(), 300);
    EXPECT_FALSE(FitPlacementToDesktop(nullptr, {}, 300));
}

}  // namespace
}  // namespace kestrovane
