/*
 * Replaces one substring by another in whatever text a named control shows. The two byte strings
 * are decoded to QString first; a template then finds the control's class, reads its text, runs
 * the passed lambda on it and writes the result back. Nothing is kept between calls.
 */
#include "support/controls/item_text.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringDecoder>
#include <QTextEdit>
#include <QWidget>

namespace kestrovane {

namespace {

// 8-bit text as UTF-8 where it is valid, else as Latin-1.
QString FromEightBit(const char* text) {
    const QByteArray bytes(text);
    // Stateless makes a sequence cut off at the end an error instead of a remainder kept for a
    // next call, so such text also falls back to Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : decoded;
}

// Applies `edit` to the text the control shows; other kinds of control show none.
template <typename Edit>
void EditControlText(QWidget* control, Edit edit) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(edit(label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(edit(button->text()));
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(edit(line->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(edit(group->title()));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(edit(plain->toPlainText()));
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setPlainText(edit(rich->toPlainText()));
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && combo->isEditable()) {
        combo->setEditText(edit(combo->currentText()));
    }
}

}  // namespace

void ReplaceInItemText(QWidget* dialog, const char* controlName, const char* from, const char* to) {
    // An empty pattern would match between all characters, so it is refused here. A null `to` is
    // allowed and deletes the matches.
    if (dialog == nullptr || controlName == nullptr || from == nullptr || *from == '\0')
        return;
    QWidget* const control = dialog->findChild<QWidget*>(QString::fromLatin1(controlName));
    if (control == nullptr)
        return;
    const QString before = FromEightBit(from);
    const QString after = FromEightBit(to != nullptr ? to : "");
    // The lambda gets its own copy because replace() works in place. Replacements are not searched
    // again: "a" to "aa" turns "aba" into "aabaa".
    EditControlText(control, [&](QString text) { return text.replace(before, after); });
}

}  // namespace kestrovane
