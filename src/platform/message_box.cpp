/*
 * Asks the user through a modal Qt box, or prints the text on standard error and picks a fixed
 * answer when no display is available. ShowMessageBox makes that choice first, then pairs each
 * button it adds with an answer and looks up the clicked one after the box has closed.
 * UnattendedAnswer serves both ways: it gives the printed answer and, except for YesNoCancel, the
 * one for Escape.
 */
#include "platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <string>

#include "platform/display_text.h"
#include "platform/gui.h"

namespace kestrovane {

namespace {

// What a box answers when nobody can click it: a question No, a box with Cancel Cancel.
MessageAnswer UnattendedAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::Ok:
            break;
    }
    return MessageAnswer::Ok;
}

const char* AnswerName(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Yes:
            return "Yes";
        case MessageAnswer::No:
            return "No";
        case MessageAnswer::Cancel:
            return "Cancel";
        case MessageAnswer::Ok:
            break;
    }
    return "OK";
}

// Ends the text with exactly one line break, however many it came with: "Done\n\n" and "Done" both
// print as "Done\n", and an empty text prints a blank line.
MessageAnswer PrintInstead(std::string_view text, MessageButtons buttons, std::string_view answerParameter) {
    std::string message(text);
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    message += '\n';
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
    const MessageAnswer answer = UnattendedAnswer(buttons);
    // A box with OK alone leaves nothing to decide, so no notice about the answer follows it.
    if (buttons != MessageButtons::Ok) {
        std::string notice = std::string("no display to ask on: answered ") + AnswerName(answer);
        if (!answerParameter.empty())
            notice += "; the parameter \"" + std::string(answerParameter) + "\" answers this question";
        PrintNotice(notice);
    }
    return answer;
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer ShowMessageBox(std::string_view text, MessageButtons buttons, MessageIcon icon,
                             std::string_view answerParameter) {
    // This has to come before the box is built: DisplayAvailable makes the QApplication when there
    // is none, and Qt cannot create a widget without one.
    if (!DisplayAvailable())
        return PrintInstead(text, buttons, answerParameter);

    QMessageBox box(ActiveOwnerWindow());
    box.setWindowTitle(QStringLiteral("Kestrovane"));
    // Otherwise Qt guesses the format, and a text that holds something like "<b>" could be shown
    // as markup instead of as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(text));
    box.setIcon(BoxIcon(icon));

    struct Choice {
        QAbstractButton* button;
        MessageAnswer answer;
    };
    // The buttons belong to the box, so these pointers hold only while it lives. The order of
    // adding matters, as the first entry becomes the default button.
    std::vector<Choice> choices;
    const auto add = [&](QMessageBox::StandardButton standard, MessageAnswer answer) {
        choices.push_back({box.addButton(standard), answer});
    };
    switch (buttons) {
        case MessageButtons::Ok:
            add(QMessageBox::Ok, MessageAnswer::Ok);
            break;
        case MessageButtons::OkCancel:
            add(QMessageBox::Ok, MessageAnswer::Ok);
            add(QMessageBox::Cancel, MessageAnswer::Cancel);
            break;
        case MessageButtons::YesNo:
            add(QMessageBox::Yes, MessageAnswer::Yes);
            add(QMessageBox::No, MessageAnswer::No);
            break;
        case MessageButtons::YesNoCancel:
            add(QMessageBox::Yes, MessageAnswer::Yes);
            add(QMessageBox::No, MessageAnswer::No);
            add(QMessageBox::Cancel, MessageAnswer::Cancel);
            break;
    }
    // The first button is the default. Escape is Cancel when there is one, else No, else OK.
    box.setDefaultButton(qobject_cast<QPushButton*>(choices.front().button));
    // YesNoCancel is the one set where the two differ: unattended it answers No, but Escape means
    // Cancel.
    const MessageAnswer escapeAnswer =
        buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : UnattendedAnswer(buttons);
    for (const Choice& choice : choices) {
        if (choice.answer == escapeAnswer)
            box.setEscapeButton(choice.button);
    }

    // The result of the modal run is not used, since the clicked button decides. A box that ends
    // without a click, as when it is rejected from code, matches no entry and gets the Escape
    // answer.
    RunModalWindow(box);
    for (const Choice& choice : choices) {
        if (box.clickedButton() == choice.button)
            return choice.answer;
    }
    return escapeAnswer;
}

// True only for a clicked Yes; Escape and a missing display both come out as No and so give false.
bool AskYesNo(std::string_view question, std::string_view answerParameter, MessageIcon icon) {
    return ShowMessageBox(question, MessageButtons::YesNo, icon, answerParameter) == MessageAnswer::Yes;
}

}  // namespace kestrovane
