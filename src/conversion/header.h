#pragma once

// The head of an aperture list: what it says about its units, its number format and the Gerber
// files or layers it belongs to. Each source format has a header step of its own
// (conversion/headers/); the frame and the helpers they share are here.

#include <string_view>

#include "conversion/conversion.h"

namespace kestrovane {

// Reads the header of the current input for `source`. keepUnits: the source is the one of the
// caller's previous conversion, so the units stay; askUnits: the units are still to be settled and
// may be asked. False when the user cancelled a question, or when the format's header says that
// the list cannot be converted; the conversion then ends without output.
bool ReadApertureHeader(Conversion& c, ApertureSourceId source, bool keepUnits, bool askUnits);

// A list that does not state its units: the unit that lists of its format usually have is the
// preselection of the units question, unless the units are kept from the caller's previous list of
// the same format (keepUnits). Only the index changes; the scale stays.
void PreselectDefaultUnits(Conversion& c, bool keepUnits, unsigned index);
// The same, then the units question when the caller wants the units settled (askUnits). False when
// the user cancelled it.
bool PreselectDefaultUnitsAndAsk(Conversion& c, bool keepUnits, bool askUnits, unsigned index);

// A new layer list: `firstName`, then the first word of each following line, up to the end of the
// file, a line that begins with '/' or '*', or a line without a word.
void ReadLayerNameList(Conversion& c, std::string_view firstName);
// Drops one line, then builds the layer list from the next line on with the same rules.
void ReadLayerNameListAfterSkip(Conversion& c);
// Appends a layer to the list: the next index, its colour from the index, type 1.
void AppendLayer(Conversion& c, std::string_view name);

// The number format of a header line: `pattern` (two %u fields, such as "FORMAT %u.%u") read from
// text into the integer and, when both were read, the decimal digits of CurrentGerberFormat.
// The fields read (0 when the pattern does not match); nothing changes with fewer than `required`.
int ScanFormatDigits(Conversion& c, const char* text, std::string_view pattern, int required = 1);

// Units and precision from the head of a drill report (the Orcad and DAZIX lists only): true when
// it gave the units.
bool ReadDrillReportUnits(Conversion& c, ApertureSourceId source);
// The current line is the column heading of a drill report: "Station", "Holesize", "Units" and
// "Plated" in this order.
bool IsDrillReportHeaderLine(const Conversion& c);

}  // namespace kestrovane
