#include "conversion/source_table.h"

#include "conversion/headers/alpha_c_to_hp_egs.h"
#include "conversion/headers/gerber_rewrite.h"
#include "conversion/headers/headers.h"
#include "conversion/headers/hpgerb_to_proteus.h"
#include "conversion/headers/layouts_and_columns.h"
#include "conversion/headers/multi_line_and_drill_tools.h"
#include "conversion/headers/numbered_sources_1_to_52.h"
#include "conversion/headers/report_and_column_lists.h"
#include "conversion/readers/alpha_c_to_hp_egs.h"
#include "conversion/readers/gerber_rewrite.h"
#include "conversion/readers/hpgerb_to_proteus.h"
#include "conversion/readers/layouts_and_columns.h"
#include "conversion/readers/mentor_and_optrotech.h"
#include "conversion/readers/multi_line_and_drill_tools.h"
#include "conversion/readers/numbered_sources_1_to_52.h"
#include "conversion/readers/readers.h"
#include "conversion/readers/report_and_column_lists.h"

namespace kestrovane {

namespace {

// One row per source, in id order. Three readers serve two sources each: Cadstar and Racal Redac
// (6, 46), Gerbtool and Orcad (19, 39; a Gerbtool list is read as an Orcad one) and Protel and
// TraxMaker (45, 108). A null reader marks a format that this build cannot read yet.
constexpr std::array<ApertureSource, ApertureSourceCount> kSources = {{
    {"Alpha-C", ReadAlphaCHeader, ReadAlphaCLine},                                         // 0
    {"Apple", ReadAppleHeader, ReadAppleLine},                                             // 1
    {"Associated Designers", ReadAssociatedDesignersHeader, ReadAssociatedDesignersLine},  // 2
    {"CAD3D", ReadCAD3DHeader, ReadCAD3DLine},                                             // 3
    {"Cadence", ReadCadenceHeader, ReadCadenceLine},                                       // 4
    {"Cadnetix", ReadCadnetixHeader, ReadCadnetixLine},                                    // 5
    {"Cadstar", ReadCadstarHeader, ReadCadstarLine},                                       // 6
    {"CAM-Bridge", ReadCAMBridgeHeader, ReadCAMBridgeLine},                                // 7
    {"CBDS", ReadCBDSHeader, ReadCBDSLine},                                                // 8
    {"Compaq", ReadCompaqHeader, ReadCompaqLine},                                          // 9
    {"Consultech", ReadConsultechHeader, ReadConsultechLine},                              // 10
    {"Daystar", ReadDaystarHeader, ReadDaystarLine},                                       // 11
    {"DAZIX", ReadDAZIXHeader, ReadDAZIXLine},                                             // 12
    {"Eagle", ReadEagleHeader, ReadEagleLine},                                             // 13
    {"EE Designer", ReadEEDesignerHeader, ReadEEDesignerLine},                             // 14
    {"Excellon", ReadExcellonHeader, ReadExcellonLine},                                    // 15
    {"EZBoard", ReadEZBoardHeader, ReadEZBoardLine},                                       // 16
    {"GAP", ReadGAPHeader, ReadGAPLine},                                                   // 17
    {"GC CAM", ReadGCCAMHeader, ReadGCCAMLine},                                            // 18
    {"Gerbtool", ReadOrcadHeader, ReadOrcadLine},                                          // 19
    {"Hadco", ReadHadcoHeader, ReadHadcoLine},                                             // 20
    {"Hiwire", ReadHiwireHeader, ReadHiwireLine},                                          // 21
    {"HNS", ReadHNSHeader, ReadHNSLine},                                                   // 22
    {"Honeywell", ReadHoneywellHeader, ReadHoneywellLine},                                 // 23
    {"HP EGS", ReadHPEGSHeader, ReadHPEGSLine},                                            // 24
    {"HPGerb", ReadHPGerbHeader, ReadHPGerbLine},                                          // 25
    {"Hyper Edit", ReadHyperEditHeader, ReadHyperEditLine},                                // 26
    {"IGI", ReadIGIHeader, ReadIGILine},                                                   // 27
    {"Interactive", ReadInteractiveHeader, ReadInteractiveLine},                           // 28
    {"Intergraph", ReadIntergraphHeader, ReadIntergraphLine},                              // 29
    {"Iomega", ReadIomegaHeader, ReadIomegaLine},                                          // 30
    {"Ivex", ReadIvexHeader, ReadIvexLine},                                                // 31
    {"KLA", ReadKLAHeader, ReadKLALine},                                                   // 32
    {"ORV501", ReadOrv501Header, ReadOrv501Line},                                          // 33
    {"Orvenda Environment", nullptr, ReadOrvendaEnvironmentLine},                          // 34
    {"MDA OEH", ReadMDAOEHHeader, ReadMDAOEHLine},                                         // 35
    {"Megatek", ReadMegatekHeader, ReadMegatekLine},                                       // 36
    {"Mentor", ReadMentorHeader, ReadMentorLine},                                          // 37
    {"Optrotech", ReadOptrotechHeader, ReadOptrotechLine},                                 // 38
    {"Orcad", ReadOrcadHeader, ReadOrcadLine},                                             // 39
    {"Pads", ReadPadsHeader, ReadPadsLine},                                                // 40
    {"Par", ReadParHeader, ReadParLine},                                                   // 41
    {"Pcad", ReadPcadHeader, ReadPcadLine},                                                // 42
    {"Perkin-Elmer", ReadPerkinElmerHeader, ReadPerkinElmerLine},                          // 43
    {"Plan Master", ReadPlanMasterHeader, ReadPlanMasterLine},                             // 44
    {"Protel", ReadProtelHeader, ReadProtelLine},                                          // 45
    {"Racal Redac", nullptr, ReadCadstarLine},                                             // 46
    {"Report File", ReadReportFileHeader, ReadReportFileLine},                             // 47
    {"Sun", ReadSunHeader, ReadSunLine},                                                   // 48
    {"Tango", ReadTangoHeader, ReadTangoLine},                                             // 49
    {"TAP", ReadTAPHeader, ReadTAPLine},                                                   // 50
    {"Telesis", ReadTelesisHeader, ReadTelesisLine},                                       // 51
    {"Theda", ReadThedaHeader, ReadThedaLine},                                             // 52
    {"TS", ReadTSHeader, ReadTSLine},                                                      // 53
    {"Ulti", ReadUltiHeader, ReadUltiLine},                                                // 54
    {"Valor", ReadValorHeader, ReadValorLine},                                             // 55
    {"Zuken", ReadZukenHeader, ReadZukenLine},                                             // 56
    {"Ap Source 1", ReadApSource1Header, ReadApSource1Line},                               // 57
    {"Ap Source 2", ReadApSource2Header, ReadApSource2Line},                               // 58
    {"Ap Source 3", ReadApSource3Header, ReadApSource3Line},                               // 59
    {"Ap Source 5", ReadApSource5Header, ReadApSource5Line},                               // 60
    {"Ap Source 6", ReadApSource6Header, ReadApSource6Line},                               // 61
    {"Ap Source 7", ReadApSource7Header, ReadApSource7Line},                               // 62
    {"Ap Source 8", nullptr, ReadApSource8Line},                                           // 63
    {"Ap Source 9", ReadApSource9Header, ReadApSource9Line},                               // 64
    {"Ap Source 10", ReadApSource10Header, ReadApSource10Line},                            // 65
    {"Ap Source 11", ReadApSource11Header, ReadApSource11Line},                            // 66
    {"Ap Source 12", ReadApSource12Header, ReadApSource12Line},                            // 67
    {"Ap Source 13", ReadApSource13Header, ReadApSource13Line},                            // 68
    {"Ap Source 14", ReadApSource14Header, ReadApSource14Line},                            // 69
    {"Ap Source 15", ReadApSource15Header, ReadApSource15Line},                            // 70
    {"Ap Source 16", ReadApSource16Header, ReadApSource16Line},                            // 71
    {"Ap Source 17", ReadApSource17Header, ReadApSource17Line},                            // 72
    {"Ap Source 18", ReadApSource18Header, ReadApSource18Line},                            // 73
    {"Ap Source 19", ReadApSource19Header, ReadApSource19Line},                            // 74
    {"Ap Source 20", ReadApSource20Header, ReadApSource20Line},                            // 75
    {"Ap Source 21", ReadApSource21Header, ReadApSource21Line},                            // 76
    {"Ap Source 22", ReadApSource22Header, ReadApSource22Line},                            // 77
    {"Ap Source 23", ReadApSource23Header, ReadApSource23Line},                            // 78
    {"Ap Source 24", ReadApSource24Header, ReadApSource24Line},                            // 79
    {"Ap Source 25", ReadApSource25Header, ReadApSource25Line},                            // 80
    {"Ap Source 26", ReadApSource26Header, ReadApSource26Line},                            // 81
    {"Ap Source 27", ReadApSource27Header, ReadApSource27Line},                            // 82
    {"Ap Source 28", ReadApSource28Header, ReadApSource28Line},                            // 83
    {"Ap Source 29", ReadApSource29Header, ReadApSource29Line},                            // 84
    {"Ap Soouce 30", ReadApSource30Header, ReadApSource30Line},                            // 85
    {"Ap Source 31", ReadApSource31Header, ReadApSource31Line},                            // 86
    {"Ap Source 32", ReadApSource32Header, ReadApSource32Line},                            // 87
    {"Ap Source 33", ReadApSource33Header, ReadApSource33Line},                            // 88
    {"Ap Source 34", ReadApSource34Header, ReadApSource34Line},                            // 89
    {"Ap Source 35", ReadApSource35Header, ReadApSource35Line},                            // 90
    {"Ap Source 36", ReadApSource36Header, ReadApSource36Line},                            // 91
    {"Ap Source 37", ReadApSource37Header, ReadApSource37Line},                            // 92
    {"Ap Source 38", ReadApSource38Header, ReadApSource38Line},                            // 93
    {"Ap Source 39", ReadApSource39Header, ReadApSource39Line},                            // 94
    {"Ap Source 40", ReadApSource40Header, ReadApSource40Line},                            // 95
    {"Ap Source 41", ReadApSource41Header, ReadApSource41Line},                            // 96
    {"Ap Source 42", ReadApSource42Header, ReadApSource42Line},                            // 97
    {"Ap Source 43", ReadApSource43Header, ReadApSource43Line},                            // 98
    {"Ap Source 44", ReadApSource44Header, ReadApSource44Line},                            // 99
    {"Ap Source 45", ReadApSource45Header, ReadApSource45Line},                            // 100
    {"Ap Source 46", ReadIvexHeader, ReadApSource46Line},                                  // 101
    {"Ap Source 47", nullptr, ReadApSource47Line},                                         // 102
    {"Ap Source 48", ReadApSource48Header, ReadApSource48Line},                            // 103
    {"Ap Source 49", ReadApSource49Header, ReadApSource49Line},                            // 104
    {"Ap Source 50", ReadApSource50Header, ReadApSource50Line},                            // 105
    {"Ap Source 51", ReadApSource51Header, ReadApSource51Line},                            // 106
    {"Ap Source 52", nullptr, ReadApSource52Line},                                         // 107
    {"TraxMaker", ReadProtelHeader, ReadProtelLine},                                       // 108
    {"Cadstar NC Drill", nullptr, ReadCadstarNcDrillLine},                                 // 109
    {"Metric Source", ReadMetricSourceHeader, ReadMetricSourceLine},                       // 110
    {"Proteus", ReadProteusHeader, ReadProteusLine},                                       // 111
}};

constexpr std::array<const char*, ApertureSourceCount + 1> MakeNames() {
    std::array<const char*, ApertureSourceCount + 1> names{};
    for (std::size_t i = 0; i < ApertureSourceCount; ++i) {
        names[i] = kSources[i].name;
    }
    names[ApertureSourceCount] = nullptr;
    return names;
}

constexpr std::array<ApertureReader, ApertureSourceCount> MakeReaders() {
    std::array<ApertureReader, ApertureSourceCount> readers{};
    for (std::size_t i = 0; i < ApertureSourceCount; ++i) {
        readers[i] = kSources[i].reader;
    }
    return readers;
}

}  // namespace

const std::array<ApertureSource, ApertureSourceCount> ApertureSources = kSources;
const std::array<const char*, ApertureSourceCount + 1> ApertureSourceNames = MakeNames();
const std::array<ApertureReader, ApertureSourceCount> ApertureSourceReaders = MakeReaders();

const char* ApertureSourceName(unsigned id) {
    return IsApertureSource(id) ? kSources[id].name : "";
}

RowCarryOver RowCarryOverOf(ApertureSourceId source) {
    switch (source) {
        // A ditto mark ('"') stands for the shape word of the aperture before, also across lines.
        case source_ids::AssociatedDesigners:
        // A line without a shape word of its own extends the word of the last line that gave one.
        case source_ids::Compaq:
            return RowCarryOver::ShapeWord;
        default:
            return RowCarryOver::Nothing;
    }
}

}  // namespace kestrovane
