/*
 * Checks message boxes, modal dialogs and the decoding of text for display, without a screen or a
 * person. With no drivers in place the offscreen platform counts as no display, and the library
 * has to print its question and answer at once. While a ScopedModalDrivers object lives, windows
 * are really built, and each one is handed to the next driver in the list, which must end it.
 * DoModal and the message box functions do not return before that, so drivers are set up first and
 * their findings checked afterwards. The last test runs a helper program of its own, because a
 * failing Qt platform would take this process down with it.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/temp_folder.h"
#include "platform/dialog.h"
#include "platform/display_text.h"
#include "platform/gui.h"
#include "platform/message_box.h"

namespace kestrovane {
namespace {

using ::testing::HasSubstr;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

TEST(DisplayText, ValidUtf8AsUtf8AndAnythingElseAsLatin1) {
    // The field utf8 is what the validity check must say, and shown is the text on screen, which
    // exists for bad bytes too.
    struct Case {
        std::string bytes;
        bool utf8;
        QString shown;
    };
    // The literals are split before the e because a hex escape takes in every hex digit that
    // follows, and \x9Fe would be one escape. In the Latin-1 cases each byte becomes one
    // character: C0 AF is shown as U+00C0 and U+00AF, never as a slash.
    const Case cases[] = {
        {"D10 ROUND 0.050", true, QStringLiteral("D10 ROUND 0.050")},
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         true,
         QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                           "e")},
        {"Gr\xF6\xDF"
         "e",
         false,
         QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                           "e")},                                              // Latin-1
        {"\xC0\xAF", false, QString::fromUtf8("\xC3\x80\xC2\xAF")},            // overlong '/'
        {"\xED\xA0\x80", false, QString::fromLatin1("\xED\xA0\x80")},          // a surrogate
        {"\xF4\x90\x80\x80", false, QString::fromLatin1("\xF4\x90\x80\x80")},  // past U+10FFFF
        {"\xE2\x82", false, QString::fromLatin1("\xE2\x82")},                  // cut short
        {"\xF0\x9F\x98\x80", true, QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(DisplayText(c.bytes), c.shown) << c.bytes;
    }
}

TEST(MessageBox, WithoutDisplayPrintsAndAnswersAtOnce) {
    // The test program runs on the offscreen platform, which counts as no display.
    ASSERT_FALSE(DisplayAvailable());
    struct Case {
        MessageButtons buttons;
        const char* parameter;
        MessageAnswer answer;
        const char* printed;
    };
    // Without a display the answer is the one that does least: No where there is a No, even beside
    // Cancel, else Cancel, and Ok where nothing else is offered. The hint about a parameter
    // appears when a parameter name is given, and a box with just Ok adds no line. The text
    // already ends in a line feed, which must not be doubled.
    const Case cases[] = {
        {MessageButtons::Ok, "", MessageAnswer::Ok, "Shapes: 12 recognized\n"},
        {MessageButtons::YesNo, "Map", MessageAnswer::No,
         "Shapes: 12 recognized\nKestrovane: no display to ask on: answered No; the parameter \"Map\" "
         "answers "
         "this question\n"},
        {MessageButtons::YesNoCancel, "", MessageAnswer::No,
         "Shapes: 12 recognized\nKestrovane: no display to ask on: answered No\n"},
        {MessageButtons::OkCancel, "", MessageAnswer::Cancel,
         "Shapes: 12 recognized\nKestrovane: no display to ask on: answered Cancel\n"},
    };
    for (const Case& c : cases) {
        CaptureStderr();
        EXPECT_EQ(ShowMessageBox("Shapes: 12 recognized\n", c.buttons, MessageIcon::Question, c.parameter),
                  c.answer);
        EXPECT_EQ(GetCapturedStderr(), c.printed);
    }
    CaptureStderr();
    // This text has no line feed of its own, so one is added before the notice.
    EXPECT_FALSE(AskYesNo("Add length and size?", "AddLengthAndSize"));
    EXPECT_EQ(GetCapturedStderr(),
              "Add length and size?\nKestrovane: no display to ask on: answered No; the parameter "
              "\"AddLengthAndSize\" answers this question\n");
}

// Drives a message box: checks what it shows, then works it with one key or a click.
ScopedModalDrivers::Driver Answer(std::function<void(QMessageBox&)> work, QString* shownText = nullptr) {
    // The work is copied into the driver, but shownText is a plain pointer, so the string behind
    // it has to outlive the driver.
    return [work, shownText](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_NE(box, nullptr);
        if (shownText != nullptr)
            *shownText = box->text();
        // Texts can hold file names or other data with angle brackets, which must be shown and not
        // read as markup.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        work(*box);
    };
}

TEST(MessageBox, WithDisplayIsDrivenAndShowsPlainText) {
    // Both helpers return a function for Answer to run on the open box, so the list below reads as
    // a script.
    const auto click = [](QMessageBox::StandardButton which) {
        return [which](QMessageBox& box) { QTest::mouseClick(box.button(which), Qt::LeftButton); };
    };
    const auto key = [](Qt::Key k) { return [k](QMessageBox& box) { QTest::keyClick(&box, k); }; };
    QString shown;
    // The six entries answer the six calls below in the same order. Adding or moving a call means
    // changing the list with it.
    ScopedModalDrivers drivers({
        Answer(click(QMessageBox::Yes), &shown),
        Answer(click(QMessageBox::No)),
        Answer(key(Qt::Key_Return)),  // the first button is the default
        Answer(key(Qt::Key_Escape)),  // Escape answers a question No
        Answer(key(Qt::Key_Escape)),  // and a box with Cancel Cancel
        Answer(click(QMessageBox::Ok)),
    });
    // The platform is still the offscreen one; it is the drivers that make it count as a display.
    ASSERT_TRUE(DisplayAvailable());
    EXPECT_TRUE(AskYesNo("<b>Continue?</b>"));
    EXPECT_EQ(shown, QStringLiteral("<b>Continue?</b>"));
    EXPECT_FALSE(AskYesNo("Continue?"));
    EXPECT_TRUE(AskYesNo("Continue?"));
    EXPECT_EQ(ShowMessageBox("Continue?", MessageButtons::YesNo), MessageAnswer::No);
    EXPECT_EQ(ShowMessageBox("Go on?", MessageButtons::YesNoCancel), MessageAnswer::Cancel);
    EXPECT_EQ(ShowMessageBox("Done.", MessageButtons::Ok, MessageIcon::Error), MessageAnswer::Ok);
    // Both counts are needed: nothing remaining shows that no box was skipped, and six windows
    // show that no extra one was opened.
    EXPECT_EQ(drivers.Remaining(), 0u);
    EXPECT_EQ(drivers.WindowsShown(), 6u);
}

TEST(MessageBox, WindowWithoutDriverIsRejectedNotLeftWaiting) {
    // An empty list still counts as a display, so the box is really opened and then finds no
    // driver. It is rejected, which a question takes as No, and the test run goes on instead of
    // hanging.
    ScopedModalDrivers drivers({});
    CaptureStderr();
    EXPECT_FALSE(AskYesNo("Continue?"));
    EXPECT_THAT(GetCapturedStderr(),
                HasSubstr("Kestrovane: no test driver left for the window \"Kestrovane\": rejected\n"));
}

// The smallest dialog that can be run: a title, the name of the parameter that answers it, and a
// count of how often its window was built.
class SampleDialog : public ModalDialog {
  public:
    SampleDialog() : ModalDialog("Aperture List Units", "Units") {}
    int windowsBuilt = 0;

  protected:
    // The window belongs to the caller through the returned pointer, and the owner is passed on as
    // its parent so that it opens on top of the right window.
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override {
        ++windowsBuilt;
        auto window = std::make_unique<QDialog>(owner);
        window->setWindowTitle(QStringLiteral("Aperture List Units"));
        return window;
    }
};

TEST(ModalDialog, WithoutDisplayBuildsNothingAndCancels) {
    SampleDialog dialog;
    CaptureStderr();
    EXPECT_EQ(dialog.DoModal(), DialogCancel);
    EXPECT_EQ(
        GetCapturedStderr(),
        "Kestrovane: no display for the dialog \"Aperture List Units\": cancelled; the parameter \"Units\" "
        "answers it\n");
    // The refusal has to come before CreateWindow, so that no widget is made without a display.
    EXPECT_EQ(dialog.windowsBuilt, 0);
}

TEST(ModalDialog, ResultIsHowTheWindowEnded) {
    // The driver checks that the window is up and modal before it ends it with the given code.
    const auto end = [](int code) {
        return [code](QWidget& window) {
            auto& dialog = static_cast<QDialog&>(window);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.isModal());
            dialog.done(code);
        };
    };
    ScopedModalDrivers drivers({
        end(QDialog::Accepted),
        end(QDialog::Rejected),
        end(10),
        [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); },
    });
    SampleDialog dialog;
    EXPECT_EQ(dialog.DoModal(), DialogOk);
    EXPECT_EQ(dialog.DoModal(), DialogCancel);
    // Accepted and Rejected become DialogOk and DialogCancel, while any other code such as 10
    // reaches the caller unchanged.
    EXPECT_EQ(dialog.DoModal(), 10);
    EXPECT_EQ(dialog.DoModal(), DialogCancel);
    // Each DoModal builds a new window, so nothing typed into one window carries over to the next
    // unless the dialog itself keeps it.
    EXPECT_EQ(dialog.windowsBuilt, 4);
}

TEST(ModalDialog, BoxOpenedFromADialogBelongsToIt) {
    QString ownerTitle;
    // The drivers nest here. The first one opens the question while its own window is up, the
    // second runs inside that call and rejects the box, and then the first goes on to accept its
    // window.
    ScopedModalDrivers drivers({
        [](QWidget& window) {
            AskYesNo("Inside?");
            static_cast<QDialog&>(window).accept();
        },
        [&ownerTitle](QWidget& window) {
            ASSERT_NE(window.parentWidget(), nullptr);
            ownerTitle = window.parentWidget()->windowTitle();
            static_cast<QDialog&>(window).reject();
        },
    });
    SampleDialog dialog;
    EXPECT_EQ(dialog.DoModal(), DialogOk);
    EXPECT_EQ(ownerTitle, QStringLiteral("Aperture List Units"));
}

// A layout gives its window the minimum height of its contents unwrapped, so a word-wrapped label
// in a window too small for it, or one made narrower, would lose its last lines.
TEST(ModalDialog, WrappedTextStaysWholeAtEveryWidth) {
    class HintDialog : public ModalDialog {
      public:
        HintDialog() : ModalDialog("Import Directory Information") {}
        // The label belongs to the window once it is in the layout, so this pointer is good just
        // while the window lives, which is while the driver runs.
        QLabel* hint = nullptr;

      protected:
        std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override {
            auto window = std::make_unique<QDialog>(owner);
            auto* layout = new QVBoxLayout(window.get());
            hint = new QLabel(QStringLiteral(
                "Hint: The closer together your minimum and maxium values are, the more accurately the "
                "program will be able to determine the format of your Gerber and drill files."));
            hint->setWordWrap(true);
            layout->addWidget(hint);
            layout->addWidget(new QPushButton(QStringLiteral("OK")));
            window->resize(300, 40);  // a default size too small for the text
            return window;
        }
    };
    HintDialog dialog;
    ScopedModalDrivers drivers({[&dialog](QWidget& window) {
        QLabel& hint = *dialog.hint;
        // The result is in pixels: the height the text needs at the present width less the height
        // the label has. If it needs 64 and has 48, 16 are cut; 0 or less means that the text is
        // whole. Pending events run first, or the old layout would be measured.
        const auto linesCut = [&hint] {
            QCoreApplication::processEvents();
            return hint.heightForWidth(hint.width()) - hint.height();
        };
        EXPECT_LE(linesCut(), 0) << "as shown";
        int narrowMinimum = 0;
        int wideMinimum = 0;
        // The widths go down and then up again, so that a minimum height left over from a narrower
        // window would be noticed.
        for (const int width : {500, 200, 120, 400}) {
            window.resize(width, 1);  // as low as the window lets itself be made
            EXPECT_LE(linesCut(), 0) << width;
            if (width == 120)
                narrowMinimum = window.minimumHeight();
            if (width == 500)
                wideMinimum = window.minimumHeight();
        }
        // The minimum follows the width: a wide window may be lower again.
        EXPECT_GT(narrowMinimum, wideMinimum);
        static_cast<QDialog&>(window).accept();
    }});
    EXPECT_EQ(dialog.DoModal(), DialogOk);
}

// A display that cannot be reached: Qt would abort on it, unless the library gives it somewhere to
// fall back to. The question must be answered No, at once, with the line that says so.
TEST(MessageBox, UnreachableDisplayDoesNotAbortOrWait) {
    int number = 99;  // the first display that has no X server socket
    // A socket file marks a display number in use, so the search goes up from 99 to one that has
    // none.
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        ++number;
    const testing::TempFolder dir;
    const std::filesystem::path errors = dir.path() / "stderr.txt";
    // Removing the two variables leaves Qt to try the X display, which does not answer. The time
    // limit turns a hang into a failing exit status. Errors go to a file because popen hands over
    // standard output alone.
    const std::string command =
        "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:" + std::to_string(number) +
        " timeout 60 '" ASK_QUESTION_HELPER "' 2>'" + errors.string() + "'";
    std::FILE* child = ::popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    // The output is read to its end before pclose, so that the child is never held up by a full
    // pipe.
    while (std::fgets(buffer.data(), buffer.size(), child) != nullptr)
        output += buffer.data();
    const int status = ::pclose(child);
    // The exit status has a meaning just when the shell ended normally, so that is settled first.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output, "answer: No\n");
    const std::string printed = testing::TempFolder::Read(errors);
    // The text is searched for and not compared whole, as Qt may print lines of its own about the
    // display.
    EXPECT_NE(
        printed.find("Overwrite the environment file?\n"
                     "Kestrovane: no display to ask on: answered No; the parameter \"Overwrite\" answers "
                     "this question\n"),
        std::string::npos)
        << printed;
}

}  // namespace
}  // namespace kestrovane
