#pragma once

// A file's version resource, and the files of the modules that the process has loaded.
//
// On this platform a version resource is a small text file beside the file it describes, named
// like it with ".version" added: "kestrovane" has "kestrovane.version", "libkestrovane.so" has
// "libkestrovane.so.version".
//
//     # the command-line host
//     1.2.3
//     ProductName=Kestrovane Host
//     ProductVersion=1.2.3
//     Translation=040904b0
//
// A line that is nothing but a version (digits, dots and commas) is the file version, the string
// "FileVersion". Every other line is a named string, "Name=value", both trimmed; the names ignore
// case. "Translation" names the language (the upper four hex digits) and code page (the lower four)
// of the strings, 040904b0 (US English, Unicode) when the file does not say. Blank lines and lines
// that begin with '#' are skipped. A file without the file it describes is no version resource,
// nor is one larger than 64 KiB or with a line that is neither of the above.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrovane {

// The numbers of the file and product versions, two 16-bit numbers in each 32-bit half:
// 1.2.3.4 is fileVersionMS 0x00010002 and fileVersionLS 0x00030004.
struct FixedVersionInfo {
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
};

struct VersionResource {
    // The whole text of the resource.
    std::string block;
    std::uint32_t translation = 0x040904B0;
    // The named strings in the order of the file; "FileVersion" among them when there is one.
    std::vector<std::pair<std::string, std::string>> strings;
    // From "FileVersion" and "ProductVersion" (the file version when there is no product version);
    // numbers that are missing or unreadable are 0, those above 65535 are 65535.
    FixedVersionInfo fixed;
};

// The name of the file that holds the version resource of `file`.
std::string VersionResourcePath(std::string_view file);

// nullopt when the file has no version resource.
std::optional<VersionResource> ReadVersionResource(std::string_view file);

// The path of a module (a shared library) that the process has loaded, "" when none matches.
// A name with a separator is compared with the module's path; a bare name with the module's file
// name, ignoring case, with or without the "lib" prefix, the ".so" extension and the version
// numbers behind it: "kestrovane" finds libkestrovane.so.1. Nothing is loaded to find it.
std::string LoadedModulePath(std::string_view name);

}  // namespace kestrovane
