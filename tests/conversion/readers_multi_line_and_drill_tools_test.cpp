// The readers that read on by themselves, read their list twice, keep tables or offer a choice of
// lists, and the drill-tool readers: each on a small list of its format taken through the whole
// conversion.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "common/widgets.h"
#include "conversion/dialogs/dlg_mult_apt_lists.h"
#include "conversion/driver.h"
#include "conversion/guess.h"
#include "conversion/source_table.h"
#include "conversion_fixture.h"
#include "conversion_harness.h"
#include "platform/gui.h"

namespace kestrovane::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Each list and what its format's header and reader make of it. Custom records end in a blank.
const std::vector<ListCase> listCases = {
    // Layout U (shape words). An annulus keeps its hole; "SAME AS" copies a definition; a second
    // definition is dropped, silently when it agrees, with error 17 when it does not; a reference
    // to an undefined D code is error 18.
    {"cadstar.lst",
     "Cadstar",
     "Units=inches, Map=True, AddLengthAndSize=False",
     "BOARD1",
     "2 4 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.08 0.04", "13 3 0.07 0.035", "14 0 0.08 0.04", "15 0 0.05 0",
      "16 14 0.1 1 <HEXAGON-0.07X0R0> 0.1 0.1 "},
     {},
     6,
     1},
    // Layout S (shape codes) in mils, lengths added to the sizes: an obround of 50 by 20 is 70 by 50;
    // a quarter turn exchanges the sizes; a finger at 45 degrees and a bullet become macros; the
    // orientation column of an annulus holds its hole.
    {"cadstar-codes.lst",
     "Cadstar",
     "Units=mils, Map=True, AddLengthAndSize=True",
     "PANEL2",
     "3 5 10",
     {"20 0 0.05 0", "21 3 0.07 0.05", "22 2 0.06 0.09", "23 14 0 1 _macro_\\1.mac 0 0 ", "24 1 0.04 0",
      "25 14 0 2 _macro_\\2.mac 0 0 ", "26 0 0.08 0.04", "27 14 0.1 3 <9-50X0R0> 0.1 0.1 "},
     {},
     7,
     1},
    // Layout P, no head: inches. A circle used as a moire is a target.
    {"racal-redac.lst",
     "Racal Redac",
     "Map=True, AddLengthAndSize=False",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 0 0.08 0", "14 16 0.05 0", "15 8 0.05 0.025",
      "16 6 0.25 6"},
     {},
     7,
     0},
    // 1000 list units are an inch. Repeated definitions are dropped; D5 is not allowed.
    {"ap-source-17.lst",
     "Ap Source 17",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 1 0.06 0", "14 14 0.1 1 <OVAL-70X30> 0.1 0.1 "},
     {},
     4,
     1},
    // Thermals and targets by name, defined before or after their use; the later of two
    // definitions counts. A quarter turn exchanges the sizes of a rectangle.
    {"ap-source-39.lst",
     "Ap Source 39",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.03 0.06", "13 3 0.07 0.035", "14 0 0.01 0",
      "15 5 0.08 0.01 0.05 4 45", "16 6 0.25 6", "17 5 0.06 0.008 0.04 4 90",
      "18 14 0.1 1 <TR99-0X0R0> 0.1 0.1 ", "19 14 0.1 2 <HEXA-0.07X0R30> 0.1 0.1 "},
     {},
     8,
     2},
    // Flashes by name: thermals (no gap: a tenth of the outer diameter, then the minimum gap), a
    // moire, a blank; a flash whose name or definition is unknown is not recognised.
    {"telesis.lst",
     "Telesis",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 3 0.08 0.04", "14 0 0.01 0",
      "15 5 0.08 0.01 0.06 4 45", "16 5 0.05 0.008 0.04 4 45", "17 6 0.1 6", "18 9 0 0",
      "19 14 0.1 1 <HX-0X0> 0.1 0.1 ", "20 14 0.1 2 <NONE-0X0> 0.1 0.1 ",
      "21 14 0.1 3 <ELLI-0.05X0> 0.1 0.1 "},
     {},
     9,
     3},
    // The head names the layers and the format; a square thermal is a macro; D3 is refused.
    {"ap-source-51.lst",
     "Ap Source 51",
     "Units=inches, Map=True",
     "in.pho",
     "2 4 10",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 3 0.08 0.04", "14 0 0.08 0.04",
      "15 5 0.08 0.01 0.06 4 45", "16 14 0 1 _macro_\\1.mac 0 0 ", "17 14 0.1 2 <Octagon-0.07X0> 0.1 0.1 "},
     {"1 1 1 TOP.GBR 0 1", "2 2 1 BOTTOM.GBR 0 2"},
     7,
     1},
    // Whole mils; a size with a point is no row; tool 300 is out of range.
    {"cadstar-nc-drill.lst",
     "Cadstar NC Drill",
     "",
     "in.pho",
     "3 6 11",
     {"-1 15 0.025 12 0", "-1 15 0.035 3 0"},
     {},
     2,
     1},
    // Holes and corner radii as third sizes, a relief of ring width 5 around 20, a tool.
    {"protel.lst",
     "Protel",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 0 0.05 0.028", "14 17 0.06 0.04 0.01",
      "15 5 0.03 0.01 0.02 4 45", "16 16 0.06 0", "17 6 0.25 6", "18 14 0.1 1 <HEXAGON-70X70R30> 0.1 0.1 ",
      "19 0 0.04 0", "-1 15 0.032 3 0"},
     {},
     10,
     2},
    // A round pad of two sizes is an obround; DRAW is round; a crosshair is a target.
    {"traxmaker.lst",
     "TraxMaker",
     "Units=mils",
     "in.pho",
     "3 6 11",
     {"10 0 0.062 0.035", "11 1 0.062 0.035", "12 3 0.08 0.04", "13 0 0.01 0", "14 6 0.1 6"},
     {},
     5,
     0},
    // The plot job's list, tools at the ends of rows; CIRANG 90 means quarter arcs.
    {"orv501.lst",
     "ORV501",
     "Map=True",
     "in.pho",
     "2 4 2",
     {"10 0 0.05 0", "-1 15 0.03 1 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 0 0.08 0.04",
      "14 5 0.08 0.008 0.064 4 45", "15 6 0.25 6", "16 16 0.07 0", "17 14 0.1 1 <HEXAGON-0.07X0> 0.1 0.1 "},
     {},
     8,
     2},
    // The viewer's framed rows: a donut's two diameters, a point numbered from 0.
    {"orv501-viewer-report.lst",
     "ORV501",
     "Map=True",
     "in.pho",
     "3 5 11",
     {"10 0 0.05 0", "12 0 0.08 0.03", "13 11 0 0", "14 14 0.1 1 <OVAL-0.07X0> 0.1 0.1 "},
     {},
     3,
     1},
    // Millimetres in centimetres; a D code used nowhere is left out.
    {"ulti.lst",
     "Ulti",
     "",
     "in.pho",
     "2 4 15",
     {"-1 15 0.08 1 0", "-1 15 0.1 2 0", "10 0 0.127 0", "12 0 0.2 0"},
     {},
     4,
     1},
    // With and without a tolerance; any tool number.
    {"tap.lst",
     "TAP",
     "",
     "in.pho",
     "3 6 11",
     {"-1 15 0.02 1 0", "-1 15 0.035 2 0", "-1 15 0.035 4 1", "-1 15 0.125 300 0"},
     {},
     4,
     0},
    {"ap-source-52.lst",
     "Ap Source 52",
     "Units=inches",
     "in.pho",
     "3 6 11",
     {"-1 15 0.02 1 0", "-1 15 0.035 2 0"},
     {},
     2,
     1},
};

TEST(ReadersMultiLineAndDrillTools, ListsGiveTheirRecords) {
    for (const ListCase& test : listCases)
        ExpectListGivesItsRecords(test);
}

// Readers that read on read the whole file in a trial read too.
TEST(ReadersMultiLineAndDrillTools, TrialReadsCountAsTheConversion) {
    for (const ListCase& test : listCases)
        ExpectTrialCountsAsConversion(test);
}

// A Protel list without a heading, as current board tools write it, carries no mark of its
// format and is not guessed; named, it converts, and its last column (the rotation) is not read.
TEST(ReadersMultiLineAndDrillTools, ProtelListWithoutAHeadingIsReadOnlyWhenNamed) {
    const std::string list =
        "D10   ROUNDED   140.000   140.000   0.000 FLASH   0.000\n"
        "D11   RECTANGLE   60.000   40.000   0.000 FLASH   90.000\n"
        "D12   ROUNDED   50.000   50.000   0.000 FLASH   0.000\n";
    const TempFolder folder;
    CKestrovaneApp app;
    Conversion c(app);
    EXPECT_EQ(GuessApertureSourceQuietly(c, folder.Write("board.txt", list).string()), NoApertureSource);
    const ConvertedList out = ConvertList(folder, list, "Protel", "Units=mils");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_THAT(out.records, ElementsAre("10 0 0.14 0", "11 2 0.06 0.04", "12 0 0.05 0"));
}

TEST(ReadersMultiLineAndDrillTools, CadstarReportsItsDefinitionErrors) {
    const TempFolder folder;
    const ConvertedList out = ConvertList(folder, ReadFixtureList("cadstar.lst"), "Cadstar",
                                          "Units=inches, Map=True, AddLengthAndSize=False");
    EXPECT_THAT(out.messages, HasSubstr("Dcode 11 assigned different values, line 16."));
    EXPECT_THAT(out.messages, Not(HasSubstr("Dcode 10 assigned different values")));
    EXPECT_THAT(out.messages, HasSubstr("Reference to unassigned dcode, line 17."));
    EXPECT_THAT(out.messages, HasSubstr("Unrecognized shape line 14"));
}

// The macros that a list needs stand beside it, named by the custom records.
TEST(ReadersMultiLineAndDrillTools, SquareThermalIsAMacro) {
    const TempFolder folder;
    const ConvertedList out =
        ConvertList(folder, ReadFixtureList("ap-source-51.lst"), "Ap Source 51", "Units=inches, Map=True");
    ASSERT_THAT(out.records, Contains("16 14 0 1 _macro_\\1.mac 0 0 "));
    // The bars run along the diagonals at 45 degrees, so they are the square's side times the
    // square root of 2 long.
    EXPECT_EQ(TempFolder::Read(folder.path() / "_macro_" / "1.mac"),
              "%AMISquareThermal*\r\n21,1,0.08,0.08,0,0,0*\r\n21,0,0.06,0.06,0,0,0*\r\n"
              "21,0,0.01,0.113137,0,0,45*\r\n21,0,0.01,0.113137,0,0,135*%\r\n");

    // In metric output the environment file is in centimetres and the macro in millimetres.
    const ConvertedList metric = ConvertList(
        folder, "D16 2.0 x 1.5 x 0.25 (30 deg) Flash Thermal Relief (Square)\n", "Ap Source 51", "Units=mm");
    EXPECT_THAT(metric.records, ElementsAre("16 14 0 1 _macro_\\1.mac 0 0 "));
    EXPECT_EQ(TempFolder::Read(folder.path() / "_macro_" / "1.mac"),
              "%AMMSquareThermal*\r\n21,1,2,2,0,0,0*\r\n21,0,1.5,1.5,0,0,0*\r\n"
              "21,0,0.25,2,0,0,30*\r\n21,0,0.25,2,0,0,120*%\r\n");
}

TEST(ReadersMultiLineAndDrillTools, TelesisMoireIsATenthOfAnInch) {
    const TempFolder folder;
    const ConvertedList out =
        ConvertList(folder, ReadFixtureList("telesis.lst"), "Telesis", "Units=mm, Map=True");
    EXPECT_THAT(out.records, Contains("17 6 0.254 6"));
}

// An environment file is copied as it stands, its bytes from 128 up included; any other file is
// refused, and the conversion fails.
TEST(ReadersMultiLineAndDrillTools, OrvendaEnvironmentIsCopied) {
    const TempFolder folder;
    const std::string list = ReadFixtureList("orvenda-environment.lst");
    ConvertedList out = ConvertList(folder, list, "Orvenda Environment", "");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_EQ(TempFolder::Read(folder.path() / "__wtmp__.env"), list);
    EXPECT_EQ(out.recognized, 13u);

    const std::string accented = "[<3\nin.pho\n3 6 11\n10 0 0.05 0\n0\n1 1 1 T\xD6P 0 1\n0\n]\n";
    out = ConvertList(folder, accented, "Orvenda Environment", "");
    EXPECT_TRUE(out.result);
    EXPECT_THAT(TempFolder::Read(folder.path() / "__wtmp__.env"), HasSubstr("1 1 1 T\xD6P 0 1\r\n"));

    out = ConvertList(folder, "[<5\nin.pho\n3 6 11\n", "Orvenda Environment", "");
    EXPECT_FALSE(out.result);
    EXPECT_THAT(out.messages, HasSubstr("LIST.APT is NOT a Orvenda Environment file."));
    EXPECT_EQ(out.recognized, 0u);
}

class MultiLineReadersTest : public ConversionTest {
  protected:
    bool Convert(const std::string& name, const std::string& text, const char* source) {
        const std::filesystem::path file = folder.Write(name, text);
        for (unsigned id = 0; id < ApertureSourceCount; ++id) {
            if (std::string(source) == ApertureSourceNames[id])
                c.CurrentApertureSource = static_cast<ApertureSourceId>(id);
        }
        ::testing::internal::CaptureStderr();
        const bool result = ConvertBuiltInApertureFile(c, file.string(), false, info);
        messages = ::testing::internal::GetCapturedStderr();
        return result;
    }
    std::vector<std::string> Records() const {
        ConvertedList out;
        SplitEnvironment(TempFolder::Read(folder.path() / "__wtmp__.env"), out);
        return out.records;
    }

    std::string messages;
};

// Without an answer in the parameters, the length question is asked (No without a display), and
// the answer goes back in the result list.
TEST_F(MultiLineReadersTest, CadstarLengthQuestionIsAnswered) {
    app.m_params = "Units=mils";
    EXPECT_TRUE(Convert("codes.lst", ReadFixtureList("cadstar-codes.lst"), "Cadstar"));
    EXPECT_THAT(messages, HasSubstr("Add length and size?"));
    EXPECT_THAT(app.m_result, HasSubstr("AddLengthAndSizeInCadstarFiles=False"));
    EXPECT_THAT(Records(), Contains("21 3 0.05 0.02"));
}

// Where the user allowed D4 to D9, "Ap Source 17" keeps their definitions in its table as well.
TEST_F(MultiLineReadersTest, ApSource17KeepsAllowedLowDCodes) {
    app.m_params = "Map=True";
    c.emit.DCodes4Thru9Allowed = 1;
    EXPECT_TRUE(Convert("list.apt",
                        "TITLE\n<<<<<<<< APERTURES 1 = 1 INCH >>>>>>>>>>>>>>>>\n"
                        "D4 0.04H 0.04V ROUND\nD9 0.05H 0.05V SQUARE\nD4 0.06H 0.06V ROUND\n",
                        "Ap Source 17"));
    EXPECT_THAT(Records(), ElementsAre("4 0 0.04 0", "9 1 0.05 0"));
    EXPECT_THAT(messages, HasSubstr("Dcode 4 assigned different values, line 5."));
}

// The units of "Ap Source 52" are asked at its first tool and not again.
TEST_F(MultiLineReadersTest, ApSource52AsksForUnitsOnce) {
    EXPECT_TRUE(Convert("drill.rep", ReadFixtureList("ap-source-52.lst"), "Ap Source 52"));
    std::size_t asked = 0;
    for (std::size_t at = messages.find("\"Aperture List Units\""); at != std::string::npos;
         at = messages.find("\"Aperture List Units\"", at + 1))
        ++asked;
    EXPECT_EQ(asked, 1u) << messages;
    EXPECT_THAT(Records(), ElementsAre("-1 15 0.02 1 0", "-1 15 0.035 2 0"));
}

// ---- Files with several lists ----

struct ChoiceSeen {
    std::string title;
    std::string message;
    std::vector<std::string> entries;
    int current = -1;
};

// Picks entry `index` of the list choice with the keyboard and presses OK; remembers what the
// window showed.
ScopedModalDrivers::Driver ChooseEntry(int index, ChoiceSeen& seen) {
    return [index, &seen](QWidget& window) {
        seen.title = window.windowTitle().toStdString();
        seen.message = Child<QLabel>(window, "message")->text().toStdString();
        QComboBox* combo = Child<QComboBox>(window, "listCombo");
        for (int i = 0; i < combo->count(); ++i)
            seen.entries.push_back(combo->itemText(i).toStdString());
        seen.current = combo->currentIndex();
        combo->setFocus();
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(Child<QDialogButtonBox>(window, "buttons")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    };
}

TEST(ReadersMultiLineAndDrillTools, ApSource25ConvertsTheChosenList) {
    const TempFolder folder;
    const std::string list = ReadFixtureList("ap-source-25.lst");
    ChoiceSeen seen;
    {
        ScopedModalDrivers drivers({ChooseEntry(0, seen)});
        const ConvertedList out = ConvertList(folder, list, "Ap Source 25", "Map=True");
        EXPECT_TRUE(out.result) << out.messages;
        // A rectangle with a corner radius; the moire's 0.1 is in the list's units.
        EXPECT_THAT(out.records, ElementsAre("10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03",
                                             "13 17 0.06 0.03 0.01", "14 5 0.08 0.01 0.06 4 45", "15 6 0.1 6",
                                             "16 14 0.1 1 <octagon-0.07X0> 0.1 0.1 "));
    }
    EXPECT_EQ(seen.title, "Select Aperture List");
    EXPECT_THAT(seen.message, HasSubstr("LIST.APT contains multiple aperture lists."));
    EXPECT_THAT(seen.entries, ElementsAre("List 3", "List 7"));
    EXPECT_EQ(seen.current, 0);

    // The second list runs to the end of the file; a thermal that lacks its values is not
    // recognised (error 5).
    ChoiceSeen second;
    ScopedModalDrivers drivers({ChooseEntry(1, second)});
    const ConvertedList out = ConvertList(folder, list, "Ap Source 25", "Map=True");
    EXPECT_THAT(out.records, ElementsAre("10 0 0.04 0"));
    EXPECT_EQ(out.recognized, 1u);
    EXPECT_EQ(out.unrecognized, 1u);
}

TEST(ReadersMultiLineAndDrillTools, ApSource47ConvertsTheChosenSection) {
    const TempFolder folder;
    const std::string list = ReadFixtureList("ap-source-47.lst");
    ChoiceSeen seen;
    {
        ScopedModalDrivers drivers({ChooseEntry(0, seen)});
        const ConvertedList out = ConvertList(folder, list, "Ap Source 47", "Map=True");
        EXPECT_TRUE(out.result) << out.messages;
        EXPECT_EQ(out.format, "2 4 11");
        EXPECT_THAT(out.records,
                    ElementsAre("10 0 0.05 0", "11 1 0.06 0", "12 2 0.06 0.03", "13 0 0.08 0.04",
                                "14 5 0.08 0.01 0.06 4 45", "15 14 0.1 1 <OCTAGON-0.07X0> 0.1 0.1 "));
    }
    EXPECT_THAT(seen.entries, ElementsAre("0", "1"));

    // The second section is in millimetres, trailing zeros and incremental, its own format.
    ChoiceSeen second;
    ScopedModalDrivers drivers({ChooseEntry(1, second)});
    const ConvertedList out = ConvertList(folder, list, "Ap Source 47", "Map=True");
    EXPECT_EQ(out.format, "3 3 12");
    EXPECT_THAT(out.records, ElementsAre("10 0 0.127 0"));
}

// A file with one list converts it without asking; cancelling the choice converts nothing; a
// file without any list ends the conversion.
TEST(ReadersMultiLineAndDrillTools, ListChoiceCancelAndSingleList) {
    const TempFolder folder;
    ConvertedList out = ConvertList(
        folder, "DIMENSIONS IN INCHES\nList 5\n D11 THERMAL 0.060 ID X 0.080 OD\n D10 FLASH 1 0.05 round\n",
        "Ap Source 25", "");
    EXPECT_TRUE(out.result) << out.messages;
    EXPECT_THAT(out.records, ElementsAre("10 0 0.05 0"));
    // A thermal without its values is a syntax error.
    EXPECT_THAT(out.messages, HasSubstr("Syntax error line 3."));

    out = ConvertList(folder, ReadFixtureList("ap-source-47.lst"), "Ap Source 47", "");
    EXPECT_FALSE(out.result);
    EXPECT_THAT(out.messages, HasSubstr("\"Select Aperture List\": cancelled"));
    EXPECT_THAT(out.records, IsEmpty());

    out = ConvertList(folder, "DIMENSIONS IN INCHES\n D10 FLASH 1 0.05 round\n", "Ap Source 25", "");
    EXPECT_FALSE(out.result);
    EXPECT_THAT(out.records, IsEmpty());
}

TEST(ReadersMultiLineAndDrillTools, ListChoiceWithoutWindow) {
    CDlgMultAptLists dialog("C:/JOBS/REPORT.TXT");
    for (int i = 0; i < 300; ++i)
        dialog.AddName(std::to_string(i));
    EXPECT_EQ(dialog.Count(), CDlgMultAptLists::MaxNames);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_message, "C:/JOBS/REPORT.TXT contains multiple aperture lists.");
    dialog.OnOK(3);
    EXPECT_EQ(dialog.m_selected, 3);
}

}  // namespace
}  // namespace kestrovane::testing
