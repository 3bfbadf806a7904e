// Measuring Gerber files: extents, the number format their coordinates show, coordinate mode and
// arcs.

#include "identify/gerber_extents.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "identify/board_size.h"
#include "identify/dialogs/dlg_import_directory.h"
#include "identify/measuring_fixture.h"

namespace kestrovane::testing {
namespace {

using GerberExtentsTest = MeasuringTest;

constexpr const char* ExtendedInches = "%FSLAX24Y24*%\n%MOIN*%\n";

TEST_F(GerberExtentsTest, BasicGerberFormatFitsTheLargestBoard) {
    struct Case {
        const char* content;
        const char* size;
        int decDigits;
        bool english, plausible;
    };
    const Case cases[] = {
        {"X0Y0D02*\nX200000Y150000D01*\n", "20.00 X 15.00 in", 4, true, true},
        // The millimetre fit is the closer one: an error of 0.24 against 0.35.
        {"X0Y0D02*\nX500000Y400000D01*\n", "500.0 X 400.0 mm", 3, false, true},
        {"X0Y0D02*\nX45000Y30000D01*\n", "45.00 X 30.00 in", 3, true, false},
        // Taken as written; too large for inches, so millimetres.
        {"X0.0Y0.0D02*\nX30.5Y20.5D01*\n", "30.5 X 20.5 mm", 4, false, false},
    };
    for (const Case& k : cases) {
        const CFileInfo r = Analyze(CAM_FILE::BasicGerber, k.content);
        EXPECT_EQ(r.m_boardSizeText, k.size) << k.content;
        EXPECT_EQ(r.m_decDigits, k.decDigits) << k.content;
        EXPECT_EQ(r.m_english, k.english) << k.content;
        EXPECT_EQ(r.m_formatPlausible, k.plausible) << k.content;
        EXPECT_TRUE(r.m_starBlocks);
        EXPECT_NE(r.m_stated & CFileInfo::StatedZeroMode, 0);
    }
    const CFileInfo r = Analyze(CAM_FILE::BasicGerber, cases[3].content);
    EXPECT_EQ(r.m_zeroMode, CFileInfo::ExplicitDecimalPoint);
}

TEST_F(GerberExtentsTest, BlocksAtLineEndsAndInEbcdic) {
    const CFileInfo lines = Analyze(CAM_FILE::BasicGerber, "G01\nX0Y0D02\nX200000Y150000D01\nM02\n");
    EXPECT_FALSE(lines.m_starBlocks);
    EXPECT_EQ(lines.m_boardSizeText, "20.00 X 15.00 in");
    const CFileInfo ebcdic = Analyze(CAM_FILE::BasicGerber, ToEbcdic("X0Y0D02*\r\nX200000Y150000D01*\r\n"),
                                     "board.gbr", TranslationMode::Ebcdic);
    EXPECT_TRUE(ebcdic.m_starBlocks);
    EXPECT_EQ(ebcdic.m_translationMode, 1);
    EXPECT_EQ(ebcdic.m_boardSizeText, "20.00 X 15.00 in");
}

TEST_F(GerberExtentsTest, ManyZerosMeanIncremental) {
    std::string incremental = "X0Y0D02*\n";
    std::string absolute = "X0Y0D02*\n";
    for (int i = 1; i <= 12; ++i) {
        incremental += "X1000Y0D01*\n";
        absolute += "X" + std::to_string(1000 * i) + "Y" + std::to_string(500 * i) + "D01*\n";
    }
    EXPECT_FALSE(Analyze(CAM_FILE::BasicGerber, incremental).m_absolute);
    EXPECT_TRUE(Analyze(CAM_FILE::BasicGerber, absolute).m_absolute);
    // A stated mode stands.
    EXPECT_TRUE(Analyze(CAM_FILE::ExtendedGerber, ExtendedInches + incremental).m_absolute);
}

TEST_F(GerberExtentsTest, AllNegativeCoordinates) {
    // As KiCad writes Y: the box runs from -5 to -2, not up to 0.
    const CFileInfo r = Analyze(
        CAM_FILE::ExtendedGerber,
        std::string(ExtendedInches) + "X10000Y-20000D02*\nX30000Y-50000D01*\nX30000Y-20000D01*\nM02*\n");
    EXPECT_EQ(r.m_boardSizeText, "2.00 X 3.00 in");
    EXPECT_DOUBLE_EQ(r.m_minY, -5);
    EXPECT_DOUBLE_EQ(r.m_maxY, -2);
    // The raw pass of a file without a stated format.
    const CFileInfo raw =
        Analyze(CAM_FILE::ExtendedGerber, "%ADD10C,0.01*%\nX-5000Y100D03*\nX-1000Y900D03*\n");
    EXPECT_DOUBLE_EQ(raw.m_rawMinX, -5000);
    EXPECT_DOUBLE_EQ(raw.m_rawMaxX, -1000);
    EXPECT_EQ(raw.m_coordCount, 4);
    EXPECT_EQ(raw.m_boardWidth, -1.0);  // measured with its format later
}

TEST_F(GerberExtentsTest, IncrementalFilesFollowThePen) {
    const CFileInfo r = Analyze(CAM_FILE::ExtendedGerber,
                                "%FSLIX24Y24*%\n%MOIN*%\nX10000Y10000D02*\nX20000Y0D01*\nX0Y30000D01*\n");
    EXPECT_FALSE(r.m_absolute);
    EXPECT_DOUBLE_EQ(r.m_minX, 1);
    EXPECT_DOUBLE_EQ(r.m_maxX, 3);
    EXPECT_DOUBLE_EQ(r.m_minY, 1);
    EXPECT_DOUBLE_EQ(r.m_maxY, 4);
}

TEST_F(GerberExtentsTest, OmittedTrailingZerosScaleByTheirOwnLength) {
    const CFileInfo r =
        Analyze(CAM_FILE::ExtendedGerber, "%FSTAX24Y24*%\n%MOIN*%\nX005Y001D02*\nX025Y0015D01*\n");
    EXPECT_EQ(r.m_zeroMode, CFileInfo::TrailingZerosOmitted);
    EXPECT_DOUBLE_EQ(r.m_minX, 0.5);
    EXPECT_DOUBLE_EQ(r.m_maxX, 2.5);
    EXPECT_DOUBLE_EQ(r.m_minY, 0.1);
    EXPECT_DOUBLE_EQ(r.m_maxY, 0.15);
}

TEST_F(GerberExtentsTest, ApertureSelectionsCommentsAndParameters) {
    // D10 forgets the point to draw from; comments and parameter blocks carry no coordinates.
    const CFileInfo r = Analyze(CAM_FILE::ExtendedGerber, std::string(ExtendedInches) +
                                                              "%ADD10C,0.01*%\nX90000Y90000D02*\nD10*\n"
                                                              "G04 X500000Y500000 *\nX10000Y10000D01*\n"
                                                              "X20000Y30000D03*\n");
    EXPECT_DOUBLE_EQ(r.m_minX, 1);
    EXPECT_DOUBLE_EQ(r.m_maxX, 2);
    EXPECT_DOUBLE_EQ(r.m_maxY, 3);
}

TEST_F(GerberExtentsTest, ArcInterpretation) {
    struct Case {
        const char* blocks;
        bool arcs360;
        bool stated;
    };
    const Case cases[] = {
        // A quarter turn clockwise from (0, 0) about (0.5, 0) to (0.5, 0.5).
        {"X0Y0D02*\nG02X5000Y5000I5000J0D01*\n", false, false},
        // Three quarters counterclockwise: only a full-circle file writes that.
        {"X0Y0D02*\nG03X5000Y5000I5000J0D01*\n", true, false},
        // Quadrant mode has no negative offsets.
        {"X0Y0D02*\nG02X5000Y5000I-5000J0D01*\n", true, false},
        {"X0Y0D02*\nG02X5000Y5000I5000D01*\n", false, false},
        {"G75*\nX0Y0D02*\nG02X5000Y5000I5000J0D01*\n", true, true},
        {"X0Y0D02*\nG02X5000Y5000I5000J0D01*\nG75*\n", true, false},
        {"G74*\nG01X0Y0D02*\n", false, true},
    };
    for (const Case& k : cases) {
        const CFileInfo r = Analyze(CAM_FILE::ExtendedGerber, std::string(ExtendedInches) + k.blocks);
        EXPECT_EQ(r.m_arcs360, k.arcs360) << k.blocks;
        EXPECT_EQ((r.m_stated & CFileInfo::StatedArcs) != 0, k.stated) << k.blocks;
    }
}

// A file with its format and apertures but not a single coordinate says "No Data Found": its
// Scan Results row is red, and the format dialog shows a board of 0 x 0.
TEST_F(GerberExtentsTest, FileWithoutCoordinates) {
    struct Case {
        CAM_FILE::TYPE type;
        const char* content;
    };
    for (const Case& k :
         {Case{CAM_FILE::BasicGerber, "G04 nothing here*\nM02*\n"},
          Case{CAM_FILE::ExtendedGerber, "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nD10*\nM02*\n"},
          Case{CAM_FILE::NcExcellon, "M48\nINCH,TZ\nT01C0.020\n%\nT01\nM30\n"}}) {
        SCOPED_TRACE(k.content);
        context.m_boardSizes.clear();
        const CFileInfo r = Analyze(k.type, k.content);
        EXPECT_EQ(r.m_boardSizeText, "No Data Found");
        EXPECT_TRUE(r.HasNoData());
        EXPECT_EQ(ImportRowColour(r), RedText);
        EXPECT_EQ(r.m_boardWidth, -1.0);
        EXPECT_FALSE(HasScaledX(r));
        EXPECT_TRUE(context.m_boardSizes.empty());
    }
}

}  // namespace
}  // namespace kestrovane::testing
