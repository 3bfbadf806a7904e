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

// Ids that some steps of the conversion treat apart.
inline constexpr ApertureSourceId GerbtoolSource = 19;
inline constexpr ApertureSourceId OrvendaEnvironmentSource = 34;
inline constexpr ApertureSourceId OrcadSource = 39;
inline constexpr ApertureSourceId ParSource = 41;         // rewrites Gerber files
inline constexpr ApertureSourceId ApSource13Source = 68;  // rewrites Gerber files
inline constexpr ApertureSourceId ApSource7Source = 62;
inline constexpr ApertureSourceId ApSource47Source = 102;

// The two formats whose conversion adds extended-Gerber definitions to the Gerber files instead
// of writing an environment file.
constexpr bool ModifiesGerberFiles(unsigned id) {
    return id == ParSource || id == ApSource13Source;
}

}  // namespace kestrovane
