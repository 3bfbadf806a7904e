/*
 * Runs the same text window in two settings: without a display, where the text goes to standard
 * error, and under a driver that inspects the real window and closes it. Both expect the text as
 * text mode reads it, with CR LF turned into LF.
 */
#include "platform/text_window.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "common/temp_folder.h"
#include "platform/gui.h"

namespace kestrovane {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

TEST(TextFileWindow, WithoutDisplayPrintsTheTextAsTextModeReadsIt) {
    const testing::TempFolder dir;
    // The byte 0x1A ends the text in text mode, so "tail" after it must be absent from the output.
    const std::string path =
        dir.Write("QDV0.err", "Quandrivel - KestroVane Error File -\r\n\r\nError\r\n\x1Atail").string();
    CaptureStderr();
    EXPECT_TRUE(ShowTextFileWindow(path));
    EXPECT_EQ(GetCapturedStderr(),
              "Kestrovane: the file " + path + " reads:\nQuandrivel - KestroVane Error File -\n\nError\n");
    EXPECT_FALSE(ShowTextFileWindow((dir.path() / "missing.err").string()));
}

TEST(TextFileWindow, ShowsTheFileReadOnlyAndPlain) {
    const testing::TempFolder dir;
    // F6 and DF are single-byte codes for the two letters that the expected text spells in UTF-8
    // as C3 B6 and C3 9F. The literal is split because the following "e" would otherwise be read
    // as another hex digit. The tags must come out as typed characters.
    const std::string path = dir.Write("report.err",
                                       "<b>Gr\xF6\xDF"
                                       "e</b>\r\nline 2\r\n")
                                 .string();
    QString title, text;
    bool readOnly = false;
    // The driver gets the window while ShowTextFileWindow is still running, so it copies what it
    // sees into the locals; the view is not touched after the call. Rejecting the dialog ends it
    // and lets the call return.
    ScopedModalDrivers drivers({[&](QWidget& window) {
        title = window.windowTitle();
        auto* view = window.findChild<QPlainTextEdit*>();
        ASSERT_NE(view, nullptr);
        text = view->toPlainText();
        readOnly = view->isReadOnly();
        QTest::keyClick(view, Qt::Key_A);  // typing changes nothing
        EXPECT_EQ(view->toPlainText(), text);
        static_cast<QDialog&>(window).reject();
    }});
    EXPECT_TRUE(ShowTextFileWindow(path));
    EXPECT_EQ(title, QStringLiteral("report.err"));
    EXPECT_EQ(text, QString::fromUtf8("<b>Gr\xC3\xB6\xC3\x9F"
                                      "e</b>\nline 2\n"));
    EXPECT_TRUE(readOnly);
}

}  // namespace
}  // namespace kestrovane
