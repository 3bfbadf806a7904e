#pragma once

// Working the wizard's real windows from a test: the controls of a page by name, the wizard's
// buttons, message boxes, and an aperture file made current as a conversion makes it.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWizard>
#include <QWizardPage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/widgets.h"
#include "conversion/conversion.h"
#include "wizard/wizard_fixture.h"

namespace kestrovane::testing {

// A control of one page of the wizard ("CPage2" to "CPage6").
template <typename T>
T* PageChild(QWidget& wizard, const char* page, const char* name) {
    QWizardPage* p = Child<QWizardPage>(wizard, page);
    return p != nullptr ? Child<T>(*p, name) : nullptr;
}

inline QWizard& AsWizard(QWidget& window) {
    return *qobject_cast<QWizard*>(&window);
}

inline void Next(QWidget& window) {
    Click(AsWizard(window).button(QWizard::NextButton));
}
inline void Back(QWidget& window) {
    Click(AsWizard(window).button(QWizard::BackButton));
}
inline void Finish(QWidget& window) {
    Click(AsWizard(window).button(QWizard::FinishButton));
}
// The page being shown: its object name.
inline std::string CurrentPage(QWidget& window) {
    QWizardPage* page = AsWizard(window).currentPage();
    return page != nullptr ? page->objectName().toStdString() : std::string();
}

// A driver of a message box: keeps its text and presses the button.
inline auto Answer(std::string* text, QMessageBox::StandardButton button = QMessageBox::Ok) {
    return [text, button](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_NE(box, nullptr);
        if (text != nullptr)
            *text = box->text().toStdString();
        Click(box->button(button));
    };
}

// The text of the cells of a grid, row by row, separated by '|'.
inline std::string RowText(QTreeWidget& grid, int row) {
    QTreeWidgetItem* item = grid.topLevelItem(row);
    if (item == nullptr)
        return {};
    std::string text;
    for (int column = 0; column < grid.columnCount(); ++column)
        text += (column > 0 ? "|" : "") + item->text(column).toStdString();
    return text;
}

class WizardWindowTest : public WizardTest {
  protected:
    // Makes the file the conversion's aperture file, in its folder, as the import does.
    std::string UseApertureFile(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder.Write(name, text);
        c.out.ApertureFileRealPath = file.string();
        c.out.ApertureFilePath = file.string();
        c.out.EnvironmentFilePath = (folder.path() / "__wtmp__.env").string();
        std::filesystem::current_path(folder.path());
        SetQuietMode(c, false);
        return file.string();
    }
    std::string EnvironmentText() const { return TempFolder::Read(folder.path() / "__wtmp__.env"); }
};

}  // namespace kestrovane::testing
