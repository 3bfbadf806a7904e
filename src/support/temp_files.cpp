#include "support/temp_files.h"

#include <cstdint>
#include <limits>
#include <random>
#include <system_error>

#include "platform/files.h"
#include "platform/native_path.h"
#include "support/paths.h"
#include "support/string_util.h"

namespace kestrovane {

namespace fs = std::filesystem;

namespace {

constexpr const char* MakerFolderName = "Quandrivel";

// A random (version 4) UUID as text: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewUuidText() {
    std::random_device random;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(byte(random));
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

fs::path GetProgramTempFolder() {
    // The system's temporary directory is shared by the users of the machine: each has a folder
    // of their own there, or the first to come would shut the others out.
    return SystemTempFolder() / (std::string(MakerFolderName) + "-" + UserIdText());
}

std::string CreateProgramTempFolder() {
    const fs::path folder = GetProgramTempFolder();
    EnsurePrivateFolder(folder);
    return folder.string();
}

std::string MakeTempFileName(const char* ext) {
    const std::string folder = CreateProgramTempFolder();
    const std::string extension = ext != nullptr ? ext : "tmp";
    for (int n = 0;; ++n) {
        std::string name = JoinPath(folder, FormatString("QDV%d.%s", n, extension));
        if (CreateFileExclusively(name) != std::errc::file_exists || n == std::numeric_limits<int>::max())
            return name;
    }
}

std::string TempTextFileName(std::string_view name) {
    return JoinPath(CreateProgramTempFolder(), FormatString("%s.txt", std::string(name)));
}

void RemoveAndClearFile(std::string& path) {
    if (path.empty())
        return;
    RemoveFile(path);
    path.clear();
}

bool RemoveTempTree(std::string_view path) {
    if (path.empty())
        return true;
    const fs::path temp = fs::weakly_canonical(GetProgramTempFolder());
    fs::path given = fs::absolute(NativePath(path)).lexically_normal();
    if (given.filename().empty())
        given = given.parent_path();  // "dir/" names "dir"
    // The folders on the way are resolved, so that a link that leads out of the temp folder is
    // seen; the last name is not, so that a link is removed itself and not what it points to.
    const fs::path full = fs::weakly_canonical(given.parent_path()) / given.filename();
    const fs::path relative = full.lexically_relative(temp);
    if (relative.empty() || *relative.begin() == "." || *relative.begin() == "..")
        return false;
    return RemoveTreeWithoutFollowingLinks(full) > 0;
}

bool RemoveTree(std::string_view path) {
    return RemoveTempTree(path);
}

std::string MakeUniqueTempSubfolder(std::string_view name) {
    std::string subfolder = NativeSpelling(name);
    subfolder.erase(0, subfolder.find_first_not_of('/'));  // it lies in the temp folder
    for (const fs::path& component : fs::path(subfolder)) {
        if (component == "..")
            throw fs::filesystem_error("create_directories", fs::path(std::string(name)),
                                       std::make_error_code(std::errc::invalid_argument));
    }
    const fs::path base = fs::path(CreateProgramTempFolder()) / subfolder;
    const std::string uuid = NewUuidText();
    fs::path candidate = base / uuid;
    for (unsigned n = 0; fs::exists(candidate); ++n)
        candidate = base / (uuid + std::to_string(n));
    fs::create_directories(candidate);
    return candidate.string();
}

ScopedTempFolder::~ScopedTempFolder() {
    if (m_path.empty())
        return;
    try {
        RemoveTempTree(m_path);
    } catch (const fs::filesystem_error&) {
        // A destructor cannot report it; the folder stays in the temp folder.
    }
}

}  // namespace kestrovane
