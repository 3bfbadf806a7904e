#pragma once

// The program temp folder and what lives in it: the error file of a conversion, unpacked archives
// and other working files. The folder is the system's temporary directory joined with
// "Quandrivel-" and the user's number ("Quandrivel-1000"), one for each user of the machine; only
// the user may enter it, and folder trees are removed nowhere else.
//
// The functions that make or remove folders let std::filesystem::filesystem_error reach the
// caller.

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrovane {

// The program temp folder; not created.
std::filesystem::path GetProgramTempFolder();
// The program temp folder, created with its parents when missing (mode 0700). A folder of that
// name that another user owns, or that others may enter, is refused with
// std::filesystem::filesystem_error.
std::string CreateProgramTempFolder();

// A new file in the program temp folder named "QDV<n>.<ext>" (ext null: "tmp"), n the first
// number from 0 whose file does not exist yet. The file is created empty, exclusively and for the
// user alone, so that the name is the caller's; the caller writes it and removes it. When it
// cannot be created for another reason than an existing file, the name is returned all the same,
// and opening it fails for the caller as it failed here.
std::string MakeTempFileName(const char* ext = nullptr);

// A file name made by MakeTempFileName.
class TempFileName {
  public:
    explicit TempFileName(const char* ext = nullptr) : m_name(MakeTempFileName(ext)) {}
    const std::string& Name() const { return m_name; }

  private:
    std::string m_name;
};

// The program temp folder joined with name + ".txt".
std::string TempTextFileName(std::string_view name);

// When path is not empty: the file is removed (a failure is not reported) and path emptied.
void RemoveAndClearFile(std::string& path);

// Removes the folder or file `path` with everything below it, when it lies inside the program temp
// folder; true when something was removed. The program temp folder itself, and every path outside
// it (also one that climbs out with "..", or is reached through a symbolic link that leads out),
// are never touched: false. A link inside is removed itself, not followed. An empty path answers
// true.
bool RemoveTempTree(std::string_view path);
// The same: trees are removed only inside the program temp folder.
bool RemoveTree(std::string_view path);

// A new folder <program temp folder>/<name>/<a new UUID>, a number added to the UUID while such a
// folder exists; created with its parents. Its path. A name with a ".." in it, which could climb
// out of the temp folder, is refused with std::filesystem::filesystem_error.
std::string MakeUniqueTempSubfolder(std::string_view name);

// A folder made by MakeUniqueTempSubfolder for one block, removed with what it holds when the
// block is left.
class ScopedTempFolder {
  public:
    explicit ScopedTempFolder(std::string_view name) : m_path(MakeUniqueTempSubfolder(name)) {}
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

}  // namespace kestrovane
