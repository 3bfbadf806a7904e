#pragma once

// The import settings: the expected board size (BoardSizeLimits, kestrovane/records.h), the
// default units of Gerber and drill files, and which kinds of file a scan reports. They live in
// the settings store under the host product's key, "Import Directory":
//
//     Max board size X = "26"   Max board size Y = "26"   (text, in the board units)
//     Min board size X = "3"    Min board size Y = "3"
//     Board units = 0 (inches) or 1 (millimetres)
//     Gerber units, Drill units = 0 English or 1 Metric
//     Same units, Scale given files, Scan for data, Scan for apertures, Scan for netlists = 0 or 1
//
// and travel between host and library as a settings text:
//
//     MinSizeX=3, MinSizeY=3, MaxSizeX=26, MaxSizeY=26, GerberUnits=English, DrillUnits=Metric,
//     AptFilesUseSameUnits=False, ScaleGivenFiles=True, BoardUnits=Inch, ScanForData=True,
//     ScanForApertures=True, ScanForNetlists=True

#include <kestrovane/records.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"

namespace kestrovane {

class ParameterList;
class SeparatedList;

// The range that the window accepts for each board size.
inline constexpr double MaxBoardSizeSetting = 1000.0;

// "Import Directory Information": the import settings and the window that edits them.
class CDlgImportDirInfo : public ModalDialog, public BoardSizeLimits {
  public:
    explicit CDlgImportDirInfo(BoardLimitsInches& currentBoardLimits);
    ~CDlgImportDirInfo() override;

    // Default Gerber file data units: 0 English, 1 Metric.
    std::int32_t m_gerberUnits = 0;
    // All aperture files use the same units.
    bool m_sameUnits = false;
    // Files that do not state their number format are formatted like those that do.
    bool m_scaleGivenFiles = true;
    // Which kinds of file a guess reports.
    bool m_scanForData = true;
    bool m_scanForApertures = true;
    bool m_scanForNetlists = true;
    // Default drill file data units: 0 English, 1 Metric.
    std::int32_t m_drillUnits = 0;

    // What opening the window does: the settings from the settings store (LoadFromRegistry), the
    // limits made current and shown. DoModal calls it.
    void OnInitDialog();
    // Commits the shown limits and saves every setting in the settings store. False, with
    // nothing committed or saved, when a shown size lies outside 0 to 1000.
    bool OnOK();
    // The seven flags and units that the settings store holds replace their fields (a missing
    // one leaves its field), then BoardSizeLimits::Load and BoardSizeLimits::MakeCurrent.
    void LoadFromRegistry();
    // save: the twelve settings keys written into the list, each replacing an item of its key.
    // Else the settings read from the list; the sizes are taken in the units that "BoardUnits"
    // names. The current limits are not touched: the caller makes them current.
    void ExchangeSettings(ParameterList& list, bool save);

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;
};

// The units of the files of a scan that state their format.
enum UnitsSummary : std::int32_t {
    NoUnitsMeasured = 0,
    AllUnitsInches = 1,
    AllUnitsMillimetres = 2,
    MixedUnits = 3,
};

// The settings and results of one guess or folder scan.
struct IMPORT_SCAN_CONTEXT {
    // The settings at their defaults, testing boards against the given current limits.
    explicit IMPORT_SCAN_CONTEXT(BoardLimitsInches& currentBoardLimits);
    IMPORT_SCAN_CONTEXT(const IMPORT_SCAN_CONTEXT&) = delete;
    IMPORT_SCAN_CONTEXT& operator=(const IMPORT_SCAN_CONTEXT&) = delete;

    // The settings and the expected board; also the settings window.
    CDlgImportDirInfo m_settings;
    // One record per file that a guess recorded, in that order.
    std::vector<CFileInfo> m_results;
    // The names of files that no type matched.
    std::vector<std::string> m_unmatchedNames;
    // The units of the measured files that state their format.
    UnitsSummary m_unitsSummary = NoUnitsMeasured;
    // Width and height in inches of the measured files that state their format.
    std::vector<std::pair<double, double>> m_boardSizes;

    // The results and unmatched names emptied, the settings reloaded from the settings store.
    void Reset();
    // Before a folder is walked: the units summary and the board sizes start again.
    void BeginScan();
    // For every result in order, "file name=short type name" added to the list; a TAP drill file
    // is named "NC-Excellon".
    void AppendResults(SeparatedList& list) const;
};

}  // namespace kestrovane
