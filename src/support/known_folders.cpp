#include "support/known_folders.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/native_path.h"
#include "support/paths.h"

namespace kestrovane {

namespace {

constexpr const char* MakerFolderName = "Quandrivel";
// The name of this library as an application; its settings go in a folder of this name.
constexpr const char* ApplicationName = "Kestrovane";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string MakerFolder(KnownFolderId id, std::string_view name) {
    const std::string known = KnownFolder(id, true);
    if (known.empty())
        return {};
    return AddTrailingBackslash(name.empty() ? JoinPath(known, MakerFolderName)
                                             : JoinPath(known, MakerFolderName, name));
}

}  // namespace

std::string GetHomeFolder() {
    std::string home = Variable("QUANDRIVEL_HOME");
    if (!home.empty() && PathExists(home))
        return home;
    const std::string homePath = Variable("HOMEPATH");
    if (!homePath.empty()) {
        std::string path = HasDrivePrefix(homePath) ? homePath : Variable("HOMEDRIVE") + homePath;
        if (PathExists(path))
            return path;
    }
    return {};
}

std::string GetPersonalFolder() {
    return KnownFolder(KnownFolderId::Documents, false);
}

std::string GetDocumentsFolder() {
    const std::string folder = KnownFolder(KnownFolderId::Documents, true);
    return folder.empty() ? folder : AddTrailingBackslash(folder);
}

std::string GetMakerAppDataFolder() {
    return MakerFolder(KnownFolderId::RoamingAppData, ApplicationName);
}

std::string GetMakerDocumentsFolder() {
    return MakerFolder(KnownFolderId::Documents, {});
}

std::string GetMakerCommonAppDataFolder() {
    return MakerFolder(KnownFolderId::CommonAppData, {});
}

std::string GetMakerLocalAppDataFolder(std::string_view name) {
    return MakerFolder(KnownFolderId::LocalAppData, name);
}

std::string FindInstalledFile(std::string_view name) {
    for (const KnownFolderId id : {KnownFolderId::ProgramFiles32, KnownFolderId::ProgramFiles}) {
        const std::string folder = KnownFolder(id, true);
        if (folder.empty())
            continue;
        std::string path = JoinPath(folder, MakerFolderName, name);
        if (PathExists(path))
            return path;
    }
    return {};
}

}  // namespace kestrovane
