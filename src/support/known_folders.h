#pragma once

// The user's and the machine's folders, and the maker's subfolder "Quandrivel" in them. Each
// folder ends in a separator unless it says otherwise; "" means that it cannot be had.

#include <string>
#include <string_view>

namespace kestrovane {

// The user's home: $QUANDRIVEL_HOME when it is set and names something that exists; else
// $HOMEDRIVE (only when $HOMEPATH has no drive of its own) followed by $HOMEPATH, when that
// exists; else "". No separator is added.
std::string GetHomeFolder();

// The user's documents folder, not created; no separator is added.
std::string GetPersonalFolder();
// The user's documents folder, created when missing.
std::string GetDocumentsFolder();

// <the user's settings folder>/Quandrivel/Kestrovane/ (the settings folder created when missing).
std::string GetMakerAppDataFolder();
// <the user's documents folder>/Quandrivel/.
std::string GetMakerDocumentsFolder();
// <the folder of data for all users>/Quandrivel/.
std::string GetMakerCommonAppDataFolder();
// <the user's data folder on this machine>/Quandrivel/<name>/.
std::string GetMakerLocalAppDataFolder(std::string_view name);

// The first that exists of <the folder of 32-bit programs>/Quandrivel/<name> and <the folder of
// programs>/Quandrivel/<name>; "" when neither does. No separator is added.
std::string FindInstalledFile(std::string_view name);

}  // namespace kestrovane
