/*
 * Reads widget rectangles in global screen coordinates, changes them and writes them back, so
 * controls under different parents can be compared. ScreenRectOf does the reading and
 * PlaceOnScreen the writing; MoveControlEdges sits between them, and AlignControl turns the
 * distance between two rectangles into one such move per flag. The fitting functions work on plain
 * numbers, one axis at a time, and need a widget only when FitPlacementToDesktop applies the
 * result.
 */
#include "support/controls/control_alignment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "support/controls/window_helpers.h"

namespace kestrovane {

namespace {

// Undoes ScreenRectOf: a rectangle read there and passed here leaves the widget where it was.
// Crossed edges give size 0, not a negative one.
void PlaceOnScreen(QWidget* widget, const WindowRect& r) {
    if (widget->isWindow()) {
        // The rectangle is the frame; the widget's own size leaves out what the frame adds.
        const QRect frame = widget->frameGeometry();
        // A frame 816 wide around a widget 800 wide adds 16, so a rectangle 500 wide resizes the
        // widget to 484.
        const int extraWidth = frame.width() - widget->width();
        const int extraHeight = frame.height() - widget->height();
        // For a window, move() places the frame while resize() sets the size inside it, so only
        // the size needs correcting.
        widget->move(r.left, r.top);
        widget->resize(std::max(0, r.Width() - extraWidth), std::max(0, r.Height() - extraHeight));
        return;
    }
    QPoint topLeft(r.left, r.top);
    // A child's geometry counts from its parent: with the parent at 100 on the screen, a left edge
    // of 130 becomes 30.
    if (QWidget* parent = widget->parentWidget())
        topLeft = parent->mapFromGlobal(topLeft);
    widget->setGeometry(topLeft.x(), topLeft.y(), std::max(0, r.Width()), std::max(0, r.Height()));
}

// One axis of FitRectToArea.
void FitSpan(int& first, int& second, const int* areaFirst, const int* areaSecond, int minimum) {
    if (first > second)
        std::swap(first, second);
    if (areaFirst == nullptr)
        return;
    // A span wholly outside the area comes out crossed here, and the length check below then
    // repairs it.
    first = std::max(first, *areaFirst);
    second = std::min(second, *areaSecond);
    if (second - first < minimum) {
        second = first + minimum;
        // With an area of 0 to 1920 and a minimum of 300, the span 1800 to 2100 is clamped to 1800
        // to 1920, grows to 2100, and ends as 1620 to 1920.
        if (second > *areaSecond) {
            second = *areaSecond;
            // An area shorter than the minimum wins over it: the span then fills the area.
            first = std::max(*areaSecond - minimum, *areaFirst);
        }
    }
}

}  // namespace

WindowRect ScreenRectOf(const QWidget* widget) {
    if (widget == nullptr)
        return {};
    if (widget->isWindow()) {
        const QRect frame = widget->frameGeometry();
        // Built from x plus width because QRect::right() is one less than the exclusive edge used
        // here.
        return {frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()};
    }
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
}

void MoveControlEdges(QWidget* control, int delta, std::uint32_t flags) {
    if (control == nullptr || delta == 0)
        return;
    namespace E = ControlEdge;
    // Left alone changes the width, while Left with Right shifts the control. Right and Width both
    // act on the right edge, so together they move it by twice delta.
    WindowRect r = ScreenRectOf(control);
    if (flags & E::Left)
        r.left += delta;
    if (flags & E::Right)
        r.right += delta;
    if (flags & E::Top)
        r.top += delta;
    if (flags & E::Bottom)
        r.bottom += delta;
    if (flags & E::Width)
        r.right += delta;
    if (flags & E::Height)
        r.bottom += delta;
    PlaceOnScreen(control, r);
}

void AlignControl(QWidget* control, const QWidget* reference, std::uint32_t flags, int offset) {
    if (control == nullptr || reference == nullptr)
        return;
    namespace E = ControlEdge;
    // Read once, so every step aims at the same rectangle even if moving the control carries the
    // reference along.
    const WindowRect target = ScreenRectOf(reference);
    const std::uint32_t keep = flags & E::NoRepaint;
    // Each step reads the control anew, since the one before may have moved it.
    const auto step = [&](std::uint32_t flag, auto delta) {
        if ((flags & flag) == 0)
            return;
        MoveControlEdges(control, delta(ScreenRectOf(control)) + offset, flag | keep);
    };
    // Left before Right may shrink the control to nothing on the way: 10 to 60 against 100 to 200
    // first becomes 100 to 100, then the Right step reads that and stretches it to 200.
    step(E::Left, [&](const WindowRect& c) { return target.left - c.left; });
    step(E::Top, [&](const WindowRect& c) { return target.top - c.top; });
    step(E::Right, [&](const WindowRect& c) { return target.right - c.right; });
    step(E::Bottom, [&](const WindowRect& c) { return target.bottom - c.bottom; });
    step(E::Width, [&](const WindowRect& c) { return target.Width() - c.Width(); });
    step(E::Height, [&](const WindowRect& c) { return target.Height() - c.Height(); });
}

void AlignControl(QWidget* dialog, std::string_view name, const QWidget* referenceDialog,
                  std::string_view referenceName, std::uint32_t flags, int offset) {
    QWidget* control = FindControl(dialog, name);
    const QWidget* reference = FindControl(referenceDialog, referenceName);
    AlignControl(control, reference, flags, offset);
}

void AlignControlInParent(QWidget* dialog, std::string_view name, std::string_view referenceName,
                          std::uint32_t flags, int offset) {
    if (dialog == nullptr)
        return;
    AlignControl(dialog, name, dialog->parentWidget(), referenceName, flags, offset);
}

bool ParentHasControl(const QWidget* window, std::string_view name) {
    return window != nullptr && FindControl(window->parentWidget(), name) != nullptr;
}

void FitRectToArea(WindowRect& rectangle, const std::optional<WindowRect>& desktop, int minimum) {
    FitSpan(rectangle.left, rectangle.right, desktop ? &desktop->left : nullptr,
            desktop ? &desktop->right : nullptr, minimum);
    FitSpan(rectangle.top, rectangle.bottom, desktop ? &desktop->top : nullptr,
            desktop ? &desktop->bottom : nullptr, minimum);
}

void FitRectToDesktop(WindowRect& rectangle, int minimum) {
    std::optional<WindowRect> desktop;
    // QGuiApplication::primaryScreen needs a GUI application; without one the rectangle only gets
    // its edges put in order.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The whole screen, including what a taskbar or panel covers.
            const QRect area = screen->geometry();
            desktop = WindowRect{area.x(), area.y(), area.x() + area.width(), area.y() + area.height()};
        }
    }
    FitRectToArea(rectangle, desktop, minimum);
}

bool FitPlacementToDesktop(QWidget* window, WindowPlacement placement, int minimum) {
    if (window == nullptr)
        return false;
    FitRectToDesktop(placement.normalPosition, minimum);
    // The window goes back to its normal state before it is placed, so that the rectangle becomes
    // the one it returns to after being maximised or minimised.
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    PlaceOnScreen(window, placement.normalPosition);
    if (placement.show == WindowPlacement::Show::Maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    else if (placement.show == WindowPlacement::Show::Minimized)
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
    return true;
}

}  // namespace kestrovane
