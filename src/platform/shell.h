#pragma once

// What the desktop shell does for the library: opening a file with the program that the desktop
// has for it, and copying files and folders as the shell copies them.

#include <string_view>

namespace kestrovane {

// Opens the file with the desktop's program for its type, never through a command line. False when
// the file does not exist, there is no display, or the desktop has no program for the file.
bool OpenWithDesktop(std::string_view path);

// Copies `source` to `target` as the shell copies one item:
// - a file goes into `target` when that is a folder, else it becomes the file `target`;
// - a folder, with everything in it, goes into `target` when that is a folder, else it becomes
//   the folder `target`;
// - a source whose name has `*` or `?` copies every file and folder of its folder that matches
//   into the folder `target`.
// Folders that the target needs are made without asking. A file that exists in the target is
// replaced when `replaceExisting` is set; otherwise the user is asked whether to replace it (and
// it is kept without a display). Symbolic links are copied as links, never written through.
// False when the source does not exist or anything cannot be copied; the copy stops there.
bool CopyWithShell(std::string_view source, std::string_view target, bool replaceExisting);

}  // namespace kestrovane
