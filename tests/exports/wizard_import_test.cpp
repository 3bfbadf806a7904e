// A layout in fixed columns taught through the import dialog's "Use Wizard", saved with a guess
// routine of its own, and then found again for another list that the host names.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "conversion/source_table.h"
#include "exports/auto_kestrovane.h"
#include "exports/import_fixture.h"
#include "exports/kestrovane_export.h"
#include "platform/gui.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTreeWidget>
#include <QWizard>
#include <QWizardPage>
#include <QtTest/QTest>

namespace kestrovane::testing {
namespace {

// Fields without separators between them: code, shape word, size and hole or second size.
constexpr const char* kColumnsList =
    "D10CIR0.0500.020\r\n"
    "D11REC0.0600.040\r\n";

template <typename T>
T& Control(QWidget& parent, const char* name, const char* page = nullptr) {
    QWidget* scope = page != nullptr ? parent.findChild<QWizardPage*>(QString::fromLatin1(page)) : &parent;
    T* child = scope != nullptr ? scope->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (child == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return *child;
}

void Click(QAbstractButton& button) {
    if (qobject_cast<QCheckBox*>(&button) != nullptr || qobject_cast<QRadioButton*>(&button) != nullptr)
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
    else
        QTest::mouseClick(&button, Qt::LeftButton);
}

void ClickWizard(QWidget& window, QWizard::WizardButton which) {
    Click(*qobject_cast<QWizard*>(&window)->button(which));
}

void PressOk(QWidget& dialog) {
    Click(*Control<QDialogButtonBox>(dialog, "buttons").button(QDialogButtonBox::Ok));
}

using WizardImportTest = ImportTest;

TEST_F(WizardImportTest, AListInFixedColumnsIsTaughtThroughUseWizardAndFoundAgain) {
    const std::string list = WriteList("board.apr", kColumnsList);
    const std::filesystem::path layouts = UseLayouts({});
    std::string step5;
    std::deque<ScopedModalDrivers::Driver> drivers;
    drivers.push_back([list](QWidget& window) {
        Control<QLineEdit>(window, "fileNameEdit").setText(QString::fromStdString(list));
        Click(Control<QPushButton>(window, "useWizardButton"));
    });
    drivers.push_back([&step5](QWidget& w) {
        Click(Control<QRadioButton>(w, "columnsRadio", "CPage2"));
        ClickWizard(w, QWizard::NextButton);
        // Breaks before the shape word, the size and the second size.
        QWidget& view = Control<QWidget>(w, "breakView", "CPage3b");
        // Where the font lays the characters out: every character takes the same real advance.
        const QFontMetricsF metrics(view.font());
        for (const int column : {3, 6, 11})
            QTest::mouseClick(
                &view, Qt::LeftButton, {},
                QPoint(view.contentsRect().left() + qRound(metrics.horizontalAdvance(QString(column, 'D'))),
                       5));
        ClickWizard(w, QWizard::NextButton);
        Control<QSpinBox>(w, "codeSpin", "CPage4").setValue(1);
        Control<QSpinBox>(w, "shapeSpin", "CPage4").setValue(2);
        Control<QSpinBox>(w, "xSpin", "CPage4").setValue(3);
        Control<QSpinBox>(w, "ySpin", "CPage4").setValue(4);
        Control<QSpinBox>(w, "holeSpin", "CPage4").setValue(4);
        ClickWizard(w, QWizard::NextButton);
        // CIR is guessed a round; REC is made a rectangle.
        QComboBox& rec = Control<QComboBox>(w, "shapeCombo1", "CPage5");
        rec.setCurrentIndex(rec.findText("Rectangle"));
        Q_EMIT rec.activated(rec.currentIndex());
        ClickWizard(w, QWizard::NextButton);
        QTreeWidget& grid = Control<QTreeWidget>(w, "mappingGrid", "CPage6");
        for (int row = 0; row < grid.topLevelItemCount(); ++row) {
            for (int column = 0; column < 4; ++column)
                step5 += grid.topLevelItem(row)->text(column).toStdString() + (column < 3 ? "|" : ";");
        }
        ClickWizard(w, QWizard::FinishButton);
    });
    drivers.push_back(
        [](QWidget& box) { Click(*qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Yes)); });
    drivers.push_back([](QWidget& save) {
        Control<QLineEdit>(save, "nameEdit").setText("Columns");
        Click(Control<QPushButton>(save, "guessButton"));
        PressOk(save);
    });
    drivers.push_back([](QWidget& routine) {
        // The type holds the text "REC" on one line, chosen from a sample of it.
        Click(Control<QRadioButton>(routine, "stringsRadio"));
        Click(Control<QPushButton>(routine, "selectFileButton"));
        QPlainTextEdit& text = Control<QPlainTextEdit>(routine, "fileText");
        const int at = static_cast<int>(text.toPlainText().indexOf(QStringLiteral("REC")));
        QTextCursor cursor = text.textCursor();
        cursor.setPosition(at);
        cursor.setPosition(at + 3, QTextCursor::KeepAnchor);
        text.setTextCursor(cursor);
        Click(Control<QPushButton>(routine, "addButton"));
        EXPECT_EQ(Control<QListWidget>(routine, "stringList").count(), 1);
        PressOk(routine);
    });
    // The file dialog of "Select File -->", opened from the guess routine's driver.
    drivers.push_back([list](QWidget& open) {
        Control<QLineEdit>(open, "fileNameEdit").setText(QString::fromStdString(list));
        Click(*Control<QDialogButtonBox>(open, "buttonBox").button(QDialogButtonBox::Open));
    });
    IMPORT_APERTURE_INFO info = SingleImport();
    {
        ScopedModalDrivers modal(std::move(drivers));
        ASSERT_TRUE(RunKestrovane(module_, info));
        EXPECT_EQ(modal.Remaining(), 0u);
    }
    EXPECT_EQ(step5, "D10|C|0.05|0.02;D11|R|0.06|0.04;");
    const std::string environment =
        "[<4\r\nin.pho\r\n3 6 11\r\n10 0 0.05 0.02\r\n11 2 0.06 0.04\r\n"
        "0\r\n0\r\n18688 20736 20224\r\n1.0 1.0 0.0005\r\n0 0\r\n]\r\n";
    EXPECT_EQ(TempFolder::Read(EnvironmentFile()), environment);
    EXPECT_EQ(info.result, "FileName=" + list + ", FileType=, AutoLoadGerberFiles=False");
    const std::string saved = TempFolder::Read(layouts / "Columns.wzd");
    EXPECT_NE(saved.find("Columns : 3, 6, 11\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Guess Mode : 1\r\nGuess Strings :\r\n\tREC\r\n"), std::string::npos);

    // Another list of the layout, named by the host without a type: the saved layout recognises it,
    // and the wizard converts it from its last step.
    const std::string other = WriteList("other.apr", "D20REC0.1000.050\r\nD21CIR0.0300.000\r\n");
    const std::string params = "FileN=" + other;
    IMPORT_APERTURE_INFO again = SingleImport(params);
    std::string shown;
    {
        ScopedModalDrivers modal({[&shown](QWidget& w) {
            shown = w.windowTitle().toStdString();
            ClickWizard(w, QWizard::FinishButton);
        }});
        ASSERT_TRUE(RunKestrovane(module_, again));
        EXPECT_EQ(modal.WindowsShown(), 1u);
    }
    EXPECT_EQ(shown, "Aperture File Wizard - Step 5 of 5");
    EXPECT_EQ(TempFolder::Read(EnvironmentFile()),
              "[<4\r\nin.pho\r\n3 6 11\r\n20 2 0.1 0.05\r\n21 0 0.03 0\r\n"
              "0\r\n0\r\n18688 20736 20224\r\n1.0 1.0 0.0005\r\n0 0\r\n]\r\n");
    EXPECT_EQ(again.result, params);
}

TEST_F(WizardImportTest, AListIsGuessedBySavedLayoutsBeforeTheBuiltInFormats) {
    const std::string list = WriteList("board.apr", kGuessableMilsList);
    {
        UseLayouts({{"Mils", MilsLayout({"Dcode", "Shape"})}});
        ApertureListChoice choice;
        choice.path = list;
        ASSERT_TRUE(GuessApertureSourceOrWizard(module_, choice));
        EXPECT_TRUE(choice.isWizardLayout);
        EXPECT_EQ(choice.layoutTitle, "Mils");
        EXPECT_EQ(choice.source, NoApertureSource);
    }
    {
        // Without a layout that recognises it, the built-in format borne out by a trial.
        UseLayouts({{"Mils", MilsLayout({"not in the list"})}});
        ApertureListChoice choice;
        choice.path = list;
        ASSERT_TRUE(GuessApertureSourceOrWizard(module_, choice));
        EXPECT_FALSE(choice.isWizardLayout);
        EXPECT_EQ(choice.source, ApSource7Source);
        EXPECT_FALSE(module_.conversion.input.InputFile);
    }
}

}  // namespace
}  // namespace kestrovane::testing
