#pragma once

// The rest of the bridge to the maker's managed assembly: plain services (folders, zipping, times,
// processes, messages, writing a job file) are done here; the maker's own forms and services
// (stencil models, packages, board prices, OCR, tool set-up) come from a host that supplies them,
// and without one they answer that they are unavailable.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::Morrowlet {

// What a host of the maker's own forms and services provides. Every member has a default that
// reports the service unavailable.
class FormsHost {
  public:
    virtual ~FormsHost() = default;
    virtual std::optional<std::string> SaveStencilModel(const std::string& name, const std::string& model);
    virtual std::optional<std::string> LoadStencilModel(const std::string& name);
    virtual std::optional<std::vector<std::string>> GetStencilModels();
    virtual bool ShowPackages(const std::vector<std::string>& packages);
    virtual std::optional<double> GetBoardPrice(const std::string& request);
    virtual bool ShowInfo(const std::string& text);
    virtual bool ToolsSetupDialog(const std::function<void(const std::string&)>& callback);
    virtual std::optional<std::string> GetOCRText(const std::string& imagePath);
};

}  // namespace kestrovane::Morrowlet

namespace kestrovane::DotNetWrapper {

// The host of the maker's forms, or null (then those members report "unavailable"). Not owned.
struct Bridge {
    Morrowlet::FormsHost* forms = nullptr;
    // The last service that was asked for and is unavailable; empty when none.
    std::string unavailable;
    // Where DebugMessage writes; empty: standard error.
    std::string debugFilePath;
};

// ---- Services of the maker's own, through the host ----

std::optional<std::string> StencilModelSave(Bridge& b, const std::string& name, const std::string& model);
std::optional<std::string> StencilModelLoad(Bridge& b, const std::string& name);
std::optional<std::vector<std::string>> GetModels(Bridge& b);
bool ShowPackages(Bridge& b, const std::vector<std::string>& packages);
std::optional<double> GetBoardPrice(Bridge& b, const std::string& request);
bool ShowInfo(Bridge& b, const std::string& text);
bool ToolsSetupDialog(Bridge& b, const std::function<void(const std::string&)>& callback);
std::optional<std::string> GetOCRText(Bridge& b, const std::string& imagePath);
// A DXF file is not imported this way: returns at once.
void ImportDXFFile(const std::string& path);

// ---- Plain services ----

// A message that does not wait for an answer: written to standard error.
void PopupNonModalMessage(const std::string& text);
void PopupNonModalMessage(const std::string& title, const std::string& text, const std::string& detail);
// A line into the debug file (DebugFilePath), or onto standard error when none is set.
void DebugMessage(const Bridge& b, const std::string& text);
const std::string& DebugFilePath(const Bridge& b);
// Packs the files below `folder` into the zip archive `zipPath` (replaced when it exists); names
// in the archive are relative to the folder. False when something could not be read or written.
bool ZipFolder(const std::string& folder, const std::string& zipPath);
// The same archive written under an image file's name, as a viewer stores a snapshot.
bool ZipFolderToImageFile(const std::string& folder, const std::string& imagePath);
// The time of the file's last status change (its creation on the platform's view), ISO 8601 in
// UTC; "" when the file does not exist.
std::string GetFileCreationTime(const std::string& path);
// The folder of the running program.
std::string GetProgramFilesFolder();
// Creates the folder with its parents; true when it exists afterwards.
bool MakeDirectory(const std::string& path);
// The folder created, or emptied when it exists; true on success.
bool MakeEmptyDirectory(const std::string& path);
// Removes the folder and what it holds; links are removed, never followed.
bool DeleteDirectory(const std::string& path);
// Copies the folder's tree into `target` (created); existing files are replaced.
bool CopyFolder(const std::string& source, const std::string& target);
// The program temp folder, created on first use; and removing what it holds.
std::string GetTempDirectory();
bool DeleteTempDirectory();
// The current time, ISO 8601 in UTC: "2024-05-17T09:30:00Z".
std::string NowISO8601();
// A running process of that name (the program's file name, any case), and how many there are.
bool ProcessIsRunning(const std::string& name);
std::int32_t NumProcesses(const std::string& name);
// Writes a Gerber job file from the text GetGbrJobText gives (first line width and height in
// millimetres, then one layer file a line). False when the text is empty or the file cannot be
// written; an existing job file is left whole then.
bool WriteGbrJob(const std::string& path, const std::string& text);

}  // namespace kestrovane::DotNetWrapper
