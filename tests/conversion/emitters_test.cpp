/*
 * Checks the text records that the aperture writers append for the current aperture, and the
 * counters, error messages and dialogs that go with them. A typical test fills the shared
 * conversion state through Set() or SetLine(), calls one function, then compares Written() or
 * Errors() with exact text. That state lasts for the whole test, so loops that compare one record
 * at a time reopen the output and reset what the next case depends on. Other tests cover the steps
 * around a record: number scanning, D code validation, quarter turns and unit conversion. Modal
 * questions are answered by ScopedModalDrivers, whose callbacks operate the real Qt widgets.
 */
#include "conversion/emitters.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "conversion/errors.h"
#include "platform/gui.h"
#include "writer_fixture.h"

namespace kestrovane {
namespace {

using testing::WriterTest;

class Emitters : public WriterTest {};

// One row of input state and the exact text it must produce. Sizes go in unscaled and scale
// becomes UnitsScale, so 50 with a scale of 0.001 comes out as 0.05 from a scaling writer and as
// 50 from an unscaled one.
struct RecordCase {
    const char* what;
    std::uint32_t dcode;
    double x, y, z;
    const char* word;
    double scale;
    bool metric;
    // Writers that take only the conversion are stored here directly; the others are wrapped in a
    // lambda that supplies the shape, gap, angle or tool count.
    std::function<void(Conversion&)> write;
    const char* expected;
};

TEST_F(Emitters, RecordsOfEachShape) {
    using C = ApertureShapeCode;
    // The size limit is 1000 in inches and 2540 in metric, which is the same length in
    // centimetres. It is inclusive and applies to the scaled size: 1000.5 at scale 1 becomes a
    // custom record, while 1000.5 at scale 0.001 is written as 1.0005. A custom record carries the
    // running custom number and a name built from the word, or the shape's own name when the word
    // is empty, plus the unscaled sizes.
    const RecordCase cases[] = {
        {"circle writes no second size", 10, 0.05, 0.07, 0, "", 1, false,
         [](Conversion& k) { EmitShape(k, C::Circle); }, "10 0 0.05 0\n"},
        {"circle keeping Y", 10, 0.1, 0.05, 0, "", 1, false,
         [](Conversion& k) { EmitShapeKeepY(k, C::Circle); }, "10 0 0.1 0.05\n"},
        {"square from an equal rectangle", 10, 10, 10, 0, "", 1, false,
         [](Conversion& k) { EmitShape(k, C::Rectangle); }, "10 1 10 0\n"},
        {"rectangle keeping Y", 12, 0.06, 0.04, 0, "", 1, false,
         [](Conversion& k) { EmitShapeKeepY(k, C::Rectangle); }, "12 2 0.06 0.04\n"},
        {"obround in mils", 10, 50, 30, 0, "", 0.001, false, [](Conversion& k) { EmitShape(k, C::Obround); },
         "10 3 0.05 0.03\n"},
        {"unscaled keeps the sizes", 10, 50, 30, 0, "", 0.001, false,
         [](Conversion& k) { EmitShapeUnscaled(k, C::Diamond); }, "10 8 50 30\n"},
        {"unscaled square keeping Y", 10, 5, 3, 0, "", 0.001, false,
         [](Conversion& k) { EmitShapeUnscaledKeepY(k, C::Square); }, "10 1 5 3\n"},
        {"octagon", 16, 0.1, 0.1, 0, "", 1, false, [](Conversion& k) { EmitShape(k, C::Octagon); },
         "16 16 0.1 0.1\n"},
        {"circle of exactly the limit", 10, 1000, 0, 0, "", 1, false,
         [](Conversion& k) { EmitShape(k, C::Circle); }, "10 0 1000 0\n"},
        {"circle over the limit", 10, 1000.5, 0, 0, "", 1, false,
         [](Conversion& k) { EmitShape(k, C::Circle); }, "10 14 0.1 1 <Circle-1000.5X0> 0.1 0.1 \n"},
        {"limit counts the scaled size", 10, 1000.5, 0, 0, "", 0.001, false,
         [](Conversion& k) { EmitShape(k, C::Circle); }, "10 0 1.0005 0\n"},
        {"second size over the limit, named by the word", 10, 1, 1200, 0, "BAR", 1, false,
         [](Conversion& k) { EmitShapeKeepY(k, C::Rectangle); }, "10 14 0.1 1 <BAR-1X1200> 0.1 0.1 \n"},
        {"metric limit", 10, 2540, 0, 0, "", 1, true, [](Conversion& k) { EmitShape(k, C::Circle); },
         "10 0 2540 0\n"},
        {"over the metric limit", 10, 2541, 0, 0, "", 1, true, [](Conversion& k) { EmitShape(k, C::Blank); },
         "10 14 0.1 1 <Blank-2541X0> 0.1 0.1 \n"},
        {"a size that is no number is over the limit", 10, std::numeric_limits<double>::infinity(), 0, 0, "",
         1, false, [](Conversion& k) { EmitShape(k, C::Circle); }, "10 14 0.1 1 <Circle-infX0> 0.1 0.1 \n"},
        {"thermal", 10, 0.1, 0.08, 0, "", 1, false, [](Conversion& k) { EmitThermal(k, 0.01, 45); },
         "10 5 0.1 0.01 0.08 4 45\n"},
        {"thermal in mils", 10, 100, 80, 0, "", 0.001, false, [](Conversion& k) { EmitThermal(k, 10, 90); },
         "10 5 0.1 0.01 0.08 4 90\n"},
        {"thermal with spokes", 10, 0.06, 0.04, 0, "", 1, false,
         [](Conversion& k) { EmitThermalSpokes(k, 0.01, 3, 30); }, "10 5 0.06 0.01 0.04 3 30\n"},
        {"unscaled thermal", 10, 0.1, 0.08, 0, "", 0.001, false,
         [](Conversion& k) { EmitThermalUnscaled(k, 0.015, 45); }, "10 5 0.1 0.015 0.08 4 45\n"},
        {"thermal gap over the limit", 10, 0.1, 0.08, 0, "", 1, false,
         [](Conversion& k) { EmitThermal(k, 2000, 45); }, "10 14 0.1 1 <Thermal-0.1X0.08> 0.1 0.1 \n"},
        {"target", 10, 0.2, 0, 0, "", 1, false, EmitTarget, "10 6 0.2 6\n"},
        {"target of a kind", 10, 0.2, 10.7, 0, "", 1, false, EmitTargetKind, "10 6 0.2 10\n"},
        {"target over the limit", 10, 2000, 0, 0, "", 1, false, EmitTarget,
         "10 14 0.1 1 <Target-2000X0> 0.1 0.1 \n"},
        {"moire target, inches", 10, 5, 0, 0, "", 1, false, EmitMoireTarget, "10 6 0.1 6\n"},
        {"moire target, centimetres", 10, 5, 0, 0, "", 1, true, EmitMoireTarget, "10 6 0.254 6\n"},
        {"rounded rectangle as it stands", 10, 0.1, 0.05, 0.01, "", 0.001, false, EmitRoundedRect,
         "10 17 0.1 0.05 0.01\n"},
        {"rounded rectangle scaled", 10, 100, 50, 10, "", 0.001, false, EmitRoundedRectScaled,
         "10 17 0.1 0.05 0.01\n"},
        {"rounded rectangle over the limit", 10, 0.1, 0.05, 1001, "", 1, false, EmitRoundedRect,
         "10 14 0.1 1 <RoundedRect-0.1X0.05> 0.1 0.1 \n"},
        {"integer shape", 10, 12.7, 0, 0, "FI", 0.001, false, EmitIntegerShape, "10 11 12 0\n"},
        {"integer shape over the limit keeps its word", 10, 1001, 0, 0, "FIX", 1, false, EmitIntegerShape,
         "10 14 0.1 1 <FIX-1001X0> 0.1 0.1 \n"},
        {"plated tool", 0, 35, 0, 0, "", 0.001, false, [](Conversion& k) { EmitTool(k, 'Y', 5); },
         "-1 15 0.035 5 0\n"},
        {"other tool", 0, 0.035, 0, 0, "", 1, false, [](Conversion& k) { EmitTool(k, 'N', 7); },
         "-1 15 0.035 7 1\n"},
        {"tool of a D code", 5, 0.035, 0, 0, "", 1, false, EmitToolForDCode, "-1 15 0.035 5 0\n"},
        {"no tool for D code 300", 300, 0.035, 0, 0, "", 1, false, EmitToolForDCode, ""},
        {"custom by name", 10, 0.1, 0.05, 0, "HEX", 1, false, EmitCustomByName,
         "10 14 0.1 1 <HEX-0.1X0.05> 0.1 0.1 \n"},
        {"custom by name and angle", 10, 0.1, 0.05, 0, "HEX", 1, false,
         [](Conversion& k) { EmitCustomByNameRotated(k, -30); }, "10 14 0.1 1 <HEX-0.1X0.05R-30> 0.1 0.1 \n"},
        {"custom name cut to 27", 10, 0, 0, 0, "", 1, false,
         [](Conversion& k) { EmitCustomNamed(k, std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")); },
         "10 14 0.1 1 <ABCDEFGHIJKLMNOPQRSTUVWXYZ0> 0.1 0.1 \n"},
    };
    for (const RecordCase& k : cases) {
        // A newly opened output keeps the records of earlier rows out of the comparison.
        c.out.OutputFile = OutputFile::Open(EnvironmentPath());
        // The custom number is part of the expected text, so every row has to start from 1 whether
        // or not the row before it used one up.
        c.out.NextCustomNumber = 1;
        c.units.UnitsScale = k.scale;
        // 15 and 11 differ only in the bit of value 4, which selects metric output.
        c.out.CurrentGerberFormat.flags = k.metric ? 15 : 11;
        Set(k.dcode, k.x, k.y, k.z, k.word);
        k.write(c);
        EXPECT_EQ(Written(), k.expected) << k.what;
    }
}

// The writer changes the aperture as well as the record: a 10 by 10 rectangle is turned into a
// square by clearing y, so code that reads the sizes afterwards sees 10 and 0.
TEST_F(Emitters, AnEqualRectangleLeavesYAtZero) {
    Set(10, 10, 10);
    EmitShape(c, ApertureShapeCode::Rectangle);
    EXPECT_EQ(c.out.CurrentAperture.y, 0);
}

// An oversized shape was already counted as recognized by its reader, so the writer moves it to
// the other counter: recognized goes from 1 to 0 and unrecognized from 0 to 1. The error quotes
// the input line and its number, which is why both are set first.
TEST_F(Emitters, OverTheLimitTakesTheCountBackAndReportsTheLine) {
    SetLine("D10 ROUND 1000.5\n");
    c.input.InputLineNumber = 7;
    c.out.RecognizedApertureCount = 1;
    Set(10, 1000.5);
    EmitShape(c, ApertureShapeCode::Circle);
    EXPECT_EQ(c.out.RecognizedApertureCount, 0u);
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 1u);
    // Set() left the word empty; the writer fills in the shape's name, and the custom aperture is
    // named after it.
    EXPECT_STREQ(c.out.CurrentAperture.shapeWord, "Circle");
    EXPECT_EQ(Errors(),
              "\nError number 4:\nUnrecognized shape line 7\nD10 ROUND 1000.5\nin C:\\JOB\\ART.APR.\n");
    EXPECT_EQ(c.out.NextCustomNumber, 2u);

    // A count that a reader did not make is not taken below zero.
    EmitShape(c, ApertureShapeCode::Circle);
    // The counter is unsigned, so taking one from zero would wrap to a huge count instead of going
    // negative.
    EXPECT_EQ(c.out.RecognizedApertureCount, 0u);
}

TEST_F(Emitters, ThermalGapRule) {
    struct Case {
        double outer, gap;
        bool skip, metric;
        const char* expected;
    };
    const Case cases[] = {
        {0.1, 0, false, false, "10 5 0.1 0.008 0.08 4 45\n"},
        {0.02, 0.005, false, false, "10 5 0.02 0.008 0.08 4 45\n"},
        {0.02, 0.005, true, false, "10 5 0.02 0.005 0.08 4 45\n"},
        {0.02, 0, true, false, "10 5 0.02 0.008 0.08 4 45\n"},
        {0.01, 0.005, false, false, "10 5 0.01 0.005 0.08 4 45\n"},
        {0.016, 0.005, false, false, "10 5 0.016 0.008 0.08 4 45\n"},
        {0, 0.005, false, false, "10 0 0 0\n"},
        {0.1, 0, false, true, "10 5 0.1 0.02032 0.08 4 45\n"},
        {0.04, 0.01, false, true, "10 5 0.04 0.01 0.08 4 45\n"},
        {0.05, 0.01, false, true, "10 5 0.05 0.02032 0.08 4 45\n"},
    };
    for (const Case& k : cases) {
        c.out.OutputFile = OutputFile::Open(EnvironmentPath());
        c.out.CurrentGerberFormat.flags = k.metric ? 15 : 11;
        c.emit.SkipThermalGapRule = k.skip ? 1 : 0;
        Set(10, k.outer, 0.08);
        EmitThermal(c, k.gap, 45);
        EXPECT_EQ(Written(), k.expected) << k.outer << " " << k.gap;
    }
}

// The gap is passed by reference and comes back in output units. With true, 20 mils becomes 0.02;
// with false, the 0.02 is taken as already converted and must not shrink again.
TEST_F(Emitters, CheckThermalGapScalesTheGapOnlyWhenAsked) {
    c.units.UnitsScale = 0.001;
    Set(10, 100, 80);
    double gap = 20;
    EXPECT_TRUE(CheckThermalGap(c, gap, true));
    EXPECT_DOUBLE_EQ(gap, 0.02);
    gap = 0.02;
    EXPECT_TRUE(CheckThermalGap(c, gap, false));
    EXPECT_DOUBLE_EQ(gap, 0.02);
    // Scaled, this outer size is 0.000000001, which is treated as zero. The function then writes
    // the empty record itself and returns false, so a caller must not write a thermal after it.
    // The two successful calls before it wrote nothing.
    Set(10, 0.000001);
    EXPECT_FALSE(CheckThermalGap(c, gap, true));
    EXPECT_EQ(Written(), "10 0 0 0\n");
}

// Quiet mode suppresses the output but not the bookkeeping, so counts gathered in a quiet pass
// still mean something. The first circle is over the limit on purpose, to show that no custom
// record or error slips out.
TEST_F(Emitters, QuietModeWritesNothingButCounts) {
    SetQuietMode(c, true);
    Set(10, 2000, 0, 0, "");
    c.out.RecognizedApertureCount = 1;
    EmitShape(c, ApertureShapeCode::Circle);
    EmitThermal(c, 0.01, 45);
    EmitTarget(c);
    EmitMoireTarget(c);
    EmitRoundedRect(c);
    EmitIntegerShape(c);
    EmitTool(c, 'Y', 1);
    Set(5, 0.03);
    EmitToolForDCode(c);
    // Net effect of the whole sequence above, which started from a count of 1.
    EXPECT_EQ(c.out.RecognizedApertureCount, 2u);
    // A named custom aperture still takes its number.
    EmitCustomByName(c);
    EXPECT_EQ(c.out.NextCustomNumber, 2u);
    ReportUnrecognizedShape(c);
    // The total is one for the entire test, even though the oversized circle and the explicit
    // report both concern unrecognized shapes.
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 1u);
    // Quiet mode is left before the files are read, which also shows that leaving it does not
    // release text held back earlier.
    SetQuietMode(c, false);
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(Errors(), "");
}

// With mapping off, the writers that build a name from the word write nothing and take no custom
// number. EmitCustomNamed is handed a finished name and writes its record regardless.
TEST_F(Emitters, CustomRecordsNeedMappingExceptANamedOne) {
    c.emit.MapUnrecognized = 0;
    Set(10, 0.1, 0.05, 0, "HEX");
    EmitCustomByName(c);
    EmitCustomByNameRotated(c, 30);
    EmitCustomByNameRotatedU(c, 30);
    EXPECT_EQ(c.out.NextCustomNumber, 1u);
    // The 32 characters are cut to 27 in the caller's own array, so the buffer must be writable
    // and the caller sees the shortened name afterwards.
    char name[40] = "A_VERY_LONG_CUSTOM_APERTURE_NAME";
    EmitCustomNamed(c, name);
    EXPECT_STREQ(name, "A_VERY_LONG_CUSTOM_APERTURE");
    EXPECT_EQ(Written(), "10 14 0.1 1 <A_VERY_LONG_CUSTOM_APERTURE> 0.1 0.1 \n");

    c.emit.MapUnrecognized = 1;
    // This variant takes the sizes in the name from the second and third words, giving 20X10.5,
    // and not from the numeric sizes 0.1 and 0.05 set earlier.
    std::strcpy(c.out.CurrentAperture.word2, "20");
    std::strcpy(c.out.CurrentAperture.word3, "10.5");
    EmitCustomByNameRotatedU(c, 45);
    // The output was not reopened, so the first record is still there, and the second one carries
    // custom number 2.
    EXPECT_EQ(Written(),
              "10 14 0.1 1 <A_VERY_LONG_CUSTOM_APERTURE> 0.1 0.1 \n10 14 0.1 2 <HEX-20X10.5R45> 0.1 0.1 \n");
}

// The aperture's own word wins over the built-in name. A code without a name, such as 17, is
// returned as its decimal number, and a word that is too long is passed over in favour of the
// built-in name.
TEST_F(Emitters, ShapeCodeNames) {
    using C = ApertureShapeCode;
    Set(10, 1);
    EXPECT_EQ(ShapeCodeName(c, C::Circle), "Circle");
    EXPECT_EQ(ShapeCodeName(c, C::DrawnObround), "DrawnObround");
    EXPECT_EQ(ShapeCodeName(c, C::Octagon), "Octagon");
    EXPECT_EQ(ShapeCodeName(c, C::RoundedRectangle), "17");
    Set(10, 1, 0, 0, "RING");
    EXPECT_EQ(ShapeCodeName(c, C::Circle), "RING");
    Set(10, 1, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");  // longer than 30
    EXPECT_EQ(ShapeCodeName(c, C::Square), "Square");
}

// Puts the conversion in the state before the user has been asked about mapping, with a line ready
// for the error text that each report quotes.
class MappingQuestion : public WriterTest {
  protected:
    MappingQuestion() {
        c.emit.MapQuestionAsked = 0;
        c.emit.MapUnrecognized = 0;
        SetLine("D13 OVAL 0.1 0.05\n");
        c.input.InputLineNumber = 3;
    }
};

// The parameter settles the question before any window is built, so the empty driver list is
// enough. The question is marked as asked, and nothing goes into the result because the answer did
// not come from a user. The shape itself is still reported as an error.
TEST_F(MappingQuestion, TheMapParameterAnswersWithoutAsking) {
    app.m_params = "FileName=x, MapUnrecognizedToCustoms=True";
    ScopedModalDrivers drivers({});
    ReportUnrecognizedShape(c);
    EXPECT_EQ(drivers.WindowsShown(), 0u);
    EXPECT_EQ(c.emit.MapUnrecognized, 1u);
    EXPECT_EQ(c.emit.MapQuestionAsked, 1);
    EXPECT_EQ(app.m_result, "");
    EXPECT_EQ(Errors(),
              "\nError number 4:\nUnrecognized shape line 3\nD13 OVAL 0.1 0.05\nin C:\\JOB\\ART.APR.\n");
}

// Both reports count a shape, but only the first opens the box; the asked mark makes the second
// reuse the stored answer. The answer is recorded in the same Name=Value form that the parameter
// uses.
TEST_F(MappingQuestion, TheAnswerIsAskedOnceAndRecorded) {
    ScopedModalDrivers drivers({[](QWidget& window) {
        auto& box = dynamic_cast<QMessageBox&>(window);
        EXPECT_EQ(box.text().toStdString(),
                  "Unrecognized shape(s) found.  Would you like to map them to Custom Apertures?");
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        box.button(QMessageBox::Yes)->click();
    }});
    ReportUnrecognizedShape(c);
    ReportUnrecognizedShape(c);
    EXPECT_EQ(drivers.WindowsShown(), 1u);
    EXPECT_EQ(c.emit.MapUnrecognized, 1u);
    EXPECT_EQ(app.m_result, "MapUnrecognizedToCustoms=True");
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 2u);
}

// No driver is installed here, so nobody can answer. The default is to leave mapping off, and that
// choice is recorded just like a given answer.
TEST_F(MappingQuestion, WithoutADisplayTheAnswerIsNo) {
    ReportUnrecognizedShape(c);
    EXPECT_EQ(c.emit.MapUnrecognized, 0u);
    EXPECT_EQ(app.m_result, "MapUnrecognizedToCustoms=False");
}

class DCodes : public WriterTest {
  protected:
    DCodes() {
        SetLine("D5 ROUND 0.05\n");
        c.input.InputLineNumber = 2;
    }
    // Only the D code matters to the range check, so the rest of the current aperture is left
    // alone. Passing false for ask forbids the question about codes 4 to 9.
    bool Validate(std::uint32_t dcode, bool ask = true) {
        c.out.CurrentAperture.dcode = dcode;
        return ValidateDCode(c, ask);
    }
};

// Codes 10 to 9999 are accepted at once and codes below 4 are refused with an error. Codes 4 to 9
// depend on permission: without it and without leave to ask, 5 is refused silently; once
// permission is set, 4 and 9 pass while 3 is still refused.
TEST_F(DCodes, RangeWithoutAQuestion) {
    ScopedModalDrivers drivers({});
    EXPECT_TRUE(Validate(10));
    EXPECT_TRUE(Validate(9999));
    EXPECT_FALSE(Validate(3));
    EXPECT_FALSE(Validate(10000));
    EXPECT_FALSE(Validate(0));
    EXPECT_FALSE(Validate(5, false));  // not asked, not reported
    c.emit.DCodes4Thru9Allowed = 1;
    EXPECT_TRUE(Validate(4));
    EXPECT_TRUE(Validate(9));
    EXPECT_FALSE(Validate(3));
    EXPECT_EQ(drivers.WindowsShown(), 0u);
    // Four errors for five refusals: the second 3 is reported again, and the unasked 5 is absent.
    EXPECT_EQ(
        Errors(),
        "\nError number 16:\nInvalid dcode number: 3. Line 2:\nD5 ROUND 0.05\nin C:\\JOB\\ART.APR.\n"
        "\nError number 16:\nInvalid dcode number: 10000. Line 2:\nD5 ROUND 0.05\nin C:\\JOB\\ART.APR.\n"
        "\nError number 16:\nInvalid dcode number: 0. Line 2:\nD5 ROUND 0.05\nin C:\\JOB\\ART.APR.\n"
        "\nError number 16:\nInvalid dcode number: 3. Line 2:\nD5 ROUND 0.05\nin C:\\JOB\\ART.APR.\n");
}

TEST_F(DCodes, QuietModeRefusesWithoutReport) {
    SetQuietMode(c, true);
    EXPECT_FALSE(Validate(5));
    EXPECT_FALSE(Validate(3));
    // The asked mark stays clear, so a later pass outside quiet mode can still put the question to
    // the user.
    EXPECT_EQ(c.emit.DCodes4Thru9Asked, 0);
    SetQuietMode(c, false);
    EXPECT_EQ(Errors(), "");
}

// Picks a radio button by object name and closes the dialog with OK or Cancel. It also checks that
// allowing the codes is the preselected choice. The return type must stay void, because ASSERT_NE
// returns from the function without a value.
void Choose(QWidget& window, const char* button, bool accept) {
    auto* radio = window.findChild<QRadioButton*>(button);
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(window.findChild<QRadioButton*>("allow")->isChecked());
    radio->setChecked(true);
    auto* buttons = window.findChild<QDialogButtonBox*>("buttons");
    buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

// One answer covers the whole range 4 to 9, yet every refused code still gets its own error,
// including 6 and 4, for which no window appeared.
TEST_F(DCodes, SkipAsksOnceAndRefusesEveryReservedCode) {
    ScopedModalDrivers drivers({[](QWidget& window) {
        EXPECT_EQ(window.windowTitle().toStdString(), "D04 - D09");
        EXPECT_EQ(window.findChild<QLabel*>("message")->text().toStdString(),
                  "These are reserved DCodes in the gerber specification.  Your aperture list "
                  "redefines DCodes in this range.");
        Choose(window, "skip", true);
    }});
    EXPECT_FALSE(Validate(5));
    EXPECT_FALSE(Validate(6));
    EXPECT_FALSE(Validate(4));
    EXPECT_EQ(drivers.WindowsShown(), 1u);
    EXPECT_EQ(c.emit.DCodes4Thru9Allowed, 0);
    const std::string errors = Errors();
    EXPECT_NE(errors.find("Invalid dcode number: 5."), std::string::npos);
    EXPECT_NE(errors.find("Invalid dcode number: 6."), std::string::npos);
    EXPECT_NE(errors.find("Invalid dcode number: 4."), std::string::npos);
}

// Accepting sets the permission that the range check reads, so 9 passes without a second window
// and nothing is reported.
TEST_F(DCodes, AllowAcceptsTheRestOfTheCall) {
    ScopedModalDrivers drivers({[](QWidget& window) { Choose(window, "allow", true); }});
    EXPECT_TRUE(Validate(5));
    EXPECT_TRUE(Validate(9));
    EXPECT_EQ(drivers.WindowsShown(), 1u);
    EXPECT_EQ(c.emit.DCodes4Thru9Allowed, 1);
    EXPECT_EQ(Errors(), "");
}

// Cancel leaves by exception, not by a false result, so code after the call does not run. The
// flags do not gain the aborted bit, which lets a handler tell this exit from one that sets it.
// The asked mark survives the throw.
TEST_F(DCodes, CancelEndsTheReadingWithoutTheAbortedBit) {
    ScopedModalDrivers drivers({[](QWidget& window) { Choose(window, "skip", false); }});
    EXPECT_THROW(Validate(7), ConversionAbortJump);
    EXPECT_EQ(c.errors.ConversionFlags & ConversionAborted, 0u);
    EXPECT_EQ(c.emit.DCodes4Thru9Asked, 1);
}

// The first call stores the aperture in the record and returns true. Afterwards the same D code
// returns false: silently if everything matches, with error 17 if a size differs or if the third
// argument does.
TEST_F(DCodes, Duplicates) {
    SetLine("D10 ROUND 0.06\n");
    DCodeRecord record;
    Set(10, 0.05);
    EXPECT_TRUE(CheckDuplicateDCode(c, record, 0));
    EXPECT_FALSE(CheckDuplicateDCode(c, record, 0));
    EXPECT_EQ(Errors(), "");
    Set(10, 0.06);
    EXPECT_FALSE(CheckDuplicateDCode(c, record, 0));
    // The size goes back to the stored 0.05, so the third argument is the only difference left to
    // trigger the error.
    Set(10, 0.05);
    EXPECT_FALSE(CheckDuplicateDCode(c, record, 1));
    const std::string errors = Errors();
    const std::string duplicate = "Error number 17:\nDcode 10 assigned different values, line 2.";
    const std::size_t first = errors.find(duplicate);
    ASSERT_NE(first, std::string::npos);
    // Searching from one past the first hit proves that the message was written twice, once for
    // the size and once for the third argument.
    EXPECT_NE(errors.find(duplicate, first + 1), std::string::npos);
}

// Positions run in blocks of twelve at first: 1 to 10 give 10 to 19, then 11 and 12 jump to 70 and
// 71; 13 to 22 give 20 to 29, then 23 and 24 give 72 and 73. From 25 to 64 the code is the
// position plus 5, and from 65 it is the position plus 9. Position 0 and positions whose code
// would pass 9999 fall back to 10.
TEST(ApertureWheel, PositionsToDCodes) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 10},  {1, 10},  {10, 19}, {11, 70}, {12, 71}, {13, 20},     {22, 29},
        {23, 72}, {24, 73}, {25, 30}, {64, 69}, {65, 74}, {9990, 9999}, {9991, 10},
    };
    for (const auto& [position, dcode] : cases)
        EXPECT_EQ(AperturePositionToDCode(position), dcode) << position;
}

// Three functions share one idea: an odd number of quarter turns is carried out by swapping x and
// y, while half turns leave the sizes alone. They differ in what they return for an angle that
// cannot be absorbed this way.
TEST_F(Emitters, QuarterTurns) {
    struct Case {
        double angle;
        bool swapped;
        bool result;
    };
    // True means the angle is fully dealt with. Negative angles and those beyond a full turn are
    // reduced first, so 450 acts as 90. For 45 the result is false and the sizes stay untouched.
    const Case degrees[] = {{0, false, true},   {180, false, true}, {90, true, true},
                            {270, true, true},  {-90, true, true},  {450, true, true},
                            {540, false, true}, {45, false, false}, {-30.5, false, false}};
    for (const Case& k : degrees) {
        // Unequal sizes make a swap visible: x reads 1 after it and 2 without it.
        Set(10, 2, 1);
        EXPECT_EQ(ApplyRotationSwapDegrees(c, k.angle), k.result) << k.angle;
        EXPECT_EQ(c.out.CurrentAperture.x, k.swapped ? 1 : 2) << k.angle;
    }

    // This variant returns the angle still to be applied: 405 leaves 45, and -45 keeps its sign.
    // Unlike the degree variant it hands back 180 instead of absorbing it, so a caller has to
    // expect that value.
    const std::tuple<int, bool, int> integers[] = {{0, false, 0},     {90, true, 0},    {270, true, 0},
                                                   {450, true, 0},    {-90, true, 0},   {-270, true, 0},
                                                   {45, false, 45},   {405, false, 45}, {-45, false, -45},
                                                   {180, false, 180}, {720, false, 0}};
    for (const auto& [angle, swapped, result] : integers) {
        Set(10, 2, 1);
        EXPECT_EQ(ApplyRotationSwapInt(c, angle), result) << angle;
        EXPECT_EQ(c.out.CurrentAperture.x, swapped ? 1 : 2) << angle;
    }

    // Static storage lets the lambda below set the variable without a capture. The value -1 marks
    // that the writer was not called, as no rotation in the table equals it.
    static double written = -1;
    const RotatedShapeWriter writer = [](Conversion&, double r) {
        written = r;
        return true;
    };
    // The writer runs only for 30, with the rotation passed on, and its true result is returned.
    // For quarter and half turns the result is false, which here means that nothing was written,
    // not that something failed.
    const std::tuple<double, bool, bool> rotations[] = {
        {0, false, false}, {180, false, false}, {90, true, false}, {270, true, false}, {30, false, true}};
    for (const auto& [rotation, swapped, result] : rotations) {
        written = -1;
        Set(10, 2, 1).rotation = rotation;
        EXPECT_EQ(ApplyRotationSwap(c, writer), result) << rotation;
        EXPECT_EQ(c.out.CurrentAperture.x, swapped ? 1 : 2) << rotation;
        EXPECT_EQ(written, result ? rotation : -1) << rotation;
    }
}

// The code gives the unit of the text: 1 inch, 2 centimetre, 3 millimetre, 4 mil. The result is in
// inches or, for metric output, in centimetres, so 25.4mm gives 1 or 2.54. Code 0 leaves the
// number as it is.
TEST_F(Emitters, SizesInUnits) {
    struct Case {
        const char* text;
        int code;
        bool metric;
        double expected;
    };
    const Case cases[] = {
        {"2in", 1, false, 2},      {"2in", 1, true, 5.08},     {"2.54cm", 2, false, 1},
        {"2.54cm", 2, true, 2.54}, {"25.4mm", 3, false, 1},    {"25.4mm", 3, true, 2.54},
        {"50mil", 4, false, 0.05}, {"1000mil", 4, true, 2.54}, {"3.5", 0, true, 3.5},
    };
    for (const Case& k : cases) {
        c.out.CurrentGerberFormat.flags = k.metric ? 15 : 11;
        // Conversion by 2.54 is not exact in binary, hence the tolerance.
        EXPECT_NEAR(ParseSizeInUnits(c, k.text, k.code), k.expected, 1e-12) << k.text << " " << k.metric;
    }
    EXPECT_EQ(ParseSizeInUnits(c, nullptr, 1), 0);
}

TEST(EmitterHelpers, RoundingAndWholeParts) {
    // Halves move away from zero on both sides. Values outside the int range stop at its ends and
    // NaN gives 0, because a plain cast of such a double is undefined in C++.
    const std::pair<double, int> rounding[] = {{2.5, 3},
                                               {2.49, 2},
                                               {-2.5, -3},
                                               {-2.49, -2},
                                               {0, 0},
                                               {1e300, std::numeric_limits<int>::max()},
                                               {-1e300, std::numeric_limits<int>::min()},
                                               {std::nan(""), 0}};
    for (const auto& [v, r] : rounding)
        EXPECT_EQ(RoundHalfAway(v), r) << v;
    // The fraction is dropped, not rounded; negative values give 0 and large ones stop at the
    // largest 32-bit value.
    EXPECT_EQ(WholePart(10.7), 10u);
    EXPECT_EQ(WholePart(-3), 0u);
    EXPECT_EQ(WholePart(1e20), 4294967295u);
}

TEST_F(Emitters, NumericLines) {
    // A decimal point or a letter makes a line non-numeric, while an empty or blank line passes.
    // The scan ends at a carriage return, so the x behind it does not count. The 0x80 byte is
    // negative where char is signed and must still be refused.
    const std::pair<const char*, bool> cases[] = {
        {"12 5 100 0\n", true}, {"", true},       {" \t\n", true},  {"12 1 0.5 0.5\n", false},
        {"12 1\r5 x", true},    {"1\x80", false}, {"D10\n", false},
    };
    for (const auto& [line, numeric] : cases) {
        SetLine(line);
        EXPECT_EQ(IsNumericLine(c), numeric) << line;
    }
}

TEST_F(Emitters, ImpliedDecimals) {
    struct Case {
        std::uint8_t flags;
        unsigned integerDigits, decimalDigits;
        const char* text;
        double first, second;
    };
    // With flags 2 the digits are counted from the left: 12345 with three integer digits is
    // 123.45, and a shorter 12 stays 12. With flags 3 leading zeros are omitted and they are
    // counted from the right: 12345 with four decimals is 1.2345.
    const Case cases[] = {
        {2, 3, 5, "125", 125, 0},
        {2, 3, 5, "12345", 123.45, 0},
        {2, 3, 5, "12", 12, 0},
        {3, 3, 4, "12345", 1.2345, 0},
        {2, 2, 4, "0500X0300", 5, 3},
        {3, 2, 3, "050X030", 0.05, 0.03},
        // A first number shorter than the integer digits does not swallow the second.
        {2, 3, 5, "12X34", 12, 34},
        {2, 0, 5, "25X5", 0.25, 0.5},
    };
    for (const Case& k : cases) {
        c.out.CurrentGerberFormat.flags = k.flags;
        c.out.CurrentGerberFormat.integerDigits = k.integerDigits;
        c.out.CurrentGerberFormat.decimalDigits = k.decimalDigits;
        SetLine(k.text);
        // Each read continues from this pointer and moves it past the number, so two calls return
        // the two sizes around the X. A missing second number reads as 0.
        c.input.NumberScanPointer = c.input.InputLine;
        EXPECT_DOUBLE_EQ(ReadImpliedDecimal(c), k.first) << k.text;
        EXPECT_DOUBLE_EQ(ReadImpliedDecimal(c), k.second) << k.text;
    }
}

TEST_F(Emitters, CbdsShapes) {
    struct Case {
        const char* word;
        const char* sizes;
        const char* expected;
        std::uint32_t recognized;
    };
    // A rectangle whose second size is zero or equal to the first becomes a square, and a donut
    // keeps its second size in a circle record. Zero sizes write nothing and are not counted. An
    // unknown word still gives a custom record but leaves the recognized count at 0.
    const Case cases[] = {
        {"FL-CIR", "050X000", "10 0 0.05 0\n", 1},
        {"SQUARE", "050X050", "10 1 0.05 0\n", 1},
        {"REC", "050X000", "10 1 0.05 0\n", 1},
        {"rect", "050X030", "10 2 0.05 0.03\n", 1},
        {"DONUT", "050X030", "10 0 0.05 0.03\n", 1},
        {"TARGET", "200X000", "10 6 0.2 6\n", 1},
        {"ISO", "100X000", "10 5 0.1 0.01 0.08 4 45\n", 1},
        {"EMPTY", "000X000", "", 0},
        {"HEX", "050X030", "10 14 0.1 1 <HEX-0.05X0.03> 0.1 0.1 \n", 0},
    };
    c.out.CurrentGerberFormat.flags = 3;  // leading zeros omitted
    // Three decimals turn 050 into 0.05 and 200 into 0.2.
    c.out.CurrentGerberFormat.decimalDigits = 3;
    for (const Case& k : cases) {
        c.out.OutputFile = OutputFile::Open(EnvironmentPath());
        c.out.NextCustomNumber = 1;
        // The function adds to the count itself, so starting from 0 shows what one call
        // contributes.
        c.out.RecognizedApertureCount = 0;
        Set(10, 0, 0, 0, k.word);
        SetLine(k.sizes);
        c.input.NumberScanPointer = c.input.InputLine;
        EmitCbdsShape(c);
        EXPECT_EQ(Written(), k.expected) << k.word;
        EXPECT_EQ(c.out.RecognizedApertureCount, k.recognized) << k.word;
    }
}

}  // namespace
}  // namespace kestrovane
