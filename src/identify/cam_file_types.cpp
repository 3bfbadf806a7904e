/*
 * Gives CAM file types their display names and groups, puts Gerber layers in import order, and
 * fills in the size and layer kind of a file record on demand. The import order is a chain: a rank
 * taken from the layer kind decides first, then the copper number, then the file name.
 * GuessLayerKind feeds that chain, so a record whose kind is still Unknown sorts with the last
 * rank.
 */
#include "identify/cam_file_types.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "support/layer_kinds.h"
#include "support/paths.h"

namespace kestrovane {

// Indexed by the numeric value of CAM_FILE::TYPE, so an entry's position is its meaning: a type
// inserted into the enum needs its name at the same place here.
const char* const CamFileTypeNames[CAM_FILE::TypeCount] = {
    "Quandrivel env",
    " aperture",
    "HPGL/ HPGL2",
    "Basic Gerber",
    "Excellon NC",
    "Wessel NC",
    "Sieb & Meyer NC",
    "TAP/Excellon NC",
    "MDA autoplot",
    "Gerber extended",
    ".Zip compressed",
    ".Pak compressed",
    ".ARJ compressed",
    ".LZH compressed",
    "AutoCad DXF",
    "Quandrivel bin",
    "Quandrivel job",
    "Quandrivel F04",
    "Barco DPF",
    "BMP",
    "Quandrivel error",
    "Brightcheck",
    "GDS_TXT",
    "IPC-2581",
    "ADI netlist",
    "ADI database",
    "ATF netlist",
    "Boeing netlist",
    "Allegro netlist",
    "Fabmaster nail",
    "Gerbtool netlist",
    "IPC-D-350",
    "IPC-356D",
    "Luther Maelzer netlist",
    "Mentor neutral netlist",
    "NTD netlist",
    "ODB++",
    "Optrotech netlist",
    "Pads netlist",
    "PCAD netlist",
    "Rockwell netlist",
    "Scicards netlist",
    "TIF netlist",
    "Net source 1",
    "Net source 2",
    "Net Uknown",
    "Net Error",
    "Gerber Job File",
};

const char* const ZeroModeNames[4] = {"Trailing", "Leading", "None", "Decimal"};

std::string_view CamFileTypeShortName(int type) {
    return CAM_FILE::ShortName(type);
}

std::string_view CamFileTypeName(int type) {
    return type >= 0 && type < CAM_FILE::TypeCount ? CamFileTypeNames[type] : "";
}

// Both -1 and 48 give Environment, so a caller cannot tell a bad number from a real Environment.
CAM_FILE::TYPE CamFileTypeOf(int number) {
    return number >= 0 && number < CAM_FILE::TypeCount ? static_cast<CAM_FILE::TYPE>(number)
                                                       : CAM_FILE::Environment;
}

bool IsGerberType(CAM_FILE::TYPE type) {
    return type == CAM_FILE::BasicGerber || type == CAM_FILE::Mda || type == CAM_FILE::ExtendedGerber;
}

bool IsNcDrillType(CAM_FILE::TYPE type) {
    // A range test: it holds only while the drill types stay adjacent in the enum, with NcExcellon
    // first and NcTapDrill last.
    return type >= CAM_FILE::NcExcellon && type <= CAM_FILE::NcTapDrill;
}

// ---- Import order of Gerber layers ----

int GerberLayerRank(const CFileInfo& info) {
    switch (info.m_layerKind) {
        case LayerKind::SKU:
            return 0;
        case LayerKind::SPU:
            return 1;
        case LayerKind::MSU:
            return 2;
        case LayerKind::CPU:
            return 3;
        case LayerKind::SIG:
            return 4;
        case LayerKind::P01:
            return 5;
        case LayerKind::CPL:
            return 6;
        case LayerKind::MSL:
            return 7;
        case LayerKind::SPL:
            return 8;
        case LayerKind::SKL:
            return 9;
        case LayerKind::DRI:
            return 10;
        case LayerKind::VIA:
            return 11;
        case LayerKind::BOL:
            return 12;
        case LayerKind::SCG:
            return 13;
        // A kind without a case of its own lands here and is imported after scoring.
        default:
            return 14;
    }
}

namespace {

// Negative, 0 or positive as a is before, equal to or after b, both lower-cased.
int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so that bytes above 127 sort behind ASCII whether or not char is
        // signed.
        const auto ca = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto cb = static_cast<unsigned char>(LowerAscii(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With a common beginning the shorter name goes first: "top" before "TOP.gbr".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool CompareGerberOrder(const CFileInfo& a, const CFileInfo& b) {
    const int rankA = GerberLayerRank(a);
    const int rankB = GerberLayerRank(b);
    if (rankA != rankB)
        return rankA < rankB;
    // A layer that knows its place in the stack goes before one that does not.
    if (a.m_layerOrder != b.m_layerOrder) {
        // 0 means no copper number. Without these two tests it would sort as the smallest: orders
        // 3, 0, 1 of one rank become 1, 3, 0.
        if (a.m_layerOrder == 0)
            return false;
        if (b.m_layerOrder == 0)
            return true;
        return a.m_layerOrder < b.m_layerOrder;
    }
    return CompareNoCase(a.m_fileName, b.m_fileName) < 0;
}

}  // namespace kestrovane

// ---- The record ----

std::int32_t CFileInfo::GetFileSize() {
    // 0 doubles as "not measured yet", so a length of 0 is looked up again at each call.
    if (m_fileSize == 0)
        m_fileSize = kestrovane::GetFileLengthByName(m_fileName);
    return m_fileSize;
}

// Needs m_type set beforehand for the signal-layer fallback. A kind once set is kept, even if the
// type changes later.
void CFileInfo::GuessLayerKind() {
    if (m_layerKind != LayerKind::Unknown)
        return;
    m_layerKind = kestrovane::GuessLayerKindFromFileName(m_fileName);
    // A Gerber file whose name tells nothing is taken for a signal layer; a drill file stays
    // unknown.
    if (m_layerKind == LayerKind::Unknown && kestrovane::IsGerberType(m_type))
        m_layerKind = LayerKind::SIG;
}
