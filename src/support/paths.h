#pragma once

// Paths as the host gives them: `\` and `/` both separate folders, and a `:` separates only as a
// drive prefix ("C:"). The functions here build paths with `/` and keep the case of what they are
// given. A folder that a function returns ends in a separator unless it says otherwise.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_stream.h"

namespace kestrovane {

// ---- Joining ----

// One piece of JoinPath: a text, or a null pointer, which ends the pieces.
class PathPiece {
  public:
    PathPiece(const char* text) : text_(text != nullptr ? text : ""), null_(text == nullptr) {}
    PathPiece(std::string_view text) : text_(text) {}
    PathPiece(const std::string& text) : text_(text) {}
    std::string_view text() const { return text_; }
    bool null() const { return null_; }

  private:
    std::string_view text_;
    bool null_ = false;
};

std::string JoinPathPieces(std::initializer_list<PathPiece> pieces);

// The pieces joined by separators: each piece loses its closing separators, and a `/` goes between
// two pieces unless the second begins with one. JoinPath("C:\dir\", "sub\", "file.txt") is
// "C:\dir/sub/file.txt"; JoinPath("C:\dir", "\file") is "C:\dir\file". A lone root ("/") is kept.
// A null piece ends the pieces; a null first piece gives "".
template <typename... Pieces>
std::string JoinPath(const Pieces&... pieces) {
    return JoinPathPieces({PathPiece(pieces)...});
}

// The pieces joined as JoinPath joins them.
std::string JoinPathList(const std::vector<std::string>& pieces);

// folder + name (nothing for a null name), with a separator between unless the folder ends in
// one (AddTrailingBackslash).
std::string JoinFolderAndName(std::string_view folder, const char* name);
// folder + name + "." + ext, no dot when ext begins with one; a null name or ext adds nothing.
std::string MakePath(std::string_view folder, const char* name, const char* ext);
// FolderOf(folderPath) followed by FileNameOf(namePath).
std::string MoveFileNameToFolder(std::string_view folderPath, std::string_view namePath);

// ---- Folder separators ----

// The folder with a closing separator: an empty text stays empty; a text that ends in `/`, `\` or
// a drive's colon stays as it is; a final "." behind a separator is dropped ("dir/." is "dir/");
// otherwise `/` is appended (so "." is "./" and ".." is "../").
std::string AddTrailingBackslash(std::string_view folder);
// One final `/` or `\` removed; a lone root stays.
std::string RemoveTrailingSeparator(std::string_view path);

// ---- Pieces of a path ----

// The text behind the last separator (or behind a drive prefix): a view into the same text; the
// whole text when it has none.
std::string_view FileNamePart(std::string_view path);
const char* FileNamePart(const char* path);
// FileNamePart as a new text.
std::string FileNameOf(std::string_view path);
// FileNameOf up to its last '.'; the whole name when it has none.
std::string FileTitleOf(std::string_view path);
// The name behind the last separator, one closing separator ignored: "C:\jobs\board\" gives
// "board"; a name without separators is itself.
std::string LastPathComponent(std::string_view path);
// The path without the extension of its file name (from its last '.' on); unchanged when the file
// name has no '.'. A '.' in a folder name is not an extension.
std::string StripExtension(std::string_view path);
// The folder of a path, with a closing separator: an existing folder is itself; otherwise the text
// before the last separator; a path without one, or an empty path, gives the current folder.
// "C:/data/list.txt" gives "C:/data/".
std::string FolderOf(std::string_view path);
// folder := FolderOf(path), name := FileNameOf(path).
void SplitPath(std::string_view path, std::string& folder, std::string& name);
// The file names of a and b (what FileNamePart gives) are the same, ignoring case.
bool IsSameFileName(std::string_view a, std::string_view b);

// ---- Full and relative paths ----

// `name` made a full path: a name that begins with a separator or a drive is full already;
// otherwise it is joined to the folder of `model` (a null model: the current folder). An empty
// name gives "". ("lay1.gbr", "C:\jobs\job.gbrjob") gives "C:\jobs/lay1.gbr".
std::string full_path_name_based_on_model(std::string_view name, const char* model);
// The piece of `path` behind `folder` when path begins with it (ignoring case, `/` and `\` alike);
// else, when folder has a drive, the piece behind folder less its drive; else path itself. An empty
// folder gives path; a null folder stands for the current folder with its separator. A view into
// `path`.
std::string_view RelativeToFolder(std::string_view path, const char* folder = nullptr);
// The path trimmed, and shortened for a line of maxLen characters: "..." takes the place of the
// middle, keeping the file name whole at the end when there is room.
std::string ShortenPathForDisplay(std::string_view path, std::uint32_t maxLen);

// ---- The current folder ----

// The process's current directory, with a closing `/` when withBackslash is set (not doubled at
// the root); "" when it cannot be read.
std::string GetCurrentFolder(bool withBackslash);
// Makes FolderOf(path) the current directory: a file path moves to its folder, a folder path to
// the folder. Nothing for an empty path; a failure is not reported.
void ChangeFolder(std::string_view path);

// Changes the current directory for one block and changes it back when the block is left, also
// by an exception. The current directory belongs to the whole process.
class ScopedCurrentFolder {
  public:
    // A null path changes nothing.
    explicit ScopedCurrentFolder(const char* path);
    explicit ScopedCurrentFolder(const std::string& path) : ScopedCurrentFolder(path.c_str()) {}
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

    // The directory that was current when the scope began; empty when the scope changed nothing.
    const std::string& Previous() const { return m_previous; }

  private:
    std::string m_previous;
};

// ---- Files ----

// The path names an existing folder.
bool IsDirectory(std::string_view path);
// The length of the file; 0 when it cannot be opened. Lengths beyond the range of the result
// give its largest value.
std::int32_t GetFileLengthByName(std::string_view path);
// The length of an open file, likewise.
std::int32_t StreamLength(const InputStream& stream);

// ---- The host program ----

// The folder of the host executable.
std::string HostExecutableFolder();
// The name beside the host executable when it is there; else the first folder of PATH that holds
// it, joined with it; "" when not found.
std::string FindFileBesideHostOrOnPath(std::string_view name);

}  // namespace kestrovane
