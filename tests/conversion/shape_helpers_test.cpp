/*
 * Puts one aperture at a time through the shape helpers of the list readers and compares the text
 * that reaches the environment file, along with the recognized and unrecognized counts. A case
 * fills the current aperture with Set, the helper reads it from there and writes through the same
 * conversion, and Written reads the file back. The table tests go through Run, which gives each
 * row an empty file, a fresh custom number and zero counts. Settings such as the units scale or
 * the thermal gap switch are outside that reset and hold for a whole table. The numbered points
 * have a test of their own, because their counter carries over from call to call.
 */
#include "conversion/readers/shape_helpers.h"

#include <gtest/gtest.h>

#include <functional>

#include "conversion/environment_file.h"
#include "writer_fixture.h"

namespace kestrovane {
namespace {

using testing::WriterTest;

class ShapeHelpers : public WriterTest {};

// One row of a table. The sizes are in the units of the list, before the units scale, while the
// expected text has the scaled sizes: 50 under a scale of 0.001 is written as 0.05. The two counts
// are what this one call adds, since Run zeroes both first.
struct HelperCase {
    const char* word;
    double x, y, z;
    // Takes the conversion as an argument, so that a row can bind extra input such as a rotation
    // or a table index in a lambda, or name a helper directly when it needs nothing more.
    std::function<void(Conversion&)> write;
    const char* expected;
    std::uint32_t recognized, unrecognized;
};

TEST_F(ShapeHelpers, LookupScanAndShift) {
    static constexpr const char* words[] = {"CIR", "SQU", "REC"};
    // Three characters are compared and case is ignored, so "square" finds "SQU" and gives its
    // index, 1. OVAL matches no entry and gives -1. The lookup does the counting itself, one
    // recognized and one unrecognized here.
    Set(10, 1, 0, 0, "square");
    EXPECT_EQ(LookupShapeWord(c, words, 3), 1);
    Set(10, 1, 0, 0, "OVAL");
    EXPECT_EQ(LookupShapeWord(c, words, 3), -1);
    EXPECT_EQ(c.out.RecognizedApertureCount, 1u);
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 1u);

    // The %*c swallows the one character between the sizes, whatever it is. Without a second
    // number the scan reports failure, so a caller can tell one size from two.
    EXPECT_TRUE(ScanTwoSizes(c, "0.05X0.03", "%lf%*c%lf"));
    EXPECT_DOUBLE_EQ(c.out.CurrentAperture.y, 0.03);
    EXPECT_FALSE(ScanTwoSizes(c, "0.05", "%lf%*c%lf"));

    Aperture& a = c.out.CurrentAperture;
    std::strcpy(a.word3, "D12");
    // The first word takes the text of the second, and the second then takes the new text. The
    // copy has to come before the overwrite, or D12 would be lost.
    ShiftWords(a.word4, a.word3, "0");
    EXPECT_STREQ(a.word4, "D12");
    EXPECT_STREQ(a.word3, "0");
}

TEST_F(ShapeHelpers, SyntaxErrorCountsAndReports) {
    SetLine("T/R:0.05 ID\n");
    // The line number and the line text in the message come from the input state, so both are set
    // before the report.
    c.input.InputLineNumber = 9;
    ReportSyntaxError(c);
    EXPECT_EQ(c.out.UnrecognizedApertureCount, 1u);
    EXPECT_NE(Errors().find("Error number 5:\nSyntax error line 9.\nT/R:0.05 ID\n"), std::string::npos);
}

// Each case: the shape word and sizes, the helper, the records written, the counts.
class ShapeHelperTable : public ShapeHelpers {
  protected:
    // Runs the rows in order on one conversion. What is not reset here stays from row to row, so a
    // row that needs a certain word4 or switch must set it itself.
    void Run(std::initializer_list<HelperCase> cases) {
        for (const HelperCase& k : cases) {
            // Each expected text holds the records of one row alone, so the file has to start
            // empty again.
            c.out.OutputFile = OutputFile::Open(EnvironmentPath());
            // Custom shapes are numbered in the order they are written. Starting again at 1 lets
            // each row expect "14 0.1 1" wherever it stands in the table.
            c.out.NextCustomNumber = 1;
            c.out.RecognizedApertureCount = 0;
            c.out.UnrecognizedApertureCount = 0;
            Set(10, k.x, k.y, k.z, k.word);
            k.write(c);
            EXPECT_EQ(Written(), k.expected) << k.word;
            EXPECT_EQ(c.out.RecognizedApertureCount, k.recognized) << k.word;
            EXPECT_EQ(c.out.UnrecognizedApertureCount, k.unrecognized) << k.word;
        }
    }
};

TEST_F(ShapeHelperTable, Mentor) {
    // Binds the rotation. A quarter turn swaps the sizes, so 0.1 by 0.05 at 90 becomes 0.05 by
    // 0.1, while 180 leaves them. For a shape that is not recognized the angle goes into the
    // custom name as R45. DONUT writes its larger size first, although the list gives 0.03 before
    // 0.06.
    const auto at = [](int rotation) { return [rotation](Conversion& k) { EmitMentorShape(k, rotation); }; };
    Run({
        {"CIRCLE", 0.05, 0, 0, at(0), "10 0 0.05 0\n", 1, 0},
        {"DONUT", 0.03, 0.06, 0, at(0), "10 0 0.06 0.03\n", 1, 0},
        {"RECT", 0.1, 0.05, 0, at(90), "10 2 0.05 0.1\n", 1, 0},
        {"RECT", 0.1, 0.05, 0, at(180), "10 2 0.1 0.05\n", 1, 0},
        {"OCT", 0.1, 0.05, 0, at(45), "10 14 0.1 1 <OCT-0.1X0.05R45> 0.1 0.1 \n", 0, 1},
    });
}

TEST_F(ShapeHelperTable, Pads) {
    c.units.UnitsScale = 0.001;  // mils
    // word4 carries the gap and the number of spokes of a thermal, and Set does not clear it, so
    // every row writes its own, even an empty one. "12 3" is a gap of 12 mils with 3 spokes, and
    // "0.012/2" is taken as 0.012 without scaling. With nothing or zeros, the gap is a tenth of
    // the outer size but at least 0.008, with 4 spokes: 50 mils would give 0.005 and gets 0.008.
    // The inner size defaults to 80 percent of the outer.
    const auto with = [](const char* word4) {
        return [word4](Conversion& k) {
            std::strcpy(k.out.CurrentAperture.word4, word4);
            EmitPadsShape(k);
        };
    };
    Run({
        {"RND", 50, 30, 0, with(""), "10 0 0.05 0.03\n", 1, 0},
        {"SQU", 50, 0, 0, with(""), "10 1 0.05 0\n", 1, 0},
        {"RECT", 60, 40, 0, with(""), "10 2 0.06 0.04\n", 1, 0},
        {"OVAL", 60, 40, 0, with(""), "10 3 0.06 0.04\n", 1, 0},
        {"MOR", 200, 0, 0, with(""), "10 6 0.2 6\n", 1, 0},
        {"ANNULAR", 60, 30, 0, with(""), "10 0 0.06 0.03\n", 1, 0},
        {"THERMAL", 50, 0, 0, with(""), "10 5 0.05 0.008 0.04 4 45\n", 1, 0},
        {"THERMAL", 60, 40, 0, with("12 3"), "10 5 0.06 0.012 0.04 3 45\n", 1, 0},
        {"THERMAL", 60, 40, 0, with("0.012/2"), "10 5 0.06 0.012 0.04 2 45\n", 1, 0},
        {"THERMAL", 60, 40, 0, with("0 0"), "10 5 0.06 0.008 0.04 4 45\n", 1, 0},
        {"THERMAL", 2000000, 0, 0, with(""), "10 14 0.1 1 <Thermal-2000X1600> 0.1 0.1 \n", 0, 1},
        {"ODD", 60, 40, 0, with(""), "10 14 0.1 1 <ODD-60X40> 0.1 0.1 \n", 0, 1},
    });
}

TEST_F(ShapeHelperTable, Pcad) {
    // Angles past a full turn count by their remainder: 450 acts as 90 and swaps the sizes, as 270
    // does. An inner size given for a thermal is kept (0.07), and a missing one becomes 0.08,
    // which is 80 percent of 0.1.
    const auto at = [](int rotation) { return [rotation](Conversion& k) { EmitPcadShape(k, rotation); }; };
    Run({
        {"ROUND", 0.05, 0.02, 0, at(0), "10 0 0.05 0.02\n", 1, 0},
        {"OVAL", 0.1, 0.05, 0, at(270), "10 3 0.05 0.1\n", 1, 0},
        {"OBLONG", 0.1, 0.05, 0, at(0), "10 3 0.1 0.05\n", 1, 0},
        {"RECT", 0.1, 0.05, 0, at(450), "10 2 0.05 0.1\n", 1, 0},
        {"THERMAL", 0.1, 0, 0, at(0), "10 5 0.1 0.01 0.08 4 45\n", 1, 0},
        {"THERMAL", 0.1, 0.07, 0, at(0), "10 5 0.1 0.01 0.07 4 45\n", 1, 0},
        {"TARGET", 0.2, 0, 0, at(0), "10 6 0.2 6\n", 1, 0},
        {"HEX", 0.1, 0.05, 0, at(30), "10 14 0.1 1 <HEX-0.1X0.05R30> 0.1 0.1 \n", 0, 1},
    });
}

TEST_F(ShapeHelperTable, Protel) {
    // The helper gets an index that was looked up beforehand and counts nothing, hence the zero
    // counts in every row, even for -1, the unknown word. Equal sizes decide the record for index
    // 11: 0.06 by 0.06 is written as 16, but 0.06 by 0.04 as 3. For the unknown word z is an
    // angle, rounded from 44.5 to R45.
    const auto as = [](int index) { return [index](Conversion& k) { EmitProtelShape(k, index); }; };
    Run({
        {"circul", 0.06, 0.06, 0.03, as(0), "10 0 0.06 0.03\n", 0, 0},
        {"round", 0.06, 0.04, 0, as(8), "10 3 0.06 0.04\n", 0, 0},
        {"roundr", 0.06, 0.04, 0.01, as(1), "10 17 0.06 0.04 0.01\n", 0, 0},
        {"square", 0.06, 0.06, 0.03, as(3), "10 1 0.06 0.03\n", 0, 0},
        {"rectan", 0.06, 0.04, 0, as(2), "10 2 0.06 0.04\n", 0, 0},
        {"relief", 0.1, 0.1, 0, as(4), "10 5 0.1 0.01 0.08 4 45\n", 0, 0},
        {"crossh", 0.2, 0, 0, as(7), "10 6 0.2 6\n", 0, 0},
        {"octago", 0.06, 0.06, 0, as(11), "10 16 0.06 0\n", 0, 0},
        {"octago", 0.06, 0.04, 0, as(11), "10 3 0.06 0.04\n", 0, 0},
        {"star", 0.06, 0.04, 44.5, as(-1), "10 14 0.1 1 <star-0.06X0.04R45> 0.1 0.1 \n", 0, 0},
    });
}

// Two equal sizes are written as one for ROUND, SQUARE and OCTAGON: 0.05 by 0.05 becomes "0.05 0".
// DONUT keeps its second size as the inner one.
TEST_F(ShapeHelperTable, Theda) {
    Run({
        {"ROUND", 0.05, 0.05, 0, EmitThedaShape, "10 0 0.05 0\n", 1, 0},
        {"DONUT", 0.06, 0.03, 0, EmitThedaShape, "10 0 0.06 0.03\n", 1, 0},
        {"SQUARE", 0.05, 0.05, 0, EmitThedaShape, "10 1 0.05 0\n", 1, 0},
        {"RECT", 0.06, 0.04, 0, EmitThedaShape, "10 2 0.06 0.04\n", 1, 0},
        {"THERMAL", 0.1, 0, 0, EmitThedaShape, "10 5 0.1 0.01 0.08 4 45\n", 1, 0},
        {"OBROUND", 0.06, 0.04, 0, EmitThedaShape, "10 3 0.06 0.04\n", 1, 0},
        {"OCTAGON", 0.06, 0.06, 0, EmitThedaShape, "10 16 0.06 0\n", 1, 0},
        {"DIAMOND", 0.06, 0.04, 0, EmitThedaShape, "10 8 0.06 0.04\n", 1, 0},
        {"TARGET", 0.2, 0, 0, EmitThedaShape, "10 6 0.2 6\n", 1, 0},
        {"HEX", 0.06, 0.04, 0, EmitThedaShape, "10 14 0.1 1 <HEX-0.06X0.04> 0.1 0.1 \n", 0, 1},
    });
}

TEST_F(ShapeHelpers, ThedaPointsAreNumberedForTheLifeOfTheModule) {
    Set(10, 0.01, 0, 0, "POINT");
    EmitThedaShape(c);
    Set(11, 0.01, 0, 0, "POEX");
    EmitThedaShape(c);
    // A trial read writes no record but still takes a point number, here 2.
    SetQuietMode(c, true);
    EmitThedaShape(c);
    SetQuietMode(c, false);
    // A size over the limit turns the point into a custom shape and counts as unrecognized, yet it
    // uses up number 3. The next point is therefore 4, and the counter ends at 5.
    Set(12, 1001, 0, 0, "POINT");
    EmitThedaShape(c);
    Set(13, 0.01, 0, 0, "POINT");
    EmitThedaShape(c);
    EXPECT_EQ(Written(), "10 11 0 0\n11 11 1 0\n12 14 0.1 1 <POINT-1001X0> 0.1 0.1 \n13 11 4 0\n");
    EXPECT_EQ(c.out.RecognizedApertureCount, 4u);
    EXPECT_EQ(c.emit.PointApertureCounter, 5u);
}

TEST_F(ShapeHelperTable, Zuken) {
    // Index and angle are both bound, and as with Protel the helper does no counting. The turn
    // works the other way round here: obl at 0 swaps 0.06 by 0.04 to 0.04 by 0.06, while rec at 90
    // or 270 keeps the order.
    const auto as = [](int index, int angle) {
        return [index, angle](Conversion& k) { EmitZukenShape(k, index, angle); };
    };
    Run({
        {"cir", 0.05, 0.02, 0, as(0, 0), "10 0 0.05 0.02\n", 0, 0},
        {"squ", 0.05, 0, 0, as(1, 0), "10 1 0.05 0\n", 0, 0},
        {"the", 0.1, 0.08, 0, as(2, 0), "10 5 0.1 0.01 0.08 4 45\n", 0, 0},
        {"ann", 0.06, 0.03, 0, as(5, 0), "10 0 0.06 0.03\n", 0, 0},
        {"dia", 0.06, 0.04, 0, as(6, 0), "10 8 0.06 0.04\n", 0, 0},
        {"obl", 0.06, 0.04, 0, as(7, 0), "10 2 0.04 0.06\n", 0, 0},
        {"rec", 0.06, 0.04, 0, as(9, 90), "10 2 0.06 0.04\n", 0, 0},
        {"rec", 0.06, 0.04, 0, as(9, 270), "10 2 0.06 0.04\n", 0, 0},
        {"sqr", 0.05, 0.05, 0, as(8, 0), "10 1 0.05 0.05\n", 0, 0},
        {"hex", 0.06, 0.04, 0, as(-1, 0), "10 14 0.1 1 <hex-0.06X0.04> 0.1 0.1 \n", 0, 0},
    });
}

TEST_F(ShapeHelperTable, ApSource33) {
    // Set once for the whole table, as Run does not touch it. The "---" row stands for a line
    // without an aperture: it writes nothing and counts nowhere.
    c.emit.SkipThermalGapRule = 1;
    Run({
        {"---", 0.05, 0.05, 0, EmitApSource33Shape, "", 0, 0},
        {"Round", 0.05, 0.05, 0, EmitApSource33Shape, "10 0 0.05 0\n", 1, 0},
        {"Round", 0.05, 0.03, 0, EmitApSource33Shape, "10 0 0.05 0.03\n", 1, 0},
        {"Square", 0.05, 0.05, 0, EmitApSource33Shape, "10 1 0.05 0\n", 1, 0},
        {"Square", 0.06, 0.04, 0, EmitApSource33Shape, "10 2 0.06 0.04\n", 1, 0},
        {"Target", 0.2, 0, 0, EmitApSource33Shape, "10 6 0.2 6\n", 1, 0},
        // The gap rule stays as the list left it: 0.005 is kept.
        {"Thermal", 0.05, 0, 0, EmitApSource33Shape, "10 5 0.05 0.005 0.04 4 45\n", 1, 0},
        {"Oval", 0.06, 0.04, 0, EmitApSource33Shape, "10 14 0.1 1 <Oval-0.06X0.04> 0.1 0.1 \n", 0, 1},
    });
}

TEST_F(ShapeHelperTable, ApSource16) {
    // The scan fills the current aperture from the text, so the D-code 10 that Run sets is
    // replaced, as the 11 of the second row shows. A line that ends after the shape word fails the
    // scan and nothing is emitted. ROUND with two sizes becomes a thermal with the second size as
    // its inner one, and ROUNDED does not pass for ROUND.
    const auto column = [](const char* text) {
        return [text](Conversion& k) {
            if (ScanApSource16Column(k, text))
                EmitApSource16Shape(k);
        };
    };
    Run({
        {"", 0, 0, 0, column(" 1 10 ROUND x 0.06x0.03"), "10 5 0.06 0.008 0.03 4 45\n", 1, 0},
        {"", 0, 0, 0, column(" 2 11 ROUND x 0.05"), "11 0 0.05 0\n", 1, 0},
        {"", 0, 0, 0, column(" 3 12 SQUARE x 0.05x0.05"), "12 1 0.05 0\n", 1, 0},
        {"", 0, 0, 0, column(" 4 13 ROUNDED x 0.05"), "13 14 0.1 1 <ROUNDED-0.05X0> 0.1 0.1 \n", 0, 1},
        {"", 0, 0, 0, column(" 5 14 ROUND"), "", 0, 0},
    });
}

}  // namespace
}  // namespace kestrovane
