#pragma once

// Measuring the coordinates of a Gerber file.
//
// A Gerber file draws with D01 (pen down), moves with D02 and flashes with D03; an aperture is
// selected with D10 and up; G01 draws straight, G02 and G03 in arcs, whose centre is given by I
// and J relative to the start:
//
//     X1000Y1000D02*
//     X3000Y1000D01*
//     G03X3000Y3000I0J1000D01*
//
// The raw pass collects the coordinates as written (and the counts that tell the coordinate mode);
// the scaled pass follows the pen in the record's units, absolute or incremental. Both read the
// file once, holding nothing per coordinate.

#include "conversion/conversion.h"
#include "identify/block_reader.h"
#include "identify/import_settings.h"
#include "kestrovane/records.h"

namespace kestrovane {

// The passes of ScanGerberCoordinates.
inline constexpr int RawPass = 0;
inline constexpr int ScaledPass = 1;

// One pass over the blocks of the input. Both passes leave the longest token in m_longestNumber;
// the raw pass then guesses the coordinate mode, the scaled pass finishes the board size.
// Quadrant-mode arcs that sweep more than a quarter turn (or have a negative offset) show that
// the file means 360-degree arcs.
void ScanGerberCoordinates(Conversion& c, IMPORT_SCAN_CONTEXT& context, CoordinateScanState& state,
                           CFileInfo& record, int pass);

// Measures a basic Gerber file, which states nothing about its numbers: the raw pass, the zero
// mode from the tokens, a format guessed from the raw extents, the scaled pass, and the format
// guessed again from the scaled extents.
void MeasureBasicGerber(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record);

}  // namespace kestrovane
