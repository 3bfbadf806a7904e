#pragma once

// Text between the library's 8-bit strings and the widgets that show them. Text from a file is
// shown as UTF-8 where it is valid UTF-8 and as Latin-1 otherwise, and never as rich text: every
// label and box that shows it uses Qt::PlainText.

#include <QString>

#include <string>
#include <string_view>

namespace kestrovane {

// The text as a widget shows it: UTF-8 when the bytes are valid UTF-8, else Latin-1.
QString DisplayText(std::string_view text);
// What a person typed or chose, as the library's text (UTF-8, as file names are on this system).
std::string LibraryText(const QString& text);
// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace kestrovane
