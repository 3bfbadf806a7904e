#pragma once

// The raw extents of NC-drill files: Excellon (and TAP), Sieb & Meyer and Wessel.
//
// Drill files repeat patterns of holes. In Excellon, M25 starts a pattern, M01 ends it, and M02
// repeats it with an offset, mirrored (M80 in X, M90 in Y) or with X and Y swapped (M70); an R
// line repeats the last hole n times:
//
//     M25
//     X1000Y1000
//     X2000Y1000
//     M01
//     M02X5000Y0
//     R4X0500Y0
//     M08
//
// Sieb & Meyer opens a pattern with M31 and repeats it with M50 to M90. Only the box of a
// pattern matters to the extents, so a repeat costs the same whatever its count, and patterns of
// patterns take no memory.

#include "conversion/conversion.h"
#include "identify/import_settings.h"
#include "kestrovane/records.h"

namespace kestrovane {

// The raw extents of an Excellon or TAP drill file, its tokens padded to `longest` digits when
// trailing zeros are omitted. Reads the input from its start.
void ScanExcellonCoordinates(Conversion& c, CFileInfo& record, int longest);

// The raw extents of a Sieb & Meyer file, then the end of the record as FinishFileRecord makes
// it (its format guessed, with guess, when the file does not state it).
void ScanSiebMeyerCoordinates(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record, int longest,
                              bool guess);

// The same for a Wessel file: M0 moves, M1 drills, M15 drills where it stands and then as M1,
// M13 and M42 set an offset.
void ScanWesselCoordinates(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record, int longest,
                           bool guess);

}  // namespace kestrovane
