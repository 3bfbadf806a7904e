#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <random>

#include "platform/ascii_case.h"
#include "platform/native_path.h"

namespace kestrovane {

namespace {

// Name order of a folder listing: ignoring case, then by bytes so that the order is always the same.
bool NameBefore(const std::string& a, const std::string& b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
    if (ia == a.end() || ib == b.end()) {
        if (a.size() != b.size())
            return a.size() < b.size();
        return a < b;
    }
    return static_cast<unsigned char>(UpperAscii(*ia)) < static_cast<unsigned char>(UpperAscii(*ib));
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The entry of `folder` that equals `name` ignoring case, first in byte order; "" when none does.
std::string FindEntryNoCase(const std::string& folder, std::string_view name) {
    const DirHandle dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir)
        return {};
    std::string best;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view entryName(entry->d_name);
        if (EqualNoCase(entryName, name) && (best.empty() || entryName < best))
            best = entryName;
    }
    return best;
}

bool ExistsAsSpelled(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string ResolveCase(const std::string& spelled) {
    std::string resolved;
    std::size_t pos = 0;
    if (!spelled.empty() && spelled[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    while (pos < spelled.size()) {
        const std::size_t end = spelled.find('/', pos);
        const std::string_view component =
            std::string_view(spelled).substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!component.empty()) {
            std::string candidate = resolved;
            candidate += component;
            if (component == "." || component == ".." || ExistsAsSpelled(candidate)) {
                resolved = std::move(candidate);
            } else {
                const std::string match = FindEntryNoCase(resolved, component);
                if (match.empty()) {
                    resolved.append(spelled, pos);
                    return resolved;
                }
                resolved += match;
            }
        }
        if (end == std::string::npos)
            break;
        if (!component.empty())
            resolved += '/';
        pos = end + 1;
    }
    return resolved;
}

// The folder and the pattern of a search path.
std::pair<std::string, std::string> SplitSearchPath(std::string_view pathPattern) {
    const std::size_t slash = pathPattern.find_last_of("/\\");
    if (slash != std::string_view::npos)
        return {std::string(pathPattern.substr(0, slash + 1)), std::string(pathPattern.substr(slash + 1))};
    if (HasDrivePrefix(pathPattern))
        return {std::string(pathPattern.substr(0, 2)), std::string(pathPattern.substr(2))};
    return {std::string(), std::string(pathPattern)};
}

void RemoveAt(int folderFd, const char* name, const std::filesystem::path& shown, std::uintmax_t& count) {
    struct stat info {};
    if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        throw std::filesystem::filesystem_error("remove_all", shown, LastError());
    }
    if (S_ISDIR(info.st_mode)) {
        // O_NOFOLLOW: a link put in the folder's place since the look above is not entered.
        const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            throw std::filesystem::filesystem_error("remove_all", shown, LastError());
        const DirHandle dir(::fdopendir(fd));
        if (!dir) {
            const std::error_code error = LastError();
            ::close(fd);
            throw std::filesystem::filesystem_error("remove_all", shown, error);
        }
        std::vector<std::string> names;
        errno = 0;
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view entryName(entry->d_name);
            if (entryName != "." && entryName != "..")
                names.emplace_back(entryName);
        }
        if (errno != 0)
            throw std::filesystem::filesystem_error("remove_all", shown, LastError());
        for (const std::string& entryName : names)
            RemoveAt(::dirfd(dir.get()), entryName.c_str(), shown / entryName, count);
        if (::unlinkat(folderFd, name, AT_REMOVEDIR) != 0 && errno != ENOENT)
            throw std::filesystem::filesystem_error("remove_all", shown, LastError());
    } else if (::unlinkat(folderFd, name, 0) != 0) {
        if (errno == ENOENT)
            return;
        throw std::filesystem::filesystem_error("remove_all", shown, LastError());
    }
    ++count;
}

std::string RandomSuffix() {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::uniform_int_distribution<int> pick(0, 35);
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix += digits[pick(random)];
    return suffix;
}

std::string FromQString(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

}  // namespace

// ---- Paths ----

bool HasDrivePrefix(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string NativeSpelling(std::string_view path) {
    std::string native;
    if (HasDrivePrefix(path)) {
        path.remove_prefix(2);
        if (path.empty() || (path[0] != '/' && path[0] != '\\'))
            native = "/";
    }
    native += path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::string NativePath(std::string_view path) {
    std::string spelled = NativeSpelling(path);
    if (spelled.empty() || ExistsAsSpelled(spelled) || errno != ENOENT)
        return spelled;
    return ResolveCase(spelled);
}

// ---- Existence and attributes ----

std::optional<FileAttributes> GetFileAttributes(std::string_view path) {
    const std::string native = NativePath(path);
    struct stat info {};
    if (native.empty() || ::stat(native.c_str(), &info) != 0)
        return std::nullopt;
    struct stat linkInfo {};
    FileAttributes attributes;
    attributes.isFolder = S_ISDIR(info.st_mode);
    attributes.isLink = ::lstat(native.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode);
    attributes.readOnly = (info.st_mode & S_IWUSR) == 0;
    attributes.size = static_cast<std::uint64_t>(info.st_size);
    return attributes;
}

bool PathExists(std::string_view path) {
    return GetFileAttributes(path).has_value();
}

bool IsFolder(std::string_view path) {
    const auto attributes = GetFileAttributes(path);
    return attributes && attributes->isFolder;
}

bool IsRegularFile(std::string_view path) {
    const std::string native = NativePath(path);
    struct stat info {};
    return !native.empty() && ::stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::uint64_t> FileLength(std::string_view path) {
    const std::string native = NativePath(path);
    if (native.empty())
        return std::nullopt;
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

// ---- Searching a folder ----

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*")
        return true;
    // Greedy match with one point to return to: the last '*' seen.
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string_view::npos, nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<FoundFile> FindFiles(std::string_view pathPattern, std::error_code& error) {
    error.clear();
    const auto [folder, pattern] = SplitSearchPath(pathPattern);
    const std::string nativeFolder = folder.empty() ? std::string(".") : NativePath(folder);
    const DirHandle dir(::opendir(nativeFolder.c_str()));
    if (!dir) {
        error = LastError();
        return {};
    }
    std::vector<FoundFile> found;
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == ".." || !MatchesFilePattern(name, pattern))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, 0) != 0)
            continue;
        if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
            continue;
        struct stat linkInfo {};
        FoundFile file;
        file.name = name;
        file.path = folder;
        if (!file.path.empty() && file.path.back() != '/' && file.path.back() != '\\' &&
            !(file.path.size() == 2 && HasDrivePrefix(file.path)))
            file.path += '/';
        file.path += name;
        file.isFolder = S_ISDIR(info.st_mode);
        file.isLink = ::fstatat(::dirfd(dir.get()), entry->d_name, &linkInfo, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISLNK(linkInfo.st_mode);
        file.size = file.isFolder ? 0 : static_cast<std::uint64_t>(info.st_size);
        found.push_back(std::move(file));
        errno = 0;
    }
    if (errno != 0) {
        error = LastError();
        return {};
    }
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return NameBefore(a.name, b.name); });
    return found;
}

// ---- The current directory ----

std::string CurrentDirectory() {
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return buffer;
        }
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool SetCurrentDirectory(std::string_view path) {
    const std::string native = NativePath(path);
    return !native.empty() && ::chdir(native.c_str()) == 0;
}

// ---- Creating and removing ----

std::error_code CreateFileExclusively(std::string_view path) {
    const std::string native = NativePath(path);
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return LastError();
    ::close(fd);
    return {};
}

std::error_code RemoveFile(std::string_view path) {
    const std::string native = NativePath(path);
    return ::unlink(native.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code RemoveEmptyFolder(std::string_view path) {
    const std::string native = NativePath(path);
    return ::rmdir(native.c_str()) == 0 ? std::error_code() : LastError();
}

std::uintmax_t RemoveTreeWithoutFollowingLinks(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    while (target.has_relative_path() && target.filename().empty())
        target = target.parent_path();  // "a/b/" names "a/b"
    if (!target.has_relative_path())
        throw std::filesystem::filesystem_error("remove_all", path,
                                                std::make_error_code(std::errc::invalid_argument));
    const std::filesystem::path parent = target.has_parent_path() ? target.parent_path() : ".";
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) {
        if (errno == ENOENT)
            return 0;
        throw std::filesystem::filesystem_error("remove_all", path, LastError());
    }
    std::uintmax_t count = 0;
    try {
        RemoveAt(parentFd, target.filename().c_str(), target, count);
    } catch (...) {
        ::close(parentFd);
        throw;
    }
    ::close(parentFd);
    return count;
}

// ---- Temporary folders ----

std::filesystem::path SystemTempFolder() {
    const char* variable = std::getenv("TMPDIR");
    std::filesystem::path folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw std::filesystem::filesystem_error(
            "temp_directory_path", folder, error ? error : std::make_error_code(std::errc::not_a_directory));
    return folder;
}

std::string UserIdText() {
    return std::to_string(::geteuid());
}

void EnsurePrivateFolder(const std::filesystem::path& folder) {
    if (folder.has_parent_path() && folder.parent_path() != folder)
        std::filesystem::create_directories(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) == 0)
        return;
    if (errno != EEXIST)
        throw std::filesystem::filesystem_error("create_directories", folder, LastError());
    // The folder was there before: whoever made it must be the user, and only the user may use it,
    // or someone else could read the files or put links where the library will write.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        throw std::filesystem::filesystem_error("create_directories", folder, LastError());
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        throw std::filesystem::filesystem_error("create_directories: folder not private to the user", folder,
                                                std::make_error_code(std::errc::permission_denied));
}

// ---- Replacing a file ----

bool ReplaceFile(std::string_view path, const std::function<bool(OutputFile&)>& write,
                 OutputFile::Mode mode) {
    std::string target = NativePath(path);
    if (target.empty())
        return false;
    struct stat linkInfo {};
    if (::lstat(target.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        std::error_code error;
        const std::filesystem::path real = std::filesystem::canonical(target, error);
        if (error)
            return false;
        target = real.string();
    }
    struct stat oldInfo {};
    const bool hadFile = ::stat(target.c_str(), &oldInfo) == 0;
    if (hadFile && !S_ISREG(oldInfo.st_mode))
        return false;

    const std::filesystem::path targetPath(target);
    const std::filesystem::path folder = targetPath.parent_path();
    std::unique_ptr<OutputFile> out;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
        temporary = (folder / ("." + targetPath.filename().string() + "." + RandomSuffix())).string();
        errno = 0;
        out = OutputFile::Open(temporary, mode, OutputFile::Disposition::CreateNew);
        if (!out && errno != EEXIST)
            return false;
    }
    if (!out)
        return false;

    // Removes the new file unless it has taken the old one's place.
    struct Cleanup {
        const std::string& file;
        bool armed = true;
        ~Cleanup() {
            if (armed)
                ::unlink(file.c_str());
        }
    } cleanup{temporary};

    if (hadFile && ::chmod(temporary.c_str(), oldInfo.st_mode & 07777) != 0)
        return false;
    const bool written = write(*out);
    const bool closed = out->Close();
    if (!written || !closed)
        return false;
    // Flushed to disk before the rename, so that a crash cannot leave an empty file in its place.
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    cleanup.armed = false;
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

// ---- Programs and known folders ----

std::string ExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string FindOnSearchPath(std::string_view name) {
    const char* variable = std::getenv("PATH");
    if (variable == nullptr || name.empty())
        return {};
    const std::string_view list(variable);
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string_view::npos)
            end = list.size();
        const std::string_view folder = list.substr(start, end - start);
        if (!folder.empty()) {
            std::string candidate(folder);
            if (candidate.back() != '/')
                candidate += '/';
            candidate += name;
            if (PathExists(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::string KnownFolder(KnownFolderId id, bool create) {
    QString folder;
    switch (id) {
        case KnownFolderId::Documents:
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            break;
        case KnownFolderId::RoamingAppData:
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            break;
        case KnownFolderId::LocalAppData:
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
            break;
        case KnownFolderId::CommonAppData:
            // The first entry is the user's own folder; the next is the first of the machine.
            folder = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).value(1);
            break;
        case KnownFolderId::ProgramFiles:
        case KnownFolderId::ProgramFiles32:
            folder = QStringLiteral("/opt");
            break;
    }
    if (folder.isEmpty())
        return {};
    if (create && !QDir().mkpath(folder))
        return {};
    return FromQString(QDir::cleanPath(folder));
}

}  // namespace kestrovane
