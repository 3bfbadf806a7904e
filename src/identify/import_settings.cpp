/*
 * Holds the import settings and carries them between the settings store, the settings text, the
 * window's fields and the shared board limits in inches that size checks read. Sizes stay in the
 * chosen board units, and MakeCurrent alone converts them, so a changed size or unit reaches
 * Contains and GetMaxSize only after that call. LoadFromRegistry and Commit make it themselves,
 * while ExchangeSettings leaves it to its caller. The scan context keeps these settings beside the
 * records and the measurements of a folder walk.
 */
#include "identify/import_settings.h"

#include "identify/cam_file_types.h"
#include "support/numbers.h"
#include "support/parameter_list.h"
#include "support/product_info.h"
#include "support/registry.h"
#include "support/separated_list.h"
#include "support/string_util.h"

namespace {

constexpr double MillimetresPerInch = 25.4;

// The board sizes in the settings store, in the order they are read.
constexpr const char* MaxSizeXValue = "Max board size X";
constexpr const char* MaxSizeYValue = "Max board size Y";
constexpr const char* MinSizeXValue = "Min board size X";
constexpr const char* MinSizeYValue = "Min board size Y";
constexpr const char* BoardUnitsValue = "Board units";

// The bounds apply to the number as entered, whatever the board units: 1000 passes and 1000.5 does
// not, in inches and in millimetres alike.
bool IsBoardSizeSetting(double value) {
    return value >= 0.0 && value <= kestrovane::MaxBoardSizeSetting;  // false for NaN
}

}  // namespace

namespace kestrovane {

// ---- The settings ----

namespace {

// The flags and units of the settings store, in the order they are read and written.
struct DWordSetting {
    // Each row sets exactly one of the two member pointers, and loading and saving test the number
    // pointer to tell which kind of field the row stands for. A row with neither would go through
    // a null member pointer.
    const char* valueName;
    std::int32_t CDlgImportDirInfo::*number;
    bool CDlgImportDirInfo::*flag;
};
// Loading and saving both walk this table, so a row added here is stored and read back without
// further code. The settings text is separate and needs its own key in ExchangeSettings.
constexpr DWordSetting DWordSettings[] = {
    {"Gerber units", &CDlgImportDirInfo::m_gerberUnits, nullptr},
    {"Drill units", &CDlgImportDirInfo::m_drillUnits, nullptr},
    {"Same units", nullptr, &CDlgImportDirInfo::m_sameUnits},
    {"Scale given files", nullptr, &CDlgImportDirInfo::m_scaleGivenFiles},
    {"Scan for data", nullptr, &CDlgImportDirInfo::m_scanForData},
    {"Scan for apertures", nullptr, &CDlgImportDirInfo::m_scanForApertures},
    {"Scan for netlists", nullptr, &CDlgImportDirInfo::m_scanForNetlists},
};

}  // namespace

CDlgImportDirInfo::CDlgImportDirInfo(BoardLimitsInches& currentBoardLimits)
    : ModalDialog("Import Directory Information"), BoardSizeLimits(currentBoardLimits) {}

CDlgImportDirInfo::~CDlgImportDirInfo() = default;

void CDlgImportDirInfo::OnInitDialog() {
    LoadFromRegistry();
    // Comes second because it copies the freshly loaded sizes into the window's fields; run
    // earlier, it would show the previous ones.
    Revert();
}

bool CDlgImportDirInfo::OnOK() {
    if (!IsBoardSizeSetting(m_dlgMaxX) || !IsBoardSizeSetting(m_dlgMaxY) || !IsBoardSizeSetting(m_dlgMinX) ||
        !IsBoardSizeSetting(m_dlgMinY)) {
        return false;
    }
    // Commit has to precede Save, which writes the committed sizes and not the shown ones.
    Commit();
    Save();
    const std::string key = RegistryKey();
    const CRegistry registry(HKEY_CURRENT_USER);
    for (const DWordSetting& setting : DWordSettings) {
        const DWORD value = setting.number != nullptr ? static_cast<DWORD>(this->*setting.number)
                                                      : static_cast<DWORD>(this->*setting.flag ? 1 : 0);
        registry.SetDWord(key.c_str(), setting.valueName, value);
    }
    return true;
}

void CDlgImportDirInfo::LoadFromRegistry() {
    const std::string key = RegistryKey();
    const CRegistry registry(HKEY_CURRENT_USER);
    for (const DWordSetting& setting : DWordSettings) {
        DWORD value = 0;
        if (!registry.GetDWord(key.c_str(), setting.valueName, value))
            continue;
        // A unit is taken as stored, and ExchangeSettings later reads 1 as metric and other values
        // as English. For a flag, any nonzero number means true.
        if (setting.number != nullptr)
            this->*setting.number = static_cast<std::int32_t>(value);
        else
            this->*setting.flag = value != 0;
    }
    // The result of Load can be ignored: when the stored board is incomplete, the fields keep the
    // values they had, and those are made current.
    Load();
    MakeCurrent();
}

void CDlgImportDirInfo::ExchangeSettings(ParameterList& list, bool save) {
    if (save) {
        // Sizes are written as held, unconverted; the BoardUnits item further down tells the
        // reader how to take them.
        list.SetDouble("MinSizeX", m_minX);
        list.SetDouble("MinSizeY", m_minY);
        list.SetDouble("MaxSizeX", m_maxX);
        list.SetDouble("MaxSizeY", m_maxY);
        list.SetValue("GerberUnits", m_gerberUnits == 1 ? "Metric" : "English");
        list.SetValue("DrillUnits", m_drillUnits == 1 ? "Metric" : "English");
        list.SetBool("AptFilesUseSameUnits", m_sameUnits);
        list.SetBool("ScaleGivenFiles", m_scaleGivenFiles);
        list.SetValue("BoardUnits", m_boardUnits == 1 ? "MM" : "Inch");
        list.SetBool("ScanForData", m_scanForData);
        list.SetBool("ScanForApertures", m_scanForApertures);
        list.SetBool("ScanForNetlists", m_scanForNetlists);
        return;
    }

    // A size that is given for one axis only stands for both; a maximum of 0 is no maximum.
    double minX = -1.0;
    double minY = -1.0;
    double maxX = -1.0;
    double maxY = -1.0;
    list.GetDouble("MinSizeX", minX);
    list.GetDouble("MinSizeY", minY);
    list.GetDouble("MaxSizeX", maxX);
    list.GetDouble("MaxSizeY", maxY);
    // A size still at -1 was not given. With only MinSizeX=3, minY becomes 3 as well; with neither
    // given, both stay at -1 and the tests below leave the fields alone.
    if (minX < 0)
        minX = minY;
    else if (minY < 0)
        minY = minX;
    if (maxX < 0)
        maxX = maxY;
    else if (maxY < 0)
        maxY = maxX;
    if (minX >= 0)
        m_minX = minX;
    if (maxX > 0)
        m_maxX = maxX;
    if (minY >= 0)
        m_minY = minY;
    if (maxY > 0)
        m_maxY = maxY;
    // Compares the merged values, so a text that gives only a minimum is held against the maximum
    // already set: MinSizeX=30 with a maximum of 26 drops the minimum to 0. Otherwise the range
    // would be empty and no board could fit it.
    if (m_minX >= m_maxX)
        m_minX = 0;
    if (m_minY >= m_maxY)
        m_minY = 0;

    // A units key that the text lacks leaves its setting as it is.
    std::string text;
    // Any text other than "Metric", whatever its letter case, selects English.
    if (list.GetValue("GerberUnits", text))
        m_gerberUnits = EqualNoCase(text, "Metric") ? 1 : 0;
    if (list.GetValue("DrillUnits", text))
        m_drillUnits = EqualNoCase(text, "Metric") ? 1 : 0;
    // Changing the units converts no size: MaxSizeX=660.4 with BoardUnits=MM is kept as 660.4.
    if (list.GetValue("BoardUnits", text))
        m_boardUnits = EqualNoCase(text, "MM") ? 1 : 0;

    list.GetBool("AptFilesUseSameUnits", m_sameUnits);
    list.GetBool("ScaleGivenFiles", m_scaleGivenFiles);
    list.GetBool("ScanForData", m_scanForData);
    list.GetBool("ScanForApertures", m_scanForApertures);
    list.GetBool("ScanForNetlists", m_scanForNetlists);
}

// ---- The scan context ----

IMPORT_SCAN_CONTEXT::IMPORT_SCAN_CONTEXT(BoardLimitsInches& currentBoardLimits)
    : m_settings(currentBoardLimits) {}

// Stored values overwrite the fields and the shared limits here, so a settings text has to be
// applied after this call, not before.
void IMPORT_SCAN_CONTEXT::Reset() {
    m_results.clear();
    m_unmatchedNames.clear();
    m_settings.LoadFromRegistry();
}

// Clears only what a walk measures. The records and unmatched names stay until Reset.
void IMPORT_SCAN_CONTEXT::BeginScan() {
    m_unitsSummary = NoUnitsMeasured;
    m_boardSizes.clear();
}

void IMPORT_SCAN_CONTEXT::AppendResults(SeparatedList& list) const {
    for (const CFileInfo& record : m_results) {
        // A TAP drill file is an Excellon file to the host.
        const CAM_FILE::TYPE type =
            record.m_type == CAM_FILE::NcTapDrill ? CAM_FILE::NcExcellon : record.m_type;
        list.AddKeyValue(record.m_fileName, CamFileTypeShortName(type));
    }
}

}  // namespace kestrovane

// The records shared with the host live outside the library's namespace.
using kestrovane::AtoF;
using kestrovane::CRegistry;
using kestrovane::DWORD;
using kestrovane::FormatString;
using kestrovane::GetModulePath;
using kestrovane::HKEY_CURRENT_USER;
using kestrovane::LookupProduct;
using kestrovane::ProductInfo;
using kestrovane::ProductRegistryRoot;

// ---- Board size limits ----

void BoardSizeLimits::Revert() {
    // The window edits these copies, so the settings in force do not change until Commit.
    m_dlgMaxX = m_maxX;
    m_dlgMaxY = m_maxY;
    m_dlgMinX = m_minX;
    m_dlgMinY = m_minY;
}

void BoardSizeLimits::Commit() {
    m_maxX = m_dlgMaxX;
    m_maxY = m_dlgMaxY;
    m_minX = m_dlgMinX;
    m_minY = m_dlgMinY;
    MakeCurrent();
}

void BoardSizeLimits::MakeCurrent() const {
    // Scaling by division turns a maximum of 660.4 mm into 26 inches; sizes in inches pass through
    // unchanged.
    const double scale = m_boardUnits == 1 ? MillimetresPerInch : 1.0;
    BoardLimitsInches& current = CurrentBoardLimits();
    current.minX = m_minX / scale;
    current.minY = m_minY / scale;
    current.maxX = m_maxX / scale;
    current.maxY = m_maxY / scale;
}

// The board sizes, their units and the flags share this key, so all twelve stored values lie
// together.
std::string BoardSizeLimits::RegistryKey() {
    const ProductInfo product = LookupProduct(GetModulePath(nullptr).c_str(), true);
    return ProductRegistryRoot(product) + "\\Import Directory";
}

bool BoardSizeLimits::Load() {
    const std::string key = RegistryKey();
    const CRegistry registry(HKEY_CURRENT_USER);
    // A set counts only whole: a size without its units is not taken.
    const auto readSize = [&](const char* valueName, double& size) {
        std::string text;
        if (!registry.GetString(key.c_str(), valueName, text))
            return false;
        size = AtoF(text.c_str());
        return true;
    };
    // Reading stops at the first missing value. The values land in the m_reg fields first, and the
    // settings themselves change only once all five have been read.
    const bool complete = readSize(MaxSizeXValue, m_regMaxX) && readSize(MaxSizeYValue, m_regMaxY) &&
                          readSize(MinSizeXValue, m_regMinX) && readSize(MinSizeYValue, m_regMinY) &&
                          registry.GetDWord(key.c_str(), BoardUnitsValue, m_regUnits);
    if (!complete)
        return false;
    m_boardUnits = m_regUnits;
    m_minX = m_regMinX;
    m_minY = m_regMinY;
    m_maxX = m_regMaxX;
    m_maxY = m_regMaxY;
    return true;
}

void BoardSizeLimits::Save() const {
    if (m_boardUnits == m_regUnits && m_minX == m_regMinX && m_minY == m_regMinY && m_maxX == m_regMaxX &&
        m_maxY == m_regMaxY) {
        return;
    }
    const std::string key = RegistryKey();
    const CRegistry registry(HKEY_CURRENT_USER);
    // Up to ten significant digits are kept without trailing zeros, so 26 is stored as "26".
    registry.SetString(key.c_str(), MaxSizeXValue, FormatString("%.10g", m_maxX).c_str());
    registry.SetString(key.c_str(), MaxSizeYValue, FormatString("%.10g", m_maxY).c_str());
    registry.SetString(key.c_str(), MinSizeXValue, FormatString("%.10g", m_minX).c_str());
    registry.SetString(key.c_str(), MinSizeYValue, FormatString("%.10g", m_minY).c_str());
    registry.SetDWord(key.c_str(), BoardUnitsValue, static_cast<DWORD>(m_boardUnits));
}

bool BoardSizeLimits::Contains(double width, double height) const {
    const BoardLimitsInches& current = CurrentBoardLimits();
    // Takes inches and includes both ends. The axes are not swapped: with maxima of 26 x 20, a
    // board of 26 x 20 fits and one of 20 x 26 does not.
    return current.minX <= width && width <= current.maxX && current.minY <= height && height <= current.maxY;
}

// The result is in inches whatever the board units, and reflects the last limits made current, not
// the fields of this object.
std::pair<double, double> BoardSizeLimits::GetMaxSize() const {
    const BoardLimitsInches& current = CurrentBoardLimits();
    return {current.maxX, current.maxY};
}
