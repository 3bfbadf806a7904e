#include "support/file_names.h"

#include <algorithm>

#include "support/paths.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// The index of the extension's dot, or npos.
std::size_t ExtensionDot(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t nameStart = name.size() - FileNamePart(name).size();
    return dot != std::string_view::npos && dot >= nameStart ? dot : std::string_view::npos;
}

}  // namespace

std::string_view ExtensionWithDot(std::string_view name) {
    const std::size_t dot = ExtensionDot(name);
    return name.substr(dot == std::string_view::npos ? name.size() : dot);
}

std::string_view GetFileExtension(std::string_view name) {
    const std::size_t dot = ExtensionDot(name);
    return name.substr(dot == std::string_view::npos ? name.size() : dot + 1);
}

bool HasFileExtension(std::string_view name, std::string_view ext) {
    return !name.empty() && EqualNoCase(GetFileExtension(name), ext);
}

bool HasAnyFileExtensionIn(std::string_view name, std::initializer_list<std::string_view> exts) {
    if (ExtensionDot(name) == std::string_view::npos)
        return false;
    const std::string_view extension = GetFileExtension(name);
    return std::any_of(exts.begin(), exts.end(),
                       [extension](std::string_view ext) { return EqualNoCase(extension, ext); });
}

bool IsDriFile(std::string_view name) {
    return EqualNoCase(GetFileExtension(name), "dri");
}

std::string MakeExtension(const char* ext) {
    if (ext == nullptr)
        return {};
    if (*ext == '\0' || *ext == '.')
        return ext;
    return std::string(".") + ext;
}

void ChangeFileExtension(std::string& path, const char* ext) {
    path = WithFileExtension(path, ext);
}

void EnsureFileExtension(std::string& path, const char* ext) {
    const std::string_view bare = ext == nullptr ? std::string_view() : std::string_view(ext);
    if (!HasFileExtension(path, bare.substr(bare.starts_with('.') ? 1 : 0)))
        path += MakeExtension(ext);
}

std::string WithFileExtension(std::string_view path, const char* ext) {
    return StripExtension(path) + MakeExtension(ext);
}

}  // namespace kestrovane
