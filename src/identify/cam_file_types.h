#pragma once

// The names of the CAM file types and zero modes, the groups of types, and the import order of
// Gerber layers. The record itself, CFileInfo, is shared with the host (kestrovane/records.h).

#include <kestrovane/records.h>

#include <string_view>

namespace kestrovane {

// The board-size text of a record in which no coordinate was measured.
inline constexpr const char* NoDataFoundText = "No Data Found";

// The long names that the identification dialogs show, followed there by " file.".
extern const char* const CamFileTypeNames[CAM_FILE::TypeCount];
// The names of the zero modes, by mode: "Trailing", "Leading", "None", "Decimal".
extern const char* const ZeroModeNames[4];

// The names of a type; "" for a number that is no type.
std::string_view CamFileTypeShortName(int type);
std::string_view CamFileTypeName(int type);

// A number from 0 to 47 made a type; Environment for any other number.
CAM_FILE::TYPE CamFileTypeOf(int number);

// Basic Gerber, MDA and extended Gerber.
bool IsGerberType(CAM_FILE::TYPE type);
// The NC-drill types: Excellon, Wessel, Sieb & Meyer and TAP drill.
bool IsNcDrillType(CAM_FILE::TYPE type);

// Where a Gerber layer goes in import order, 0 first: legend, paste, mask and copper of the top
// side, inner layers and planes, then the bottom side outwards, then drill, via, outline and
// scoring; every other kind (Unknown too) last, 14.
int GerberLayerRank(const CFileInfo& info);
// a comes before b in import order: by rank, then a layer with a copper number before one
// without, the smaller number first, then by file name ignoring case. A strict weak ordering.
bool CompareGerberOrder(const CFileInfo& a, const CFileInfo& b);

}  // namespace kestrovane
