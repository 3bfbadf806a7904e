#pragma once

// Archives of CAM files (Wirevale): a zip file, a tar file (also compressed: .tgz, .tar.gz,
// .tar.bz2, .tar.Z) or one file compressed alone (.gz, .bz2, .Z), unpacked into a new folder of
// the program temp folder for an import, or read without unpacking.
//
// An archive comes from anywhere, so unpacking trusts none of it: every entry lands inside the new
// folder (an absolute name loses its root, a name that climbs out with ".." is left out), only
// folders and regular files are made (links, devices and pipes are left out), no file gets an
// execute bit, and the unpacked size and the number of entries are bounded. A damaged, encrypted
// or oversized archive unpacks to nothing: the result is empty and the new folder is gone. So does
// a zip file with an entry compressed with zstd, LZMA, XZ or PPMd, whose decoders take as much
// memory as the entry asks for (CAM files are stored, deflated or compressed with bzip2).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// What an archive may unpack to. The defaults take any archive of CAM files; they stop an archive
// that unpacks to far more than it could hold (a "zip bomb").
struct ArchiveLimits {
    // Entries of every kind, those left out included.
    std::uint64_t maxEntries = 100000;
    // Bytes of all files together.
    std::uint64_t maxBytes = std::uint64_t{4} << 30;
    // Bytes of all files together, as a multiple of the archive's own size; an archive may always
    // unpack to ratioFreeBytes. Text compresses to a tenth or so, and no method that zip files use
    // gets past a thousandth.
    std::uint64_t maxRatio = 1000;
    std::uint64_t ratioFreeBytes = std::uint64_t{16} << 20;
};

enum class UnpackLayout {
    // The entries exactly where the archive puts them.
    AsStored,
    // One folder that holds every file of the archive directly, as an import lists it. It is
    // named for the top folders that wrap the files one inside the other ("board.zip" holding
    // "board/gerber/..." gives the folder "gerber"), else for the archive ("board"), a number
    // added to the name while one of that name is there ("board-2"). A file keeps its name unless
    // another file of the archive has the same one, ignoring case: then the names of its folders
    // below the wrapping ones stand in front of it, joined by '_' ("fab/top.gbr" and
    // "assembly/top.gbr" give "fab_top.gbr" and "assembly_top.gbr"; "top.gbr" beside the two
    // folders stays "top.gbr"), and a name still taken gets a number ("top-2.gbr"). The
    // resource-fork folder "__MACOSX" that archives made on a Mac carry is left out. Removing the
    // folder leaves nothing behind.
    Files,
};

// Unpacks the archive at `archive` (a path as the host writes it) into a new folder of the
// program temp folder. The folder, with a closing '/'; "" when nothing was unpacked (the archive
// is missing, no archive, damaged, encrypted or beyond the limits), and then nothing is left
// behind. Throws nothing.
std::string UnpackArchive(std::string_view archive, UnpackLayout layout, const ArchiveLimits& limits = {});

// The folder that holds the files of the archive (UnpackLayout::Files), "" when it could not be
// unpacked. The import lists that folder and removes it with RemoveTempTree when it is cancelled.
std::string UnzipFile(const char* archive);
// The folder into which the archive was unpacked as it stands (UnpackLayout::AsStored), "" when it
// could not be unpacked.
std::string UnzipFileRaw(const char* archive);

// One entry of an archive, by the name it would be unpacked under.
struct ArchiveEntryName {
    // The folders and the name, root, "." and empty pieces dropped; never "..".
    std::vector<std::string> pieces;
    bool isFolder = false;
};

// Reads the entries of a zip or tar archive (also a compressed one) without unpacking them, and
// passes each folder and regular file that would be unpacked to `visit` until it answers true.
// True when `visit` answered true; false when it never did, or when the file is no such archive
// or the headers are damaged before that, or an entry before that is compressed with a method
// named above (its data could not be passed over without it). A file compressed alone is no archive here.
// Throws nothing but what `visit` throws.
bool FindArchiveEntry(std::string_view archive, const std::function<bool(const ArchiveEntryName&)>& visit,
                      std::uint64_t maxEntries = ArchiveLimits{}.maxEntries);

}  // namespace kestrovane
