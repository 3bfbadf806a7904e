#pragma once

// The header signatures of the aperture-list formats: lines that only one program writes, tried on
// the first lines of a file before anything else (see guess.h).

#include <optional>

#include "conversion/conversion.h"
#include "conversion/source_table.h"

namespace kestrovane {

// The source whose signature `c.input.InputLine` holds: the first row of the table that matches,
// NoApertureSource for a line that marks the file as no aperture list, nullopt when no row matches.
// InputLine is the line as plain text is read (bytes from 0x80 up dropped); `rawLine` is the same
// line with those bytes, for the signatures that hold them.
std::optional<ApertureSourceId> MatchHeaderSignature(const Conversion& c, const char* rawLine);

}  // namespace kestrovane
