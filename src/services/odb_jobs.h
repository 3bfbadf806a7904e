#pragma once

// ODB++ jobs (Wirevale). A job is a folder tree whose "matrix" folder lists its steps and layers:
//
//     job/matrix/matrix
//     job/misc/info
//     job/steps/pcb/layers/top/features
//
// It travels as a tar or zip archive of that tree, usually compressed (.tgz).

namespace kestrovane {

// Non-zero when the file at `path` (a path as the host writes it) is an archive of an ODB++ job:
// a zip or tar archive, compressed or not, that has a "matrix" folder at its top or inside its
// top folder. 0 for every other file, and when the file cannot be read. Only the headers of the
// entries are read, and only until the folder is found.
unsigned char IsODBFile(const char* path);

}  // namespace kestrovane
