// What Gerber, MDA and drill files state about themselves.

#include "identify/header_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/errors.h"
#include "identify/measuring_fixture.h"

namespace kestrovane::testing {
namespace {

using HeaderScanTest = MeasuringTest;

// The format reads 2.5 in millimetres, so X1000000 is 1000000 / 100000 = 10 mm and Y500000 is 5
// mm. Both coordinate blocks stand on one line, so it is the star and not the line end that must
// separate them.
TEST_F(HeaderScanTest, ExtendedGerberParameters) {
    Open("%FSLAX25Y25*%\n%MOMM*%\n%TF.FileFunction,Copper,L2,Inr,Plane*%\nX0Y0D02*X1000000Y500000D01*\n");
    // The path given here is not the one Open returned. The record has to take its name and path
    // from this argument: the path as written, with its mixed separators, and the name as what
    // follows the last one.
    AnalyzeCamFile(c, context, CAM_FILE::ExtendedGerber, 255, "C:\\cam\\layers/l2.gbr",
                   TranslationMode::Ascii);
    // This is an assertion and not an expectation because the reference on the next line would
    // reach past the end of an empty vector.
    ASSERT_EQ(context.m_results.size(), 1u);
    const CFileInfo& r = context.m_results[0];
    EXPECT_EQ(r.m_fileName, "l2.gbr");
    EXPECT_EQ(r.m_path, "C:\\cam\\layers/l2.gbr");
    EXPECT_EQ(r.m_zeroMode, CFileInfo::LeadingZerosOmitted);
    EXPECT_TRUE(r.m_absolute);
    EXPECT_EQ(r.m_intDigits, 2);
    EXPECT_EQ(r.m_decDigits, 5);
    EXPECT_FALSE(r.m_english);
    EXPECT_TRUE(r.m_formatInFile);
    EXPECT_TRUE(r.IsFormatDefinedInFile());
    // The whole mask is compared, so a bit set beyond these six fails the test just as a missing
    // one does. The sum is 111, which leaves bit 16 clear.
    EXPECT_EQ(r.m_stated, 1 | 2 | 4 | 8 | 32 | 64);
    EXPECT_EQ(r.m_layerOrder, 2);
    EXPECT_EQ(r.m_layerKind, LayerKind::P01);
    EXPECT_EQ(r.m_boardSizeText, "10.0 X 5.0 mm");
}

TEST_F(HeaderScanTest, GerberUnitsCodesAndMacroBodies) {
    // A macro's body is passed over whole: its lines are no statements of the file.
    CFileInfo r = Analyze(CAM_FILE::ExtendedGerber, "%AMODD*\nMOMM*%\n%FSTIX34Y34*%\nG71*\n");
    // Only G71 can give millimetres here, since the MOMM line belongs to the macro body. The next
    // file drops G71 and keeps the macro, and there the units fall back to inches with StatedUnits
    // clear.
    EXPECT_FALSE(r.m_english);
    EXPECT_FALSE(r.m_absolute);
    EXPECT_EQ(r.m_zeroMode, CFileInfo::TrailingZerosOmitted);
    EXPECT_EQ(r.m_intDigits, 3);
    r = Analyze(CAM_FILE::ExtendedGerber, "%AMODD*\nMOMM*%\n%FSLAX24Y24*%\n");
    EXPECT_TRUE(r.m_english);
    EXPECT_EQ(r.m_stated & CFileInfo::StatedUnits, 0);
    // Without a stated unit the default of the settings holds.
    context.m_settings.m_gerberUnits = 1;
    // With the setting now metric, G70 must still win because the file states it. The same file
    // without G70 then has nothing to overrule the setting and comes out metric.
    r = Analyze(CAM_FILE::ExtendedGerber, "%FSLAX24Y24*%\nG70*\n");
    EXPECT_TRUE(r.m_english);
    r = Analyze(CAM_FILE::ExtendedGerber, "%FSLAX24Y24*%\n");
    EXPECT_FALSE(r.m_english);
}

TEST_F(HeaderScanTest, MdaStatements) {
    // The statements travel inside G04 comments, so this type cannot simply skip comments. FORM is
    // followed by a colon and the other keys by an equals sign, and both have to be accepted.
    const CFileInfo r = Analyze(CAM_FILE::Mda,
                                "G04%PAR.%*\nG04%UNIT=M*\nG04%FORM:3.4*\nG04%MODE=I*\nG04%ZERO=T*\n"
                                "X1Y1D01*\n");
    EXPECT_FALSE(r.m_english);
    EXPECT_EQ(r.m_intDigits, 3);
    EXPECT_EQ(r.m_decDigits, 4);
    EXPECT_TRUE(r.m_formatInFile);
    EXPECT_FALSE(r.m_absolute);
    EXPECT_EQ(r.m_zeroMode, CFileInfo::TrailingZerosOmitted);
    EXPECT_EQ(r.m_stated, 1 | 2 | 4 | 8 | 32);
    EXPECT_TRUE(r.m_starBlocks);
    EXPECT_EQ(r.m_boardSizeText, "");  // MDA is measured later, with its format
}

TEST(DrillHeaderLineTest, UnitsLines) {
    struct Case {
        // In units 1 is inches, 2 is metric and 0 is not stated. In zeros 1 is TZ, 2 is LZ and 0
        // is not stated. Digit counts that are not known stay at -1 here.
        const char* line;
        int units, zeros, intDigits, decDigits;
        bool known;
    };
    // A run of zeros is counted on each side of the point: 0000.00 gives 4 and 2, and 00 gives 2
    // and 0. A lone digit selects a pair instead of being a count: 1 gives 3.2, 2 gives 4.2 and 3
    // gives 3.3. A pattern with nothing before the point leaves the digits unknown, and a line
    // that names no unit yields nothing at all.
    const Case cases[] = {
        {"METRIC,LZ,000.000\n", 2, 2, 3, 3, true},
        {"INCH,TZ\n", 1, 1, -1, -1, false},
        {"METRIC,0000.00", 2, 0, 4, 2, true},
        {"INCH,LZ,2", 1, 2, 4, 2, true},
        {"INCH,1", 1, 0, 3, 2, true},
        {"METRIC,TZ,3", 2, 1, 3, 3, true},
        {"INCH,LZ,00", 1, 2, 2, 0, true},
        {"INCH,.000", 1, 0, -1, -1, false},
        {"VER,1", 0, 0, -1, -1, false},
    };
    for (const Case& k : cases) {
        const NCNumberFormat f = ParseNCNumberFormat(k.line);
        EXPECT_EQ(f.units, k.units) << k.line;
        EXPECT_EQ(f.zeros, k.zeros) << k.line;
        EXPECT_EQ(f.intDigits, k.intDigits) << k.line;
        EXPECT_EQ(f.decDigits, k.decDigits) << k.line;
        EXPECT_EQ(f.digitsKnown, k.known) << k.line;
    }
}

TEST(DrillHeaderLineTest, CommentLines) {
    struct Case {
        const char* line;
        int units, zeros, intDigits, decDigits;
        bool known;
    };
    // The words name the zeros left out, so "leading" gives 1, the value of TZ, and "trailing"
    // gives 2, the value of LZ. The brace form yields its unit only. Without the word "format" the
    // line is ignored, even though it holds digits and a unit. A bad digit count does not spoil
    // the unit beside it. Unknown digits are 0 here and not -1, so digitsKnown is what tells.
    const Case cases[] = {
        {";FILE_FORMAT=2:4\n", 0, 0, 2, 4, true},
        {"; Format: 2.4 / leading / inch\n", 1, 1, 2, 4, true},
        {";FORMAT {3.3 / absolute / MM / trailing}\n", 2, 0, 0, 0, false},
        {"; format 3.3 trailing mm\n", 2, 2, 3, 3, true},
        {"; Holes 2.4 leading inch\n", 0, 0, 0, 0, false},
        // Digit counts that no coordinate has state nothing.
        {";FILE_FORMAT=3:99999999999\n", 0, 0, 0, 0, false},
        {"; Format: 2.-4 / inch\n", 1, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        const NCNumberFormat f = ScanDrillHeaderFormat(k.line);
        EXPECT_EQ(f.units, k.units) << k.line;
        EXPECT_EQ(f.zeros, k.zeros) << k.line;
        EXPECT_EQ(f.intDigits, k.intDigits) << k.line;
        EXPECT_EQ(f.decDigits, k.decDigits) << k.line;
        EXPECT_EQ(f.digitsKnown, k.known) << k.line;
    }
}

TEST_F(HeaderScanTest, ExcellonHeader) {
    CFileInfo r = Analyze(
        CAM_FILE::NcExcellon,
        "M48\nMETRIC,LZ,000.000\nT01C1.0\n%\nG90\nT01\nX010000Y020000\nX030000Y050000\nM30\n", "drill.drl");
    // LZ means that leading zeros are written, hence TrailingZerosOmitted. With 3.3 digits X010000
    // is 10 mm and X030000 is 30 mm, a width of 20; Y runs from 20 to 50, a height of 30.
    EXPECT_FALSE(r.m_english);
    EXPECT_EQ(r.m_zeroMode, CFileInfo::TrailingZerosOmitted);
    EXPECT_EQ(r.m_intDigits, 3);
    EXPECT_EQ(r.m_decDigits, 3);
    EXPECT_TRUE(r.m_formatInFile);
    EXPECT_TRUE(r.m_toolSizesInFile);
    EXPECT_TRUE(r.m_arcs360);
    EXPECT_EQ(r.m_stated & (1 | 2 | 4 | 8), 1 | 2 | 4 | 8);
    EXPECT_EQ(r.m_longestNumber, 6);
    EXPECT_EQ(r.m_boardSizeText, "20.0 X 30.0 mm");

    // M72 means inches, and 2.4 digits unless the digits are stated.
    r = Analyze(CAM_FILE::NcExcellon, "M48\n;FILE_FORMAT=3:3\nM72\nT1C0.02\n%\nX1000Y1000\n", "drill.drl");
    EXPECT_TRUE(r.m_english);
    EXPECT_EQ(r.m_intDigits, 3);
    EXPECT_TRUE(r.IsFormatDefinedInFile());
    r = Analyze(CAM_FILE::NcExcellon, "M48\nM71\n%\nX1000Y1000\n", "drill.drl");
    EXPECT_FALSE(r.m_english);
}

TEST_F(HeaderScanTest, ToolSizesTellTheUnits) {
    struct Case {
        const char* tool;
        int defaultUnits;  // of the settings: 0 English, 1 Metric
        bool english;
    };
    // 0.0150 is taken for inches and 1.20 for millimetres against the opposite default. 0.5 could
    // be either, so it appears twice and follows the setting each time.
    const Case cases[] = {
        {"T01C0.0150", 1, true}, {"T01C1.20", 0, false}, {"T01C0.5", 0, true},
        {"T01C0.5", 1, false},   {"T01C15", 0, true},  // no decimal point: no hint
    };
    for (const Case& k : cases) {
        context.m_settings.m_drillUnits = k.defaultUnits;
        const CFileInfo r = Analyze(CAM_FILE::NcExcellon,
                                    std::string("M48\n") + k.tool + "\n%\nT01\nX1000Y1000\n", "drill.drl");
        EXPECT_EQ(r.m_english, k.english) << k.tool << " " << k.defaultUnits;
        EXPECT_TRUE(r.m_toolSizesInFile);
    }
}

TEST_F(HeaderScanTest, SiebMeyerCodes) {
    const CFileInfo r = Analyze(CAM_FILE::NcSiebMeyer, "%%3000\nT1\nX1000Y1000\nX5000Y3000\n", "drill.sm");
    EXPECT_FALSE(r.m_english);
    EXPECT_EQ(r.m_zeroMode, CFileInfo::LeadingZerosOmitted);
    EXPECT_EQ(r.m_intDigits, 3);
    EXPECT_EQ(r.m_decDigits, 3);
    EXPECT_TRUE(r.m_formatInFile);
    // The code fills in the format and sets m_formatInFile, yet the units do not count as stated.
    // The board also stays unmeasured: -1 and an empty text, although the file has coordinates.
    EXPECT_EQ(r.m_stated & CFileInfo::StatedUnits, 0);
    EXPECT_EQ(r.m_boardWidth, -1.0);
    EXPECT_EQ(r.m_boardSizeText, "");

    struct Case {
        int code;
        bool applies, english;
        CFileInfo::ZeroMode zeros;
        int intDigits, decDigits;
    };
    constexpr auto L = CFileInfo::LeadingZerosOmitted;
    constexpr auto T = CFileInfo::TrailingZerosOmitted;
    // Code 999 is refused, so its row shows what an untouched record holds: inches, leading zeros
    // omitted, 2.4 digits. The other rows must set units, zero mode and digits together.
    const Case cases[] = {
        {999, false, true, L, 2, 4},  {1000, true, false, L, 3, 2}, {4000, true, false, L, 3, 3},
        {1001, true, false, L, 4, 2}, {1006, true, false, T, 4, 3}, {1007, true, true, L, 3, 3},
        {1009, true, true, T, 2, 3},  {2010, true, true, T, 2, 4},
    };
    for (const Case& k : cases) {
        CFileInfo record;
        EXPECT_EQ(ApplySiebMeyerFormatCode(record, k.code), k.applies) << k.code;
        EXPECT_EQ(record.m_english, k.english) << k.code;
        EXPECT_EQ(record.m_zeroMode, k.zeros) << k.code;
        EXPECT_EQ(record.m_intDigits, k.intDigits) << k.code;
        EXPECT_EQ(record.m_decDigits, k.decDigits) << k.code;
        EXPECT_EQ(record.m_formatInFile, k.applies) << k.code;
    }
}

TEST_F(HeaderScanTest, AnOverlongBlockEndsTheScan) {
    EXPECT_THROW(Analyze(CAM_FILE::ExtendedGerber, "%FSLAX24Y24*%\nX" + std::string(600, '1') + "Y1D01*\n"),
                 ConversionAbortJump);
    // The exception leaves through Analyze before a record is stored, so the caller does not find
    // a half-filled one.
    EXPECT_TRUE(context.m_results.empty());
}

TEST_F(HeaderScanTest, GerberJobFiles) {
    CFileInfo r = Analyze(CAM_FILE::GerberJobFile,
                          R"({"GeneralSpecs": {"Size": {"X": 100.0, "Y": 80.5}},
                              "FilesAttributes": [{"Path": "board-F_Cu.gbr"}]})",
                          "board.gbrjob");
    // The size in a job file is taken as millimetres, which switches the record to metric. The
    // file below has no size and so keeps the default of inches.
    EXPECT_FALSE(r.m_english);
    EXPECT_EQ(r.m_boardSizeText, "100.0 X 80.5 mm");
    // Without a size the record stands as it is; without layer files there is no record.
    r = Analyze(CAM_FILE::GerberJobFile, R"({"FilesAttributes": [{"Path": "a.gbr"}]})", "board.gbrjob");
    EXPECT_TRUE(r.m_english);
    EXPECT_EQ(r.m_boardWidth, -1.0);
    const std::string path = Open(R"({"GeneralSpecs": {"Size": {"X": 1, "Y": 1}}})", "empty.gbrjob");
    AnalyzeCamFile(c, context, CAM_FILE::GerberJobFile, 255, path, TranslationMode::Ascii);
    // The two calls of Analyze above left one record each. This job file has a size but names no
    // layer files, so the count stays at 2.
    EXPECT_EQ(context.m_results.size(), 2u);
}

TEST_F(HeaderScanTest, ZipArchivesThatAreNoOdbJob) {
    // Not even an archive: it stays what its name said.
    EXPECT_EQ(Analyze(CAM_FILE::Zip, "PK not really", "cam.zip").m_type, CAM_FILE::Zip);
}

TEST_F(HeaderScanTest, OtherTypesAreRecordedAsTheyStand) {
    // A type without a scan of its own still gets a record with name and type; the width of -1
    // marks it as not measured.
    const CFileInfo r = Analyze(CAM_FILE::Dxf, "0\nSECTION\n", "outline.dxf");
    EXPECT_EQ(r.m_type, CAM_FILE::Dxf);
    EXPECT_EQ(r.m_boardWidth, -1.0);
    EXPECT_EQ(r.m_fileName, "outline.dxf");
}

}  // namespace
}  // namespace kestrovane::testing
