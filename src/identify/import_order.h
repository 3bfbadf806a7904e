#pragma once

// Import order: the order in which a viewer loads the files of a folder so that every layer finds
// what it needs. An aperture list must come before the Gerber file that uses it, so each Gerber
// and drill file follows the aperture list of its base name ("top.lst" before "top.gbr"); lists
// that belong to no file come first of all. The Gerber layers follow the stack from top to bottom,
// the drill files the largest first, then netlists and everything else as the walk found them:
//
//     lone.lst  top.lst top.gbr  bot.lst bot.gbr  drill.lst drill.drl  board.ipc
//
// Drill files rarely state their number format, and a small one (a few holes) cannot be measured
// reliably, so drill files of one dialect take the format of the one that states it, or of the
// best measured one.

#include <kestrovane/records.h>

#include <utility>
#include <vector>

namespace kestrovane {

struct IMPORT_SCAN_CONTEXT;

// The records that the ordering takes out of the import.
struct ImportClassification {
    // Archives and other job files, then a default record for each unmatched name: shown as
    // found, never imported.
    std::vector<CFileInfo> other;
    // Files that the user may still move into the import: binaries, and a second aperture list
    // whose Gerber or drill file already has its partner.
    std::vector<CFileInfo> doNotImport;
};

// The median board, in inches, of the Gerber files: the board of the middle file by area; (0, 0)
// for fewer than three files.
std::pair<double, double> MedianBoardSize(const std::vector<CFileInfo>& gerbers);

// Drill files in import order: those without a board size first, then the larger file first.
// Reads (and keeps) each record's file size, relative to the current directory.
void SortDrillFiles(std::vector<CFileInfo>& drills);

// Gives drill files without a stated format the format of their dialect's reference (Wessel,
// Sieb & Meyer, Excellon with TAP): the last that states its format, else the first plausible
// one that holds coordinates. A file takes it when its own format is implausible or the file is
// small (under 200 bytes or under 5 coordinates); a small file of a dialect without reference
// takes the format of the first drill file, when that one is not small. `drills` is in import
// order.
void PropagateDrillFormats(IMPORT_SCAN_CONTEXT& context, std::vector<CFileInfo>& drills);

// Puts the context's results into import order, formatting the drill files from the median
// Gerber board and from one another first. Files that are not imported are returned; the
// context's unmatched names become default records in `other`.
ImportClassification ClassifyAndOrder(IMPORT_SCAN_CONTEXT& context);

}  // namespace kestrovane
