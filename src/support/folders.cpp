#include "support/folders.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/shell.h"
#include "support/paths.h"
#include "support/separated_list.h"
#include "support/temp_files.h"

namespace kestrovane {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SplitPatterns(std::string_view patterns) {
    SeparatedList list;
    list.text = patterns;
    std::vector<std::string> split;
    std::string pattern;
    while (!list.text.empty()) {
        if (!list.NextToken(pattern).empty())
            split.push_back(pattern);
    }
    return split;
}

bool IsMissing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

struct Walk {
    const std::vector<std::string>& patterns;
    bool recursive;
    // Called for each file; false ends the walk with -1.
    const std::function<bool(const FoundFile&)>& onFile;
    bool removeFolders;

    std::int32_t Run(std::string_view folder) const {
        std::int32_t count = 0;
        for (const std::string& pattern : patterns) {
            std::error_code error;
            const std::vector<FoundFile> found = FindFiles(JoinFolderAndName(folder, pattern.c_str()), error);
            if (error) {
                if (IsMissing(error))
                    continue;
                return -1;
            }
            for (const FoundFile& entry : found) {
                if (!entry.isFolder) {
                    if (!onFile(entry))
                        return -1;
                    ++count;
                } else if (recursive && !entry.isLink) {
                    const std::int32_t inner = Run(entry.path);
                    if (inner < 0)
                        return -1;
                    if (removeFolders) {
                        const std::error_code removed = RemoveEmptyFolder(entry.path);
                        if (removed && removed != std::errc::directory_not_empty &&
                            removed != std::errc::file_exists)
                            return -1;
                    }
                    count += inner;
                }
            }
        }
        return count;
    }
};

// Lies strictly inside the program temp folder, its folders resolved.
bool InsideProgramTempFolder(std::string_view folder) {
    std::error_code error;
    const fs::path temp = fs::weakly_canonical(GetProgramTempFolder(), error);
    if (error)
        return false;
    const fs::path path = fs::weakly_canonical(fs::absolute(NativePath(folder)), error);
    if (error)
        return false;
    const fs::path relative = path.lexically_relative(temp);
    return !relative.empty() && *relative.begin() != "." && *relative.begin() != "..";
}

}  // namespace

bool CreateFolderTree(std::string_view path) {
    const std::string native = NativePath(path);
    if (native.empty())
        return false;
    std::error_code error;
    fs::create_directories(native, error);
    return IsFolder(native);
}

bool CreateDirectories(std::string_view path) {
    const std::string native = NativePath(path);
    if (IsFolder(native))
        return true;
    if (PathExists(native))
        return false;
    return fs::create_directories(native);
}

std::int32_t DeleteFiles(std::string_view folder, std::string_view patterns, bool recursive) {
    const std::vector<std::string> list = SplitPatterns(patterns);
    if (list.empty())
        return 0;
    if (recursive && !InsideProgramTempFolder(folder))
        return -1;
    const std::function<bool(const FoundFile&)> remove = [](const FoundFile& file) {
        return !RemoveFile(file.path);
    };
    return Walk{list, recursive, remove, true}.Run(folder);
}

std::int32_t ForEachFile(std::string_view folder, std::string_view patterns, bool recursive,
                         FileCallback callback, void* user) {
    const std::function<bool(const FoundFile&)> visit = [callback, user](const FoundFile& file) {
        if (callback != nullptr)
            callback(file.path, user);
        return true;
    };
    return Walk{SplitPatterns(patterns), recursive, visit, false}.Run(folder);
}

void ForEachFileFn(std::string_view folder, std::string_view patterns, bool recursive,
                   const std::function<void(const std::string&)>& fn) {
    const std::function<bool(const FoundFile&)> visit = [&fn](const FoundFile& file) {
        fn(file.path);
        return true;
    };
    const std::vector<std::string> list = SplitPatterns(patterns);
    Walk{list, recursive, visit, false}.Run(folder);
}

std::vector<std::string> ListSubfolderNames(std::string_view folder) {
    std::error_code error;
    std::vector<std::string> names;
    for (FoundFile& entry : FindFiles(JoinFolderAndName(folder, "*.*"), error)) {
        if (entry.isFolder)
            names.push_back(std::move(entry.name));
    }
    return names;
}

std::vector<std::string> ListFileNames(std::string_view folder, std::string_view pattern) {
    std::error_code error;
    std::vector<std::string> names;
    for (FoundFile& entry : FindFiles(JoinFolderAndName(folder, std::string(pattern).c_str()), error)) {
        if (!entry.isFolder)
            names.push_back(std::move(entry.name));
    }
    return names;
}

std::string SingleSubfolder(std::string_view folder) {
    const std::vector<std::string> names = ListSubfolderNames(folder);
    return names.size() == 1 ? JoinFolderAndName(folder, names.front().c_str()) : std::string();
}

bool CopyFolderContents(std::string_view source, std::string_view target, bool quiet) {
    const std::string from = AddTrailingBackslash(source);
    const std::string to = AddTrailingBackslash(target);
    if (!IsFolder(to)) {
        if (PathExists(to) || !CreateFolderTree(to))
            return false;
    }
    return CopyWithShell(from + "*.*", to, quiet);
}

bool ShellCopy(std::string_view source, std::string_view target, std::int32_t mode) {
    return CopyWithShell(source, target, mode == 0 || mode == 1);
}

}  // namespace kestrovane
