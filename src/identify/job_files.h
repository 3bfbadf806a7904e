#pragma once

// A Gerber job file names the layer files of one board. When a folder holds exactly the job and
// the layers it names, the job alone is imported and brings its layers with it; when the folder
// holds anything else as well, the job is dropped and the files are imported one by one.

#include <cstddef>

namespace kestrovane {

struct IMPORT_SCAN_CONTEXT;

// Applies that rule to the context's results, jobIndex being the job's record. The job file is
// read by the name of its record, relative to the current directory. Nothing happens for fewer
// than two results.
void ApplyGerberJobFile(IMPORT_SCAN_CONTEXT& context, std::size_t jobIndex);

}  // namespace kestrovane
