/*
 * Turns the raw coordinate extents of a scanned file into a board size, judges whether that size
 * is believable, and settles the number format and units of files that do not state them. Scans
 * leave unscaled minima and maxima in the record; ScaleExtents applies the record's format to
 * them, and FinishExtents derives size, text and flags from the result. Files with a stated format
 * also add their units and board size to the shared context. ApplyReferenceFormat later takes
 * medians of those sizes to refit a file, so the stated files have to be finished before it runs.
 */
#include "identify/board_size.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cfloat>
#include <vector>

#include "conversion/input_files.h"
#include "identify/block_reader.h"
#include "identify/cam_file_types.h"
#include "identify/excellon_extents.h"
#include "identify/gerber_extents.h"
#include "identify/number_format.h"

namespace kestrovane {

namespace {

constexpr double MillimetresPerInch = 25.4;
// The size text of a file that could not be measured again.
constexpr const char* UnmeasuredSizeText = "???????????";

double InInches(double value, bool english) {
    return english ? value : value / MillimetresPerInch;
}

bool IsFormatStatedFor(const CFileInfo& record) {
    return record.IsFormatDefinedInFile();
}

// An outline, scoring or other layer is no measure of the board.
bool MeasuresBoard(CFileInfo& record) {
    // Relies on the order of the enum: a type outside this range counts as measuring the board
    // without any look at its layer.
    if (record.m_type < CAM_FILE::BasicGerber || record.m_type > CAM_FILE::ExtendedGerber)
        return true;
    record.GuessLayerKind();
    return GerberLayerRank(record) < 12;
}

// The element at count / 2 of the sorted values.
double Median(std::vector<double> values) {
    // The 0 for an empty list is what FitToReferenceBoard recognises as having no reference.
    if (values.empty())
        return 0;
    // An even count takes the upper of the two middle values: 2, 4, 6, 8 gives 6.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

// ---- Extents ----

void ResetRawExtents(CFileInfo& record) {
    // An empty axis is stored as minimum above maximum, so the first coordinate folded in replaces
    // both ends. The Has functions below test for exactly this state.
    record.m_rawMinX = record.m_rawMinY = DBL_MAX;
    record.m_rawMaxX = record.m_rawMaxY = -DBL_MAX;
}

void ResetScaledExtents(CFileInfo& record) {
    record.m_minX = record.m_minY = DBL_MAX;
    record.m_maxX = record.m_maxY = -DBL_MAX;
}

void ResetExtents(CFileInfo& record) {
    ResetRawExtents(record);
    ResetScaledExtents(record);
}

// A single coordinate makes both ends equal, which counts as data with an extent of 0.
bool HasRawX(const CFileInfo& record) {
    return record.m_rawMinX <= record.m_rawMaxX;
}
bool HasRawY(const CFileInfo& record) {
    return record.m_rawMinY <= record.m_rawMaxY;
}
bool HasScaledX(const CFileInfo& record) {
    return record.m_minX <= record.m_maxX;
}
bool HasScaledY(const CFileInfo& record) {
    return record.m_minY <= record.m_maxY;
}

// Without the test, an empty axis would subtract DBL_MAX from -DBL_MAX and yield minus infinity.
double RawExtentX(const CFileInfo& record) {
    return HasRawX(record) ? record.m_rawMaxX - record.m_rawMinX : 0;
}
double RawExtentY(const CFileInfo& record) {
    return HasRawY(record) ? record.m_rawMaxY - record.m_rawMinY : 0;
}
double ScaledExtentX(const CFileInfo& record) {
    return HasScaledX(record) ? record.m_maxX - record.m_minX : 0;
}
double ScaledExtentY(const CFileInfo& record) {
    return HasScaledY(record) ? record.m_maxY - record.m_minY : 0;
}

bool IsPlausibleBoard(const BoardSizeLimits& limits, double width, double height, bool english) {
    return limits.Contains(InInches(width, english), InInches(height, english));
}

// The values come in the unit that `english` names, and `convert` writes them in the other one: 10
// by 5 inches becomes "254.0 X 127.0 mm".
std::string FormatBoardSize(double width, double height, bool english, bool convert) {
    if (convert) {
        const double factor = english ? MillimetresPerInch : 1 / MillimetresPerInch;
        width *= factor;
        height *= factor;
        english = !english;
    }
    // A negative width marks a file without coordinates; the conversion factor is positive, so the
    // mark survives it.
    if (width < 0)
        return NoDataFoundText;
    if (english)
        return fmt::sprintf("%.2f X %.2f %s", width, height, "in");
    return fmt::sprintf("%.1f X %.1f %s", width, height, "mm");
}

// Reads the scaled extents, so it has to follow ScaleExtents. An empty axis cannot set the flag,
// because its reset values lie on the harmless side of each comparison.
void CheckExtentRange(CFileInfo& record) {
    const double limit = record.m_english ? 1000 : 10000;
    record.m_outOfRange =
        record.m_maxX > limit || record.m_maxY > limit || record.m_minX < -limit || record.m_minY < -limit;
}

// ---- Board size ----

void FinishExtents(CFileInfo& record, IMPORT_SCAN_CONTEXT& context) {
    // One axis with data is enough to go on; the other then has an extent of 0.
    if (!HasScaledX(record) && !HasScaledY(record)) {
        // Not a single coordinate: "No Data Found", which Scan Results shows in red.
        record.SetBoardSize(-1, -1);
        return;
    }
    const double w = ScaledExtentX(record);
    const double h = ScaledExtentY(record);
    if (IsFormatStatedFor(record)) {
        const UnitsSummary units = record.m_english ? AllUnitsInches : AllUnitsMillimetres;
        // The first stated file sets the summary and a differing one turns it to MixedUnits, which
        // no later file can undo.
        if (context.m_unitsSummary == NoUnitsMeasured)
            context.m_unitsSummary = units;
        else if (context.m_unitsSummary != units)
            context.m_unitsSummary = MixedUnits;
        // Sizes are stored in inches whatever the file's unit, so that the medians compare like
        // with like.
        if (MeasuresBoard(record) && w >= 0 && h >= 0)
            context.m_boardSizes.emplace_back(InInches(w, record.m_english), InInches(h, record.m_english));
    }
    record.m_formatPlausible = IsPlausibleBoard(context.m_settings, w, h, record.m_english);
    record.SetBoardSize(w, h);
    CheckExtentRange(record);
}

// The longest number is stored first because ScaleExtents reads it, and scaling waits until after
// the guess so that it works with the format finally chosen.
void FinishFileRecord(IMPORT_SCAN_CONTEXT& context, CFileInfo& record, int longest, bool guess) {
    record.m_longestNumber = longest;
    record.m_arcs360 = true;
    if (guess && !IsFormatStatedFor(record)) {
        const auto [maxX, maxY] = context.m_settings.GetMaxSize();
        GuessFormatFromExtents(record, false, maxX, maxY, context.m_settings);
    }
    record.ScaleExtents();
    FinishExtents(record, context);
}

// Works from the raw extents kept in the record, so a changed format takes effect without reading
// the file again.
void UpdateBoardSize(IMPORT_SCAN_CONTEXT& context, CFileInfo& record) {
    record.ScaleExtents();
    FinishExtents(record, context);
}

// Widths and heights are ranked separately, so the reference may match no single file: 10x8, 12x6
// and 4x7 give 10x7.
void ApplyReferenceFormat(IMPORT_SCAN_CONTEXT& context, CFileInfo& record) {
    std::vector<double> widths;
    std::vector<double> heights;
    widths.reserve(context.m_boardSizes.size());
    heights.reserve(context.m_boardSizes.size());
    for (const auto& [w, h] : context.m_boardSizes) {
        widths.push_back(w);
        heights.push_back(h);
    }
    FitToReferenceBoard(context, record, Median(std::move(widths)), Median(std::move(heights)),
                        context.m_unitsSummary);
    // Judged anew, since the fit may have changed both the size and its unit.
    record.m_formatPlausible =
        IsPlausibleBoard(context.m_settings, record.m_boardWidth, record.m_boardHeight, record.m_english);
}

void FitToReferenceBoard(IMPORT_SCAN_CONTEXT& /*context*/, CFileInfo& record, double refX, double refY,
                         int unitsSummary) {
    const bool hasSize = record.m_boardWidth > 0 || record.m_boardHeight > 0;
    if (hasSize && (record.m_stated & CFileInfo::StatedNumberFormat) == 0 &&
        record.m_zeroMode != CFileInfo::ExplicitDecimalPoint) {
        if (refX == 0)
            return;
        // The number of decimals the present size was scaled by, needed to undo that scaling. With
        // trailing zeros omitted, tokens were padded to the longest length: longest 6 and 2
        // integer digits give 4, so a width of 3.5 goes back to 35000.
        const int scaleExponent = record.m_zeroMode == CFileInfo::TrailingZerosOmitted
                                      ? record.m_longestNumber - record.m_intDigits
                                      : record.m_decDigits;
        const double s = PowerOfTen(scaleExponent);
        const double rawW = s * record.m_boardWidth;
        const double rawH = s * record.m_boardHeight;
        double width = record.m_boardWidth;
        double height = record.m_boardHeight;
        const UnitsFit fit = ChooseUnitsByFit(record, refX, refY, rawW, rawH, false);
        // Keeps the integer digits computed below from going negative; a fit outside this range
        // leaves the format as it is.
        if (fit.exponent >= 0 && fit.exponent <= record.m_longestNumber) {
            // How far the board's area is from the reference's, both in inches.
            const double area = InInches(width, record.m_english) * InInches(height, record.m_english);
            const double referenceArea = refX * refY;
            // 0 for equal areas, nearing 1 as they part: 40 against 50 square inches gives 0.2.
            const double areaDifference = 1 - std::min(area, referenceArea) / std::max(area, referenceArea);
            // A close fit is taken outright, a poorer one only if the present size is further off:
            // error 0.4 is accepted against a difference of 0.6.
            if (fit.error < 0.35 || areaDifference > fit.error) {
                record.m_formatCopied = true;
                record.m_english = fit.english;
                record.m_intDigits = record.m_longestNumber - fit.exponent;
                record.m_decDigits = fit.exponent;
                // The same raw size under the new decimals: 35000 with exponent 3 becomes 35.
                width = rawW / PowerOfTen(fit.exponent);
                height = rawH / PowerOfTen(fit.exponent);
                record.ScaleExtents();
                CheckExtentRange(record);
            }
        }
        // Comes after the unit is settled, because the size text is written in the record's
        // current unit.
        record.SetBoardSize(width, height);
        return;
    }
    // Reached by records without a size, with a stated number format or with explicit decimal
    // points. These take over only the units, and only when the measured files agree on them.
    if ((record.m_stated & CFileInfo::StatedUnits) == 0) {
        if (unitsSummary == AllUnitsInches) {
            record.m_english = true;
            record.m_formatCopied = true;
        } else if (unitsSummary == AllUnitsMillimetres) {
            record.m_english = false;
            record.m_formatCopied = true;
        }
    }
}

// ---- Measuring again ----

void RescanFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record, const std::string& path,
                bool guess) {
    if (!OpenApertureFile(c, path)) {
        ShowOpenError(record.m_fileName);
        record.m_boardSizeText = UnmeasuredSizeText;
        return;
    }
    const InputCloser closer{c};
    // Extents of the earlier scan would otherwise merge with the new ones.
    ResetExtents(record);
    // Taken from the format as it stands before the scan; a guess made afterwards does not alter
    // this count.
    const int digits = record.m_intDigits + record.m_decDigits;
    switch (record.m_type) {
        case CAM_FILE::BasicGerber:
        case CAM_FILE::Mda:
        case CAM_FILE::ExtendedGerber: {
            CoordinateScanState state;
            ScanGerberCoordinates(c, context, state, record, 1);
            break;
        }
        case CAM_FILE::NcExcellon:
        case CAM_FILE::NcTapDrill:
            ScanExcellonCoordinates(c, record, digits);
            FinishFileRecord(context, record, digits, guess);
            break;
        case CAM_FILE::NcWessel:
            ScanWesselCoordinates(c, context, record, digits, guess);
            break;
        case CAM_FILE::NcSiebMeyer:
            ScanSiebMeyerCoordinates(c, context, record, digits, guess);
            break;
        default:
            record.m_boardSizeText = UnmeasuredSizeText;
            break;
    }
}

}  // namespace kestrovane

// ---- The record's own extents and size ----

void CFileInfo::ScaleExtents() {
    // Tokens with trailing zeros omitted were padded to m_longestNumber digits when they were
    // read, and are scaled by that count; the other modes do not look at it.
    int digits = std::max(m_intDigits + m_decDigits, m_longestNumber);
    // With 2 integer and 4 decimal digits but a longest token of 5, this mode scales by 5 digits
    // and the others by 6.
    if (m_zeroMode == TrailingZerosOmitted && m_longestNumber > 0)
        digits = m_longestNumber;
    // An empty axis is passed on as empty, not scaled, so that HasScaledX still reports no data.
    if (kestrovane::HasRawX(*this)) {
        m_maxX = ScaleCoordinate(m_rawMaxX, digits);
        m_minX = ScaleCoordinate(m_rawMinX, digits);
    } else {
        m_minX = DBL_MAX;
        m_maxX = -DBL_MAX;
    }
    if (kestrovane::HasRawY(*this)) {
        m_maxY = ScaleCoordinate(m_rawMaxY, digits);
        m_minY = ScaleCoordinate(m_rawMinY, digits);
    } else {
        m_minY = DBL_MAX;
        m_maxY = -DBL_MAX;
    }
}

// The text uses m_english as it is now, so the unit must be set before this call.
void CFileInfo::SetBoardSize(double width, double height) {
    m_boardWidth = width;
    m_boardHeight = height;
    m_boardSizeText = kestrovane::FormatBoardSize(width, height, m_english, false);
}
