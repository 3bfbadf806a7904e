// The names of the file types, the file record's rules and the import order of Gerber layers.

#include "identify/cam_file_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "support/layer_kinds.h"
#include "support/paths.h"

namespace kestrovane::testing {
namespace {

// Pins the tables and functions that name file types, and the record that holds one file's guessed
// type, number format, size and layer kind. Each test builds its own records by hand, and only the
// size test writes files, so the tests can run in any order. Type numbers are passed as plain ints
// as well as enumerators, which fixes the values and not just the names. The last test brings
// layer kind, layer order and file name together by sorting whole records.
TEST(CamFileTypesTest, NameTables) {
    EXPECT_EQ(CamFileTypeShortName(CAM_FILE::ExtendedGerber), "EXT. GERBER");
    EXPECT_EQ(CamFileTypeShortName(CAM_FILE::NcSiebMeyer), "NC-Sieb & Meyer");
    EXPECT_EQ(CamFileTypeShortName(CAM_FILE::NetUnknown), "Net Uknown");
    EXPECT_EQ(CamFileTypeShortName(CAM_FILE::GerberJobFile), "Gerber Job File");
    EXPECT_STREQ(CamFileTypeNames[CAM_FILE::Aperture], " aperture");
    EXPECT_STREQ(CamFileTypeNames[CAM_FILE::IpcD356], "IPC-356D");
    EXPECT_STREQ(CamFileTypeNames[CAM_FILE::NcTapDrill], "TAP/Excellon NC");
    // Both tables need an entry for each number below TypeCount, so a type added without its names
    // fails here with its number printed.
    for (int type = 0; type < CAM_FILE::TypeCount; ++type) {
        EXPECT_NE(CamFileTypeShortName(type), "") << type;
        EXPECT_NE(CamFileTypeNames[type], nullptr) << type;
    }
    EXPECT_EQ(CamFileTypeShortName(3), "GERBER");
    // The loop above demands a non-empty name below TypeCount, so 48 lies past the end. Numbers
    // outside the table, negative ones included, give an empty name instead of reading out of
    // bounds.
    EXPECT_EQ(CamFileTypeShortName(48), "");
    EXPECT_EQ(CamFileTypeName(-1), "");
    EXPECT_EQ(CamFileTypeOf(36), CAM_FILE::OdbPlusPlus);
    // A number that is no type falls back to Environment, the type a new record also starts with.
    EXPECT_EQ(CamFileTypeOf(99), CAM_FILE::Environment);
    EXPECT_STREQ(ZeroModeNames[CFileInfo::ExplicitDecimalPoint], "Decimal");
}

TEST(CamFileTypesTest, NewRecordDefaults) {
    const CFileInfo info;
    EXPECT_EQ(info.m_type, CAM_FILE::Environment);
    EXPECT_EQ(info.m_layerKind, LayerKind::Unknown);
    EXPECT_EQ(info.m_apertureSource, 255);
    EXPECT_TRUE(info.m_formatPlausible);
    // With leading zeros omitted and four decimals, a number is read from its right end: 10000 is
    // 1.0 inch.
    EXPECT_EQ(info.m_zeroMode, CFileInfo::LeadingZerosOmitted);
    EXPECT_EQ(info.m_intDigits, 2);
    EXPECT_EQ(info.m_decDigits, 4);
    EXPECT_TRUE(info.m_english);
    EXPECT_TRUE(info.m_absolute);
    EXPECT_TRUE(info.m_starBlocks);
    EXPECT_EQ(info.m_boardWidth, -1.0);
    EXPECT_EQ(info.m_boardHeight, -1.0);
    EXPECT_EQ(info.m_fileSize, 0);
}

// The format counts as defined when m_formatInFile is set, or when the units are stated together
// with either the number format or an explicit decimal point. Units alone are not enough, and
// neither is everything else without the units. An unstated zero mode does not matter.
TEST(CamFileTypesTest, FormatStatedInFile) {
    const struct {
        bool formatInFile;
        std::uint8_t stated;
        CFileInfo::ZeroMode zeros;
        bool defined;
    } cases[] = {
        {true, 0, CFileInfo::LeadingZerosOmitted, true},
        {false, CFileInfo::StatedUnits | CFileInfo::StatedNumberFormat, CFileInfo::LeadingZerosOmitted, true},
        {false, CFileInfo::StatedUnits, CFileInfo::ExplicitDecimalPoint, true},
        {false, CFileInfo::StatedUnits, CFileInfo::TrailingZerosOmitted, false},
        {false, CFileInfo::StatedNumberFormat | CFileInfo::StatedZeroMode, CFileInfo::ExplicitDecimalPoint,
         false},
        {false, 0, CFileInfo::LeadingZerosOmitted, false},
    };
    for (const auto& c : cases) {
        CFileInfo info;
        info.m_formatInFile = c.formatInFile;
        info.m_stated = c.stated;
        info.m_zeroMode = c.zeros;
        // The cast makes the bits print as a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(info.IsFormatDefinedInFile(), c.defined) << int(c.stated) << " " << c.zeros;
    }
}

TEST(CamFileTypesTest, TypeGroups) {
    for (int number = 0; number < CAM_FILE::TypeCount; ++number) {
        CFileInfo info;
        info.m_type = CamFileTypeOf(number);
        // Every type gets the same no-data text, so HasNoData can differ between the records only
        // through the type.
        info.m_boardSizeText = NoDataFoundText;
        const bool gerberOrDrill = number >= 3 && number <= 9;
        EXPECT_EQ(info.HasNumberFormat(), gerberOrDrill && number != CAM_FILE::Mda) << number;
        EXPECT_EQ(info.HasNoData(), gerberOrDrill) << number;
        EXPECT_EQ(IsGerberType(info.m_type), number == 3 || number == 8 || number == 9) << number;
        EXPECT_EQ(IsNcDrillType(info.m_type), number >= 4 && number <= 7) << number;
    }
    CFileInfo info;
    info.m_type = CAM_FILE::BasicGerber;
    // The type would allow the answer yes, but the text differs in case, so the comparison must be
    // case-sensitive.
    info.m_boardSizeText = "no data found";
    EXPECT_FALSE(info.HasNoData());
}

TEST(CamFileTypesTest, FileSizeIsReadOnceItIsKnown) {
    const TempFolder folder;
    folder.Write("top.gbr", "G04 board*\nM02*\n");
    // The record holds a bare name, which resolves only while the temporary folder is the current
    // one.
    const ScopedCurrentFolder inFolder(folder.path().string());
    CFileInfo info;
    info.m_fileName = "top.gbr";
    // The first line is 10 characters and the second 4, each with a line feed: 11 + 5 = 16.
    EXPECT_EQ(info.GetFileSize(), 16);
    folder.Write("top.gbr", "changed");
    // The file now holds 7 bytes, but a length once read is kept.
    EXPECT_EQ(info.GetFileSize(), 16);

    CFileInfo missing;
    missing.m_fileName = "none.gbr";
    EXPECT_EQ(missing.GetFileSize(), 0);
    folder.Write("none.gbr", "M02*");
    EXPECT_EQ(missing.GetFileSize(), 4);  // an unknown length is looked for again
}

TEST(CamFileTypesTest, LayerKindOfARecord) {
    const struct {
        const char* name;
        CAM_FILE::TYPE type;
        LayerKind kind;
    } cases[] = {
        {"board.GTS", CAM_FILE::NcExcellon, LayerKind::MSU},
        {"layer1", CAM_FILE::BasicGerber, LayerKind::SIG},
        {"layer1", CAM_FILE::Mda, LayerKind::SIG},
        {"layer1", CAM_FILE::ExtendedGerber, LayerKind::SIG},
        {"layer1", CAM_FILE::NcExcellon, LayerKind::Unknown},
        {"layer1", CAM_FILE::Hpgl, LayerKind::Unknown},
    };
    // The name decides first: "board.GTS" gives MSU even for a drill type. A name that says
    // nothing becomes SIG for the three Gerber types here and stays Unknown for the others.
    for (const auto& c : cases) {
        CFileInfo info;
        info.m_fileName = c.name;
        info.m_type = c.type;
        info.GuessLayerKind();
        EXPECT_EQ(info.m_layerKind, c.kind) << c.name << " " << c.type;
    }
    // A kind that is already set is kept, even when the name would suggest another.
    CFileInfo known;
    known.m_fileName = "board.GTL";
    known.m_layerKind = LayerKind::BOL;
    known.GuessLayerKind();
    EXPECT_EQ(known.m_layerKind, LayerKind::BOL);
}

// An order of 0 means that no position is known; such layers come after the numbered ones of the
// same kind.
CFileInfo Layer(const char* name, LayerKind kind, int order = 0) {
    CFileInfo info;
    info.m_fileName = name;
    info.m_layerKind = kind;
    info.m_layerOrder = order;
    return info;
}

TEST(CamFileTypesTest, GerberImportOrder) {
    std::vector<CFileInfo> layers = {
        Layer("z.gko", LayerKind::BOL),     Layer("fab.gbr", LayerKind::OTH),
        Layer("b.gbr", LayerKind::SIG),     Layer("bot.gbl", LayerKind::CPL),
        Layer("in2.g2", LayerKind::SIG, 3), Layer("A.gbr", LayerKind::SIG),
        Layer("top.gtl", LayerKind::CPU),   Layer("silk.gto", LayerKind::SKU),
        Layer("in1.g1", LayerKind::SIG, 2), Layer("p2.gbr", PlaneLayerKind(2)),
        Layer("drill.gbr", LayerKind::DRI), Layer("unknown", LayerKind::Unknown),
        Layer("p1.gbr", LayerKind::P01),    Layer("score", LayerKind::SCG),
        Layer("mask.gbs", LayerKind::MSL),
    };
    // The keys are rank, then layer order, then name: in1.g1 (2) and in2.g2 (3) precede A.gbr and
    // b.gbr, which have no order. std::sort needs a strict ordering, so the comparison must be
    // false for equal records.
    std::sort(layers.begin(), layers.end(), CompareGerberOrder);
    std::vector<std::string> names;
    for (const CFileInfo& info : layers)
        names.push_back(info.m_fileName);
    // P01 has its place between the SIG layers and CPL, while the plane kind made for 2 sorts near
    // the end, after OTH.
    EXPECT_EQ(names, (std::vector<std::string>{"silk.gto", "top.gtl", "in1.g1", "in2.g2", "A.gbr", "b.gbr",
                                               "p1.gbr", "bot.gbl", "mask.gbs", "drill.gbr", "z.gko", "score",
                                               "fab.gbr", "p2.gbr", "unknown"}));
    EXPECT_EQ(GerberLayerRank(Layer("x", LayerKind::VIA)), 11);
    EXPECT_EQ(GerberLayerRank(Layer("x", LayerKind::SPU)), 1);
    EXPECT_EQ(GerberLayerRank(Layer("x", LayerKind::SPL)), 8);
    EXPECT_EQ(GerberLayerRank(Layer("x", LayerKind::SKL)), 9);
    // Equal records are not before each other; names compare as lower case.
    EXPECT_FALSE(CompareGerberOrder(Layer("a", LayerKind::SIG), Layer("A", LayerKind::SIG)));
    // As lower case, '_' sorts before 'a'. Comparing as upper case would reverse this pair, since
    // '_' comes after 'A'.
    EXPECT_TRUE(CompareGerberOrder(Layer("A_1", LayerKind::SIG), Layer("Aa", LayerKind::SIG)));
    EXPECT_TRUE(CompareGerberOrder(Layer("zzz", LayerKind::SIG, 1), Layer("aaa", LayerKind::SIG)));
}

}  // namespace
}  // namespace kestrovane::testing
