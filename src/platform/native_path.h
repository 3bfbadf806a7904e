#pragma once

#include <string>
#include <string_view>

namespace kestrovane {

// The path that the operating system takes for a path of the library's own: `\` and `/` both
// separate, and a drive prefix such as "C:" names the root.
std::string NativePath(std::string_view path);

}  // namespace kestrovane
