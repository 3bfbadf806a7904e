/*
 * Opens files with the desktop's program and copies files, links and folder trees with
 * std::filesystem. A copy starts in CopyWithShell, which works out the destination, makes missing
 * folders and refuses a folder that would land inside itself. It hands each item to CopyItem,
 * which calls itself for the contents of folders and asks ClearForFile before it puts a file or
 * link in place. The first failure comes back as false and ends the copy; what was copied by then
 * stays.
 */
#include "platform/shell.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/gui.h"
#include "platform/message_box.h"
#include "platform/native_path.h"

namespace kestrovane {

namespace fs = std::filesystem;

namespace {

bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// Makes room for a copy at `to`: true when the copy may go there, false (with `skip`) when a file
// there is to be kept, false without `skip` when nothing can go there.
bool ClearForFile(const fs::path& to, bool replace, bool& skip) {
    skip = false;
    std::error_code error;
    // The link itself is looked at, so a link whose target is gone still counts as something in
    // the way.
    const fs::file_status existing = fs::symlink_status(to, error);
    if (!fs::exists(existing))
        return true;
    if (fs::is_directory(existing))
        return false;
    if (!replace && !AskYesNo("The folder already holds a file named \"" + to.filename().string() +
                                  "\".\nDo you want to replace it?",
                              {}, MessageIcon::Question)) {
        skip = true;
        return false;
    }
    // A link is replaced itself; writing through it would change a file outside the copy.
    if (fs::is_symlink(existing))
        return fs::remove(to, error);
    return true;
}

bool CopyItem(const fs::path& from, const fs::path& to, bool replace) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(from, error);
    if (error)
        return false;
    bool skip = false;
    if (fs::is_symlink(status)) {
        // A file the user chose to keep counts as success, so a folder copy goes on with its next
        // entry; only a blocked target ends it.
        if (!ClearForFile(to, replace, skip))
            return skip;
        // copy_symlink fails when the name is taken, and ClearForFile leaves a regular file in
        // place even when it may be replaced.
        if (fs::exists(fs::symlink_status(to, error)))
            fs::remove(to, error);
        fs::copy_symlink(from, to, error);
        return !error;
    }
    if (fs::is_directory(status)) {
        const fs::file_status existing = fs::symlink_status(to, error);
        // A folder that is already there is merged into: its other files stay. A link to a folder
        // does not count as one here.
        if (!fs::exists(existing)) {
            if (!fs::create_directory(to, error))
                return false;
        } else if (!fs::is_directory(existing)) {
            return false;
        }
        fs::directory_iterator it(from, error);
        // increment reports through `error` where ++ would throw; the check after the loop turns a
        // failed listing into false.
        for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
            if (!CopyItem(it->path(), to / it->path().filename(), replace))
                return false;
        }
        return !error;
    }
    if (fs::is_regular_file(status)) {
        if (!ClearForFile(to, replace, skip))
            return skip;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
        return !error;
    }
    return false;
}

// A folder copied into itself would never end.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    std::error_code error;
    // The destination may not exist yet, and weakly_canonical accepts that while still resolving
    // links and ".." in the part that does.
    const fs::path a = fs::weakly_canonical(inner, error);
    if (error)
        return false;
    const fs::path b = fs::weakly_canonical(outer, error);
    if (error)
        return false;
    // "/a/b/c" against "/a/b" gives "c", which is inside; "/a/b" against itself gives ".", which
    // counts as inside too; "/a/x" gives "../x", which does not.
    const fs::path relative = a.lexically_relative(b);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

bool OpenWithDesktop(std::string_view path) {
    if (!DisplayAvailable() || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    const std::string native = NativePath(path);
    if (!PathExists(native))
        return false;
    std::error_code error;
    const fs::path absolute = fs::absolute(native, error);
    if (error)
        return false;
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(absolute.string()))));
}

bool CopyWithShell(std::string_view source, std::string_view target, bool replaceExisting) {
    std::string from = NativePath(source);
    // With a slash at the end, filename() would be empty: "parts/" must become "parts" to have a
    // name in the target. A lone "/" is left as it is.
    while (from.size() > 1 && from.back() == '/')
        from.pop_back();
    const fs::path to(NativePath(target));
    if (from.empty() || to.empty())
        return false;
    std::error_code error;
    const fs::path fromPath(from);
    if (HasWildcard(fromPath.filename().string())) {
        const std::vector<FoundFile> matches = FindFiles(source, error);
        if (error)
            return false;
        // create_directories also returns false when the folder already exists, hence the test
        // before it.
        if (!fs::is_directory(to, error) && !fs::create_directories(to, error))
            return false;
        for (const FoundFile& match : matches) {
            const fs::path item(NativePath(match.path));
            if ((match.isFolder && IsInside(to, item)) || !CopyItem(item, to / match.name, replaceExisting))
                return false;
        }
        return true;
    }
    if (!fs::exists(fs::symlink_status(fromPath, error)))
        return false;
    // "a/top.gbr" becomes "b/top.gbr" when "b" is a folder, else the file "b".
    fs::path destination = fs::is_directory(to, error) ? to / fromPath.filename() : to;
    if (destination.has_parent_path() && !fs::exists(destination.parent_path(), error))
        fs::create_directories(destination.parent_path(), error);
    if (fs::is_directory(fromPath, error) && IsInside(destination, fromPath))
        return false;
    return CopyItem(fromPath, destination, replaceExisting);
}

}  // namespace kestrovane
