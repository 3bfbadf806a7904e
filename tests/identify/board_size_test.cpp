// Number-format fits, board sizes and their texts, fitting a file to the boards of the files that
// state their format, and measuring a file again.

#include "identify/board_size.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "conversion/errors.h"
#include "identify/measuring_fixture.h"
#include "identify/number_format.h"

namespace kestrovane::testing {
namespace {

using BoardSizeTest = MeasuringTest;

TEST(NumberFormatFitTest, PowersOfTenAgainstTheReference) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double refX, refY, rawW, rawH;
        bool singleAxisLimit;
        int exponent;
        double error;
    };
    // The exponent is the number of decimals that brings the raw size nearest to the reference,
    // and the error is 1 minus the smaller size over the larger. 200000 with four decimals is 20,
    // so the error is 1 - 20/26. When nothing fits, the exponent is -1 and the error DBL_MAX.
    const Case cases[] = {
        {26, 26, 200000, 150000, true, 4, 1 - 20.0 / 26},
        {26, 26, 0, 0, true, -1, DBL_MAX},
        // One axis alone; with the limit, a size must fit the smaller reference.
        {26, 26, 0, 300, true, 2, 1 - 3.0 / 26},
        {26, 26, 0, 300, false, 1, 1 - 26.0 / 30},
        {26, 10, 300, 0, true, 2, 1 - 3.0 / 26},
        // No more than six decimals.
        {26, 26, 1e12, 1e12, true, -1, DBL_MAX},
        {26, 26, 26, 13, true, 0, 0},
        // A reference without bound: the ratio is 0, and no exponent fits.
        {infinity, infinity, 200000, 150000, true, -1, DBL_MAX},
    };
    for (const Case& k : cases) {
        // For a raw height of 300 alone, one decimal gives 30, nearer to 26 than the 3 that two
        // decimals give. The single-axis limit rules out 30 because it exceeds the reference.
        const FormatFit fit = GuessNumberFormatFromExtents(k.refX, k.refY, k.rawW, k.rawH, k.singleAxisLimit);
        EXPECT_EQ(fit.exponent, k.exponent) << k.rawW << " x " << k.rawH;
        EXPECT_DOUBLE_EQ(fit.error, k.error) << k.rawW << " x " << k.rawH;
    }
}

TEST(NumberFormatFitTest, UnitsByTheBetterFit) {
    CFileInfo record;
    // As millimetres with three decimals, 500000 is 500 mm or 19.69 inches, an error of 0.243. As
    // inches the nearest is 50 with four decimals, an error of 0.48, so millimetres win.
    UnitsFit fit = ChooseUnitsByFit(record, 26, 26, 500000, 400000, true);
    EXPECT_FALSE(fit.english);
    EXPECT_EQ(fit.exponent, 3);
    EXPECT_NEAR(fit.error, 0.243, 0.001);
    fit = ChooseUnitsByFit(record, 26, 26, 200000, 150000, true);
    EXPECT_TRUE(fit.english);
    // A file that states its units keeps them when both fit.
    record.m_stated = CFileInfo::StatedUnits;
    record.m_english = true;
    fit = ChooseUnitsByFit(record, 26, 26, 500000, 400000, true);
    EXPECT_TRUE(fit.english);
    EXPECT_EQ(fit.exponent, 4);
}

// The first flag tells that the size is given in inches, the second asks for the other unit.
// Inches are written with two decimals, millimetres with one.
TEST(BoardSizeTextTest, Texts) {
    EXPECT_EQ(FormatBoardSize(2.5, 3.1, true, false), "2.50 X 3.10 in");
    EXPECT_EQ(FormatBoardSize(63.5, 78.74, false, false), "63.5 X 78.7 mm");
    EXPECT_EQ(FormatBoardSize(1, 2, true, true), "25.4 X 50.8 mm");
    EXPECT_EQ(FormatBoardSize(25.4, 50.8, false, true), "1.00 X 2.00 in");
    EXPECT_EQ(FormatBoardSize(-1, 0, true, false), "No Data Found");
    CFileInfo r;
    r.m_english = false;
    // A negative width means no data for the text, but the height is still stored as given.
    r.SetBoardSize(-1, 5);
    EXPECT_EQ(r.m_boardSizeText, "No Data Found");
    EXPECT_EQ(r.m_boardHeight, 5);
}

TEST(BoardSizeTextTest, RangeFlag) {
    CFileInfo r;
    // The extents grow with each coordinate taken, so they have to be reset before the first one.
    ResetExtents(r);
    TakeScaledX(r, 0);
    TakeScaledX(r, 1200);
    CheckExtentRange(r);
    EXPECT_TRUE(r.m_outOfRange);
    r.m_english = false;
    // The flag is worked out afresh on each call, so a change of units alone can clear it: 1200 is
    // too large in inches but not in millimetres.
    CheckExtentRange(r);
    EXPECT_FALSE(r.m_outOfRange);
    TakeScaledY(r, -10001);
    CheckExtentRange(r);
    EXPECT_TRUE(r.m_outOfRange);
}

TEST_F(BoardSizeTest, StatedFormatsMakeTheReference) {
    const std::string gerber = "%FSLAX24Y24*%\n%MOIN*%\nX0Y0D02*\nX10000Y20000D01*\n";
    // Each analysis adds to the shared context, so the order of the files matters for the counts
    // below. With four decimals this board measures 1 x 2 inches.
    Analyze(CAM_FILE::ExtendedGerber, gerber, "board.GTL");
    EXPECT_EQ(context.m_unitsSummary, AllUnitsInches);
    ASSERT_EQ(context.m_boardSizes.size(), 1u);
    // An outline is no measure of the board.
    const CFileInfo outline = Analyze(CAM_FILE::ExtendedGerber, gerber, "board.GKO");
    EXPECT_EQ(outline.m_layerKind, LayerKind::BOL);
    EXPECT_EQ(context.m_boardSizes.size(), 1u);
    // Millimetres too: mixed, and the size in inches.
    Analyze(CAM_FILE::ExtendedGerber, "%FSLAX24Y24*%\n%MOMM*%\nX0Y0D02*\nX254000Y508000D01*\n", "board.GBL");
    EXPECT_EQ(context.m_unitsSummary, MixedUnits);
    ASSERT_EQ(context.m_boardSizes.size(), 2u);
    // 254000 with four decimals is 25.4 mm, stored as 1 inch, so that boards in either unit can be
    // compared.
    EXPECT_DOUBLE_EQ(context.m_boardSizes[1].first, 1);
    EXPECT_DOUBLE_EQ(context.m_boardSizes[1].second, 2);
}

TEST_F(BoardSizeTest, FitToTheMedianBoard) {
    // The sizes are deliberately unsorted; the median is 0.75 x 1.35 inches.
    context.m_boardSizes = {{0.8, 1.4}, {0.7, 1.3}, {0.75, 1.35}};
    context.m_unitsSummary = AllUnitsInches;
    // A drill file measured against the largest board: 7.14 x 13.25 inches.
    CFileInfo r =
        Analyze(CAM_FILE::NcExcellon, "M48\nM72\n%\nT01\nX1000Y1000\nX8140Y14250\nM30\n", "drill.txt");
    EXPECT_EQ(r.m_boardSizeText, "7.14 X 13.25 in");
    // The raw extents are 7140 x 13250. Three decimals gave 7.14 x 13.25; a fourth gives 0.714 x
    // 1.325, close to the median board. The largest X follows the new format, 8140 becoming 0.814.
    ApplyReferenceFormat(context, r);
    EXPECT_TRUE(r.m_formatCopied);
    EXPECT_EQ(r.m_intDigits, 1);
    EXPECT_EQ(r.m_decDigits, 4);
    EXPECT_EQ(r.m_boardSizeText, "0.71 X 1.32 in");
    EXPECT_DOUBLE_EQ(r.m_maxX, 0.814);
    EXPECT_FALSE(r.m_formatPlausible);  // smaller than 3 x 3 inches

    // Without a reference nothing changes; a decimal file takes the units of the summary.
    CFileInfo decimal = Analyze(CAM_FILE::NcExcellon, "%\nT01\nX1.0Y1.0\nX2.0Y3.0\n", "drill.txt");
    context.m_boardSizes.clear();
    context.m_unitsSummary = AllUnitsMillimetres;
    ApplyReferenceFormat(context, decimal);
    EXPECT_FALSE(decimal.m_english);
    EXPECT_TRUE(decimal.m_formatCopied);
    const CFileInfo before = r;
    // A reference of zero size gives nothing to fit to, so the format of the record has to stay.
    FitToReferenceBoard(context, r, 0, 0, NoUnitsMeasured);
    EXPECT_EQ(r.m_decDigits, before.m_decDigits);
}

TEST_F(BoardSizeTest, UpdateAfterAFormatChange) {
    CFileInfo r = Analyze(CAM_FILE::NcExcellon, "M48\nINCH,TZ\n%\nT01\nX0Y0\nX20000Y15000\n", "drill.drl");
    EXPECT_EQ(r.m_boardSizeText, "20.00 X 15.00 in");
    r.m_intDigits = 1;
    r.m_decDigits = 4;
    // Only the record and the context are passed, so the new size comes from what the record
    // already holds: 20000 with four decimals is 2.00.
    UpdateBoardSize(context, r);
    EXPECT_EQ(r.m_boardSizeText, "2.00 X 1.50 in");
    EXPECT_FALSE(r.m_formatPlausible);
}

TEST_F(BoardSizeTest, MeasuringAgain) {
    const std::string path = Open("M48\nINCH,TZ\n%\nT01\nX0Y0\nX20000Y15000\n", "drill.drl");
    AnalyzeCamFile(c, context, CAM_FILE::NcExcellon, 255, path, TranslationMode::Ascii);
    CFileInfo r = context.m_results.back();
    // The first measurement leaves its file in the input; it is released here, and RescanFile
    // opens the file again by its path.
    c.input.InputFile.reset();
    r.m_intDigits = 1;
    r.m_decDigits = 4;
    // Without guess the digits set by hand are kept, so 20000 is read with four decimals as 2.00.
    RescanFile(c, context, r, path, false);
    EXPECT_EQ(r.m_boardSizeText, "2.00 X 1.50 in");
    EXPECT_EQ(c.input.InputFile, nullptr);
    // With guess, a format the file does not state is guessed again.
    RescanFile(c, context, r, path, true);
    EXPECT_EQ(r.m_boardSizeText, "20.00 X 15.00 in");

    const std::string gerber = Open("%FSLAX24Y24*%\n%MOIN*%\nX0Y0D02*\nX10000Y20000D01*\n", "top.gbr");
    AnalyzeCamFile(c, context, CAM_FILE::ExtendedGerber, 255, gerber, TranslationMode::Ascii);
    CFileInfo g = context.m_results.back();
    g.m_decDigits = 3;
    // This file states its format, so even with guess the digits of the record are not guessed
    // again: 10000 with three decimals is 10.00.
    RescanFile(c, context, g, gerber, true);
    EXPECT_EQ(g.m_boardSizeText, "10.00 X 20.00 in");

    CFileInfo gone = r;
    gone.m_fileName = "gone.drl";
    // A file that cannot be opened is marked in the size text instead of throwing, and so is a
    // type that cannot be measured, as with the Dxf record below.
    RescanFile(c, context, gone, (folder.path() / "gone.drl").string(), true);
    EXPECT_EQ(gone.m_boardSizeText, "???????????");
    CFileInfo other = r;
    other.m_type = CAM_FILE::Dxf;
    RescanFile(c, context, other, path, true);
    EXPECT_EQ(other.m_boardSizeText, "???????????");
    EXPECT_EQ(c.input.InputFile, nullptr);
}

// The 600 digits overrun the block limit of 500, so reading throws from inside the measurement.
// The exception must reach the caller, but the input must no longer hold the file.
TEST_F(BoardSizeTest, AnErrorWhileMeasuringAgainClosesTheFile) {
    const std::string path = Open("%FSLAX24Y24*%\n%MOIN*%\nX" + std::string(600, '1') + "D01*\n", "top.gbr");
    CFileInfo r;
    r.m_type = CAM_FILE::ExtendedGerber;
    EXPECT_THROW(RescanFile(c, context, r, path, true), ConversionAbortJump);
    EXPECT_EQ(c.input.InputFile, nullptr);
}

}  // namespace
}  // namespace kestrovane::testing
