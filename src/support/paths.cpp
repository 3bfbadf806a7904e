#include "support/paths.h"

#include <algorithm>
#include <limits>

#include "platform/files.h"
#include "platform/native_path.h"
#include "support/product_info.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Where the file name of a path begins: behind its last separator, or behind its drive prefix.
std::size_t FileNameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    std::size_t start = separator == std::string_view::npos ? 0 : separator + 1;
    if (start < 2 && HasDrivePrefix(path))
        start = 2;
    return start;
}

bool EqualPathCharacters(char a, char b) {
    return (IsSeparator(a) && IsSeparator(b)) || UpperAscii(a) == UpperAscii(b);
}

// path begins with prefix, ignoring case, `/` and `\` alike.
bool PathBeginsWith(std::string_view path, std::string_view prefix) {
    return path.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), path.begin(), EqualPathCharacters);
}

std::int32_t SaturatedLength(std::uint64_t length) {
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(std::min(length, largest));
}

}  // namespace

// ---- Joining ----

std::string JoinPathPieces(std::initializer_list<PathPiece> pieces) {
    std::string result;
    for (const PathPiece& piece : pieces) {
        if (piece.null())
            break;
        const std::string_view text = piece.text();
        std::string_view kept = text;
        while (!kept.empty() && IsSeparator(kept.back()))
            kept.remove_suffix(1);
        if (kept.empty() && !text.empty() && result.empty())
            kept = text.substr(0, 1);  // the root
        if (!result.empty() && (text.empty() || !IsSeparator(text.front())) && !IsSeparator(result.back()))
            result += '/';
        result += kept;
    }
    return result;
}

std::string JoinPathList(const std::vector<std::string>& pieces) {
    std::string result;
    for (const std::string& piece : pieces)
        result = JoinPath(result, piece);
    return result;
}

std::string JoinFolderAndName(std::string_view folder, const char* name) {
    std::string path = AddTrailingBackslash(folder);
    if (name != nullptr)
        path += name;
    return path;
}

std::string MakePath(std::string_view folder, const char* name, const char* ext) {
    std::string path = JoinFolderAndName(folder, name);
    if (ext != nullptr) {
        if (*ext != '.')
            path += '.';
        path += ext;
    }
    return path;
}

std::string MoveFileNameToFolder(std::string_view folderPath, std::string_view namePath) {
    return FolderOf(folderPath) + FileNameOf(namePath);
}

// ---- Folder separators ----

std::string AddTrailingBackslash(std::string_view folder) {
    std::string result(folder);
    if (result.empty())
        return result;
    const char last = result.back();
    if (IsSeparator(last) || (result.size() == 2 && HasDrivePrefix(result)))
        return result;
    // "dir/." is the folder "dir/"; "name." is a name of its own, since names may end in a dot.
    if (last == '.' && result.size() > 1 && IsSeparator(result[result.size() - 2])) {
        result.pop_back();
        return result;
    }
    result += '/';
    return result;
}

std::string RemoveTrailingSeparator(std::string_view path) {
    if (path.size() > 1 && IsSeparator(path.back()))
        path.remove_suffix(1);
    return std::string(path);
}

// ---- Pieces of a path ----

std::string_view FileNamePart(std::string_view path) {
    return path.substr(FileNameStart(path));
}

const char* FileNamePart(const char* path) {
    return path + FileNameStart(path);
}

std::string FileNameOf(std::string_view path) {
    return std::string(FileNamePart(path));
}

std::string FileTitleOf(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string LastPathComponent(std::string_view path) {
    if (!path.empty() && IsSeparator(path.back()))
        path.remove_suffix(1);
    const std::size_t separator = path.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string StripExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < FileNameStart(path))
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string FolderOf(std::string_view path) {
    if (path.empty())
        return GetCurrentFolder(true);
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (!IsDirectory(p)) {
        const std::size_t separator = p.rfind('/');
        const bool drive = HasDrivePrefix(p);
        if (separator == std::string::npos && !drive) {
            p = ".";
        } else if (separator == std::string::npos) {
            p.resize(2);  // "C:name" lies in "C:"
        } else if (separator == 0 || (drive && separator == 2)) {
            p.resize(separator + 1);  // a file at the root lies in the root
        } else {
            p.resize(separator);
        }
    }
    if (p == ".")
        return GetCurrentFolder(true);
    return AddTrailingBackslash(p);
}

void SplitPath(std::string_view path, std::string& folder, std::string& name) {
    folder = FolderOf(path);
    name = FileNameOf(path);
}

bool IsSameFileName(std::string_view a, std::string_view b) {
    const std::string_view nameA = FileNamePart(a);
    const std::string_view nameB = FileNamePart(b);
    return nameA.size() == nameB.size() &&
           std::equal(nameA.begin(), nameA.end(), nameB.begin(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

// ---- Full and relative paths ----

std::string full_path_name_based_on_model(std::string_view name, const char* model) {
    if (name.empty())
        return {};
    std::string n(name);
    std::replace(n.begin(), n.end(), '\\', '/');
    if (n.front() == '/' || HasDrivePrefix(n))
        return n;
    const std::string base = model != nullptr ? FolderOf(model) : GetCurrentFolder(true);
    return JoinPath(base, n);
}

std::string_view RelativeToFolder(std::string_view path, const char* folder) {
    const std::string current = folder == nullptr ? GetCurrentFolder(true) : std::string();
    const std::string_view base = folder == nullptr ? std::string_view(current) : std::string_view(folder);
    if (base.empty())
        return path;
    if (PathBeginsWith(path, base))
        return path.substr(base.size());
    if (HasDrivePrefix(base) && PathBeginsWith(path, base.substr(2)))
        return path.substr(base.size() - 2);
    return path;
}

std::string ShortenPathForDisplay(std::string_view path, std::uint32_t maxLen) {
    std::string trimmed = TrimString(path);
    const std::size_t length = trimmed.size();
    if (length <= maxLen)
        return trimmed;
    const std::size_t nameLength = length - FileNameStart(trimmed);
    if (maxLen >= nameLength + 5) {
        const std::size_t half = (maxLen - nameLength) / 2;
        const std::size_t front = half > 5 ? half - 2 : half - 1;
        const std::size_t back = maxLen - (half > 5 ? 1 : 2) - half;
        return trimmed.substr(0, front) + "..." + trimmed.substr(length - back);
    }
    if (maxLen > 3)
        return "..." + trimmed.substr(length - (maxLen - 3));
    return trimmed.substr(length - maxLen);
}

// ---- The current folder ----

std::string GetCurrentFolder(bool withBackslash) {
    std::string folder = CurrentDirectory();
    if (!folder.empty() && withBackslash && folder.back() != '/')
        folder += '/';
    return folder;
}

void ChangeFolder(std::string_view path) {
    if (path.empty())
        return;
    SetCurrentDirectory(FolderOf(path));
}

ScopedCurrentFolder::ScopedCurrentFolder(const char* path) {
    if (path == nullptr)
        return;
    m_previous = GetCurrentFolder(false);
    ChangeFolder(path);
}

ScopedCurrentFolder::~ScopedCurrentFolder() {
    if (!m_previous.empty())
        ChangeFolder(m_previous);
}

// ---- Files ----

bool IsDirectory(std::string_view path) {
    return IsFolder(path);
}

std::int32_t GetFileLengthByName(std::string_view path) {
    return SaturatedLength(FileLength(path).value_or(0));
}

std::int32_t StreamLength(const InputStream& stream) {
    return SaturatedLength(stream.Size());
}

// ---- The host program ----

std::string HostExecutableFolder() {
    return FolderOf(GetModulePath(nullptr));
}

std::string FindFileBesideHostOrOnPath(std::string_view name) {
    std::string beside = JoinPath(HostExecutableFolder(), name);
    if (PathExists(beside))
        return beside;
    return FindOnSearchPath(name);
}

}  // namespace kestrovane
