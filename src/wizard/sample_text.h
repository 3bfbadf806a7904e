#pragma once

// The text of the aperture file that the wizard works on: its lines as the pages show them.
//
// The file is read as text: CR LF ends a line, Ctrl-Z ends the text, and a CR alone also ends a
// line (lists written on old systems end their lines with CR only), so "abc" CR CR LF gives the
// line "abc" and an empty line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/app.h"

namespace kestrovane {

// The lines of a file and the widest of them.
struct SampleText {
    std::vector<std::string> lines;
    // The largest width met (SampleLineWidth); for scrolling the fixed-columns view.
    std::int32_t widestWidth = 0;
};

// Appends the lines of the file at `path` (without their line ends) to sample.lines, raises
// sample.widestWidth to the widest, and sets *lineCount (when not null) to the number of lines
// read. False when the file cannot be opened ("Could not open %s.%s" with the reason, unless the
// mode is quiet) or a read fails ("Unable to reset file %s"; the lines read so far stay).
bool LoadSampleLines(const CKestrovaneApp& app, const std::string& path, SampleText& sample,
                     std::int32_t* lineCount);

// The width that the fixed-columns view gives a line: its length plus, for each TAB, the blanks
// it expands to (so each TAB counts one column more than its expansion).
std::int32_t SampleLineWidth(std::string_view line);

// Replaces every TAB by blanks up to the next multiple of 8 columns (at least one blank).
void ExpandTabs(std::string& text);

// The sample line at index with its tabs expanded, followed by CR LF; "" when there is no such
// line.
std::string GetExpandedLine(const std::vector<std::string>& lines, int index);

}  // namespace kestrovane
