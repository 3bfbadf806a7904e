#include "support/controls/num_edit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "support/controls/window_helpers.h"
#include "support/widgets.h"

namespace kestrovane {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

class NumEdit : public ::testing::Test {
  protected:
    void SetUp() override { testing::EnsureWidgets(); }

    // Types the keys one after the other, as a person does: each is handled before the next.
    static QString Type(CNumEdit& edit, const QString& start, const std::vector<int>& keys) {
        edit.setText(start);
        edit.end(false);
        for (const int key : keys) {
            if (key >= ' ' && key < 0x7F)
                QTest::keyClick(&edit, static_cast<char>(key));
            else
                QTest::keyClick(&edit, static_cast<Qt::Key>(key));
            QCoreApplication::processEvents();
        }
        return edit.text();
    }
};

TEST_F(NumEdit, KeystrokesThatLeaveNoNumberAreUndone) {
    CNumEdit edit;
    edit.show();
    struct Case {
        QString start;
        std::vector<int> keys;
        QString result;
    };
    const Case cases[] = {
        {"", {'1', '2', '.', '5'}, "12.5"},
        {"12", {'a'}, "12"},
        {"12", {' '}, "12"},  // a blank never arrives
        {"1.5", {'.'}, "1.5"},
        {"7", {Qt::Key_Backspace}, "7"},  // the box is never emptied
        {"", {'-'}, ""},
        {"", {'.'}, ""},
        {"-", {'3'}, "-3"},  // a text set by the program is checked when typed into
        {"12", {Qt::Key_Backspace}, "1"},
        {"1", {'e', '3'}, "3"},  // "1e" is 1 and a word; the kept text is selected, so 3 replaces it
    };
    for (const Case& c : cases)
        EXPECT_EQ(Type(edit, c.start, c.keys), c.result) << c.start.toStdString();
}

TEST_F(NumEdit, ARefusedKeyIsSelectedAndThrowsAwayWhatWasTypedAhead) {
    CNumEdit edit;
    edit.show();
    edit.setText("1");
    edit.end(false);
    // Three keys waiting at once: the refused letter takes the two digits behind it along.
    for (const char key : {'x', '5', '6'})
        QCoreApplication::postEvent(
            &edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(key))));
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(edit.selectedText(), "1");
    // Typing goes on once they are gone: when the loop has turned.
    QCoreApplication::processEvents();
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, '7');
    EXPECT_EQ(edit.text(), "17");
}

TEST_F(NumEdit, ChecksAndValues) {
    CNumEdit edit;
    float upper = 0, lower = 0;
    edit.GetRange(upper, lower);
    EXPECT_EQ(upper, FLT_MAX);
    EXPECT_EQ(lower, -FLT_MAX);
    edit.SetRange(10, 0);
    edit.GetRange(upper, lower);
    EXPECT_EQ(upper, 10);
    EXPECT_EQ(lower, 0);

    struct Case {
        const char* text;
        unsigned checkText;
        unsigned checkWindowText;
    };
    const Case cases[] = {
        {"10", NumCheckGood, NumCheckGood},
        {" 2.5 ", NumCheckGood, NumCheckGood},
        {"11", NumCheckOutOfRange, NumCheckOutOfRange},
        {"-0.5", NumCheckOutOfRange, NumCheckOutOfRange},
        {"5abc", NumCheckGood, NumCheckNotANumber},
        {"5 mm", NumCheckGood, NumCheckNotANumber},
        {"12 mm", NumCheckOutOfRange, NumCheckOutOfRange},
        {"", NumCheckNotANumber, NumCheckNotANumber},
        {"abc", NumCheckNotANumber, NumCheckNotANumber},
        {"0x4", NumCheckGood, NumCheckNotANumber},
    };
    for (const Case& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(edit.CheckText(c.text), c.checkText) << c.text;
        EXPECT_EQ(edit.CheckWindowText(), c.checkWindowText) << c.text;
    }

    edit.SetValue(2.5f);
    EXPECT_EQ(edit.text(), "2.500000");
    EXPECT_EQ(edit.GetValue(), 2.5f);
    edit.setText("5abc");
    EXPECT_EQ(edit.GetValue(), 0.0f);
}

TEST_F(NumEdit, ShowErrorsNamesTheProblemInABox) {
    CNumEdit edit;
    edit.SetRange(10, 0);
    EXPECT_FALSE(edit.GetShowErrors());
    edit.SetShowErrors(true);
    EXPECT_TRUE(edit.GetShowErrors());
    std::vector<QString> shown;
    const auto read = [&shown](QWidget& window) {
        auto& box = static_cast<QMessageBox&>(window);
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        shown.push_back(box.text());
        box.accept();
    };
    const ScopedModalDrivers drivers({read, read});
    EXPECT_EQ(edit.CheckText("11"), NumCheckOutOfRange);
    EXPECT_EQ(edit.CheckText("x"), NumCheckNotANumber);
    EXPECT_EQ(edit.CheckText("3"), NumCheckGood);
    EXPECT_EQ(shown,
              (std::vector<QString>{"Given value is out of range.\n", "Characters must be a number.\n"}));
}

// A dialog as the wizard's are built: a plain object with its value and rule, whose window exists
// only while DoModal runs. OK keeps it open while the width is not within its bounds.
class WidthDialog : public ModalDialog {
  public:
    WidthDialog() : ModalDialog("Rectangle", "Width") {}
    float width = 0;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override {
        auto window = std::make_unique<QDialog>(owner);
        window->setWindowTitle("Rectangle");
        auto* edit = new CNumEdit(window.get());
        edit->setObjectName("width");
        edit->SetRange(100, 1);
        edit->SetValue(width);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(edit);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
        QObject::connect(buttons, &QDialogButtonBox::accepted, window.get(), [this, edit, w = window.get()] {
            if (edit->CheckWindowText() != NumCheckGood) {
                FailDataExchange(edit, "The width must lie between 1 and 100.");
                return;
            }
            width = edit->GetValue();
            w->accept();
        });
        return window;
    }
};

TEST_F(NumEdit, InADialogThatValidatesOnOk) {
    WidthDialog dialog;
    QString problem;
    bool selectedAfterProblem = false;
    const ScopedModalDrivers drivers({
        [&](QWidget& window) {
            auto* edit = window.findChild<CNumEdit*>("width");
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), "0.000000");
            QTest::keyClick(edit, Qt::Key_Return);  // OK is the default: the box below opens
            selectedAfterProblem = edit->selectedText() == edit->text() && window.focusWidget() == edit;
            QTest::keyClicks(edit, "42");  // replaces the selection
            QTest::keyClick(edit, Qt::Key_Return);
        },
        [&](QWidget& box) {
            problem = static_cast<QMessageBox&>(box).text();
            static_cast<QMessageBox&>(box).accept();
        },
    });
    EXPECT_EQ(dialog.DoModal(), DialogOk);
    EXPECT_EQ(problem, "The width must lie between 1 and 100.");
    EXPECT_TRUE(selectedAfterProblem);
    EXPECT_EQ(dialog.width, 42.0f);
    EXPECT_EQ(drivers.Remaining(), 0u);
}

TEST(NumEditDialog, WithoutDisplayIsCancelled) {
    WidthDialog dialog;
    CaptureStderr();
    EXPECT_EQ(dialog.DoModal(), DialogCancel);
    EXPECT_EQ(GetCapturedStderr(),
              "Kestrovane: no display for the dialog \"Rectangle\": cancelled; the parameter \"Width\" "
              "answers it\n");
}

}  // namespace
}  // namespace kestrovane
