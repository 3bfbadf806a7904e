#pragma once

// The bridge to the maker's managed assembly Morrowlet: each member forwards to a type of it and
// turns its texts into the library's own.

#include <string>
#include <vector>

namespace kestrovane::DotNetWrapper {

// What a Gerber job file says of its board.
struct GbrJob {
    // Two texts that the job reader leaves empty.
    std::string reservedText1;
    std::string reservedText2;
    // The board's width and height in millimetres as the job states them; 0 when it states none.
    double width = 0;
    double height = 0;
    // The full paths of the job's layer files, in the order of the job file.
    std::vector<std::string> files;
};

// Reads the Gerber job file at `path` (a relative path resolves against the current folder).
// Layer files that the job names relative to its own folder are made full paths beside it. A job
// that cannot be read, or whose text has fewer than two lines, gives the empty record.
GbrJob GetGbrJob(const std::string& path);

}  // namespace kestrovane::DotNetWrapper
