#pragma once

// Windows on Qt. The library shows its windows with the host's QApplication, or with one of its
// own that it makes when the first window is needed.
//
// Without a display nothing aborts or waits: message boxes print on standard error, a question is
// answered No and a dialog Cancel (see message_box.h and dialog.h). There is no display when
// neither DISPLAY nor WAYLAND_DISPLAY is set, when the window system cannot be reached, or when Qt
// runs on its offscreen or minimal platform, as it does in a service or a test run.
//
// Tests open real windows on the offscreen platform through ScopedModalDrivers: while one is alive
// the offscreen platform counts as a display, and each modal window is handed to the next driver
// once it is shown.

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>

class QDialog;
class QWidget;

namespace kestrovane {

// True when windows can be shown to a person. Makes the QApplication when there is none and a
// display may be there; never aborts on a display that cannot be reached.
bool DisplayAvailable();

// Handles the window events that are waiting. Does nothing when there is no QApplication.
void ProcessPendingEvents();

// Runs a built window modally and returns what QDialog::exec returns. The window keeps its
// wrapped text whole (KeepWrappedTextWhole). When it closes, the window that was active before it
// is active again, with its focus where it was. While a ScopedModalDrivers is alive, the next driver
// gets the window once it is shown; when none is left, the window is rejected and a line on
// standard error says so.
int RunModalWindow(QDialog& window);

// Keeps the window at least as tall as its word-wrapped labels need at the width it has. A layout
// gives a window the minimum height of its unwrapped contents, so a window made narrower, or one
// whose default size is too small for the user's font, would cut the last lines of a label off.
// The window's minimum height follows its width from then on. Windows that size themselves (a
// layout with a size constraint of its own, as in a message box) are left as they are.
void KeepWrappedTextWhole(QWidget& window);

// The window that a new modal window belongs to: the active window of the application (the host's
// or one of the library's), or none.
QWidget* ActiveOwnerWindow();

// Writes one line of the library's own on standard error: "Kestrovane: " and the text.
void PrintNotice(std::string_view text);

// For tests: makes the offscreen platform count as a display and drives the modal windows that are
// shown while the object lives, one driver each, in order. A driver works the window's controls
// (for instance with QTest's input events) and ends it (accept, reject, a button). Drivers nest:
// a driver that clicks a button which opens another modal window lets the next driver run on it.
class ScopedModalDrivers {
  public:
    using Driver = std::function<void(QWidget& window)>;

    explicit ScopedModalDrivers(std::deque<Driver> drivers);
    ~ScopedModalDrivers();
    ScopedModalDrivers(const ScopedModalDrivers&) = delete;
    ScopedModalDrivers& operator=(const ScopedModalDrivers&) = delete;

    // Drivers not used yet.
    std::size_t Remaining() const { return drivers_.size(); }
    // Modal windows shown while this object lived.
    std::size_t WindowsShown() const { return shown_; }

  private:
    friend int RunModalWindow(QDialog& window);
    std::deque<Driver> drivers_;
    std::size_t shown_ = 0;
    ScopedModalDrivers* previous_;
};

}  // namespace kestrovane
