/*
 * Splits the scanned records into groups by file type, orders the Gerber and drill groups, evens
 * out the number formats of the drill files and rebuilds the result list with aperture lists ahead
 * of the files that use them. ClassifyAndOrder drives the work and moves records instead of
 * copying them, so each one ends up either back in the context's results or in the returned
 * classification. The Gerber group has to be filled before the drill step, because its median
 * board is what drill extents are measured against. Drill files are sorted before formats pass
 * between them, since PropagateDrillFormats gives meaning to their positions.
 */
#include "identify/import_order.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "identify/board_size.h"
#include "identify/cam_file_types.h"
#include "identify/import_settings.h"
#include "identify/number_format.h"
#include "support/layer_kinds.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// Cuts at the last dot only: "top.v2.gbr" gives "top.v2", and a name without a dot comes back
// whole. The view points into the caller's string and must not outlive it.
std::string_view BaseName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

bool SameBaseName(const CFileInfo& a, const CFileInfo& b) {
    return EqualNoCase(BaseName(a.m_fileName), BaseName(b.m_fileName));
}

// Records hold their size in their own units, so sizes have to pass through here before they are
// compared: a metric 254 x 127 board becomes 10 x 5.
std::pair<double, double> BoardInInches(const CFileInfo& r) {
    const double scale = r.m_english ? 1.0 : 1.0 / 25.4;
    return {r.m_boardWidth * scale, r.m_boardHeight * scale};
}

enum class Group { Gerber, Drill, Aperture, Netlist, Other, DoNotImport, Rest };

Group GroupOf(CAM_FILE::TYPE type) {
    switch (type) {
        case CAM_FILE::BasicGerber:
        case CAM_FILE::Mda:
        case CAM_FILE::ExtendedGerber:
        case CAM_FILE::GerberJobFile:
            return Group::Gerber;
        case CAM_FILE::NcExcellon:
        case CAM_FILE::NcWessel:
        case CAM_FILE::NcSiebMeyer:
        case CAM_FILE::NcTapDrill:
            return Group::Drill;
        case CAM_FILE::Environment:
        case CAM_FILE::Aperture:
            return Group::Aperture;
        case CAM_FILE::F04:
            return Group::Netlist;
        case CAM_FILE::Zip:
        case CAM_FILE::Pak:
        case CAM_FILE::Arj:
        case CAM_FILE::Lzh:
        case CAM_FILE::Job:
        case CAM_FILE::ErrorFile:
            return Group::Other;
        case CAM_FILE::Bin:
            return Group::DoNotImport;
        default:
            // The range test relies on the enumerators from AdiNetlist to NetSource2 standing
            // together; a type inserted between them counts as a netlist unless a case above names
            // it.
            if (type >= CAM_FILE::AdiNetlist && type <= CAM_FILE::NetSource2)
                return Group::Netlist;
            return Group::Rest;
    }
}

// The drill dialects whose files can share a number format.
std::size_t DialectOf(CAM_FILE::TYPE type) {
    // The results index the three-slot reference array in PropagateDrillFormats, so a further
    // dialect needs a larger array there.
    switch (type) {
        case CAM_FILE::NcWessel:
            return 0;
        case CAM_FILE::NcSiebMeyer:
            return 1;
        default:
            return 2;  // Excellon and TAP drill
    }
}

// Too little of a file to judge its format by its extents.
bool IsSmallDrillFile(const CFileInfo& r) {
    // A size of 0 does not make a file small; the coordinate count then decides. A file of 199
    // bytes is small whatever it holds, one of 200 bytes with 5 coordinates is not.
    return (r.m_fileSize >= 1 && r.m_fileSize <= 199) || r.m_coordCount < 5;
}

void TakeFormat(IMPORT_SCAN_CONTEXT& context, CFileInfo& record, const CFileInfo& from) {
    record.m_intDigits = from.m_intDigits;
    record.m_decDigits = from.m_decDigits;
    record.m_english = from.m_english;
    record.m_absolute = from.m_absolute;
    record.m_arcs360 = from.m_arcs360;
    record.m_zeroMode = from.m_zeroMode;
    record.m_stated |= CFileInfo::StatedZeroMode;
    // Comes after the copies so that it works with the new digits and units.
    UpdateBoardSize(context, record);
}

// The first record of the group whose name without extension is the record's, ignoring case.
std::optional<std::size_t> FindByBaseName(const CFileInfo& record, const std::vector<CFileInfo>& group) {
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (SameBaseName(group[i], record))
            return i;
    }
    return std::nullopt;
}

// Each record of the group, after the first partner of its base name, which leaves the partners.
void AppendWithPartners(std::vector<CFileInfo>& out, std::vector<CFileInfo>& group,
                        std::vector<CFileInfo>& partners) {
    for (CFileInfo& record : group) {
        if (const std::optional<std::size_t> partner = FindByBaseName(record, partners)) {
            // The list is moved out before its emptied slot is erased, so a second record of the
            // same base name finds the next list or none. What is left over carries on to the
            // caller's next group.
            out.push_back(std::move(partners[*partner]));
            partners.erase(partners.begin() + static_cast<std::ptrdiff_t>(*partner));
        }
        out.push_back(std::move(record));
    }
}

// Drill files without a board size first (they say least), then the larger file first.
bool CompareDrillOrder(const CFileInfo& a, const CFileInfo& b) {
    const bool aEmpty = a.m_boardSizeText.empty() || a.HasNoData();
    const bool bEmpty = b.m_boardSizeText.empty() || b.HasNoData();
    // Two files without a size compare as equal, which keeps the ordering strict and lets the
    // stable sort leave them as found.
    if (aEmpty || bEmpty)
        return aEmpty && !bEmpty;
    return a.m_fileSize > b.m_fileSize;
}

}  // namespace

std::pair<double, double> MedianBoardSize(const std::vector<CFileInfo>& gerbers) {
    if (gerbers.size() < 3)
        return {0, 0};
    std::vector<std::pair<double, double>> boards;
    boards.reserve(gerbers.size());
    for (const CFileInfo& r : gerbers)
        boards.push_back(BoardInInches(r));
    std::sort(boards.begin(), boards.end(),
              [](const auto& a, const auto& b) { return a.first * a.second < b.first * b.second; });
    // Takes the upper middle by area: of four boards that is index 2, the third smallest. Width
    // and height come from the same file and are not averaged.
    return boards[boards.size() / 2];
}

void SortDrillFiles(std::vector<CFileInfo>& drills) {
    // The sizes are read up front because the comparison sees const records and only looks at
    // m_fileSize. IsSmallDrillFile uses the same field later.
    for (CFileInfo& r : drills)
        r.GetFileSize();
    std::stable_sort(drills.begin(), drills.end(), CompareDrillOrder);
}

void PropagateDrillFormats(IMPORT_SCAN_CONTEXT& context, std::vector<CFileInfo>& drills) {
    if (drills.empty())
        return;
    // A file without coordinates says nothing of a format, even the one it states by default.
    std::array<std::optional<std::size_t>, 3> reference;
    for (std::size_t i = 0; i < drills.size(); ++i) {
        const CFileInfo& r = drills[i];
        if (r.m_coordCount == 0)
            continue;
        // The last file of a dialect that states its format is its reference; until one does, the
        // first whose format is plausible.
        std::optional<std::size_t>& ref = reference[DialectOf(r.m_type)];
        if (r.IsFormatDefinedInFile() || (r.m_formatPlausible && !ref))
            ref = i;
    }
    const bool firstIsSmall = IsSmallDrillFile(drills.front());
    for (std::size_t i = 0; i < drills.size(); ++i) {
        CFileInfo& r = drills[i];
        if (r.IsFormatDefinedInFile())
            continue;
        const bool small = IsSmallDrillFile(r);
        // In one dialect, a plausible file of 5000 bytes and 80 coordinates keeps its own format,
        // while a file of 150 bytes takes the reference's even when its own is plausible.
        if (r.m_formatPlausible && !small)
            continue;
        const std::optional<std::size_t>& ref = reference[DialectOf(r.m_type)];
        if (ref) {
            // The reference keeps its own format, so the files of its dialect copy the same values
            // wherever they stand in the list.
            if (*ref != i) {
                const CFileInfo from = drills[*ref];
                TakeFormat(context, r, from);
            }
        } else if (small && !firstIsSmall && i != 0) {
            // This format may cross dialects: with a large Excellon file in front, a three-hole
            // Wessel file without a reference takes the Excellon format.
            const CFileInfo from = drills.front();
            TakeFormat(context, r, from);
        }
    }
}

ImportClassification ClassifyAndOrder(IMPORT_SCAN_CONTEXT& context) {
    std::vector<CFileInfo> gerbers, drills, apertures, netlists, others, binaries, rest;
    for (CFileInfo& r : context.m_results) {
        switch (GroupOf(r.m_type)) {
            case Group::Gerber:
                // The layer kind is settled before the Gerber sort below. A name that tells
                // nothing falls back to SIG; a job file is no layer and keeps its kind.
                if (r.m_type != CAM_FILE::GerberJobFile && r.m_layerKind == LayerKind::Unknown) {
                    r.m_layerKind = GuessLayerKindFromFileName(r.m_fileName);
                    if (r.m_layerKind == LayerKind::Unknown)
                        r.m_layerKind = LayerKind::SIG;
                }
                gerbers.push_back(std::move(r));
                break;
            case Group::Drill:
                drills.push_back(std::move(r));
                break;
            case Group::Aperture:
                apertures.push_back(std::move(r));
                break;
            case Group::Netlist:
                netlists.push_back(std::move(r));
                break;
            case Group::Other:
                others.push_back(std::move(r));
                break;
            case Group::DoNotImport:
                binaries.push_back(std::move(r));
                break;
            case Group::Rest:
                rest.push_back(std::move(r));
                break;
        }
    }
    context.m_results.clear();

    std::stable_sort(gerbers.begin(), gerbers.end(), CompareGerberOrder);

    if (drills.size() >= 2) {
        // Has to run while the Gerber group still holds its records, as AppendWithPartners moves
        // them out later. A median of (0, 0) skips the measuring, and the drill files are then
        // only sorted and matched with one another.
        const auto [medianX, medianY] = MedianBoardSize(gerbers);
        if (medianX > 0 && medianY > 0) {
            for (CFileInfo& r : drills) {
                if (!r.IsFormatDefinedInFile())
                    GuessFormatFromExtents(r, true, medianX, medianY, context.m_settings);
            }
        }
        SortDrillFiles(drills);
        PropagateDrillFormats(context, drills);
    }

    ImportClassification out;
    out.other = std::move(others);
    for (const std::string& name : context.m_unmatchedNames) {
        CFileInfo unmatched;
        unmatched.m_fileName = name;
        out.other.push_back(std::move(unmatched));
    }
    out.doNotImport = std::move(binaries);

    std::vector<CFileInfo>& results = context.m_results;
    const auto hasPartner = [&](const CFileInfo& list) {
        return FindByBaseName(list, gerbers) || FindByBaseName(list, drills);
    };
    std::vector<CFileInfo> partners;
    // Lone lists go straight to the results and so come first. The question must be settled here,
    // before the Gerber and drill records are moved away and their names can no longer be
    // compared.
    for (CFileInfo& r : apertures) {
        if (hasPartner(r))
            partners.push_back(std::move(r));
        else
            results.push_back(std::move(r));
    }
    // Gerber files choose first: a single top.lst that fits both top.gbr and top.drl is placed
    // before top.gbr, and top.drl still loads after it.
    AppendWithPartners(results, gerbers, partners);
    AppendWithPartners(results, drills, partners);
    for (CFileInfo& r : netlists)
        results.push_back(std::move(r));
    for (CFileInfo& r : rest)
        results.push_back(std::move(r));
    // A second aperture list of a base name that already has its list is left to the user.
    for (CFileInfo& r : partners)
        out.doNotImport.push_back(std::move(r));
    return out;
}

}  // namespace kestrovane
