/*
 * Asks the app for quiet mode first, so a silenced call never reaches ShowMessageBox.
 */
#include "support/messages.h"

namespace kestrovane {

void ShowErrorUnlessQuiet(const CKestrovaneApp& app, std::string_view text) {
    if (app.IsQuiet())
        return;
    ShowMessageBox(text, MessageButtons::Ok, MessageIcon::Error);
}

}  // namespace kestrovane
