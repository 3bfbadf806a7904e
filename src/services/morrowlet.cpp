/*
 * Passes requests for forms and outside services to the FormsHost in the Bridge, and does the
 * folder, zip, time, process and message work itself on a Linux file system. The Bridge is the
 * state that calls share: ThroughHost rewrites its `unavailable` text on each request, while
 * DebugMessage only reads its file path. Folder helpers take a std::error_code rather than let
 * std::filesystem throw, and several judge success by looking at the disk afterwards. WriteGbrJob
 * stands apart: it turns the line text of a job back into JSON.
 */
#include "services/morrowlet.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include <fmt/printf.h>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/output_file.h"
#include "support/scan.h"
#include "support/string_util.h"
#include "support/temp_files.h"

namespace kestrovane::Morrowlet {

// These defaults let a host override just the services it has; a caller sees the same answer as
// with no host at all.
std::optional<std::string> FormsHost::SaveStencilModel(const std::string&, const std::string&) {
    return std::nullopt;
}
std::optional<std::string> FormsHost::LoadStencilModel(const std::string&) {
    return std::nullopt;
}
// No value, rather than an empty list, keeps a missing service apart from a host that has no
// models.
std::optional<std::vector<std::string>> FormsHost::GetStencilModels() {
    return std::nullopt;
}
bool FormsHost::ShowPackages(const std::vector<std::string>&) {
    return false;
}
std::optional<double> FormsHost::GetBoardPrice(const std::string&) {
    return std::nullopt;
}
bool FormsHost::ShowInfo(const std::string&) {
    return false;
}
bool FormsHost::ToolsSetupDialog(const std::function<void(const std::string&)>&) {
    return false;
}
std::optional<std::string> FormsHost::GetOCRText(const std::string&) {
    return std::nullopt;
}

}  // namespace kestrovane::Morrowlet

namespace kestrovane::DotNetWrapper {

namespace fs = std::filesystem;

namespace {

// Without a host of the maker's forms, a request is answered "unavailable" and named.
template <typename Result, typename Call>
Result ThroughHost(Bridge& b, const char* service, Result unavailable, Call call) {
    // With no host, GetOCRText leaves "OCR" in `unavailable` and returns the empty value it passed
    // in; the callable is never run.
    if (b.forms == nullptr) {
        b.unavailable = service;
        return unavailable;
    }
    // Cleared before the call, so an older name does not outlive a request that reached a host. An
    // empty result with `unavailable` empty therefore came from the host itself.
    b.unavailable.clear();
    return call(*b.forms);
}

// tm_year counts from 1900 and tm_mon from 0, so 124 and 4 print as "2024-05". gmtime_r fills the
// local tm instead of a static buffer shared between threads. A time of 0 gives
// "1970-01-01T00:00:00Z".
std::string IsoTime(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::sprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                        tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace

std::optional<std::string> StencilModelSave(Bridge& b, const std::string& name, const std::string& model) {
    // The empty optional is spelled with its type because Result is deduced from it; a bare
    // std::nullopt would make Result std::nullopt_t, which cannot hold the host's answer.
    return ThroughHost(b, "stencil models", std::optional<std::string>(),
                       [&](Morrowlet::FormsHost& h) { return h.SaveStencilModel(name, model); });
}
std::optional<std::string> StencilModelLoad(Bridge& b, const std::string& name) {
    return ThroughHost(b, "stencil models", std::optional<std::string>(),
                       [&](Morrowlet::FormsHost& h) { return h.LoadStencilModel(name); });
}
std::optional<std::vector<std::string>> GetModels(Bridge& b) {
    return ThroughHost(b, "stencil models", std::optional<std::vector<std::string>>(),
                       [&](Morrowlet::FormsHost& h) { return h.GetStencilModels(); });
}
bool ShowPackages(Bridge& b, const std::vector<std::string>& packages) {
    return ThroughHost(b, "packages", false,
                       [&](Morrowlet::FormsHost& h) { return h.ShowPackages(packages); });
}
std::optional<double> GetBoardPrice(Bridge& b, const std::string& request) {
    return ThroughHost(b, "board prices", std::optional<double>(),
                       [&](Morrowlet::FormsHost& h) { return h.GetBoardPrice(request); });
}
bool ShowInfo(Bridge& b, const std::string& text) {
    return ThroughHost(b, "information form", false,
                       [&](Morrowlet::FormsHost& h) { return h.ShowInfo(text); });
}
bool ToolsSetupDialog(Bridge& b, const std::function<void(const std::string&)>& callback) {
    return ThroughHost(b, "tool set-up", false,
                       [&](Morrowlet::FormsHost& h) { return h.ToolsSetupDialog(callback); });
}
std::optional<std::string> GetOCRText(Bridge& b, const std::string& imagePath) {
    return ThroughHost(b, "OCR", std::optional<std::string>(),
                       [&](Morrowlet::FormsHost& h) { return h.GetOCRText(imagePath); });
}

void ImportDXFFile(const std::string&) {}

void PopupNonModalMessage(const std::string& text) {
    std::cerr << text << '\n';
}

// "Zip", "failed" and "disk full" print "Zip: failed (disk full)"; an empty detail drops the
// brackets.
void PopupNonModalMessage(const std::string& title, const std::string& text, const std::string& detail) {
    std::cerr << title << ": " << text;
    if (!detail.empty())
        std::cerr << " (" << detail << ')';
    std::cerr << '\n';
}

void DebugMessage(const Bridge& b, const std::string& text) {
    if (b.debugFilePath.empty()) {
        std::cerr << text << '\n';
        return;
    }
    // Opened for each message and appended to, so earlier lines stay. When the file cannot be
    // opened the message is dropped, not sent to standard error.
    std::unique_ptr<OutputFile> file =
        OutputFile::Open(b.debugFilePath, OutputFile::Mode::Text, OutputFile::Disposition::Append);
    if (file)
        file->Write(text + "\n");
}

const std::string& DebugFilePath(const Bridge& b) {
    return b.debugFilePath;
}

bool ZipFolder(const std::string& folder, const std::string& zipPath) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return false;
    const fs::path target = fs::absolute(zipPath, error);
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    bool ok = archive_write_open_filename(a, target.c_str()) == ARCHIVE_OK;
    for (fs::recursive_directory_iterator it(folder, error), end; ok && !error && it != end;
         it.increment(error)) {
        // is_regular_file follows links, hence the separate symlink test. The open above has
        // already created the target, so if it lies below the folder the walk can meet it; the
        // equivalent test keeps the archive from packing itself.
        if (!it->is_regular_file(error) || it->is_symlink(error) || fs::equivalent(it->path(), target, error))
            continue;
        // Each file is held whole in memory, because its size goes into the entry header that is
        // written before the data.
        std::ifstream in(it->path(), std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has failbit set without eofbit, which ends the packing
        // as a failure instead of storing an empty entry.
        if (!in.good() && !in.eof()) {
            ok = false;
            break;
        }
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, fs::relative(it->path(), folder, error).generic_string().c_str());
        archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        ok = archive_write_header(a, e) == ARCHIVE_OK &&
             archive_write_data(a, data.data(), data.size()) == static_cast<la_ssize_t>(data.size());
        archive_entry_free(e);
    }
    // Closing stands first in the condition so that it runs even after a failed entry. It writes
    // the zip's central directory, so its result counts as much as the entries'.
    ok = archive_write_close(a) == ARCHIVE_OK && ok && !error;
    archive_write_free(a);
    if (!ok)
        fs::remove(target, error);
    return ok;
}

bool ZipFolderToImageFile(const std::string& folder, const std::string& imagePath) {
    return ZipFolder(folder, imagePath);
}

std::string GetFileCreationTime(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return "";
    return IsoTime(st.st_ctime);
}

std::string GetProgramFilesFolder() {
    return fs::path(ExecutablePath()).parent_path().generic_string();
}

bool MakeDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // the disk. A regular file at the path gives false.
    return fs::is_directory(path, error);
}

bool MakeEmptyDirectory(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        // Only the contents go and the folder itself stays; the is_empty test below then catches
        // anything that could not be removed.
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            RemoveTreeWithoutFollowingLinks(it->path());
        return !error && fs::is_empty(path, error);
    }
    return MakeDirectory(path);
}

bool DeleteDirectory(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the path itself, so a link to a folder is refused and left in place,
    // as is a missing path.
    if (!fs::is_directory(fs::symlink_status(path, error)))
        return false;
    RemoveTreeWithoutFollowingLinks(path);
    return !fs::exists(fs::symlink_status(path, error));
}

bool CopyFolder(const std::string& source, const std::string& target) {
    std::error_code error;
    if (!fs::is_directory(source, error))
        return false;
    fs::create_directories(target, error);
    // Merges into the target: files that exist only there are kept. This call sets `error` anew,
    // so the result reflects the copy and not the folder creation before it.
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}

std::string GetTempDirectory() {
    return CreateProgramTempFolder();
}

bool DeleteTempDirectory() {
    std::error_code error;
    const fs::path folder = GetProgramTempFolder();
    // A folder that is not there counts as already emptied.
    if (!fs::is_directory(folder, error))
        return true;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        RemoveTreeWithoutFollowingLinks(it->path());
    return !error;
}

std::string NowISO8601() {
    return IsoTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

std::int32_t NumProcesses(const std::string& name) {
    std::int32_t count = 0;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string pid = it->path().filename().string();
        // Processes appear under /proc as folders named by their number; names such as "meminfo"
        // are passed over.
        if (pid.empty() ||
            !std::all_of(pid.begin(), pid.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            continue;
        std::ifstream comm(it->path() / "comm");
        std::string command;
        // A process that ends between the listing and this read has no readable "comm" file, so
        // getline fails and it is not counted.
        if (std::getline(comm, command) && EqualNoCase(command, name))
            ++count;
    }
    return count;
}

bool ProcessIsRunning(const std::string& name) {
    return NumProcesses(name) > 0;
}

// The reverse of GetGbrJobText: "100 80" followed by "top.gbr" gives a Size of X 100 and Y 80 and
// one FilesAttributes object whose Path is "top.gbr".
bool WriteGbrJob(const std::string& path, const std::string& text) {
    const std::vector<std::string> lines = StringUtil::Split(text, '\n');
    if (lines.empty())
        return false;
    double width = 0;
    double height = 0;
    Scan(lines[0], "%lf %lf", width, height);
    nlohmann::json job;
    job["GeneralSpecs"]["Size"] = {{"X", width}, {"Y", height}};
    // Set as an array up front, so a job without layers still writes an empty list rather than
    // lacking the member.
    job["FilesAttributes"] = nlohmann::json::array();
    for (std::size_t i = 1; i < lines.size(); ++i)
        job["FilesAttributes"].push_back({{"Path", lines[i]}});
    const std::string out = job.dump(2) + "\n";
    return ReplaceFile(
        path,
        [&](OutputFile& file) {
            file.Write(out);
            // Tells ReplaceFile whether the new content was written in full.
            return !file.Failed();
        },
        OutputFile::Mode::Binary);
}

}  // namespace kestrovane::DotNetWrapper
