/*
 * Loads a text file whole and shows it in a modal dialog, or prints it on standard error when
 * there is no display. ReadTextFile evens out the line ends first, so both ways show the same
 * text.
 */
#include "platform/text_window.h"

#include <QDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPushButton>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/display_text.h"
#include "platform/gui.h"
#include "platform/native_path.h"
#include "ui_TextFileWindow.h"

namespace kestrovane {

namespace {

// The file as a text-mode read gives it: CR LF is one line end and Ctrl-Z ends the text.
bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in)
        return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return false;
    text.clear();
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1A')
            break;
        // Only a CR right before an LF is dropped; one standing alone stays, so "a\r\nb\rc"
        // becomes "a\nb\rc".
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    return true;
}

}  // namespace

bool ShowTextFileWindow(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text))
        return false;
    if (!DisplayAvailable()) {
        PrintNotice("the file " + path + " reads:");
        // Ends the last line, so that whatever is printed next starts on its own; an empty file
        // prints nothing more.
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        return true;
    }
    QDialog window(ActiveOwnerWindow());
    Ui::TextFileWindow ui;
    ui.setupUi(&window);
    window.setWindowTitle(QFileInfo(DisplayText(path)).fileName());
    ui.text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui.text->setPlainText(DisplayText(text));
    // The form must have a Close button, as button() gives null for one it lacks. Being the
    // default, it answers Enter although the text has the focus.
    ui.buttons->button(QDialogButtonBox::Close)->setDefault(true);
    ui.text->setFocus();
    RunModalWindow(window);
    return true;
}

}  // namespace kestrovane
