#pragma once

// The extents and board size of a measured file, and fitting the files of one import to the
// board that those which state their format agree on.
//
// Every extent is kept twice in the record: raw (the numbers as written, after padding omitted
// trailing zeros) and scaled (in the record's units by its number format). An axis that saw no
// coordinate keeps its minimum at the largest double and its maximum at the lowest one, and has
// the extent 0.

#include <string>

#include "conversion/conversion.h"
#include "identify/import_settings.h"
#include "kestrovane/records.h"

namespace kestrovane {

// Both extent pairs to "no coordinate seen".
void ResetRawExtents(CFileInfo& record);
void ResetScaledExtents(CFileInfo& record);
void ResetExtents(CFileInfo& record);
// A value taken into an extent.
inline void TakeRawX(CFileInfo& record, double x) {
    record.m_rawMinX = x < record.m_rawMinX ? x : record.m_rawMinX;
    record.m_rawMaxX = x > record.m_rawMaxX ? x : record.m_rawMaxX;
}
inline void TakeRawY(CFileInfo& record, double y) {
    record.m_rawMinY = y < record.m_rawMinY ? y : record.m_rawMinY;
    record.m_rawMaxY = y > record.m_rawMaxY ? y : record.m_rawMaxY;
}
inline void TakeScaledX(CFileInfo& record, double x) {
    record.m_minX = x < record.m_minX ? x : record.m_minX;
    record.m_maxX = x > record.m_maxX ? x : record.m_maxX;
}
inline void TakeScaledY(CFileInfo& record, double y) {
    record.m_minY = y < record.m_minY ? y : record.m_minY;
    record.m_maxY = y > record.m_maxY ? y : record.m_maxY;
}
// Whether an axis saw a coordinate.
bool HasRawX(const CFileInfo& record);
bool HasRawY(const CFileInfo& record);
bool HasScaledX(const CFileInfo& record);
bool HasScaledY(const CFileInfo& record);
// The extent of an axis: maximum - minimum, 0 for an axis without coordinates.
double RawExtentX(const CFileInfo& record);
double RawExtentY(const CFileInfo& record);
double ScaledExtentX(const CFileInfo& record);
double ScaledExtentY(const CFileInfo& record);

// A width and height in the given units lie within the expected board, tested in inches.
bool IsPlausibleBoard(const BoardSizeLimits& limits, double width, double height, bool english);

// "2.50 X 3.10 in" or "63.5 X 78.7 mm"; "No Data Found" for a negative width. With convert the
// size is given in the other units.
std::string FormatBoardSize(double width, double height, bool english, bool convert);

// An extent beyond 1000 inches (10000 mm) from the origin marks the record out of range.
void CheckExtentRange(CFileInfo& record);

// The board size of a measured record from its scaled extents, whether it lies within the limits
// and the range flag. A record that states its format adds its units to the context's summary
// and, unless it is an outline, scoring or other layer, its size to the context's board sizes.
// A record without a single coordinate gets no size (-1) and the text "No Data Found".
void FinishExtents(CFileInfo& record, IMPORT_SCAN_CONTEXT& context);

// The end of an NC-drill scan whose tokens were padded to `longest` digits: a format the file
// does not state is guessed (with guess) from the raw extents, then the board size.
void FinishFileRecord(IMPORT_SCAN_CONTEXT& context, CFileInfo& record, int longest, bool guess);

// The board size again from the raw extents, after the record's number format changed.
void UpdateBoardSize(IMPORT_SCAN_CONTEXT& context, CFileInfo& record);

// Fits a record that does not state its format to the median of the board sizes of the files
// that do, and judges its size against the limits.
void ApplyReferenceFormat(IMPORT_SCAN_CONTEXT& context, CFileInfo& record);
// The digits and units under which the record's board comes closest to refX x refY inches,
// taken when they fit well, or better than the record's own; a record without a size or with a
// decimal point takes at most the units of the summary.
void FitToReferenceBoard(IMPORT_SCAN_CONTEXT& context, CFileInfo& record, double refX, double refY,
                         int unitsSummary);

// Measures a file again with the record's current number format (a drill file without a stated
// format getting it guessed anew, with guess). A file that cannot be opened is reported and gets
// the size text "???????????". The input is closed afterwards, also when a numbered error ends
// the run (which then goes on to the caller's recovery point).
void RescanFile(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record, const std::string& path,
                bool guess);

}  // namespace kestrovane
