#pragma once

// Inferring what a Gerber or drill file leaves unsaid about its numbers.
//
// Most files write coordinates as bare integers, "X12500Y3750", and the reader must know how many
// of the digits are decimals, and whether the numbers are inches or millimetres. The yardstick is
// the board that the user expects: the number format is the one under which the file's extent
// comes closest to the largest expected board. An extent of 200000 x 150000 on a 26 x 26 inch
// board reads best as 20.0000 x 15.0000 inches; 500000 x 400000 as 500.000 x 400.000 mm.

#include <cfloat>

#include "identify/block_reader.h"
#include "kestrovane/records.h"

namespace kestrovane {

// The power of ten that best maps a raw extent onto a reference size; -1 when none does.
struct FormatFit {
    int exponent = -1;
    double error = DBL_MAX;
};
// A fit and the units it was made in.
struct UnitsFit {
    int exponent = -1;
    double error = DBL_MAX;
    bool english = true;
};

// The exponent from 0 to 6 for which raw / 10^exponent comes closest to the reference, tried per
// axis (X first) around log10(raw / ref); the error is 1 - smaller / larger. With only one axis
// non-zero, that axis alone, and with singleAxisLimit only sizes that fit within the smaller
// reference count. Ties keep the earlier candidate.
FormatFit GuessNumberFormatFromExtents(double refX, double refY, double rawW, double rawH,
                                       bool singleAxisLimit);

// The better of the fit in inches and the fit in millimetres (raw / 25.4). A file that states its
// units keeps them when both fit; inches win ties.
UnitsFit ChooseUnitsByFit(const CFileInfo& record, double refX, double refY, double rawW, double rawH,
                          bool singleAxisLimit);

// Chooses the digits and the units of the record from its raw extents (or from its scaled ones,
// taken back to raw by its decimal digits) against the reference board, and records the board
// size and whether it lies within the limits. Nothing happens unless both extents are above 0.
void GuessFormatFromExtents(CFileInfo& record, bool fromScaled, double refX, double refY,
                            const BoardSizeLimits& limits);

// A file that does not state its coordinate mode, in which more than 30 % of over 20 coordinate
// values are 0, is taken as incremental (an omitted move is written as 0 there); otherwise as
// absolute. Sieb & Meyer files keep their mode.
void GuessCoordinateMode(CFileInfo& record, const CoordinateScanState& state);

// The zero mode that the tokens of a scan show: a decimal point; else the stated zeros, with the
// state's leading-zero flag standing for "leading zeros kept"; else leading zeros kept (and
// trailing zeros too: none omitted); else leading zeros omitted. Marks the zero mode as known.
void ChooseZeroMode(CFileInfo& record, const CoordinateScanState& state);

}  // namespace kestrovane
