#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrovane::testing {

// A new folder that is removed with everything in it when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `content` as they stand (no line-end translation) to `name` inside the folder.
    std::filesystem::path Write(std::string_view name, std::string_view content) const;
    // The bytes of a file.
    static std::string Read(const std::filesystem::path& file);

  private:
    std::filesystem::path path_;
};

// Text with LF line ends turned into CR LF, as the library writes its text files.
std::string Crlf(std::string_view text);

}  // namespace kestrovane::testing
