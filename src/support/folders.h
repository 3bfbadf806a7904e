#pragma once

// Making, walking, emptying and copying folders.
//
// A pattern list is a text of patterns separated by commas ("*.gbr, *.drl"), each trimmed; a
// pattern matches names as a folder search does (platform/files.h): ignoring case, `*` and `?` as
// wildcards, "*.*" every name. A search for a pattern finds the files and the folders whose names
// match it, so a recursive walk enters only the folders that match a pattern as well ("*.*" enters
// all). Folders reached through a symbolic link are never entered.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Creates the folder with its parents; true when it exists as a folder afterwards (made now or
// before), false when it cannot be made or something else has its name.
bool CreateFolderTree(std::string_view path);
// True when the path is an existing folder; false when something else of that name exists;
// otherwise the folder is created with its parents and the answer is whether one was created.
// Throws std::filesystem::filesystem_error when it cannot be created.
bool CreateDirectories(std::string_view path);

// Deletes the files of `folder` that match the patterns and answers how many; with `recursive`
// also those in matching subfolders, each subfolder removed afterwards when it is empty. -1 when a
// search or a deletion fails (a folder or pattern that finds nothing adds 0). A recursive delete
// empties a folder tree, so it runs only inside the program temp folder: elsewhere it answers -1
// and deletes nothing.
std::int32_t DeleteFiles(std::string_view folder, std::string_view patterns, bool recursive);

// The files that DeleteFiles would delete, each given to `callback` with `user` (nothing is
// deleted, and no folder removed); their number, or -1 when a search fails.
using FileCallback = void (*)(const std::string& path, void* user);
std::int32_t ForEachFile(std::string_view folder, std::string_view patterns, bool recursive,
                         FileCallback callback, void* user);
// The same with a callable object; it stops at the first search error. An empty callable throws
// std::bad_function_call when the first file is met.
void ForEachFileFn(std::string_view folder, std::string_view patterns, bool recursive,
                   const std::function<void(const std::string&)>& fn);

// The names (not paths) of the folder's subfolders, in name order; none when it cannot be read.
std::vector<std::string> ListSubfolderNames(std::string_view folder);
// The names of the files (not folders) that match folder joined with pattern.
std::vector<std::string> ListFileNames(std::string_view folder, std::string_view pattern);
// The path of the folder's only subfolder; "" when it has none or more than one.
std::string SingleSubfolder(std::string_view folder);

// Copies everything in `source` into `target`, which is created with its parents when nothing of
// that name exists; false when something else has its name or the copy fails. Files that exist in
// the target are replaced when `quiet` is set; otherwise the user is asked for each (No without a
// display).
bool CopyFolderContents(std::string_view source, std::string_view target, bool quiet);
// Copies one file or folder as the shell copies it (see CopyWithShell, platform/shell.h). Modes 0
// and 1 replace files that exist in the target without asking; other modes ask for each.
bool ShellCopy(std::string_view source, std::string_view target, std::int32_t mode);

}  // namespace kestrovane
