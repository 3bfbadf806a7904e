#include "services/odb_jobs.h"

#include <string>

#include "services/archives.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

bool IsMatrixName(const std::string& name) {
    return name.size() == 6 && StartsWithNoCase("matrix", name.c_str());
}

// The entry is the matrix folder of a job at the top or one folder down, or lies inside it (an
// archive need not hold entries for its folders).
bool IsInMatrixFolder(const ArchiveEntryName& entry) {
    const std::size_t count = entry.pieces.size();
    for (std::size_t i = 0; i < count && i < 2; ++i) {
        if (IsMatrixName(entry.pieces[i]) && (entry.isFolder || i + 1 < count))
            return true;
    }
    return false;
}

}  // namespace

unsigned char IsODBFile(const char* path) {
    if (path == nullptr)
        return 0;
    try {
        return FindArchiveEntry(path, IsInMatrixFolder) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace kestrovane
