/*
 * Checks that one call replaces a text in a control found by its object name, whatever kind of
 * control it is. The test builds a dialog with six kinds of controls, replaces "%s" in each and
 * reads the results back through the controls' own getters. Later calls work on the texts that
 * earlier ones left, so their order matters.
 */
#include "support/controls/item_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace kestrovane {
namespace {

TEST(ItemText, ReplacesInTheNamedControl) {
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "support_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    // A process can have just one application object, and another test may have made it already.
    // It is declared before the dialog so that it is destroyed after it.
    if (QApplication::instance() == nullptr)
        app = std::make_unique<QApplication>(argc, argv);

    QDialog dialog;
    // The parent takes ownership, so the dialog deletes the controls made with `new` below.
    auto add = [&dialog]<typename Control>(Control* control, const char* objectName) {
        control->setObjectName(objectName);
        control->setParent(&dialog);
        return control;
    };
    QLabel* label = add(new QLabel("Units: %s, sizes in %s"), "units");
    QPushButton* button = add(new QPushButton("&Use %s"), "use");
    QGroupBox* group = add(new QGroupBox("Sizes (%s)"), "sizes");
    QLineEdit* line = add(new QLineEdit("0.5 %s"), "size");
    QPlainTextEdit* notes = add(new QPlainTextEdit("<b>%s</b>"), "notes");
    QComboBox* combo = add(new QComboBox, "unit");
    // Only an editable combo box has an edit text, which currentText then returns.
    combo->setEditable(true);
    combo->setEditText("%s only");

    for (const char* control : {"units", "use", "sizes", "size", "notes", "unit"})
        ReplaceInItemText(&dialog, control, "%s", "mm");
    EXPECT_EQ(label->text(), "Units: mm, sizes in mm");
    EXPECT_EQ(button->text(), "&Use mm");
    EXPECT_EQ(group->title(), "Sizes (mm)");
    EXPECT_EQ(line->text(), "0.5 mm");
    EXPECT_EQ(notes->toPlainText(), "<b>mm</b>");
    EXPECT_EQ(combo->currentText(), "mm only");

    // 8-bit texts are UTF-8 where valid, else Latin-1.
    ReplaceInItemText(&dialog, "units", "mm", "\xC2\xB5m");
    EXPECT_EQ(label->text(), QString::fromUtf8("Units: \xC2\xB5m, sizes in \xC2\xB5m"));
    // A lone B5 byte is not valid UTF-8, so it is read as Latin-1 and yields the same sign as the
    // two bytes above.
    ReplaceInItemText(&dialog, "size", "mm", "\xB5m");
    EXPECT_EQ(line->text(), QString::fromUtf8("0.5 \xC2\xB5m"));

    // No such control, nothing to find: nothing changes.
    ReplaceInItemText(&dialog, "missing", "%s", "mm");
    ReplaceInItemText(&dialog, "use", "", "x");
    // "Use" does occur in the button's text, so a change would show.
    ReplaceInItemText(nullptr, "use", "Use", "x");
    EXPECT_EQ(button->text(), "&Use mm");
}

}  // namespace
}  // namespace kestrovane
