/*
 * Reads the version text kept beside a file, and finds the path of a shared library loaded in the
 * process. ReadVersionResource checks the files and the size, then gives the text to
 * ParseResource, which gathers the strings line by line and turns the version strings into packed
 * numbers at the end. LoadedModulePath walks the loaded modules with dl_iterate_phdr; VisitModule
 * compares each one with a ModuleSearch, which carries the request in and the path out.
 */
#include "platform/version_resource.h"

#include <link.h>

#include <algorithm>
#include <fstream>

#include "platform/ascii_case.h"
#include "platform/files.h"
#include "platform/native_path.h"

namespace kestrovane {

namespace {

constexpr std::size_t kMaxResourceSize = std::size_t{64} * 1024;

// The range from tab to CR includes LF, so trimming a line also removes the CR of a CR LF line
// end.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// At least one digit is needed: "..." is no version, and ParseResource then rejects it for want of
// a '='.
bool IsVersionLine(std::string_view line) {
    bool digit = false;
    for (const char c : line) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != ',' && !IsBlank(c))
            return false;
    }
    return digit;
}

// Up to four numbers of a version text, separated by dots or commas.
void VersionNumbers(std::string_view text, std::uint32_t& ms, std::uint32_t& ls) {
    std::uint32_t numbers[4] = {0, 0, 0, 0};
    std::size_t count = 0;
    std::size_t i = 0;
    while (count < 4) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        std::uint32_t value = 0;
        bool digits = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Capping at each digit keeps the product within 32 bits, however long the number:
            // 70000 becomes 65535, and further digits leave it there.
            value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(text[i] - '0'), 65535);
            digits = true;
            ++i;
        }
        // Reading stops at the first piece without a number, and the rest stay 0: "1.2.beta" gives
        // 1, 2, 0, 0.
        if (!digits)
            break;
        numbers[count++] = value;
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size() || (text[i] != '.' && text[i] != ','))
            break;
        ++i;
    }
    // Each number is at most 65535, so the halves cannot overlap: "4.10" gives ms 0x0004000A and
    // ls 0.
    ms = numbers[0] << 16 | numbers[1];
    ls = numbers[2] << 16 | numbers[3];
}

std::optional<std::uint32_t> HexNumber(std::string_view text) {
    // Eight hex digits fill 32 bits, so the shift below never loses one. A "0x" in front is
    // refused, as 'x' is no digit.
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        const char l = LowerAscii(c);
        int digit = -1;
        if (l >= '0' && l <= '9')
            digit = l - '0';
        else if (l >= 'a' && l <= 'f')
            digit = l - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The first of several equal names wins. The pointer leads into `resource.strings` and is good
// only until that vector changes.
const std::string* FindString(const VersionResource& resource, std::string_view name) {
    for (const auto& [key, value] : resource.strings) {
        if (EqualNoCase(key, name))
            return &value;
    }
    return nullptr;
}

std::optional<VersionResource> ParseResource(std::string block) {
    VersionResource resource;
    std::string_view rest(block);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trim(rest.substr(0, end));
        // The last line may lack a line end; `end` is then npos and everything left is taken.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        // This must come before the search for '=', which a bare version line does not have.
        if (IsVersionLine(line)) {
            resource.strings.emplace_back("FileVersion", std::string(line));
            continue;
        }
        // The first '=' divides the line, so "Note=a=b" has the value "a=b". A value may be empty,
        // a name may not.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (name.empty())
            return std::nullopt;
        // The translation is kept as a number and not among the strings. The last such line wins,
        // and one that is not hex rejects the whole resource.
        if (EqualNoCase(name, "Translation")) {
            const std::optional<std::uint32_t> translation = HexNumber(value);
            if (!translation)
                return std::nullopt;
            resource.translation = *translation;
            continue;
        }
        resource.strings.emplace_back(std::string(name), std::string(value));
    }
    // Looked up only after the loop, because adding strings can move the ones before them, and
    // because the lines may come in any order.
    const std::string* fileVersion = FindString(resource, "FileVersion");
    const std::string* productVersion = FindString(resource, "ProductVersion");
    if (fileVersion != nullptr)
        VersionNumbers(*fileVersion, resource.fixed.fileVersionMS, resource.fixed.fileVersionLS);
    if (productVersion == nullptr)
        productVersion = fileVersion;
    if (productVersion != nullptr)
        VersionNumbers(*productVersion, resource.fixed.productVersionMS, resource.fixed.productVersionLS);
    // The block is moved last, since the lines above are views into it.
    resource.block = std::move(block);
    return resource;
}

std::string FileNamePart(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The name of a shared library without its "lib" prefix, ".so" extension and version numbers:
// "libkestrovane.so.1.2" is "kestrovane".
std::string BareModuleName(std::string name) {
    // Takes one number off the end per round: ".2", then ".1", until ".so" is no number.
    for (;;) {
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot + 1 == name.size() ||
            name.find_first_not_of("0123456789", dot + 1) != std::string::npos)
            break;
        name.erase(dot);
    }
    // The size tests leave at least one character, so a file named just ".so" or "lib" keeps its
    // name.
    if (name.size() > 3 && EqualNoCase(std::string_view(name).substr(name.size() - 3), ".so"))
        name.erase(name.size() - 3);
    if (name.size() > 3 && EqualNoCase(std::string_view(name).substr(0, 3), "lib"))
        name.erase(0, 3);
    return name;
}

struct ModuleSearch {
    std::string_view name;
    bool byPath = false;
    std::string found;
};

// Returning 1 ends the walk, so the first match in the order of the walk is the one found; 0 goes
// on to the next module.
int VisitModule(dl_phdr_info* info, std::size_t, void* data) {
    auto& search = *static_cast<ModuleSearch*>(data);
    if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0')
        return 0;  // the executable itself, or the kernel's shared object
    const std::string path = info->dlpi_name;
    bool matches = false;
    if (search.byPath) {
        // The path must be spelled as the loader reports it, case included; links are not
        // resolved.
        matches = path == NativePath(search.name);
    } else {
        const std::string file = FileNamePart(path);
        // The last comparison strips both sides, so "libkestrovane.so" finds a loaded
        // "libkestrovane.so.1": neither the full nor the bare file name equals it, but both strip
        // to "kestrovane".
        matches = EqualNoCase(file, search.name) || EqualNoCase(BareModuleName(file), search.name) ||
                  EqualNoCase(BareModuleName(file), BareModuleName(std::string(search.name)));
    }
    if (!matches)
        return 0;
    search.found = path;
    return 1;
}

}  // namespace

std::string VersionResourcePath(std::string_view file) {
    return std::string(file) + ".version";
}

std::optional<VersionResource> ReadVersionResource(std::string_view file) {
    if (file.empty())
        return std::nullopt;
    const std::optional<FileAttributes> described = GetFileAttributes(file);
    if (!described || described->isFolder)
        return std::nullopt;
    const std::optional<FileAttributes> attributes = GetFileAttributes(VersionResourcePath(file));
    if (!attributes || attributes->isFolder || attributes->size > kMaxResourceSize)
        return std::nullopt;
    std::ifstream in(NativePath(VersionResourcePath(file)), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string block;
    char buffer[4096];
    // The bytes are counted again because the file may have grown since its size was taken; at
    // most one buffer beyond the limit is read. The test is on gcount, since a short last read
    // sets the fail state but still delivers bytes.
    while (block.size() <= kMaxResourceSize && in.read(buffer, sizeof buffer).gcount() > 0)
        block.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad() || block.size() > kMaxResourceSize)
        return std::nullopt;
    return ParseResource(std::move(block));
}

std::string LoadedModulePath(std::string_view name) {
    if (name.empty())
        return {};
    // A separator of either kind makes it a search by path. `search` holds a view of `name`, which
    // is enough because the walk is over before this returns.
    ModuleSearch search{name, name.find_first_of("/\\") != std::string_view::npos, {}};
    dl_iterate_phdr(VisitModule, &search);
    return search.found;
}

}  // namespace kestrovane
