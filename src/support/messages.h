#pragma once

// The library's message boxes that the message mode of the call silences. In quiet mode they show
// nothing and format nothing; without a display they print the text on standard error.
//
//     ShowMessageUnlessQuiet(app, "Not familiar with format of %s.", path);
//
// The format is always the program's own. A file's name or content is an argument, never a format.

#include <fmt/printf.h>

#include <string_view>

#include "platform/message_box.h"
#include "support/app.h"

namespace kestrovane {

// A box with the text, the error icon and OK, unless the mode is quiet.
void ShowErrorUnlessQuiet(const CKestrovaneApp& app, std::string_view text);

// A box with the arguments formatted by printf conventions (type-safe, the same in every locale),
// OK and no icon, unless the mode is quiet.
template <class... A>
void ShowMessageUnlessQuiet(const CKestrovaneApp& app, std::string_view format, const A&... args) {
    if (app.IsQuiet())
        return;
    ShowMessageBox(fmt::sprintf(format, args...), MessageButtons::Ok, MessageIcon::None);
}

}  // namespace kestrovane
