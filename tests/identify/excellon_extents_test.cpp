// Measuring drill files: Excellon (with its patterns and repeats), TAP, Sieb & Meyer and Wessel.

#include "identify/excellon_extents.h"

#include <gtest/gtest.h>

#include <string>

#include "identify/board_size.h"
#include "identify/measuring_fixture.h"

namespace kestrovane::testing {
namespace {

using DrillExtentsTest = MeasuringTest;

TEST_F(DrillExtentsTest, ExcellonWithAndWithoutAStatedFormat) {
    CFileInfo r = Analyze(CAM_FILE::NcExcellon, "M48\nINCH,TZ\nT01C0.020\n%\nT01\nX0.5Y0.5\nX2.5Y1.5\nM30\n",
                          "drill.drl");
    EXPECT_EQ(r.m_zeroMode, CFileInfo::ExplicitDecimalPoint);
    EXPECT_TRUE(r.IsFormatDefinedInFile());
    EXPECT_EQ(r.m_boardSizeText, "2.00 X 1.00 in");
    EXPECT_EQ(context.m_unitsSummary, AllUnitsInches);
    ASSERT_EQ(context.m_boardSizes.size(), 1u);
    EXPECT_DOUBLE_EQ(context.m_boardSizes[0].first, 2);

    // Units and zeros stated, the digits not: they are the ones that fit the largest board.
    r = Analyze(CAM_FILE::NcExcellon, "M48\nM72\nINCH,TZ\nT01C0.0118\n%\nT01\nX0Y0\nX20000Y15000\nM30\n",
                "drill.drl");
    EXPECT_EQ(r.m_zeroMode, CFileInfo::LeadingZerosOmitted);
    EXPECT_FALSE(r.IsFormatDefinedInFile());
    EXPECT_EQ(r.m_intDigits, 2);
    EXPECT_EQ(r.m_decDigits, 3);
    EXPECT_EQ(r.m_boardSizeText, "20.00 X 15.00 in");
    EXPECT_EQ(context.m_boardSizes.size(), 1u);  // no stated format: no reference for others
}

TEST_F(DrillExtentsTest, PaddedTokensScaleByTheirPadding) {
    // METRIC,LZ 4.4 whose longest number has 7 digits: 0100000 is 0100.000 mm.
    const CFileInfo r =
        Analyze(CAM_FILE::NcExcellon,
                "M48\nMETRIC,LZ,0000.0000\nT01C1.0\n%\nT01\nX0100000Y0100000\nX03Y02\nM30\n", "drill.drl");
    EXPECT_EQ(r.m_zeroMode, CFileInfo::TrailingZerosOmitted);
    EXPECT_EQ(r.m_intDigits, 4);
    EXPECT_EQ(r.m_decDigits, 4);
    EXPECT_EQ(r.m_longestNumber, 7);
    EXPECT_DOUBLE_EQ(r.m_rawMaxX, 300000);
    EXPECT_EQ(r.m_boardSizeText, "200.0 X 100.0 mm");
}

TEST_F(DrillExtentsTest, PatternsAndRepeats) {
    // Two holes as a pattern, repeated 1000 units further on in X.
    CFileInfo r = Analyze(CAM_FILE::NcExcellon,
                          "%\nT01\nM25\nX1000Y1000\nX2000Y3000\nM01\nM02X1000Y0\nM08\nM30\n", "drill.drl");
    EXPECT_DOUBLE_EQ(r.m_rawMinX, 1000);
    EXPECT_DOUBLE_EQ(r.m_rawMaxX, 3000);
    EXPECT_DOUBLE_EQ(r.m_rawMinY, 1000);
    EXPECT_DOUBLE_EQ(r.m_rawMaxY, 3000);
    EXPECT_EQ(r.m_coordCount, 4);

    // Mirrored in Y and swapped, in place: (2000, 3000) lands on (-3000, 2000). Then three times
    // more along Y ("R3" and a closing M02), 500 apart: (2000, 3000) up to (2000, 4500).
    r = Analyze(CAM_FILE::NcExcellon,
                "%\nT01\nM25\nX1000Y1000\nX2000Y3000\nM01\nM02X0Y0M90M70\nR3M02X0Y500\nM02\nM08\n",
                "drill.drl");
    EXPECT_DOUBLE_EQ(r.m_rawMinX, -3000);
    EXPECT_DOUBLE_EQ(r.m_rawMaxX, 2000);
    EXPECT_DOUBLE_EQ(r.m_rawMaxY, 4500);

    // An R line repeats the last hole.
    r = Analyze(CAM_FILE::NcExcellon, "%\nT01\nX1000Y1000\nR4X0500Y0250\nM30\n", "drill.drl");
    EXPECT_DOUBLE_EQ(r.m_rawMaxX, 3000);
    EXPECT_DOUBLE_EQ(r.m_rawMaxY, 2000);
}

TEST_F(DrillExtentsTest, RepeatsTakeNoTimeOrMemoryForTheirCount) {
    CFileInfo r = Analyze(
        CAM_FILE::NcExcellon,
        "%\nT01\nM25\nX0Y0\nX100Y100\nM01\nR2000000000M02X1\nM02\nX10Y10\nR2000000000X1Y0\n", "drill.drl");
    EXPECT_DOUBLE_EQ(r.m_rawMaxX, 2000000000.0 + 100);
    EXPECT_DOUBLE_EQ(r.m_rawMaxY, 100);
    // Patterns of patterns: each M01 would double a list of holes.
    std::string nested = "%\nT01\nM25\nX1Y1\n";
    for (int i = 0; i < 80; ++i)
        nested += "M01\nM02X1Y0\n";
    r = Analyze(CAM_FILE::NcExcellon, nested + "M08\nM30\n", "drill.drl");
    EXPECT_GT(r.m_rawMaxX, 1);
    EXPECT_DOUBLE_EQ(r.m_rawMaxY, 1);
}

TEST_F(DrillExtentsTest, TapDrillDigitsFromTheLongestNumber) {
    CFileInfo r = Analyze(CAM_FILE::NcTapDrill, "T1 0.032\nX01000Y01000\nX03000Y01000\n", "drill.tap");
    EXPECT_EQ(r.m_zeroMode, CFileInfo::NoZerosOmitted);
    EXPECT_EQ(r.m_intDigits, 2);
    EXPECT_EQ(r.m_decDigits, 3);
    EXPECT_FALSE(r.m_starBlocks);
    EXPECT_EQ(r.m_boardSizeText, "2.00 X 0.00 in");
    r = Analyze(CAM_FILE::NcTapDrill, "T1 0.032\nX12Y12\nX34Y12\n", "drill.tap");
    EXPECT_EQ(r.m_intDigits, 0);
    EXPECT_EQ(r.m_decDigits, 2);
}

TEST_F(DrillExtentsTest, TapeCode) {
    const std::string plain = "%\nM48\nINCH,TZ\nT01C0.020\n%\nT01\nX0.5Y0.5\nX2.5Y1.5\nM30\n";
    const CFileInfo r = Analyze(CAM_FILE::NcExcellon, ToEia(plain), "drill.drl", TranslationMode::Eia);
    EXPECT_EQ(r.m_translationMode, 2);
    EXPECT_EQ(r.m_boardSizeText, "2.00 X 1.00 in");
}

TEST_F(DrillExtentsTest, SiebMeyerPatterns) {
    CFileInfo r = Analyze(CAM_FILE::NcSiebMeyer,
                          "%%20\nT1\nX1000Y1000\nX3000Y2000\nM31\nX100Y100\nM50X5000Y0\n", "drill.sm");
    EXPECT_DOUBLE_EQ(r.m_rawMinX, 1000);
    EXPECT_DOUBLE_EQ(r.m_rawMaxX, 5100);
    EXPECT_DOUBLE_EQ(r.m_rawMinY, 100);
    EXPECT_DOUBLE_EQ(r.m_rawMaxY, 2000);
    EXPECT_EQ(r.m_coordCount, 4);
    EXPECT_TRUE(r.m_arcs360);
    // A repeat without an open pattern does not stop the counting of holes.
    r = Analyze(CAM_FILE::NcSiebMeyer, "T1\nX1000Y1000\nM50\nX2000Y2000\n", "drill.sm");
    EXPECT_DOUBLE_EQ(r.m_rawMaxX, 2000);
}

TEST_F(DrillExtentsTest, WesselOffsetsAndMoves) {
    const CFileInfo r = Analyze(CAM_FILE::NcWessel,
                                "M1X1000Y1000\nM13X500Y0\nM1X2000Y2000\nM0X9000Y9000\nM15\n", "drill.wes");
    EXPECT_DOUBLE_EQ(r.m_rawMinX, 1000);
    EXPECT_DOUBLE_EQ(r.m_rawMaxX, 9500);
    EXPECT_DOUBLE_EQ(r.m_rawMaxY, 9000);
    EXPECT_EQ(r.m_coordCount, 4);
}

}  // namespace
}  // namespace kestrovane::testing
