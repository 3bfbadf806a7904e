#pragma once

// Extensions of file names. The extension is the text behind the last '.' of the file name (the
// piece of a path behind its last separator); a name without a dot has none, and its extension is
// the empty text at its end. "board.GTL" has "GTL", "archive.tar.gz" has "gz", "name." has the
// empty extension behind its dot, and "..\readme" and "proj.v2/top" have none.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kestrovane {

// The extension's dot and what follows: a view into the same text; the empty view at its end
// when the name has no extension.
std::string_view ExtensionWithDot(std::string_view name);
// The extension without its dot: a view into the same text; the empty view at its end when the
// name has none.
std::string_view GetFileExtension(std::string_view name);

// The extension equals ext, ignoring case; false for an empty name.
bool HasFileExtension(std::string_view name, std::string_view ext);

bool HasAnyFileExtensionIn(std::string_view name, std::initializer_list<std::string_view> exts);
// The extension equals one of the listed ones, ignoring case; false when the name has no extension
// or the list is empty.
template <typename... Exts>
bool HasAnyFileExtension(std::string_view name, const Exts&... exts) {
    return HasAnyFileExtensionIn(name, {std::string_view(exts)...});
}

// A drill file of the ".dri" kind.
bool IsDriFile(std::string_view name);

// "." + ext; an ext that is empty or begins with '.' stays as it is; null gives "".
std::string MakeExtension(const char* ext);
// The extension replaced by ext (added when there was none); a null ext removes it.
void ChangeFileExtension(std::string& path, const char* ext);
// The extension ext appended unless the path has it already (ext with or without its dot).
void EnsureFileExtension(std::string& path, const char* ext);
// The path with its extension replaced by ext; a null ext removes it.
std::string WithFileExtension(std::string_view path, const char* ext);

}  // namespace kestrovane
