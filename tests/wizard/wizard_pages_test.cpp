// The wizard's pages one by one, in the real sheet: what each step keeps, refuses and shows.

#include <QAction>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "conversion/units.h"
#include "platform/gui.h"
#include "support/controls/column_widths.h"
#include "wizard/layout_matching.h"
#include "wizard/run_wizard.h"
#include "wizard/wizard_window.h"

namespace kestrovane::testing {
namespace {

using ::testing::ElementsAre;

// The sheet outlives its modal loop here, so a test can act on the window inside the drivers and
// then read the data and pages the sheet holds after Run has returned.
class WizardPagesTest : public WizardWindowTest {
  protected:
    // Runs a new sheet over the file with the drivers; the sheet stays for the checks.
    int Run(std::deque<ScopedModalDrivers::Driver> drivers) {
        // Set before DoModal, because the drivers call Sheet() while the window is open. A second
        // Run in the same test replaces the sheet of the first, so references taken from the old
        // one end here.
        sheet_ = std::make_unique<CTmplSheet>(c, false, "");
        ScopedModalDrivers modal(std::move(drivers));
        const int result = sheet_->DoModal();
        // A driver left over means that a dialog or message the test counted on did not open. The
        // drivers are therefore listed in the order in which the windows appear.
        EXPECT_EQ(modal.Remaining(), 0u);
        return result;
    }
    // Run must have been called first: the pointer is null until then.
    CTmplSheet& Sheet() { return *sheet_; }

    std::unique_ptr<CTmplSheet> sheet_;
};

// Leaves the wizard without finishing it, which ends DoModal and lets Run return. A driver that
// neither finishes nor rejects the wizard would leave the sheet open.
void Reject(QWidget& window) {
    AsWizard(window).reject();
}

TEST_F(WizardPagesTest, StepOneDropsTheLinesBeforeTheStartLineAndGivesThemBack) {
    UseApertureFile("list.txt", "first\r\nsecond\r\nthird\r\n");
    Run({[this](QWidget& w) {
        // Nothing selected: the data begins at line 1, in inches.
        c.units.UnitsIndex = 4;
        // Row -1 clears the selection. The units index was set to 4 just before, so the 0 found
        // after Next must have been written by leaving the page and is not a leftover.
        PageChild<QListWidget>(w, "CPage2", "unitsList")->setCurrentRow(-1);
        Next(w);
        EXPECT_EQ(Sheet().data.startLine, 1);
        EXPECT_EQ(c.units.UnitsIndex, 0);
        EXPECT_EQ(Sheet().data.lineCount, 3);
        Back(w);
        auto* lines = PageChild<QListWidget>(w, "CPage2", "fileLines");
        lines->setCurrentRow(2);
        PageChild<QListWidget>(w, "CPage2", "unitsList")->setCurrentRow(6);
        Next(w);
        EXPECT_EQ(Sheet().data.lineCount, 1);
        EXPECT_THAT(Sheet().data.sample.lines, ElementsAre("third"));
        EXPECT_DOUBLE_EQ(c.units.UnitsScale, 0.1);
        // Back at step 1 the file is read again, whole, with the start line still chosen.
        Back(w);
        EXPECT_EQ(lines->count(), 3);
        EXPECT_EQ(lines->currentRow(), 2);
        Reject(w);
    }});
}

TEST_F(WizardPagesTest, StepTwoKeepsItsOtherSeparators) {
    UseApertureFile("list.txt", "D10,ROUND|0.05\r\n");
    Run({[this](QWidget& w) {
             Next(w);
             // The comma alone splits the line into "D10" and "ROUND|0.05", two columns. The "|"
             // added below cuts the second of these again and makes three.
             Click(PageChild<QCheckBox>(w, "CPage3", "commaCheck"));
             auto* preview = PageChild<QTableWidget>(w, "CPage3", "splitPreview");
             EXPECT_EQ(preview->columnCount(), 2);
             EXPECT_FALSE(PageChild<QPushButton>(w, "CPage3", "removeButton")->isEnabled());
             // The click returns once the dialog it opens has been closed by the next driver, so
             // the preview can be checked right after it.
             Click(PageChild<QPushButton>(w, "CPage3", "addButton"));  // "|", next driver
             EXPECT_EQ(preview->columnCount(), 3);
             EXPECT_EQ(preview->item(0, 2)->text().toStdString(), "0.05");
             EXPECT_TRUE(PageChild<QPushButton>(w, "CPage3", "removeButton")->isEnabled());
             // Next, Back from step 3, Next: the separator is there once.
             Next(w);
             // Coming back and leaving again takes the list's separators into the data a second
             // time. If they were appended to what is already there, "|" would stand in it twice.
             Back(w);
             Next(w);
             EXPECT_THAT(Sheet().data.otherSeparators, ElementsAre("|"));
             Back(w);
             // Removing an other separator that is also a checked one takes its character out,
             // while the box stays checked.
             Click(PageChild<QPushButton>(w, "CPage3", "addButton"));     // ","
             Click(PageChild<QPushButton>(w, "CPage3", "removeButton"));  // choose ","
             // The set held the checked comma and the added "|"; taking out the "," leaves "|"
             // alone.
             EXPECT_EQ(Sheet().data.separators.separatorSet, "|");
             EXPECT_TRUE(PageChild<QCheckBox>(w, "CPage3", "commaCheck")->isChecked());
             EXPECT_THAT(Sheet().page3.OtherList(), ElementsAre("|"));
             // Back to step 1 empties the array; the list keeps its items.
             Back(w);
             EXPECT_TRUE(Sheet().data.otherSeparators.empty());
             Reject(w);
         },
         [](QWidget& add) {
             EXPECT_EQ(add.windowTitle().toStdString(), "Add Field Separator");
             QLineEdit* text = Child<QLineEdit>(add, "textEdit");
             QTest::keyClicks(text, "|x");  // one character at most
             EXPECT_EQ(text->text().toStdString(), "|");
             Press(add, QDialogButtonBox::Ok);
         },
         [](QWidget& add) {
             Child<QLineEdit>(add, "textEdit")->setText(",");
             Press(add, QDialogButtonBox::Ok);
         },
         [](QWidget& remove) {
             EXPECT_EQ(remove.windowTitle().toStdString(), "Remove Field Separator(s)");
             QListWidget* items = Child<QListWidget>(remove, "itemList");
             // A failed ASSERT inside a driver leaves that lambda only, not the test, so the lines
             // after Run are still carried out.
             ASSERT_EQ(items->count(), 2);
             // The items stand in the order they were added: "|" is item 0 and the "," to be
             // removed is item 1.
             items->item(1)->setSelected(true);
             Press(remove, QDialogButtonBox::Ok);
         }});
}

// Where the view's font lays out the boundary before the 0-based column: every character of a
// font of fixed pitch takes the same real advance, which need not be a whole number of pixels.
int Boundary(const QWidget& view, int column) {
    // The whole run is measured and rounded once. With an advance of 8.4 pixels column 10 lies at
    // 84; rounding the advance to 8 first would put it at 80, and the error would grow with the
    // column. Column 0 gives the left edge of the contents. Scrolling is not counted, so the view
    // must stand at its left end.
    return view.contentsRect().left() +
           qRound(QFontMetricsF(view.font()).horizontalAdvance(QString(column, QLatin1Char('0'))));
}

TEST_F(WizardPagesTest, StepTwoInColumnsSetsAndRemovesBreaksWithTheMouse) {
    UseApertureFile("list.txt", "D10  ROUND  0.050\r\nD11  SQUARE 0.060\r\n");
    std::string refusal;
    Run({[&](QWidget& w) {
             // This choice on step 1 decides which page follows: CPage3b with its breaks instead
             // of CPage3 with its separators.
             Click(PageChild<QRadioButton>(w, "CPage2", "columnsRadio"));
             Next(w);
             ASSERT_EQ(CurrentPage(w), "CPage3b");
             // Without a break the page stays.
             Next(w);
             EXPECT_EQ(CurrentPage(w), "CPage3b");
             auto* view = PageChild<QWidget>(w, "CPage3b", "breakView");
             const auto at = [view](int column) { return QPoint(Boundary(*view, column), 5); };
             for (const int column : {10, 5, 10})
                 QTest::mouseClick(view, Qt::LeftButton, {}, at(column));
             // The clicks came as 10, 5, 10. The breaks are kept in ascending order, and a second
             // click on a break neither doubles it nor takes it away.
             EXPECT_THAT(Sheet().data.breaks, ElementsAre(5u, 10u));
             // Removing takes a double click, which must hit the break's own boundary; the break
             // at 10 stays.
             QTest::mouseDClick(view, Qt::LeftButton, {}, at(5));
             EXPECT_THAT(Sheet().data.breaks, ElementsAre(10u));
             EXPECT_THAT(Sheet().page3b.VisibleRows(), ElementsAre("D10  ROUND  0.050", "D11  SQUARE 0.060"));
             // One break is enough to go on, where the same button was refused without any.
             Next(w);
             EXPECT_EQ(CurrentPage(w), "CPage4");
             Reject(w);
         },
         Answer(&refusal)});
    // The text was caught by the second driver while the first was still inside its Next.
    EXPECT_EQ(refusal, "No field breaks have been defined.");

    // A click counts the character it falls in, and the next one past its middle.
    CTmplSheet& sheet = Sheet();
    // Fixed numbers in place of the font's make the results below the same on any machine. With 8
    // pixels a character, 13 is one character and 5 pixels, past the middle, so 2; 12 is one
    // character and exactly 4, not past it, so 1.
    sheet.page3b.m_charWidth = 8;
    sheet.page3b.m_horizontalPosition = 0;
    EXPECT_EQ(sheet.page3b.ColumnAt(13), 2);
    EXPECT_EQ(sheet.page3b.ColumnAt(12), 1);
    // The scroll position counts characters, not pixels: the click at 12 still gives 1, and 20 + 1
    // is 21.
    sheet.page3b.m_horizontalPosition = 20;
    EXPECT_EQ(sheet.page3b.ColumnAt(12), 21);
}

// On a long line the text, the break lines and the clicks agree: a click at the boundary that the
// font lays out sets the break there, and its line stands in the gap between two characters.
TEST_F(WizardPagesTest, BreakLinesOfLongLinesStandBetweenTheCharacters) {
    // A bar is a thin stroke with empty space at both sides of its cell, so a break line that
    // drifts away from the boundary soon runs into ink.
    const std::string bars(80, '|');
    UseApertureFile("list.txt", bars + "\r\n");
    // The columns reach far to the right because a small error per character adds up: 0.4 pixels
    // each is hardly visible at column 4 (1.6 pixels) but is 31.6 pixels at column 79.
    const std::vector<int> columns{4, 33, 66, 79};
    // Gathered here and checked after the wizard has closed, so a failure names all the columns
    // concerned at once.
    std::vector<int> misplaced;
    std::vector<int> throughInk;
    Run({[&](QWidget& w) {
        Click(PageChild<QRadioButton>(w, "CPage2", "columnsRadio"));
        Next(w);
        ASSERT_EQ(CurrentPage(w), "CPage3b");
        w.resize(900, w.height());
        // The new size must have reached the view before its geometry is read.
        ProcessPendingEvents();
        auto* view = PageChild<QWidget>(w, "CPage3b", "breakView");
        // All 80 characters have to fit without scrolling, since Boundary knows nothing of a
        // scrolled view.
        ASSERT_GT(view->contentsRect().width(), Boundary(*view, 80));
        const QRect area = view->contentsRect();
        const int rowHeight = view->fontMetrics().height();
        // Taken before the first click, so it holds the text without any break line. The ink check
        // further down needs this; in the later image the lines themselves would count as ink.
        const QImage text = view->grab().toImage();
        // A pixel near the lower right corner, beyond the end of the text and below its single
        // row, gives the plain background.
        const QRgb background = text.pixel(area.right() - 1, area.bottom() - 1);
        for (const int column : columns)
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(Boundary(*view, column), 5));
        const QImage lines = view->grab().toImage();
        // The lines, read off the empty band under the text.
        const int below = area.top() + rowHeight + (area.height() - rowHeight) / 2;
        std::vector<int> drawn;
        for (int x = area.left(); x < area.right(); ++x) {
            // Each pixel that differs is counted, so the lines must be one pixel wide: two pixels
            // each would give 8 entries for 4 breaks and fail the size check.
            if (lines.pixel(x, below) != background)
                drawn.push_back(x);
        }
        // This also makes drawn[i] and columns[i] belong together in the loop below: both run from
        // left to right and have the same length.
        ASSERT_EQ(drawn.size(), columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // One pixel of difference is allowed between the line drawn and the rounded boundary.
            if (std::abs(drawn[i] - Boundary(*view, columns[i])) > 1)
                misplaced.push_back(columns[i]);
            // No character has ink in the pixel column of its line.
            for (int y = area.top(); y < area.top() + rowHeight; ++y) {
                if (text.pixel(drawn[i], y) != background) {
                    throughInk.push_back(columns[i]);
                    break;
                }
            }
        }
        Reject(w);
    }});
    EXPECT_THAT(Sheet().data.breaks, ElementsAre(4u, 33u, 66u, 79u));
    EXPECT_THAT(misplaced, ::testing::IsEmpty());
    EXPECT_THAT(throughInk, ::testing::IsEmpty());
}

TEST_F(WizardPagesTest, StepThreeRefusesFieldNumbersThatCannotBe) {
    UseApertureFile("list.txt", "10 20\r\n");
    // One message for each refused Next, in the order of the attempts. Every refusal opens a box
    // that the next driver in the list answers, so a new attempt that is refused needs an Answer
    // of its own.
    std::vector<std::string> messages(4);
    std::string focused;
    Run({[&](QWidget& w) {
             Next(w);
             Click(PageChild<QCheckBox>(w, "CPage3", "spaceCheck"));
             Next(w);
             const auto set = [&w](const char* name, int value) {
                 PageChild<QSpinBox>(w, "CPage4", name)->setValue(value);
             };
             // Two fields: X in field 3 does not exist.
             set("codeSpin", 1);
             set("shapeSpin", 2);
             set("xSpin", 3);
             Next(w);
             // The X field has the focus.
             if (const QWidget* inFocus = w.focusWidget()) {
                 // The focus can be on the spin box itself or on the line edit inside it. Only the
                 // spin box bears the name that is compared, so from the line edit the parent is
                 // taken.
                 const QWidget* spin =
                     qobject_cast<const QSpinBox*>(inFocus) ? inFocus : inFocus->parentWidget();
                 focused = spin->objectName().toStdString();
             }
             EXPECT_EQ(CurrentPage(w), "CPage4");
             // A shape in the code's field.
             set("shapeSpin", 1);
             set("xSpin", 2);
             // Code and shape both name field 1 now, while X is valid, so this refusal can come
             // from the clash alone.
             Next(w);
             EXPECT_EQ(CurrentPage(w), "CPage4");
             // T codes: the tool code and the size must be apart; then step 4 is passed over.
             Click(PageChild<QRadioButton>(w, "CPage4", "tCodeRadio"));
             // The X field takes on another meaning for tools: its label changes and the shape can
             // no longer be given.
             EXPECT_EQ(PageChild<QLabel>(w, "CPage4", "xLabel")->text().toStdString(), "Drill Size:");
             EXPECT_FALSE(PageChild<QSpinBox>(w, "CPage4", "shapeSpin")->isEnabled());
             set("codeSpin", 2);
             set("xSpin", 2);
             Next(w);
             EXPECT_EQ(CurrentPage(w), "CPage4");
             set("codeSpin", 0);
             // Field number 0 means that no field was chosen. It gives a message of its own,
             // different from the one for two equal numbers.
             Next(w);
             EXPECT_EQ(CurrentPage(w), "CPage4");
             set("codeSpin", 1);
             Next(w);
             EXPECT_EQ(CurrentPage(w), "CPage6");
             // The data counts by the number in the page's name, not by the step the user sees:
             // CPage6 is step 5.
             EXPECT_EQ(Sheet().data.step, 6);
             // Back passes over step 4 too.
             Back(w);
             EXPECT_EQ(CurrentPage(w), "CPage4");
             Reject(w);
         },
         Answer(&messages[0]), Answer(&messages[1]), Answer(&messages[2]), Answer(&messages[3])});
    EXPECT_THAT(messages,
                ElementsAre("Invalid field number : 3.\nYou only have 2 field(s) defined.",
                            "Field numbers labeled as D Codes or Shapes cannot be labeled as anything else.\n"
                            "Please be sure D Code and shape field numbers are unique.",
                            "Field numbers labeled as Tool Codes and X Field must be unique.",
                            "You must specify the Tool Code and X field numbers."));
    EXPECT_EQ(focused, "xSpin");
}

// The one field number of the code stands beside the group of its three meanings, behind a brace
// that reaches from the first of them to the last, not on the row of one of them.
TEST_F(WizardPagesTest, StepThreeShowsTheCodesFieldNumberForAllThreeMeanings) {
    UseApertureFile("list.txt", "D10 ROUND 10\r\n");
    Run({[](QWidget& w) {
        Next(w);
        // No separator is checked on step 2, and Next still goes on. The fields do not matter
        // here, only the layout of the page after it.
        Next(w);
        ASSERT_EQ(CurrentPage(w), "CPage4");
        auto* spin = PageChild<QSpinBox>(w, "CPage4", "codeSpin");
        auto* brace = PageChild<QWidget>(w, "CPage4", "codeBrace");
        auto* group = PageChild<QWidget>(w, "CPage4", "codeGroup");
        std::vector<QRect> choices;
        for (const char* name : {"dCodeRadio", "positionRadio", "tCodeRadio"}) {
            auto* radio = PageChild<QRadioButton>(w, "CPage4", name);
            EXPECT_EQ(radio->parentWidget(), group) << name;
            // All rectangles are brought into the group's coordinates so that they can be
            // compared. mapTo requires the group to be an ancestor of the widget, which the parent
            // checks confirm.
            choices.push_back(QRect(radio->mapTo(group, QPoint(0, 0)), radio->size()));
        }
        EXPECT_EQ(spin->parentWidget(), group);
        const QRect b(brace->mapTo(group, QPoint(0, 0)), brace->size());
        const QRect e(spin->mapTo(group, QPoint(0, 0)), spin->size());
        // QRect's right() is the last pixel column inside the rectangle, so widgets that touch
        // each other pass as well.
        for (const QRect& choice : choices)
            EXPECT_GE(b.left(), choice.right());
        EXPECT_GE(e.left(), b.right());
        EXPECT_LE(b.top(), choices.front().center().y());
        EXPECT_GE(b.bottom(), choices.back().center().y());
        // The geometry alone would not tell: a hidden brace can have the same rectangle.
        EXPECT_TRUE(brace->isVisible());
        Reject(w);
    }});
}

TEST_F(WizardPagesTest, TheThermalDialogShowsTheDefaultInTheFilesUnits) {
    UseApertureFile("list.txt", "D10 THERMAL 1 2\r\n");
    std::string shown;
    std::string innerRule;
    Run({[&](QWidget& w) {
             PageChild<QListWidget>(w, "CPage2", "unitsList")->setCurrentRow(6);  // mm
             Next(w);
             Click(PageChild<QCheckBox>(w, "CPage3", "spaceCheck"));
             Next(w);
             // Returns after the thermal dialog has been closed by the second driver. The third
             // driver answers the message that appears while the second is still at work.
             Click(PageChild<QPushButton>(w, "CPage4", "thermalButton"));
             Reject(w);
         },
         [&](QWidget& dialog) {
             auto* width = Child<QLineEdit>(dialog, "cutWidthDefaultEdit");
             shown = width->text().toStdString();
             innerRule = Child<QComboBox>(dialog, "innerDefaultCombo")->itemText(1).toStdString();
             // Typed in the file's units and stored scaled: 0.4 times the scale of 0.1 for this
             // row of the units list gives the 0.04 checked below.
             width->setText("0.4");
             // Field 5 does not exist: the dialog stays until it is put right.
             Child<QSpinBox>(dialog, "outerSpin")->setValue(5);
             Press(dialog, QDialogButtonBox::Ok);
             // Four fields exist, so outer field 5 is refused. If the dialog had closed here, the
             // corrections that follow would come too late to be taken over.
             EXPECT_TRUE(dialog.isVisible());
             Child<QSpinBox>(dialog, "outerSpin")->setValue(3);
             Child<QComboBox>(dialog, "cutsDefaultCombo")->setCurrentIndex(8);
             Press(dialog, QDialogButtonBox::Ok);
         },
         Answer(nullptr)});
    EXPECT_EQ(shown, "0.15");
    EXPECT_EQ(innerRule, "Outer Diameter - 0.1");
    // The wizard itself was rejected, yet the values are there: OK in the thermal dialog writes
    // them to the sheet's data at once, and leaving the wizard does not take them back.
    const FieldChoices& f = Sheet().data.fields;
    EXPECT_DOUBLE_EQ(f.cutWidthDefault, 0.04);
    EXPECT_EQ(f.outerField, 3);
    EXPECT_EQ(f.cutsDefault, 8);

    // In mils the second rule reads 10.
    SetUnitsIndex(c, 1);
    // The dialog is only built, never shown: its items are made from the units set on the
    // conversion. The length is the same as before, as 10 mils are 0.01 and 0.1 times the earlier
    // scale of 0.1 is 0.01 too.
    CDlgThermalInformation dialog(c);
    EXPECT_THAT(dialog.InnerDefaultItems(),
                ElementsAre("Outer Diameter - 2 * Cut Width", "Outer Diameter - 10"));
}

TEST_F(WizardPagesTest, StepFourListsEachShapeWordOnceTenToAPage) {
    // ROUND comes twice and counts once. With SQ and the 23 words W3 to W25 that makes 25 words,
    // and the numbers are chosen so that W21, for example, is the 21st word.
    std::string text = "D10 ROUND 1\r\nD11 SQ 1\r\nD12 ROUND 1\r\n";
    for (int i = 1; i <= 23; ++i)
        text += "D" + std::to_string(20 + i) + " W" + std::to_string(i + 2) + " 1\r\n";
    UseApertureFile("list.txt", text);
    Run({[&](QWidget& w) {
        Next(w);
        Click(PageChild<QCheckBox>(w, "CPage3", "spaceCheck"));
        Next(w);
        PageChild<QSpinBox>(w, "CPage4", "codeSpin")->setValue(1);
        PageChild<QSpinBox>(w, "CPage4", "shapeSpin")->setValue(2);
        PageChild<QSpinBox>(w, "CPage4", "xSpin")->setValue(3);
        Next(w);
        // A reference into the sheet's data, not a copy, so the checks after Back and Next see the
        // words as they are at that moment.
        const ShapeWordMap& shapes = Sheet().data.shapes;
        ASSERT_EQ(shapes.words.size(), 25u);
        EXPECT_EQ(shapes.words[0], "ROUND");
        EXPECT_EQ(shapes.words[1], "SQ");
        EXPECT_EQ(PageChild<QComboBox>(w, "CPage5", "shapeCombo1")->currentText().toStdString(), "Square");
        auto* bar = PageChild<QScrollBar>(w, "CPage5", "pageBar");
        EXPECT_TRUE(bar->isVisible());
        // Pages count from 0: 25 words at ten to a page fill pages 0, 1 and 2.
        EXPECT_EQ(bar->maximum(), 2);
        bar->setValue(2);
        // The labels are used again for each page. On page 2 label 0 shows word 20 counted from 0,
        // which is W21; label 4 shows the last word, and label 5 has none left and is hidden.
        EXPECT_EQ(PageChild<QLabel>(w, "CPage5", "wordLabel0")->text().toStdString(), "W21");
        EXPECT_EQ(PageChild<QLabel>(w, "CPage5", "wordLabel4")->text().toStdString(), "W25");
        EXPECT_FALSE(PageChild<QLabel>(w, "CPage5", "wordLabel5")->isVisible());
        // A choice is kept; Back and Next guess every word again.
        bar->setValue(0);
        auto* combo = PageChild<QComboBox>(w, "CPage5", "shapeCombo0");
        combo->setCurrentIndex(combo->findText("Octagon"));
        // Qt emits activated for a choice made by the user, not for setCurrentIndex. Without this
        // line the page would not be told of the choice.
        combo->activated(combo->currentIndex());
        EXPECT_EQ(shapes.ShapeFor("ROUND"), "Octagon");
        Back(w);
        Next(w);
        EXPECT_EQ(shapes.ShapeFor("ROUND"), "Round");
        Reject(w);
    }});
}

// The shape menu's item of a text.
QAction* MenuItem(QWidget& wizard, const char* text) {
    // The result is null both when the page has no menu and when no item has the text. The callers
    // use it at once, so a renamed item ends the test run there.
    QMenu* menu = Child<QWizardPage>(wizard, "CPage6")->findChild<QMenu*>();
    if (menu == nullptr)
        return nullptr;
    for (QAction* action : menu->actions()) {
        // The text is compared as a whole, with the "&" of the shortcut and any dots at the end.
        if (action->text() == QLatin1String(text))
            return action;
    }
    return nullptr;
}

TEST_F(WizardPagesTest, StepFiveEditsRowsByKeyAndMenuAndWritesThem) {
    UseApertureFile("list.txt",
                    "D10 ROUND 10\r\n"
                    "X12 ROUND 20\r\n"
                    "D13 LOGO logo.mac\r\n"
                    "D14 LOGO logo.mac\r\n"
                    "D15 ROUND 30\r\n"
                    "X16 ROUND 40\r\n");
    // The macro file that the two LOGO lines name, placed in the test's own folder.
    folder.Write("logo.mac", "%AMLOGO*1,1,0.1,0,0*%\n");
    std::string squareTitle;
    std::string codeShown;
    Run({[&](QWidget& w) {
             Next(w);
             Click(PageChild<QCheckBox>(w, "CPage3", "spaceCheck"));
             Next(w);
             // Field 3 is given twice below, as X and as the custom file: it holds a size on the
             // ROUND lines and a file name on the LOGO lines. X and Custom may share a field,
             // unlike the code and the shape.
             const auto set = [&w](const char* name, int value) {
                 PageChild<QSpinBox>(w, "CPage4", name)->setValue(value);
             };
             set("codeSpin", 1);
             set("shapeSpin", 2);
             set("xSpin", 3);
             set("customSpin", 3);
             Next(w);
             // ROUND is word 0 and LOGO word 1, hence combo 1.
             auto* logo = PageChild<QComboBox>(w, "CPage5", "shapeCombo1");
             logo->setCurrentIndex(logo->findText("Custom"));
             logo->activated(logo->currentIndex());
             Next(w);
             auto* grid = PageChild<QTreeWidget>(w, "CPage6", "mappingGrid");
             ASSERT_EQ(grid->topLevelItemCount(), 6);
             // "X12" gives no D code, so the row is kept with "?" in its place until a code is
             // typed.
             EXPECT_EQ(RowText(*grid, 1), "D?|C|20|0");
             EXPECT_EQ(RowText(*grid, 2), "D13|M|logo.mac| ");
             // S opens the square's dimensions; Cancel keeps the round.
             grid->setFocus();
             grid->setCurrentItem(grid->topLevelItem(0));
             QTest::keyClick(grid, Qt::Key_S);
             EXPECT_EQ(RowText(*grid, 0), "D10|C|10|0");
             // A edits the code.
             grid->setCurrentItem(grid->topLevelItem(1));
             QTest::keyClick(grid, Qt::Key_A);
             EXPECT_EQ(RowText(*grid, 1), "D12|C|20|0");
             // The menu marks the row's shape; Blank\Unblank clears its sizes.
             grid->setCurrentItem(grid->topLevelItem(0));
             QMenu* menu = Child<QWizardPage>(w, "CPage6")->findChild<QMenu*>();
             ASSERT_NE(menu, nullptr);
             // An opening menu emits this signal, and the marks and enabled items are brought up
             // to date on it. Emitting it by hand lets them be read without opening the menu, and
             // it has to be repeated after each change of row or shape.
             Q_EMIT menu->aboutToShow();
             EXPECT_TRUE(MenuItem(w, "Round (&C)")->isChecked());
             EXPECT_TRUE(MenuItem(w, "D&imensions...")->isEnabled());
             MenuItem(w, "&Blank\\Unblank")->trigger();
             EXPECT_EQ(RowText(*grid, 0), "D10|B| | ");
             // U makes a row undefined, which has no dimensions and is not written.
             grid->setCurrentItem(grid->topLevelItem(4));
             QTest::keyClick(grid, Qt::Key_U);
             EXPECT_EQ(RowText(*grid, 4), "D15|?| | ");
             Q_EMIT menu->aboutToShow();
             EXPECT_TRUE(MenuItem(w, "&Undefined (?)")->isChecked());
             EXPECT_FALSE(MenuItem(w, "D&imensions...")->isEnabled());
             // The file's line follows the grid's selection, also from the keys.
             QTest::keyClick(grid, Qt::Key_Down);
             // The data begins at the first line here, so grid row 5 and file row 5 are the same
             // line.
             EXPECT_EQ(PageChild<QListWidget>(w, "CPage6", "fileLines")->currentRow(), 5);
             // Finish asks whether to save the layout; the last driver answers No, and the
             // environment file is still written.
             Finish(w);
         },
         [&](QWidget& square) {
             squareTitle = square.windowTitle().toStdString();
             Press(square, QDialogButtonBox::Cancel);
         },
         [&](QWidget& code) {
             auto* edit = Child<QLineEdit>(code, "codeEdit");
             codeShown = edit->text().toStdString();
             QTest::keyClicks(edit, "12");  // the text is selected and typed over
             Press(code, QDialogButtonBox::Ok);
         },
         Answer(nullptr, QMessageBox::No)});
    EXPECT_EQ(squareTitle, "Square Dimensions");
    EXPECT_EQ(codeShown, "?");
    // The blank row; no row of "D?" or "?"; the second custom aperture numbered 2.
    EXPECT_EQ(EnvironmentText(), std::string("[<4\r\nin.pho\r\n3 6 11\r\n") +
                                     "10 9 0 0\r\n"
                                     "12 0 20 0\r\n"
                                     "13 14 0 1 logo.mac 0 0\r\n"
                                     "14 14 0 2 logo.mac 0 0\r\n"
                                     "0\r\n0\r\n18688 20736 20224\r\n1.0 1.0 0.0005\r\n0 0\r\n]\r\n");
}

// A saved layout is replayed before the window is shown: step 5's columns still share the grid's
// real width, and follow it when the window is resized.
TEST_F(WizardPagesTest, StepFiveOfAReplayedLayoutSharesTheGridsWidth) {
    UseApertureFile("tools.lst", "TOOL  SIZE\r\nT1    0.0350\r\nT2    0.0500\r\n");
    // The saved type is looked up in this directory as its name with ".wzd" added, so the file
    // written below must be called "Drill Tools.wzd".
    ASSERT_TRUE(SetWizardDirectory(app, folder.path().string()));
    folder.Write("Drill Tools.wzd",
                 "Units Index : 0\r\nStart Import Line : 2\r\nTab : 0\r\nSpace : 1\r\nComma : 0\r\n"
                 "Semicolon : 0\r\nCharToDigit : 0\r\nDigitToChar : 0\r\nOther : \r\n"
                 "Treat Consecutive Separators as one : 1\r\nText Qualifier : {none}\r\n"
                 "Aperture Position : 2\r\nD Code : 1\r\nShape : 0\r\nCustom : 0\r\nX : 2\r\nY : 0\r\n"
                 "Hole : 0\r\nRotation : 0\r\nOuter : 0\r\nInner : 0\r\nCuts : 0\r\nCut Width : 0\r\n"
                 "Angle : 0\r\nShapes :\r\nGuess Mode : 0\r\nComma : 0\r\n");
    // What one look at the grid measured, kept so that it can be compared after the window has
    // gone.
    struct Seen {
        std::vector<int> expected;
        std::vector<int> widths;
        bool headingsWhole = true;
    };
    std::vector<Seen> seen;
    // Run is not used, since it builds a sheet without a saved type; this one is told to replay
    // the layout named.
    CTmplSheet sheet(c, true, "Drill Tools");
    {
        ScopedModalDrivers modal({[&](QWidget& w) {
            ASSERT_EQ(CurrentPage(w), "CPage6");
            auto* grid = PageChild<QTreeWidget>(w, "CPage6", "mappingGrid");
            ASSERT_EQ(grid->headerItem()->text(2).toStdString(), "Drill Size");
            const auto look = [&] {
                // Layout and resize events still waiting would leave the old widths in place.
                ProcessPendingEvents();
                Seen now;
                // An equal share of the width less 20 pixels, or what the heading needs when
                // that is more.
                const int share = (grid->viewport()->width() - 20) / 4;
                for (int column = 0; column < 4; ++column) {
                    now.expected.push_back(std::max(share, HeadingWidth(*grid->header(), column)));
                    now.widths.push_back(grid->columnWidth(column));
                    const int heading =
                        grid->header()->fontMetrics().horizontalAdvance(grid->headerItem()->text(column));
                    // One column that is too narrow turns the flag false for the whole look, and
                    // it stays false. The column must be wider than the text, not just as wide.
                    now.headingsWhole = now.headingsWhole && grid->columnWidth(column) > heading;
                }
                seen.push_back(now);
            };
            look();
            w.resize(w.width() + 300, w.height() + 100);
            look();
            Reject(w);
        }});
        sheet.DoModal();
        EXPECT_EQ(modal.Remaining(), 0u);
    }
    // The driver may have stopped early at one of its own ASSERTs; without both looks seen[1]
    // below would not exist.
    ASSERT_EQ(seen.size(), 2u);
    // If the headings decided the width in both looks, the comparison with the expected widths
    // would pass without any growth. This makes sure the resize reached the columns.
    EXPECT_GT(seen[1].widths[0], seen[0].widths[0]);
    for (const Seen& look : seen) {
        // The last column takes what is left over.
        EXPECT_THAT(look.widths, ElementsAre(look.expected[0], look.expected[1], look.expected[2],
                                             ::testing::Ge(look.expected[3])));
        EXPECT_TRUE(look.headingsWhole);
    }
}

TEST_F(WizardPagesTest, AnEnvironmentFileThatCannotBeWrittenKeepsTheWizardOpen) {
    UseApertureFile("list.txt", "D10 ROUND 10\r\n");
    struct Case {
        std::string path;
        std::string message;
    };
    // The folder "missing" is never created, so opening the file fails. On Linux /dev/full can be
    // opened but refuses each write as if the disk were full, which reaches the second message.
    const std::string missing = (folder.path() / "missing" / "__wtmp__.env").string();
    // A folder that is not there; a device that takes no byte.
    for (const Case& test : {Case{missing, "Could write to open " + missing + "."},
                             Case{"/dev/full", "Unable to write /dev/full."}}) {
        SCOPED_TRACE(test.path);
        // Replaces the path for this round; Run then builds a new sheet, so nothing chosen in the
        // first case carries over to the second.
        c.out.EnvironmentFilePath = test.path;
        std::string message;
        std::string stayed;
        Run({[&](QWidget& w) {
                 Next(w);
                 Click(PageChild<QCheckBox>(w, "CPage3", "spaceCheck"));
                 Next(w);
                 PageChild<QSpinBox>(w, "CPage4", "codeSpin")->setValue(1);
                 PageChild<QSpinBox>(w, "CPage4", "shapeSpin")->setValue(2);
                 PageChild<QSpinBox>(w, "CPage4", "xSpin")->setValue(3);
                 Next(w);
                 // Step 4 is left with the shape guessed for ROUND, which leads to step 5.
                 Next(w);
                 Finish(w);
                 // Read after Finish has come back: the question about saving was answered first,
                 // then the message about the file, and the window is still there.
                 stayed = CurrentPage(w);
                 // The failed Finish did not end the modal loop, so the wizard has to be rejected
                 // for Run to return.
                 Reject(w);
             },
             Answer(nullptr, QMessageBox::No), Answer(&message)});
        EXPECT_EQ(message, test.message);
        EXPECT_EQ(stayed, "CPage6");
    }
}

TEST_F(WizardPagesTest, ASavedTypeWhoseFileIsMissingStartsANewLayoutUnderItsName) {
    UseApertureFile("list.txt", "D10 ROUND 10\r\n");
    // The folder holds no "Gone.wzd", so the type that the sheet is given below cannot be read.
    ASSERT_TRUE(SetWizardDirectory(app, folder.path().string()));
    std::string problem;
    CTmplSheet sheet(c, true, "Gone");
    {
        // The message about the layout comes before the wizard's window, so its answer stands
        // first in the list.
        ScopedModalDrivers modal({Answer(&problem), [](QWidget& w) {
                                      // A replayed layout would open at CPage6; starting at the
                                      // first page shows that nothing was filled in from a saved
                                      // one.
                                      EXPECT_EQ(CurrentPage(w), "CPage2");
                                      Reject(w);
                                  }});
        EXPECT_EQ(sheet.DoModal(), DialogCancel);
    }
    EXPECT_THAT(problem, ::testing::StartsWith("Unable to open "));
    // The name survives the failed reading, so the layout now taught can be saved under it.
    EXPECT_EQ(sheet.page6.m_typeName, "Gone");
}

}  // namespace
}  // namespace kestrovane::testing
