/*
 * Helpers for dialogs whose controls are addressed by object name: they fill combo boxes, set
 * button pictures, enable or delete controls, move texts in and out, and deal with focus and
 * pending keys. Names are resolved through FindControl, whose null result for an unknown name the
 * callers tolerate. Text access is chosen by the control's class. KeyEventFence outlives the call
 * that creates it: it filters the application's events until its own posted event arrives.
 */
#include "support/controls/window_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QUuid>

#include "platform/display_text.h"
#include "platform/message_box.h"
#include "support/numbers.h"

namespace kestrovane {

namespace {

QComboBox* FindCombo(QWidget* dialog, std::string_view name) {
    // qobject_cast passes null through, so one null test in the caller covers both a missing
    // control and one of another class.
    return qobject_cast<QComboBox*>(FindControl(dialog, name));
}

// Drops key events until the events that wait now have been handled. It marks that moment by an
// event posted to itself at the lowest priority, which arrives after every key event that the
// application has already been handed.
class KeyEventFence : public QObject {
  public:
    KeyEventFence(QObject* target, bool textOnly) : target_(target), textOnly_(textOnly) {
        // A filter on the application object sees the events of all receivers, so a fence made
        // with a null target drops keys for the whole application.
        qApp->installEventFilter(this);
        // The event queue owns the posted event and deletes it after delivery.
        QCoreApplication::postEvent(this, new QEvent(FenceEvent()), Qt::LowEventPriority);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        if (target_ != nullptr && watched != target_)
            return false;
        // With textOnly, key releases and keys without text, such as the arrows, still get
        // through.
        if (textOnly_ && (type != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text().isEmpty()))
            return false;
        // Returning true ends the event here; its receiver never gets it.
        return true;
    }

    bool event(QEvent* event) override {
        // Other events must reach the base class, which also carries out the deferred delete
        // requested below.
        if (event->type() != FenceEvent())
            return QObject::event(event);
        qApp->removeEventFilter(this);
        // The object is still inside its own event handler, so it cannot be deleted directly.
        deleteLater();
        return true;
    }

  private:
    static QEvent::Type FenceEvent() {
        // The static registers the type once, so all fences share one number instead of using up a
        // new one each time.
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    QPointer<QObject> target_;
    bool textOnly_;
};

}  // namespace

// ---- Combo boxes ----

void FillComboIfEmpty(QComboBox* combo, TextTable texts) {
    if (combo == nullptr || combo->count() != 0)
        return;
    for (const char* text : texts) {
        // A null entry ends the table early; texts after it are not added.
        if (text == nullptr)
            break;
        combo->addItem(DisplayText(text));
    }
}

int FillComboAndSelect(QWidget* dialog, std::string_view name, TextTable texts, int selection) {
    QComboBox* combo = FindCombo(dialog, name);
    if (combo == nullptr)
        return -1;
    FillComboIfEmpty(combo, texts);
    // A selection outside the list clears the current one: with 3 entries, 3 and -1 both give -1.
    combo->setCurrentIndex(selection >= 0 && selection < combo->count() ? selection : -1);
    return combo->currentIndex();
}

int FindComboText(QComboBox* combo) {
    if (combo == nullptr)
        return -1;
    // MatchFixedString compares whole texts without regard to case, so a typed " red " finds the
    // entry "Red". Only the typed text is trimmed, not the entries.
    return combo->findText(combo->currentText().trimmed(), Qt::MatchFixedString);
}

int GetComboSelection(QComboBox* combo) {
    if (combo == nullptr)
        return -1;
    const int index = combo->currentIndex();
    // In an editable combo box the current index can stay on an old entry while other text is
    // typed, so it counts only if the text still matches that entry. Otherwise the text itself is
    // looked up.
    if (index >= 0 && (!combo->isEditable() || combo->currentText() == combo->itemText(index)))
        return index;
    return FindComboText(combo);
}

// ---- Buttons ----

std::string SetButtonIcons(QWidget* dialog, std::initializer_list<ButtonImage> icons) {
    std::string last;
    for (const ButtonImage& pair : icons) {
        auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, pair.button));
        if (button == nullptr)
            continue;
        button->setIcon(QIcon(DisplayText(pair.image)));
        // Set only for buttons that were found, so the result is the last such name, or empty if
        // there was none.
        last = pair.button;
    }
    return last;
}

void SetButtonBitmaps(QWidget* dialog, std::initializer_list<ButtonImage> bitmaps) {
    for (const ButtonImage& pair : bitmaps) {
        auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, pair.button));
        if (button == nullptr)
            continue;
        const QPixmap picture(DisplayText(pair.image));
        button->setIcon(QIcon(picture));
        // The icon size follows the picture so that it is shown at its full size; SetButtonIcons
        // leaves the button's icon size alone.
        button->setIconSize(picture.size());
    }
}

// ---- Enabling and removing ----

void EnableDlgItems(QWidget* dialog, bool enable, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (QWidget* control = FindControl(dialog, name))
            control->setEnabled(enable);
    }
}

void EnableChildWindows(QWidget* window, bool enable) {
    if (window == nullptr)
        return;
    // Direct children are enough because Qt disables a widget's descendants along with it. The
    // window itself keeps its state.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enable);
}

void DestroyDlgItems(QWidget* dialog, std::initializer_list<std::string_view> names) {
    // Deleting null does nothing, so unknown names are harmless. Each name is looked up just
    // before its delete, so a control that went with its parent earlier in the list is simply not
    // found again. Pointers to these controls held elsewhere become invalid.
    for (std::string_view name : names)
        delete FindControl(dialog, name);
}

// ---- Validation ----

bool FailDataExchange(QWidget* control, std::string_view message) {
    ShowMessageBox(message, MessageButtons::Ok, MessageIcon::Error);
    if (control != nullptr) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
    // The constant result lets a validating function report the problem and fail in one return
    // statement.
    return false;
}

// ---- Texts ----

std::string WidgetText(const QWidget* widget) {
    if (widget == nullptr)
        return {};
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return LibraryText(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return LibraryText(button->text());
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return LibraryText(edit->text());
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return LibraryText(combo->currentText());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return LibraryText(group->title());
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return LibraryText(plain->toPlainText());
    // A widget of none of the classes above answers with its window title, and SetWidgetText falls
    // back in the same way.
    return LibraryText(widget->windowTitle());
}

void SetWidgetText(QWidget* widget, std::string_view text) {
    if (widget == nullptr)
        return;
    const QString shown = DisplayText(text);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // Without this the label would guess the format, and a text such as "<b>x</b>" would
        // appear as a bold x.
        label->setTextFormat(Qt::PlainText);
        label->setText(shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(shown);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(shown);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // An editable combo box takes any text here; one that is not editable only selects a
        // matching entry and otherwise stays as it is.
        combo->setCurrentText(shown);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(shown);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(shown);
    } else {
        widget->setWindowTitle(shown);
    }
}

int DlgItemTextToInt(QWidget* dialog, std::string_view name) {
    // A missing control reads as an empty text. The temporary string lives until AtoI has
    // returned, so the pointer stays valid for the call.
    return AtoI(WidgetText(FindControl(dialog, name)).c_str());
}

QWidget* FindControl(const QWidget* dialog, std::string_view name) {
    // An empty name must not reach findChild, which could then answer with a child that was never
    // asked for.
    if (dialog == nullptr || name.empty())
        return nullptr;
    // The search covers all levels, so controls nested in group boxes are found too.
    return dialog->findChild<QWidget*>(DisplayText(name));
}

// ---- Windows ----

bool IsLiveWindow(const QPointer<QWidget>& window) {
    // Qt clears a QPointer when its object is destroyed; a hidden window still counts as live.
    return !window.isNull();
}

void FocusIfVisible(QWidget* window) {
    if (window != nullptr && window->isVisible())
        window->setFocus(Qt::OtherFocusReason);
}

QWidget* ChooseOwnerWindow(QWidget* window) {
    QWidget* owner = window;
    // Widget windows exist only under a QApplication, so with any other application object, or
    // none, the owner stays null.
    if (owner == nullptr && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        owner = QApplication::activeWindow();
        if (owner == nullptr) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible()) {
                    owner = top;
                    break;
                }
            }
        }
    }
    // This also applies to a window the caller passed in: if it is minimized the answer is null,
    // and no other window is tried.
    if (owner != nullptr && owner->isMinimized())
        return nullptr;
    return owner;
}

// ---- Keyboard and mouse ----

void DiscardQueuedKeyEvents(QObject* target, bool textOnly) {
    if (QCoreApplication::instance() == nullptr)
        return;
    new KeyEventFence(target, textOnly);  // deletes itself once the waiting events are handled
}

void DiscardKeyboardMessages(QWidget* window) {
    DiscardQueuedKeyEvents(window, false);
}

void PostContextMenuAtCursor(QWidget* window) {
    if (window == nullptr)
        return;
    DiscardKeyboardMessages(window);
    const QPoint global = QCursor::pos();
    // Posted at normal priority, the event is delivered ahead of the fence's low-priority one, so
    // waiting keys are still being dropped when the window receives it. It needs the position in
    // the window's coordinates as well as the global one.
    QCoreApplication::postEvent(
        window, new QContextMenuEvent(QContextMenuEvent::Mouse, window->mapFromGlobal(global), global));
}

int GetModifierKeys() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    // Asks for the keys held at this moment, not those recorded with the last event. Shift and Alt
    // together give 1 + 4 = 5.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    int keys = 0;
    if (held.testFlag(Qt::ShiftModifier))
        keys |= 1;
    if (held.testFlag(Qt::ControlModifier))
        keys |= 2;
    if (held.testFlag(Qt::AltModifier))
        keys |= 4;
    return keys;
}

// ---- Identifiers ----

std::string NewGuidText() {
    const std::string text = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    return text.empty() ? std::string("x") : text;
}

}  // namespace kestrovane
