#pragma once

// File-system access for the rest of the library. Every function takes the library's own paths
// (see native_path.h) and finds files without regard to case.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/output_file.h"

namespace kestrovane {

// ---- Existence and attributes ----

struct FileAttributes {
    bool isFolder = false;
    // The name is a symbolic link; the other members describe what it points to.
    bool isLink = false;
    // The owner may not write it.
    bool readOnly = false;
    std::uint64_t size = 0;
};

// The attributes of what `path` names, following a symbolic link; nullopt when nothing is there.
std::optional<FileAttributes> GetFileAttributes(std::string_view path);
bool PathExists(std::string_view path);
bool IsFolder(std::string_view path);
// A regular file (through a symbolic link too): no folder, device, pipe or socket. Nothing is
// opened, so a pipe without a writer does not make it wait.
bool IsRegularFile(std::string_view path);

// The length of a regular file, found by opening it for reading; nullopt when it cannot be opened
// or is not a regular file.
std::optional<std::uint64_t> FileLength(std::string_view path);

// ---- Searching a folder ----

// A name against a search pattern: `*` stands for any run of characters, `?` for one, and case is
// ignored. "*.*" matches every name, also one without a dot.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

struct FoundFile {
    // The name as it is on disk.
    std::string name;
    // The folder of the search joined with the name by `/`.
    std::string path;
    bool isFolder = false;
    // Reached through a symbolic link.
    bool isLink = false;
    std::uint64_t size = 0;
};

// The folders and regular files that `pathPattern` (a folder, a separator and a pattern, or just a
// pattern for the current directory) matches, in name order ignoring case. "." and ".." are not
// found, nor are devices, sockets, pipes and links that lead nowhere. `error` tells why the folder
// could not be listed (std::errc::no_such_file_or_directory or not_a_directory when it is missing);
// it is cleared when the search ran, whether or not it found anything.
std::vector<FoundFile> FindFiles(std::string_view pathPattern, std::error_code& error);

// ---- The current directory ----

// The process's current directory; "" when it cannot be read.
std::string CurrentDirectory();
// False when the directory cannot be changed.
bool SetCurrentDirectory(std::string_view path);

// ---- Creating and removing ----

// Creates a new, empty file that only its owner may read and write; fails with
// std::errc::file_exists when anything of that name exists, a symbolic link included.
std::error_code CreateFileExclusively(std::string_view path);
// Removes a file (a symbolic link itself, not what it points to).
std::error_code RemoveFile(std::string_view path);
// Removes an empty folder.
std::error_code RemoveEmptyFolder(std::string_view path);

// Removes `path` with everything below it and answers the number of entries removed (0 when it did
// not exist). A symbolic link is removed itself and never followed, also when one takes the place
// of a folder while the removal runs. Throws std::filesystem::filesystem_error ("remove_all").
std::uintmax_t RemoveTreeWithoutFollowingLinks(const std::filesystem::path& path);

// ---- Temporary folders ----

// The system's temporary directory: $TMPDIR when it is set, else /tmp. Throws
// std::filesystem::filesystem_error ("temp_directory_path") when it is not a directory.
std::filesystem::path SystemTempFolder();

// The number of the user who runs the program, as decimal text ("1000"): it tells apart the
// folders that users of one machine keep under the system's temporary directory.
std::string UserIdText();

// Makes sure that `folder` is a folder that only the user can enter: creates its parents as needed
// and the folder itself with mode 0700. A folder that exists must be a real folder (not a link),
// owned by the user, without access for group or others. Throws std::filesystem::filesystem_error
// ("create_directories") otherwise, or when it cannot be created.
void EnsurePrivateFolder(const std::filesystem::path& folder);

// ---- Replacing a file ----

// Replaces the file at `path` with what `write` writes, so that a failure leaves the old file
// whole: the content goes to a new file beside it, which takes the old file's permissions; every
// write, the close and the flush to disk are checked, and only then is the new file renamed over
// the old one. A symbolic link keeps pointing to the file it names, which is the one replaced.
// `write` answers false to give up. False when anything failed; the old file is then untouched and
// the new one removed. An exception from `write` passes through, with the same result on disk.
bool ReplaceFile(std::string_view path, const std::function<bool(OutputFile&)>& write,
                 OutputFile::Mode mode = OutputFile::Mode::Text);

// ---- Programs and known folders ----

// The full path of the running executable; "" when it cannot be read.
std::string ExecutablePath();

// `name` looked for in the folders of the environment variable PATH: the first folder that holds
// it, joined with it; "" when none does.
std::string FindOnSearchPath(std::string_view name);

// The folders that the desktop keeps for the user and the machine.
enum class KnownFolderId {
    Documents,       // the user's documents
    RoamingAppData,  // the user's settings that follow the user ($XDG_CONFIG_HOME)
    LocalAppData,    // the user's data on this machine ($XDG_DATA_HOME)
    CommonAppData,   // data for all users (the first system folder of $XDG_DATA_DIRS)
    ProgramFiles,    // where programs are installed (/opt)
    ProgramFiles32,  // where 32-bit programs are installed: the same folder here
};

// The folder without a closing separator, created when `create` is set and it is missing; "" when
// it is not known or cannot be created.
std::string KnownFolder(KnownFolderId id, bool create);

}  // namespace kestrovane
