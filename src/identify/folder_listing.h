#pragma once

// Listing a folder for import: every regular file of it that is not empty, in name order, each
// identified in turn while a progress window names it. Subfolders, empty files, pipes and links
// that lead nowhere are passed over; a file that cannot be read simply matches no type.

#include <cstddef>
#include <optional>
#include <string>

#include "identify/file_type_guesser.h"
#include "identify/import_settings.h"

namespace kestrovane {

struct Conversion;

// The records of one walk of `folder`: every regular file that is not empty, in name order, each
// identified with the context's scan settings. The progress window shows each name (the full path
// when showFullPath) and its Cancel ends the walk: false, with the records made so far. Names that
// no type matched go to the context's unmatched names. The index of the last Gerber job file, when
// one was found, goes to jobIndex.
struct WalkResult {
    bool completed = true;
    std::optional<std::size_t> jobIndex;
};
WalkResult WalkFolder(Conversion& c, IMPORT_SCAN_CONTEXT& context, const std::string& folder,
                      const std::string& title, const CamFileGuess& kinds, bool showFullPath, bool skipEmpty);

}  // namespace kestrovane
