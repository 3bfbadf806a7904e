#pragma once

// Small helpers for dialog windows: filling combo boxes, button images, enabling and removing
// controls, validation messages, texts used as formats, owners, keyboard queues and the like.
// Controls are found by their object name, as the .ui file gives it, anywhere below the dialog.

#include <QPointer>
#include <QWidget>

#include <fmt/printf.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "support/string_util.h"

class QComboBox;

namespace kestrovane {

// ---- Combo boxes ----

// Adds the texts in order when the combo box is empty.
void FillComboIfEmpty(QComboBox* combo, TextTable texts);
// FillComboIfEmpty on the named combo box, then selects the entry at selection (none for an index
// that names no entry); the selected index, or -1.
int FillComboAndSelect(QWidget* dialog, std::string_view name, TextTable texts, int selection);
// The index of the entry that equals the combo box's own text, trimmed, ignoring case; -1 when none.
int FindComboText(QComboBox* combo);
// The selected index; when nothing is selected (or an editable box's text was changed since),
// FindComboText.
int GetComboSelection(QComboBox* combo);

// ---- Buttons ----

// A button named in a dialog and the image file that it shows.
struct ButtonImage {
    std::string_view button;
    std::string_view image;
};
// Gives each named button its icon; the name of the last button given one, "" when none.
std::string SetButtonIcons(QWidget* dialog, std::initializer_list<ButtonImage> icons);
// Gives each named button its picture at the picture's own size; the button keeps it.
void SetButtonBitmaps(QWidget* dialog, std::initializer_list<ButtonImage> bitmaps);

// ---- Enabling and removing ----

void EnableDlgItems(QWidget* dialog, bool enable, std::initializer_list<std::string_view> names);
// Every child widget of the window, first to last (what they hold follows them).
void EnableChildWindows(QWidget* window, bool enable);
// Deletes the named controls.
void DestroyDlgItems(QWidget* dialog, std::initializer_list<std::string_view> names);

// ---- Validation ----

// Shows the message with the error icon; then, when a control is given, it gets the focus and an
// edit box has its text selected. Always false, for an OK handler that stays open:
//
//     if (width > 1000) return FailDataExchange(ui.width, "Width must be less than 1000.");
bool FailDataExchange(QWidget* control, std::string_view message);
template <class... A>
bool FailDataExchangeFormat(QWidget* control, std::string_view format, const A&... args) {
    return FailDataExchange(control, fmt::sprintf(format, args...));
}

// ---- Texts ----

// The text a control shows: a label's, a button's, an edit box's, a combo box's, a group box's
// title; a window's title for a window.
std::string WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, std::string_view text);

// The named control's text, which the dialog's .ui file gives as a printf format, formatted with
// the arguments, becomes its text: "%d files found" becomes "12 files found".
template <class... A>
void FormatDlgItemText(QWidget* dialog, std::string_view name, const A&... args);
// The same on a window's or control's own text.
template <class... A>
void FormatWindowText(QWidget* window, const A&... args) {
    if (window != nullptr)
        SetWidgetText(window, fmt::sprintf(WidgetText(window), args...));
}
// The named control's text read as an integer (atoi): 0 when it holds none or is missing.
int DlgItemTextToInt(QWidget* dialog, std::string_view name);

// The named control anywhere below the dialog; null when there is none.
QWidget* FindControl(const QWidget* dialog, std::string_view name);

template <class... A>
void FormatDlgItemText(QWidget* dialog, std::string_view name, const A&... args) {
    FormatWindowText(FindControl(dialog, name), args...);
}

// ---- Windows ----

// The window still exists.
bool IsLiveWindow(const QPointer<QWidget>& window);
// Gives the focus to a window that exists and is visible.
void FocusIfVisible(QWidget* window);
// The window given; else the active window; else the first visible top-level window of the
// application; else none (the desktop). A minimised result gives none.
QWidget* ChooseOwnerWindow(QWidget* window);

// ---- Keyboard and mouse ----

// Throws away the key events already waiting for the window (all windows when null), so that keys
// typed ahead of a refusal are not taken.
void DiscardKeyboardMessages(QWidget* window);
// The key events waiting for target (all when null) are dropped until the events waiting now have
// been handled. With textOnly, only presses that type a character (Backspace included).
void DiscardQueuedKeyEvents(QObject* target, bool textOnly);
// DiscardKeyboardMessages for the window, then a context-menu request to it at the mouse position.
void PostContextMenuAtCursor(QWidget* window);
// Bit 1 Shift, bit 2 Ctrl, bit 4 Alt, for the keys held down now; 0 without windows.
int GetModifierKeys();

// ---- Identifiers ----

// A new random UUID as text ("6f1c...-..."), "x" when none can be made.
std::string NewGuidText();

}  // namespace kestrovane
