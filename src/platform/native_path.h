#pragma once

#include <string>
#include <string_view>

namespace kestrovane {

// Paths of the library are written as the host writes them: `\` and `/` both separate, and a drive
// prefix such as "C:" names the root ("C:", "C:\gerber" and "C:gerber" are "/", "/gerber" and
// "/gerber"). A `:` anywhere else belongs to a name.

// True when `path` begins with a drive letter and a colon.
bool HasDrivePrefix(std::string_view path);

// The path that the operating system takes, spelled as given: the drive prefix turned into the
// root, every `\` turned into `/`.
std::string NativeSpelling(std::string_view path);

// The path that the operating system takes. The host opens files without regard to case, and the
// conversion upper-cases the paths it is given, so a path that does not exist as spelled is looked
// up one component at a time: a component that is missing takes the name of the first entry of its
// folder that equals it ignoring case (first in byte order when several do). A component that
// matches nothing, and everything after it, stay as spelled, so that a new file keeps its name.
std::string NativePath(std::string_view path);

}  // namespace kestrovane
