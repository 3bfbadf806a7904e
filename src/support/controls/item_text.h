#pragma once

// Editing the text that a dialog's control shows.

class QWidget;

namespace kestrovane {

// Replaces every occurrence of `from` by `to` in the text of the control named `controlName`
// inside `dialog`: the text of a label, button or line edit, the title of a group box, the plain
// text of a text box or the edit text of an editable combo box. Nothing happens when there is no
// such control or `from` is empty.
void ReplaceInItemText(QWidget* dialog, const char* controlName, const char* from, const char* to);

}  // namespace kestrovane
