#pragma once

// Message boxes. With a display the box is modal and its text is plain text. Without one the text
// goes to standard error and the box answers at once: a question No, a box with Cancel Cancel, any
// other OK, with a line that says so and names the parameter that would have answered it.
//
//     if (AskYesNo("Add length and size?", "AddLengthAndSize", MessageIcon::Question)) ...

#include <string_view>

namespace kestrovane {

enum class MessageIcon { None, Error, Warning, Information, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Shows text in a box with the buttons and the icon. The first button is the default.
// answerParameter names the key of a parameter list that answers the question without a box; it
// is only shown in the line printed without a display.
MessageAnswer ShowMessageBox(std::string_view text, MessageButtons buttons = MessageButtons::Ok,
                             MessageIcon icon = MessageIcon::None, std::string_view answerParameter = {});

// A Yes/No box; true for Yes. Without a display: false.
bool AskYesNo(std::string_view question, std::string_view answerParameter = {},
              MessageIcon icon = MessageIcon::None);

}  // namespace kestrovane
