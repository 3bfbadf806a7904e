#pragma once

// Lining controls up with each other, and keeping a window on the desktop. Rectangles are in
// screen coordinates with exclusive right and bottom edges. A control that a layout manages is
// placed by the layout again at its next pass; these functions are for controls placed by hand.

#include <cstdint>
#include <optional>
#include <string_view>

class QWidget;

namespace kestrovane {

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

// Which edges AlignControl and MoveControlEdges move.
namespace ControlEdge {
inline constexpr std::uint32_t Left = 1;
inline constexpr std::uint32_t Right = 2;
inline constexpr std::uint32_t Top = 4;
inline constexpr std::uint32_t Bottom = 8;
inline constexpr std::uint32_t Width = 16;   // moves the right edge
inline constexpr std::uint32_t Height = 32;  // moves the bottom edge
// Move without an immediate repaint. Qt repaints a moved widget once, when it next paints, either
// way; the bit is accepted for callers that pass it.
inline constexpr std::uint32_t NoRepaint = 0x1000;
}  // namespace ControlEdge

// The widget's rectangle on the screen: the frame of a window, the area of a control.
WindowRect ScreenRectOf(const QWidget* widget);

// Lines edges of control up with reference: for each flag, in the order left, top, right, bottom,
// width, height, the control's edge moves by (reference's - control's + offset).
void AlignControl(QWidget* control, const QWidget* reference, std::uint32_t flags, int offset);
// The same with the controls named: name in dialog, referenceName in referenceDialog. Nothing when
// either is missing.
void AlignControl(QWidget* dialog, std::string_view name, const QWidget* referenceDialog,
                  std::string_view referenceName, std::uint32_t flags, int offset);
// AlignControl with the reference control taken from the dialog's parent window.
void AlignControlInParent(QWidget* dialog, std::string_view name, std::string_view referenceName,
                          std::uint32_t flags, int offset);
// Moves the chosen edges of a control by delta (nothing for 0).
void MoveControlEdges(QWidget* control, int delta, std::uint32_t flags);
// The window's parent holds a control of that name.
bool ParentHasControl(const QWidget* window, std::string_view name);

// Keeps a rectangle on the desktop, each axis on its own: its two edges put in order, clamped to
// the desktop, and made at least minimum long, shifted back onto the desktop when that pushes it
// past the far edge. Without a desktop the edges are only put in order.
void FitRectToArea(WindowRect& rectangle, const std::optional<WindowRect>& desktop, int minimum);
// FitRectToArea on the primary screen; the dialog-layout code passes 300.
void FitRectToDesktop(WindowRect& rectangle, int minimum);

// Where a window stands when it is neither minimised nor maximised, and how it is shown.
struct WindowPlacement {
    enum class Show { Normal, Minimized, Maximized };
    WindowRect normalPosition;
    Show show = Show::Normal;
};
// Fits the placement's normal rectangle to the desktop and gives the window that placement. False
// when there is no window.
bool FitPlacementToDesktop(QWidget* window, WindowPlacement placement, int minimum);

}  // namespace kestrovane
