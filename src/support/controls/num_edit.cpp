/*
 * A line edit that lets a key press take effect, then checks the whole text as a float within
 * inclusive bounds and restores the old text on failure. The public checks, GetValue and the key
 * handler all come down to Check, which picks the result code and opens the message box if errors
 * are shown. SetValue writes its text without a check.
 */
#include "support/controls/num_edit.h"

#include <QKeyEvent>

#include <fmt/printf.h>

#include "platform/display_text.h"
#include "platform/message_box.h"
#include "support/controls/window_helpers.h"
#include "support/scan.h"

namespace kestrovane {

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent) {}

void CNumEdit::GetRange(float& upper, float& lower) const {
    upper = upper_;
    lower = lower_;
}

void CNumEdit::SetRange(float upper, float lower) {
    upper_ = upper;
    lower_ = lower;
}

unsigned CNumEdit::Check(std::string_view text, bool wordMatters) const {
    float value = 0;
    std::string word;
    // The extra %s catches any non-blank rest, so "12 " reads one field and "12x" two. With bounds
    // 0 to 10, "5x" is not a number but "50x" is out of range.
    const int read = wordMatters ? Scan(text, "%f%s", value, word) : Scan(text, "%f", value);
    // A number out of range says so even when characters follow it.
    unsigned code = NumCheckGood;
    if (read >= 1 && (value > upper_ || value < lower_))
        code = NumCheckOutOfRange;
    else if (read != 1)
        code = NumCheckNotANumber;
    if (code != NumCheckGood && showErrors_) {
        ShowMessageBox(
            code == NumCheckOutOfRange ? "Given value is out of range.\n" : "Characters must be a number.\n",
            MessageButtons::Ok, MessageIcon::Error);
    }
    return code;
}

unsigned CNumEdit::CheckText(std::string_view text) const {
    return Check(text, false);
}

unsigned CNumEdit::CheckWindowText() const {
    return Check(LibraryText(text()), true);
}

void CNumEdit::SetValue(float value) {
    setText(DisplayText(fmt::sprintf("%f", value)));
}

float CNumEdit::GetValue() const {
    // Returns 0 for a failed check too, so a caller that must tell this from a real 0 has to call
    // CheckWindowText itself.
    if (CheckWindowText() != NumCheckGood)
        return 0;
    float value = 0;
    Scan(LibraryText(text()), "%f", value);
    return value;
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
    if (event->text() == QStringLiteral(" ")) {
        event->accept();
        return;
    }
    const QString kept = text();
    QLineEdit::keyPressEvent(event);
    // Keys that only move the cursor or select are no edit; anything that types or changes the
    // text must leave exactly one number within the bounds.
    if (event->text().isEmpty() && text() == kept)
        return;
    if (CheckWindowText() != NumCheckGood) {
        setText(kept);
        // With the restored text selected, the next character typed replaces all of it.
        selectAll();
        DiscardQueuedKeyEvents(this, true);
    }
}

}  // namespace kestrovane
