#pragma once

// The 112 source formats of an aperture list. Each has a display name (shown to users and matched
// by the "FileT" parameter, so the names stay exactly as users know them, "Ap Soouce 30"
// included), a header step that reads what the head of the file says about units and number
// format, and a reader that is handed the list line by line.

#include <array>
#include <cstddef>

#include "conversion/conversion.h"

namespace kestrovane {

inline constexpr std::size_t ApertureSourceCount = 112;

// A reader gets one line of the list in `c.input.InputLine`; true ends the list.
using ApertureReader = bool (*)(Conversion& c);
// A header step reads the head of the list; false when the user cancelled a question (the
// conversion then ends without output).
using HeaderStep = bool (*)(Conversion& c, bool keepUnits, bool askUnits);

struct ApertureSource {
    const char* name;
    HeaderStep header;      // null: the source has no header of its own
    ApertureReader reader;  // null: this format cannot be read yet
};

// One row per source id, in id order.
extern const std::array<ApertureSource, ApertureSourceCount> ApertureSources;

// The display names in id order, followed by a null entry, for the table lookups of the support
// library (`FindStringNoCase`) and for the type list of the import dialog.
extern const std::array<const char*, ApertureSourceCount + 1> ApertureSourceNames;

// The readers in id order (null where none is built).
extern const std::array<ApertureReader, ApertureSourceCount> ApertureSourceReaders;

// True for an id that names a source (0 to 111).
constexpr bool IsApertureSource(unsigned id) {
    return id < ApertureSourceCount;
}

// The display name of a source, or "" for an id that names none.
const char* ApertureSourceName(unsigned id);

// What a row of a list of `source` takes over from the row before it when the driver hands it the
// next line: nothing, except for the formats that say otherwise.
RowCarryOver RowCarryOverOf(ApertureSourceId source);

// The source ids by the names of their formats ("Ap Soouce 30" is ApSource30).
namespace source_ids {
inline constexpr ApertureSourceId AlphaC = 0;
inline constexpr ApertureSourceId Apple = 1;
inline constexpr ApertureSourceId AssociatedDesigners = 2;
inline constexpr ApertureSourceId CAD3D = 3;
inline constexpr ApertureSourceId Cadence = 4;
inline constexpr ApertureSourceId Cadnetix = 5;
inline constexpr ApertureSourceId Cadstar = 6;
inline constexpr ApertureSourceId CAMBridge = 7;
inline constexpr ApertureSourceId CBDS = 8;
inline constexpr ApertureSourceId Compaq = 9;
inline constexpr ApertureSourceId Consultech = 10;
inline constexpr ApertureSourceId Daystar = 11;
inline constexpr ApertureSourceId DAZIX = 12;
inline constexpr ApertureSourceId Eagle = 13;
inline constexpr ApertureSourceId EEDesigner = 14;
inline constexpr ApertureSourceId Excellon = 15;
inline constexpr ApertureSourceId EZBoard = 16;
inline constexpr ApertureSourceId GAP = 17;
inline constexpr ApertureSourceId GCCAM = 18;
inline constexpr ApertureSourceId Gerbtool = 19;
inline constexpr ApertureSourceId Hadco = 20;
inline constexpr ApertureSourceId Hiwire = 21;
inline constexpr ApertureSourceId HNS = 22;
inline constexpr ApertureSourceId Honeywell = 23;
inline constexpr ApertureSourceId HPEGS = 24;
inline constexpr ApertureSourceId HPGerb = 25;
inline constexpr ApertureSourceId HyperEdit = 26;
inline constexpr ApertureSourceId IGI = 27;
inline constexpr ApertureSourceId Interactive = 28;
inline constexpr ApertureSourceId Intergraph = 29;
inline constexpr ApertureSourceId Iomega = 30;
inline constexpr ApertureSourceId Ivex = 31;
inline constexpr ApertureSourceId KLA = 32;
inline constexpr ApertureSourceId ORV501 = 33;
inline constexpr ApertureSourceId OrvendaEnvironment = 34;
inline constexpr ApertureSourceId MDAOEH = 35;
inline constexpr ApertureSourceId Megatek = 36;
inline constexpr ApertureSourceId Mentor = 37;
inline constexpr ApertureSourceId Optrotech = 38;
inline constexpr ApertureSourceId Orcad = 39;
inline constexpr ApertureSourceId Pads = 40;
inline constexpr ApertureSourceId Par = 41;
inline constexpr ApertureSourceId Pcad = 42;
inline constexpr ApertureSourceId PerkinElmer = 43;
inline constexpr ApertureSourceId PlanMaster = 44;
inline constexpr ApertureSourceId Protel = 45;
inline constexpr ApertureSourceId RacalRedac = 46;
inline constexpr ApertureSourceId ReportFile = 47;
inline constexpr ApertureSourceId Sun = 48;
inline constexpr ApertureSourceId Tango = 49;
inline constexpr ApertureSourceId TAP = 50;
inline constexpr ApertureSourceId Telesis = 51;
inline constexpr ApertureSourceId Theda = 52;
inline constexpr ApertureSourceId TS = 53;
inline constexpr ApertureSourceId Ulti = 54;
inline constexpr ApertureSourceId Valor = 55;
inline constexpr ApertureSourceId Zuken = 56;
inline constexpr ApertureSourceId ApSource1 = 57;
inline constexpr ApertureSourceId ApSource2 = 58;
inline constexpr ApertureSourceId ApSource3 = 59;
inline constexpr ApertureSourceId ApSource5 = 60;
inline constexpr ApertureSourceId ApSource6 = 61;
inline constexpr ApertureSourceId ApSource7 = 62;
inline constexpr ApertureSourceId ApSource8 = 63;
inline constexpr ApertureSourceId ApSource9 = 64;
inline constexpr ApertureSourceId ApSource10 = 65;
inline constexpr ApertureSourceId ApSource11 = 66;
inline constexpr ApertureSourceId ApSource12 = 67;
inline constexpr ApertureSourceId ApSource13 = 68;
inline constexpr ApertureSourceId ApSource14 = 69;
inline constexpr ApertureSourceId ApSource15 = 70;
inline constexpr ApertureSourceId ApSource16 = 71;
inline constexpr ApertureSourceId ApSource17 = 72;
inline constexpr ApertureSourceId ApSource18 = 73;
inline constexpr ApertureSourceId ApSource19 = 74;
inline constexpr ApertureSourceId ApSource20 = 75;
inline constexpr ApertureSourceId ApSource21 = 76;
inline constexpr ApertureSourceId ApSource22 = 77;
inline constexpr ApertureSourceId ApSource23 = 78;
inline constexpr ApertureSourceId ApSource24 = 79;
inline constexpr ApertureSourceId ApSource25 = 80;
inline constexpr ApertureSourceId ApSource26 = 81;
inline constexpr ApertureSourceId ApSource27 = 82;
inline constexpr ApertureSourceId ApSource28 = 83;
inline constexpr ApertureSourceId ApSource29 = 84;
inline constexpr ApertureSourceId ApSource30 = 85;
inline constexpr ApertureSourceId ApSource31 = 86;
inline constexpr ApertureSourceId ApSource32 = 87;
inline constexpr ApertureSourceId ApSource33 = 88;
inline constexpr ApertureSourceId ApSource34 = 89;
inline constexpr ApertureSourceId ApSource35 = 90;
inline constexpr ApertureSourceId ApSource36 = 91;
inline constexpr ApertureSourceId ApSource37 = 92;
inline constexpr ApertureSourceId ApSource38 = 93;
inline constexpr ApertureSourceId ApSource39 = 94;
inline constexpr ApertureSourceId ApSource40 = 95;
inline constexpr ApertureSourceId ApSource41 = 96;
inline constexpr ApertureSourceId ApSource42 = 97;
inline constexpr ApertureSourceId ApSource43 = 98;
inline constexpr ApertureSourceId ApSource44 = 99;
inline constexpr ApertureSourceId ApSource45 = 100;
inline constexpr ApertureSourceId ApSource46 = 101;
inline constexpr ApertureSourceId ApSource47 = 102;
inline constexpr ApertureSourceId ApSource48 = 103;
inline constexpr ApertureSourceId ApSource49 = 104;
inline constexpr ApertureSourceId ApSource50 = 105;
inline constexpr ApertureSourceId ApSource51 = 106;
inline constexpr ApertureSourceId ApSource52 = 107;
inline constexpr ApertureSourceId TraxMaker = 108;
inline constexpr ApertureSourceId CadstarNCDrill = 109;
inline constexpr ApertureSourceId MetricSource = 110;
inline constexpr ApertureSourceId Proteus = 111;
}  // namespace source_ids

// Ids that some steps of the conversion treat apart.
inline constexpr ApertureSourceId GerbtoolSource = source_ids::Gerbtool;
inline constexpr ApertureSourceId OrvendaEnvironmentSource = source_ids::OrvendaEnvironment;
inline constexpr ApertureSourceId OrcadSource = source_ids::Orcad;
inline constexpr ApertureSourceId ParSource = source_ids::Par;                // rewrites Gerber files
inline constexpr ApertureSourceId ApSource13Source = source_ids::ApSource13;  // rewrites Gerber files
inline constexpr ApertureSourceId ApSource7Source = source_ids::ApSource7;
inline constexpr ApertureSourceId ApSource47Source = source_ids::ApSource47;

// The two formats whose conversion adds extended-Gerber definitions to the Gerber files instead
// of writing an environment file.
constexpr bool ModifiesGerberFiles(unsigned id) {
    return id == ParSource || id == ApSource13Source;
}

}  // namespace kestrovane
